#include "Tests/Support/Toolkit/ListSkin.h"

#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn::Testing {

SkinControl RowTemplate(const std::string& className) {
    return {"templateItem",
            R"(XSizeToControl="Client" XSizeRel="1" XSizeAbs="0" YSizeAbs="0" TextOverflowYType="Expand" )", "States",
            className};
}

SkinControl CheckedRowTemplate(const std::string& className) {
    SkinControl row = RowTemplate(className);
    row.children.push_back({"checkBox", At(0, 2, 16, 16), "States", "Framework.Button"});
    return row;
}

SkinControl ListSkin(const std::string& name, const std::string& attributes, SkinControl rowTemplate,
                     const std::string& className) {
    const SkinControl thumb{"thumb", At(0, 0, kListBarThickness, kListBarThickness), "States", "Framework.Button"};
    const SkinControl channel{"channel", Filling(), "Lights", "Framework.ScrollChannel", {}, {thumb}};
    const SkinControl bar{"vBar",
                          R"(XIsDocked="True" YIsDocked="True" XPlacementAnchor="1" XPositionRel="1"
                             YSizeToControl="Client" YSizeRel="1" YSizeAbs="0" XSizeAbs=")" +
                              std::to_string(kListBarThickness) + "\" ",
                          "Blue",
                          "Framework.ScrollBar",
                          {},
                          {channel}};
    return {name, attributes, "Lights", className, {}, {bar, std::move(rowTemplate)}};
}

void AppendItems(LListBox& list, const std::vector<String>& texts) {
    for (const String& text : texts)
        list.InsertItem(list.GetItemCount(), LStringWrapper::Create(text));
}

void AppendNumbers(LListBox& list, int count) {
    for (int number = 0; number < count; ++number)
        AppendItems(list, {String::Format(L"%d", number)});
}

std::vector<String> GetRowTexts(const LListBox& list) {
    std::vector<String> texts;
    for (int row = 0; row < list.GetRowCount(); ++row)
        texts.push_back(list.GetRowControl(row)->GetText());
    return texts;
}

} // namespace Orn::Testing
