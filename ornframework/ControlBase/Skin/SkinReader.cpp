#include "ornframework/ControlBase/Skin/SkinReader.h"

#include "ornframework/ControlBase/Skin/LayoutAttributes.h"
#include "ornframework/ObjectBase/Exception.h"

#include <algorithm>

namespace Orn {
namespace {

// The highest count that the format's numbers can write.
constexpr int32_t kMaxLooksInList = 0xFFFF;

// Null when the attribute is absent or names nothing that is defined.
template <class T>
const RCPtr<T>& Resolve(const SkinModel::ByName<T>& definitions, const XmlAttributes& attributes,
                        std::string_view attribute) {
    const char* const name = attributes.Find(attribute);
    return name ? FindByName(definitions, name) : RCPtr<T>::Null;
}

bool HasAll(const XmlAttributes& attributes, std::initializer_list<std::string_view> names) {
    return std::ranges::all_of(names, [&](std::string_view name) { return attributes.Find(name) != nullptr; });
}

Color ReadColor(const XmlAttributes& attributes, std::string_view name) {
    return Color{.alpha = 1}.FromText(attributes.Find(name));
}

struct GradientReading {
    Gradient gradient;
    bool complete = false;
};

// Read in this order, up to the first that is missing: what came before it stays, but the end colour does not.
GradientReading ReadGradient(const XmlAttributes& attributes) {
    GradientReading reading;
    if (!attributes.Find("EndColor"))
        return reading;
    Gradient& gradient = reading.gradient;
    const std::pair<std::string_view, float*> coordinates[] = {{"StartX", &gradient.start.x},
                                                               {"StartY", &gradient.start.y},
                                                               {"EndX", &gradient.end.x},
                                                               {"EndY", &gradient.end.y}};
    for (const auto& [name, coordinate] : coordinates) {
        const std::optional<float> value = attributes.GetReal(name);
        if (!value)
            return reading;
        *coordinate = *value;
    }
    gradient.endColor = ReadColor(attributes, "EndColor");
    reading.complete = true;
    return reading;
}

// No picture unless both coordinates are there.
ImageSource ReadImageSource(const String& path, const XmlAttributes& location, const SizeI& size) {
    if (!HasAll(location, {"X", "Y"}))
        return {};
    return {path, {{*location.GetInteger("X"), *location.GetInteger("Y")}, size}};
}

std::optional<int32_t> IfPositive(std::optional<int32_t> extent) {
    return extent > 0 ? extent : std::nullopt;
}

RCPtr<LDockedPart> ReadDockedPart(const RCPtr<LVisualPartDescriptor>& part, const XmlAttributes& attributes) {
    const XmlAttributes offsets = attributes.WithPrefix("Offset");
    return MakeRC<LDockedPart>(part, AxisDocking{offsets.GetInteger("Left"), offsets.GetInteger("Right")},
                               AxisDocking{offsets.GetInteger("Top"), offsets.GetInteger("Bottom")});
}

std::optional<RelativeEdge> ReadEdge(const XmlAttributes& edge) {
    if (!HasAll(edge, {"Rel", "Abs"}))
        return std::nullopt;
    return RelativeEdge{*edge.GetReal("Rel"), *edge.GetInteger("Abs")};
}

// Counts no further than the limit.
int CountAncestors(const LControlDescriptor& control) {
    int count = 0;
    for (const LControlDescriptor* ancestor = control.parent; ancestor && count < SkinReader::kMaxControlDepth;
         ancestor = ancestor->parent)
        ++count;
    return count;
}

SkinFont ReadFont(const XmlAttributes& attributes) {
    return {attributes.Find("FontName"), attributes.GetReal("FontSize").value_or(0),
            attributes.GetInteger("FontStyle").value_or(SkinFont::kNoStyle)};
}

} // namespace

// Dispatch

struct SkinReader::Element {
    std::string_view name;
    void (SkinReader::*start)(const XmlAttributes&);
    void (SkinReader::*end)() = nullptr;
};

const SkinReader::Element* SkinReader::FindElement(std::string_view name) {
    static constexpr Element kElements[] = {
        {"SubControl", &SkinReader::StartSubControl, &SkinReader::EndSubControl},
        {"Skin", &SkinReader::StartSkin, &SkinReader::EndSkin},
        {"CreateParamList", &SkinReader::StartCreateParamList, &SkinReader::EndCreateParamList},
        {"CreateParam", &SkinReader::StartCreateParam, &SkinReader::EndCreateParam},
        {"FontLocale", &SkinReader::StartFontLocale},
        {"FontXLat", &SkinReader::StartFontXLat},
        {"Colorizer", &SkinReader::StartColorizer},
        {"Part", &SkinReader::StartPart},
        {"Looks", &SkinReader::StartLooks, &SkinReader::EndLooks},
        {"Look", &SkinReader::StartLook},
        {"ClientPart", &SkinReader::StartClientPart},
        {"NonClientPart", &SkinReader::StartNonClientPart},
        {"TextProperties", &SkinReader::StartTextProperties},
        {"LookLists", &SkinReader::StartLookLists},
        {"LookList", &SkinReader::StartLookList},
    };
    const Element* const found = std::ranges::find(kElements, name, &Element::name);
    return found == std::end(kElements) ? nullptr : found;
}

void SkinReader::StartElement(std::string_view name, const XmlAttributes& attributes) {
    if (const Element* const element = FindElement(name))
        (this->*element->start)(attributes);
}

void SkinReader::XMLEndElement(std::string_view name) {
    const Element* const element = FindElement(name);
    if (element && element->end)
        (this->*element->end)();
}

void SkinReader::XMLCharacterData(std::string_view piece) {
    if (mCreateParam)
        mCreateParam->text += piece;
}

// Colours and parts

void SkinReader::StartColorizer(const XmlAttributes& attributes) {
    if (!HasAll(attributes, {"Name", "ColorType", "Color"}))
        return;
    const String name = attributes.Find("Name");
    const Color color = ReadColor(attributes, "Color");
    const std::optional<ColorType> gradientType = attributes.GetKeyword<ColorType>(
        "ColorType", {{"LinearGradient", ColorType::LinearGradient}, {"RadialGradient", ColorType::RadialGradient}});
    const GradientReading reading = ReadGradient(attributes.WithPrefix("Gradient"));
    if (gradientType && reading.complete)
        mModel.colorizers.emplace(name, MakeRC<LColorizer>(name, color, *gradientType, reading.gradient));
    else
        mModel.colorizers.emplace(
            name, MakeRC<LColorizer>(name, color, ColorType::SolidFill, gradientType ? reading.gradient : Gradient()));
}

void SkinReader::StartPart(const XmlAttributes& attributes) {
    if (!HasAll(attributes, {"Name", "Width", "Height", "ResizeType"}))
        return;
    const auto part = MakeRC<LVisualPartDescriptor>(attributes.Find("Name"), mModel.pictures);
    part->size = {*attributes.GetInteger("Width"), *attributes.GetInteger("Height")};
    part->resizeType =
        attributes.GetKeyword<ResizeType>("ResizeType", {{"Tile", ResizeType::Tile}, {"Center", ResizeType::Center}})
            .value_or(ResizeType::Stretch);
    part->colorizer = Resolve(mModel.colorizers, attributes, "ColorizerName");
    part->alphaModifier = attributes.GetReal("ColorizerAlphaMod").value_or(1);

    const String& folder = mModel.pictureFolder;
    if (const String file = attributes.Find("ImageFile"); !file.IsEmpty())
        part->image = ReadImageSource(folder + file.ToLower(), attributes.WithPrefix("ImageLoc"), part->size);
    if (const std::optional<String> file = attributes.GetText("ColorizerMaskFile"))
        part->mask = ReadImageSource(folder + *file, attributes.WithPrefix("MaskLoc"), part->size);

    if (part->colorizer || !part->image.path.IsEmpty())
        mModel.parts.emplace(part->name, part);
}

// Looks

void SkinReader::StartLooks(const XmlAttributes&) {
    mInsideLooks = true;
}

void SkinReader::EndLooks() {
    mInsideLooks = false;
}

void SkinReader::StartLook(const XmlAttributes& attributes) {
    if (mInsideLooks)
        DefineLook(attributes);
    else
        SetLookListEntry(attributes);
}

void SkinReader::DefineLook(const XmlAttributes& attributes) {
    // The parts of a look that is passed over must not land in the one before it.
    mLook = nullptr;
    if (const std::optional<String> name = attributes.GetText("Name")) {
        mLook = MakeRC<LLookDescriptor>(*name);
        mModel.looks.emplace(*name, mLook);
    }
}

void SkinReader::StartClientPart(const XmlAttributes& attributes) {
    const RCPtr<LVisualPartDescriptor>& part = Resolve(mModel.parts, attributes, "Name");
    if (mLook && part && HasAll(attributes, {"OffsetLeft", "OffsetTop", "OffsetRight", "OffsetBottom"}))
        mLook->clientPart = ReadDockedPart(part, attributes);
}

void SkinReader::StartNonClientPart(const XmlAttributes& attributes) {
    const RCPtr<LVisualPartDescriptor>& part = Resolve(mModel.parts, attributes, "Name");
    if (!mLook || !part)
        return;
    const RCPtr<LDockedPart> docked = ReadDockedPart(part, attributes);
    docked->horizontal.extent = IfPositive(attributes.GetInteger("Width"));
    docked->vertical.extent = IfPositive(attributes.GetInteger("Height"));
    mLook->nonClientParts.Add(docked);
}

void SkinReader::StartTextProperties(const XmlAttributes& attributes) {
    const auto left = ReadEdge(attributes.WithPrefix("TextLeft"));
    const auto right = ReadEdge(attributes.WithPrefix("TextRight"));
    const auto top = ReadEdge(attributes.WithPrefix("TextTop"));
    const auto bottom = ReadEdge(attributes.WithPrefix("TextBottom"));
    const auto horizontal = attributes.GetReal("TextHAlign");
    const auto vertical = attributes.GetReal("TextVAlign");
    const RCPtr<LVisualPartDescriptor>& foreground = Resolve(mModel.parts, attributes, "TextForegroundPart");
    if (mLook && left && right && top && bottom && horizontal && vertical && foreground)
        mLook->textProperties = TextProperties{*left, *right, *top, *bottom, *horizontal, *vertical, foreground};
}

// Look lists

void SkinReader::StartLookLists(const XmlAttributes&) {
    mControl = nullptr;
}

void SkinReader::StartLookList(const XmlAttributes& attributes) {
    // Only a list that is new takes the entries that follow.
    mLookList = nullptr;
    const std::optional<String> name = attributes.GetText("Name");
    const std::optional<int32_t> count = attributes.GetInteger("NumLooks");
    if (!name || !count)
        return;

    RCPtr<LLookList> list = FindByName(mModel.lookLists, *name);
    if (!list) {
        if (*count < 0 || *count > kMaxLooksInList)
            return;
        list = MakeRC<LLookList>(static_cast<uint32_t>(*count));
        mModel.lookLists.emplace(*name, list);
        mLookList = list;
    }
    if (mControl && mControl->skin)
        mControl->skin->lookList = list;
}

void SkinReader::SetLookListEntry(const XmlAttributes& attributes) {
    const RCPtr<LLookDescriptor>& look = Resolve(mModel.looks, attributes, "Name");
    const int32_t index = attributes.GetWhole("Index").value_or(-1);
    if (mLookList && look && index >= 0)
        mLookList->SetAt(static_cast<uint32_t>(index), look);
}

// Skins and controls

void SkinReader::StartSkin(const XmlAttributes& attributes) {
    if (mControl)
        StartControlSkin(attributes);
    else
        StartSkinSet(attributes);
}

void SkinReader::StartSkinSet(const XmlAttributes& attributes) {
    const auto root = MakeRC<LControlDescriptor>(L"Application", mModel.applicationName);
    root->skin = MakeRC<LSkinDescriptor>(attributes.Find("Name"));
    root->skin->font = ReadFont(attributes);
    mModel.skinSets.Add(root);
    mControl = root.Get();
    mFontTranslations.clear();
}

void SkinReader::StartControlSkin(const XmlAttributes& attributes) {
    const auto skin = MakeRC<LSkinDescriptor>(attributes.Find("Name"));
    skin->lookList = Resolve(mModel.lookLists, attributes, "LookList");
    skin->font = mPendingFont;
    if (const auto translation = mFontTranslations.find(mPendingFont.name); translation != mFontTranslations.end())
        skin->font.name = translation->second;
    mControl->skin = skin;
}

void SkinReader::EndSkin() {
    if (mControl && !mControl->parent)
        mControl = nullptr;
}

void SkinReader::StartFontLocale(const XmlAttributes& attributes) {
    mFontLocale = attributes.GetInteger("LCID");
}

void SkinReader::StartFontXLat(const XmlAttributes& attributes) {
    if (!mControl || mFontLocale != static_cast<int32_t>(mModel.locale))
        return;
    const String name = attributes.Find("Name");
    const String substitute = attributes.Find("XLat");
    mFontTranslations.emplace(name, substitute);
    if (mControl->skin && mControl->skin->font.name == name)
        mControl->skin->font.name = substitute;
}

void SkinReader::StartSubControl(const XmlAttributes& attributes) {
    if (!mControl)
        return;
    // The line number is the text's own, not a place in this file.
    if (!HasAll(attributes, {"Class", "Name"}))
        Throw<std::runtime_error>({"Orn::LControlFactory::XMLStartElement", R"(ControlBase\ControlFactory)", 1089},
                                  "Bad Subcontrol Element");
    if (CountAncestors(*mControl) >= kMaxControlDepth)
        Refuse("controls nested too deeply");

    const auto control = MakeRC<LControlDescriptor>(attributes.Find("Class"), attributes.Find("Name"), mControl);
    control->layout = ReadLayout(attributes, !mControl->parent);
    mControl->AddSubControl(control);
    mControl = control.Get();

    mPendingFont = ReadFont(attributes);
    mPendingFont.inheritsFromParent = attributes.GetFlag("FontInheritsFromParent").value_or(false);
    mPendingFont.sizeIsRelative =
        attributes.Find("FontSize") && attributes.GetFlag("FontSizeIsRelative").value_or(false);
}

void SkinReader::EndSubControl() {
    if (!mControl)
        return;
    std::ranges::stable_sort(mControl->children, {},
                             [](const RCPtr<LControlDescriptor>& child) { return child->layout->layoutOrder; });
    mControl = mControl->parent;
}

// Create parameters

void SkinReader::StartCreateParamList(const XmlAttributes&) {
    mCreateParams = LStringTable::Create();
}

void SkinReader::EndCreateParamList() {
    if (mControl)
        mControl->createParams = mCreateParams;
}

void SkinReader::StartCreateParam(const XmlAttributes& attributes) {
    if (const std::optional<String> id = attributes.GetText("ID"))
        mCreateParam = CreateParam{*id};
}

void SkinReader::EndCreateParam() {
    if (mCreateParams && mCreateParam && !mCreateParam->text.empty())
        mCreateParams->SetString(mCreateParam->id, mCreateParam->text.c_str());
    mCreateParam.reset();
}

} // namespace Orn
