#pragma once

#include "ornframework/ControlBase/Skin/DocumentReader.h"

#include <string>

namespace Orn {

/// Reads a skin document. It goes by document order, not by nesting: an element adds to the look, look list or
/// control that was begun last. One that lacks a required attribute or uses an undefined name is passed over.
class SkinReader final : public DocumentReader {
public:
    /// Controls are built, laid out, drawn and released by recursion on their depth, so a document that nests its
    /// SubControls deeper than this below the skin set is refused as one that is not well-formed.
    static constexpr int kMaxControlDepth = 64;

    explicit SkinReader(SkinModel& model) : DocumentReader(model) {}

    void XMLEndElement(std::string_view name) override;
    void XMLCharacterData(std::string_view piece) override;

private:
    struct Element;
    static const Element* FindElement(std::string_view name);
    void StartElement(std::string_view name, const XmlAttributes& attributes) override;

    void StartColorizer(const XmlAttributes& attributes);
    void StartPart(const XmlAttributes& attributes);

    void StartLooks(const XmlAttributes& attributes);
    void EndLooks();
    void StartLook(const XmlAttributes& attributes);
    void DefineLook(const XmlAttributes& attributes);
    void StartClientPart(const XmlAttributes& attributes);
    void StartNonClientPart(const XmlAttributes& attributes);
    void StartTextProperties(const XmlAttributes& attributes);

    void StartLookLists(const XmlAttributes& attributes);
    void StartLookList(const XmlAttributes& attributes);
    void SetLookListEntry(const XmlAttributes& attributes);

    void StartSkin(const XmlAttributes& attributes);
    void StartSkinSet(const XmlAttributes& attributes);
    void StartControlSkin(const XmlAttributes& attributes);
    void EndSkin();
    void StartFontLocale(const XmlAttributes& attributes);
    void StartFontXLat(const XmlAttributes& attributes);
    void StartSubControl(const XmlAttributes& attributes);
    void EndSubControl();

    void StartCreateParamList(const XmlAttributes& attributes);
    void EndCreateParamList();
    void StartCreateParam(const XmlAttributes& attributes);
    void EndCreateParam();

    struct CreateParam {
        String id;
        std::string text{};
    };

    bool mInsideLooks = false;
    RCPtr<LLookDescriptor> mLook;
    RCPtr<LLookList> mLookList;

    /// Owned by the model. Null between skin sets.
    LControlDescriptor* mControl = nullptr;
    /// Written on the SubControl, but kept by its Skin.
    SkinFont mPendingFont;
    std::optional<int32_t> mFontLocale;
    std::map<String, String> mFontTranslations;

    RCPtr<LStringTable> mCreateParams;
    std::optional<CreateParam> mCreateParam;
};

} // namespace Orn
