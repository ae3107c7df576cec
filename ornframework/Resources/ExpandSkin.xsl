<?xml version="1.0" encoding="UTF-8"?>
<!--
  Turns the source of a skin or of string tables into the one plain document that the control factory reads.
  Documentation/Skins.md describes the shorthand. Whatever is not shorthand passes through.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:exsl="http://exslt.org/common"
                xmlns:str="http://exslt.org/strings" exclude-result-prefixes="exsl str">
  <xsl:output encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>
  <xsl:preserve-space elements="CreateParam Locale Text"/>

  <xsl:variable name="joined"><xsl:apply-templates select="/*" mode="join"/></xsl:variable>
  <xsl:variable name="templates" select="exsl:node-set($joined)//Template"/>

  <xsl:template match="/">
    <xsl:variable name="expanded"><xsl:apply-templates select="exsl:node-set($joined)/*"/></xsl:variable>
    <xsl:apply-templates select="exsl:node-set($expanded)//@*" mode="check"/>
    <xsl:copy-of select="$expanded"/>
  </xsl:template>

  <xsl:template match="*">
    <xsl:copy><xsl:copy-of select="@*"/><xsl:apply-templates/></xsl:copy>
  </xsl:template>

  <!-- Fragments -->

  <xsl:template match="*" mode="join">
    <xsl:copy><xsl:copy-of select="@*"/><xsl:apply-templates mode="join"/></xsl:copy>
  </xsl:template>

  <xsl:template match="Include" mode="join">
    <xsl:variable name="fragment" select="document(@File)/Fragment"/>
    <xsl:if test="not($fragment)">
      <xsl:message terminate="yes">There is no fragment <xsl:value-of select="@File"/>.</xsl:message>
    </xsl:if>
    <xsl:apply-templates select="$fragment/*" mode="join"/>
  </xsl:template>

  <!-- Texts and colours -->

  <xsl:template match="Text">
    <String ID="{@ID}"><Locale LCID="0x0009"><xsl:value-of select="."/></Locale></String>
  </xsl:template>

  <xsl:template match="Palette">
    <Colorizers>
      <xsl:for-each select="Color"><Colorizer Name="{@Name}" ColorType="SolidFill" Color="{@Value}"/></xsl:for-each>
    </Colorizers>
    <Parts>
      <xsl:for-each select="Color">
        <Part Name="{@Name}" Width="1" Height="1" ResizeType="Stretch" ColorizerName="{@Name}"/>
      </xsl:for-each>
    </Parts>
  </xsl:template>

  <!-- Look lists -->

  <xsl:template match="Boxes">
    <xsl:variable name="completed">
      <xsl:for-each select="Box">
        <Box Fill="None" TextAlign="0" TextVAlign="0.5" TextLeft="0" TextRight="0" TextTop="0" TextBottom="0">
          <xsl:copy-of select="../@*"/>
          <xsl:copy-of select="@*"/>
          <xsl:attribute name="Name"><xsl:value-of select="concat(../@Name, '.', position() - 1)"/></xsl:attribute>
          <xsl:copy-of select="../NonClientPart | NonClientPart"/>
        </Box>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="boxes" select="exsl:node-set($completed)/Box"/>
    <Parts>
      <xsl:for-each select="$boxes">
        <xsl:for-each select="str:tokenize(@Glyphs)">
          <Part Name="{.}" Width="0" Height="0" ResizeType="Center" ImageFile="{substring-before(., ':')}.png"
                ImageLocX="0" ImageLocY="0" ColorizerName="{substring-after(., ':')}"/>
        </xsl:for-each>
      </xsl:for-each>
    </Parts>
    <Looks><xsl:apply-templates select="$boxes"/></Looks>
    <LookLists>
      <LookList Name="{@Name}" NumLooks="{count($boxes)}">
        <xsl:for-each select="$boxes"><Look Name="{@Name}" Index="{position() - 1}"/></xsl:for-each>
      </LookList>
    </LookLists>
  </xsl:template>

  <xsl:template match="Box">
    <xsl:variable name="box" select="."/>
    <xsl:variable name="border" select="count(@Border)"/>
    <Look Name="{@Name}">
      <ClientPart Name="{@Fill}" OffsetLeft="{$border}" OffsetTop="{$border}" OffsetRight="{0 - $border}"
                  OffsetBottom="{0 - $border}"/>
      <NonClientParts>
        <xsl:apply-templates select="@Border" mode="frame"><xsl:with-param name="in" select="0"/></xsl:apply-templates>
        <xsl:apply-templates select="@Ring" mode="frame"><xsl:with-param name="in" select="$border"/></xsl:apply-templates>
        <xsl:if test="@Core">
          <NonClientPart Name="{@Core}" OffsetLeft="{@CoreInset}" OffsetTop="{@CoreInset}" OffsetRight="{0 - @CoreInset}"
                         OffsetBottom="{0 - @CoreInset}"/>
        </xsl:if>
        <xsl:if test="@Underline">
          <NonClientPart Name="{@Underline}" OffsetLeft="0" OffsetRight="0" OffsetBottom="0" Height="2"/>
        </xsl:if>
        <xsl:copy-of select="NonClientPart"/>
        <xsl:for-each select="str:tokenize(@Glyphs)">
          <NonClientPart Name="{.}">
            <xsl:for-each select="$box/@GlyphLeft">
              <xsl:attribute name="OffsetLeft"><xsl:value-of select="."/></xsl:attribute>
            </xsl:for-each>
            <xsl:for-each select="$box/@GlyphRight">
              <xsl:attribute name="OffsetRight"><xsl:value-of select="0 - ."/></xsl:attribute>
            </xsl:for-each>
          </NonClientPart>
        </xsl:for-each>
      </NonClientParts>
      <xsl:if test="@Text">
        <TextProperties TextLeftRel="0" TextLeftAbs="{@TextLeft}" TextRightRel="1" TextRightAbs="{0 - @TextRight}"
                        TextTopRel="0" TextTopAbs="{@TextTop}" TextBottomRel="1" TextBottomAbs="{0 - @TextBottom}"
                        TextHAlign="{@TextAlign}" TextVAlign="{@TextVAlign}" TextForegroundPart="{@Text}"/>
      </xsl:if>
    </Look>
  </xsl:template>

  <!-- Four lines in the attribute's colour, `in` pixels inside the control. -->
  <xsl:template match="@*" mode="frame">
    <xsl:param name="in"/>
    <NonClientPart Name="{.}" OffsetLeft="{$in}" OffsetRight="{0 - $in}" OffsetTop="{$in}"/>
    <NonClientPart Name="{.}" OffsetLeft="{$in}" OffsetRight="{0 - $in}" OffsetBottom="{0 - $in}"/>
    <NonClientPart Name="{.}" OffsetTop="{$in}" OffsetBottom="{0 - $in}" OffsetLeft="{$in}"/>
    <NonClientPart Name="{.}" OffsetTop="{$in}" OffsetBottom="{0 - $in}" OffsetRight="{0 - $in}"/>
  </xsl:template>

  <xsl:template match="Frames">
    <xsl:variable name="frames" select="."/>
    <xsl:variable name="listed">
      <xsl:for-each select="str:tokenize(str:padding(@Count, '.'), '')">
        <Piece Index="{position() - 1}" Glyph="{$frames/@Strip}" X="{(position() - 1) * $frames/@Side}"/>
      </xsl:for-each>
      <xsl:for-each select="str:tokenize(@Overlays)">
        <Piece Index="{$frames/@Count + position()}" Glyph="{.}" X="0"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="pieces" select="exsl:node-set($listed)/Piece"/>
    <Parts>
      <xsl:for-each select="$pieces">
        <Part Name="{$frames/@Name}.{@Index}" Width="{$frames/@Side}" Height="{$frames/@Side}" ResizeType="Stretch"
              ImageFile="{substring-before(@Glyph, ':')}.png" ImageLocX="{@X}" ImageLocY="0"
              ColorizerName="{substring-after(@Glyph, ':')}"/>
      </xsl:for-each>
    </Parts>
    <Looks>
      <xsl:for-each select="$pieces">
        <Look Name="{$frames/@Name}.{@Index}">
          <ClientPart Name="{$frames/@Name}.{@Index}" OffsetLeft="0" OffsetTop="0" OffsetRight="0" OffsetBottom="0"/>
        </Look>
      </xsl:for-each>
    </Looks>
    <LookLists>
      <LookList Name="{@Name}" NumLooks="{count($pieces) + 1}">
        <xsl:for-each select="$pieces"><Look Name="{$frames/@Name}.{@Index}" Index="{@Index}"/></xsl:for-each>
      </LookList>
    </LookLists>
  </xsl:template>

  <!-- Controls -->

  <xsl:template match="Template"/>

  <xsl:template match="Control">
    <SubControl>
      <xsl:copy-of select="@*[name() != 'LookList']"/>
      <xsl:if test="CreateParam"><CreateParamList><xsl:copy-of select="CreateParam"/></CreateParamList></xsl:if>
      <Skin Name="{@Name}">
        <xsl:copy-of select="@LookList"/>
        <xsl:apply-templates select="*[not(self::CreateParam)]"/>
      </Skin>
    </SubControl>
  </xsl:template>

  <xsl:template match="Control[@Like]">
    <xsl:variable name="template" select="$templates[@Name = current()/@Like]"/>
    <xsl:if test="count($template) != 1">
      <xsl:message terminate="yes">There must be one template <xsl:value-of select="@Like"/>.</xsl:message>
    </xsl:if>
    <xsl:variable name="merged">
      <Control>
        <xsl:copy-of select="$template/@*"/>
        <xsl:copy-of select="@*[name() != 'Like']"/>
        <xsl:apply-templates select="." mode="children"><xsl:with-param name="base" select="$template"/></xsl:apply-templates>
      </Control>
    </xsl:variable>
    <xsl:apply-templates select="exsl:node-set($merged)/Control"/>
  </xsl:template>

  <!-- The children of `base`, each amended by this control's child of the same name, and then this control's others. -->
  <xsl:template match="Control" mode="children">
    <xsl:param name="base"/>
    <xsl:variable name="own" select="*"/>
    <xsl:for-each select="$base/*">
      <xsl:variable name="amendment" select="$own[@Name = current()/@Name]"/>
      <xsl:copy>
        <xsl:copy-of select="@*"/>
        <xsl:copy-of select="$amendment/@*"/>
        <xsl:copy-of select="node()[not($amendment)]"/>
        <xsl:apply-templates select="$amendment" mode="children"><xsl:with-param name="base" select="."/></xsl:apply-templates>
      </xsl:copy>
    </xsl:for-each>
    <xsl:copy-of select="$own[not(@Name = $base/*/@Name)]"/>
  </xsl:template>

  <!-- The factory passes over a name that is not defined in silence, so the build must not. -->

  <xsl:key name="colorizers" match="Colorizer" use="@Name"/>
  <xsl:key name="parts" match="Part" use="@Name"/>
  <xsl:key name="lookLists" match="LookList" use="@Name"/>

  <xsl:template match="@*" mode="check"/>

  <xsl:template mode="check" match="@ColorizerName[not(key('colorizers', .))] | @LookList[not(key('lookLists', .))] |
                                    @TextForegroundPart[not(key('parts', .))] | ClientPart/@Name[not(key('parts', .))] |
                                    NonClientPart/@Name[not(key('parts', .))]">
    <xsl:message terminate="yes">
      <xsl:value-of select="concat(name(..), ' ', name(), '=', ., ' is not defined.')"/>
    </xsl:message>
  </xsl:template>
</xsl:stylesheet>
