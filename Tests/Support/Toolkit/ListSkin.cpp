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
    const SkinControl thumb{"thumb", At(0, 0, kBarThickness, kBarThickness), "States", "Framework.Button"};
    const SkinControl channel{"channel", Filling(), "Lights", "Framework.ScrollChannel", {}, {thumb}};
    const SkinControl bar{"vBar",
                          R"(XIsDocked="True" YIsDocked="True" XPlacementAnchor="1" XPositionRel="1"
                             YSizeToControl="Client" YSizeRel="1" YSizeAbs="0" XSizeAbs=")" +
                              std::to_string(kBarThickness) + "\" ",
                          "Blue",
                          "Framework.ScrollBar",
                          {},
                          {channel}};
    return {name, attributes, "Lights", className, {}, {bar, std::move(rowTemplate)}};
}

SkinControl TreeSkin(const std::string& name, const std::string& attributes) {
    return ListSkin(name, attributes, CheckedRowTemplate("Framework.TreeViewItem"), "Framework.TreeView");
}

SkinControl TableSkin(const std::string& name, const std::string& attributes, const std::vector<int>& columns,
                      int headerCount) {
    std::vector<SkinControl> children;
    for (int header = 0; header < headerCount; ++header) {
        children.push_back({"buttonColumnHeader" + std::to_string(header + 1),
                            At(header * kColumnWidth, 0, kColumnWidth, kRowHeight) + "TabStop='-1'", "States",
                            "Framework.Button"});
    }
    for (const int number : columns) {
        children.push_back({"listboxNoScroll" + std::to_string(number),
                            At((number - 1) * kColumnWidth, kRowHeight, kColumnWidth, 0) + "YSizeToControl='corner'",
                            "Lights",
                            "Framework.listboxNoScroll",
                            {},
                            {RowTemplate()}});
    }
    return {name, attributes, "White", "Framework.listbox2ColumnSortable", {}, WithScrollBars(children)};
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
