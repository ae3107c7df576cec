#include "Tests/Support/Toolkit/TestSkin.h"

#include <cstdio>

namespace Orn::Testing {
namespace {

constexpr int kStateCount = 14;
constexpr int kFrameWidth = 5;

std::string Attribute(const std::string& name, const std::string& value) {
    return name + "=\"" + value + "\" ";
}

std::string Attribute(const std::string& name, int value) {
    return Attribute(name, std::to_string(value));
}

std::string Element(const std::string& tag, const std::string& attributes, const std::string& content = {}) {
    return "<" + tag + " " + attributes + ">" + content + "</" + tag + ">\n";
}

std::string Named(const std::string& name) {
    return Attribute("Name", name);
}

std::string Offsets(int left, int top, int right, int bottom) {
    return Attribute("OffsetLeft", left) + Attribute("OffsetTop", top) + Attribute("OffsetRight", right) +
           Attribute("OffsetBottom", bottom);
}

std::string ColorPart(const std::string& name, uint32_t argb) {
    char color[16];
    std::snprintf(color, sizeof color, "0x%08X", argb);
    return Element("Colorizer", Named(name) + R"(ColorType="SolidFill" )" + Attribute("Color", color)) +
           Element("Part",
                   Named(name) + R"(Width="1" Height="1" ResizeType="Stretch" )" + Attribute("ColorizerName", name));
}

std::string Look(const std::string& name, const std::string& parts) {
    const std::string text = Element("TextProperties", R"(TextLeftRel="0" TextLeftAbs="2" TextRightRel="1"
        TextRightAbs="-2" TextHAlign="0" TextTopRel="0" TextTopAbs="2" TextBottomRel="1" TextBottomAbs="-2"
        TextVAlign="0" TextForegroundPart="Black")");
    return Element("Looks", "", Element("Look", Named(name), parts + text));
}

std::string LookList(const std::string& name, const std::vector<std::string>& looks) {
    std::string entries;
    int count = 0;
    for (const std::string& look : looks)
        entries += Element("Look", Named(look) + Attribute("Index", count++));
    return Element("LookLists", "", Element("LookList", Named(name) + Attribute("NumLooks", count), entries));
}

std::string ColorLook(const std::string& name, uint32_t argb) {
    return ColorPart(name, argb) + Look(name, Element("ClientPart", Named(name) + Offsets(0, 0, 0, 0))) +
           LookList(name, {name});
}

std::string FramedLook() {
    std::string parts =
        Element("ClientPart", Named("White") + Offsets(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth));
    const std::string wide = R"(OffsetLeft="0" OffsetRight="0" )" + Attribute("Height", kFrameWidth);
    const std::string high = R"(OffsetTop="0" OffsetBottom="0" )" + Attribute("Width", kFrameWidth);
    for (const std::string& side : {wide + R"(OffsetTop="0")", wide + R"(OffsetBottom="0")", high + R"(OffsetLeft="0")",
                                    high + R"(OffsetRight="0")"})
        parts += Element("NonClientPart", Named("Black") + side);
    return Look("Framed", parts) + LookList("Framed", {"Framed"});
}

std::string CommonDefinitions() {
    std::string xml = ColorPart("Black", kBlack) + ColorLook("White", kWhite) + ColorLook("Red", kRed) +
                      ColorLook("Green", kGreen) + ColorLook("Blue", kBlue) + ColorLook("Glass", kGlass) +
                      ColorLook("Clear", 0) + FramedLook() + LookList("Lights", {"Red", "Green", "Blue"});
    std::vector<std::string> states;
    for (int look = 0; look < kStateCount; ++look)
        xml += ColorLook(states.emplace_back("State" + std::to_string(look)), StateColor(look));
    return xml + LookList("States", states);
}

std::string SubControls(const std::vector<SkinControl>& controls) {
    std::string xml;
    for (const SkinControl& control : controls) {
        std::string params;
        for (const auto& [id, value] : control.createParams)
            params += Element("CreateParam", Attribute("ID", id), value);
        const std::string skin =
            Element("Skin", Named(control.name) + Attribute("LookList", control.looks), SubControls(control.children));
        xml += Element("SubControl", Attribute("Class", control.className) + Named(control.name) + control.attributes,
                       (params.empty() ? "" : Element("CreateParamList", "", params)) + skin);
    }
    return xml;
}

} // namespace

std::string At(int x, int y, int width, int height) {
    return Attribute("XPositionAbs", x) + Attribute("YPositionAbs", y) + Attribute("XSizeAbs", width) +
           Attribute("YSizeAbs", height);
}

std::string Filling() {
    return R"(XSizeToControl="Client" XSizeRel="1" XSizeAbs="0" YSizeToControl="Client" YSizeRel="1" YSizeAbs="0" )";
}

std::string MakeSkin(const std::vector<SkinControl>& topLevelControls, const std::string& definitions) {
    return Element("Kestrane_Skin_Definitions", "",
                   CommonDefinitions() + definitions + Element("Skin", Named("Test"), SubControls(topLevelControls)));
}

std::string MakeStringTable(const std::string& tableId, const Texts& strings) {
    std::string entries;
    for (const auto& [id, text] : strings)
        entries += Element("String", Attribute("ID", id), Element("Locale", R"(LCID="0x0009")", text));
    return Element("Kestrane_StringTable_Definitions", "", Element("StringTable", Attribute("ID", tableId), entries));
}

} // namespace Orn::Testing
