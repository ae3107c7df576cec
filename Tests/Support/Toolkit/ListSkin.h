#pragma once

#include "Tests/Support/Toolkit/TestScrollBars.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "ornframework/Controls/ListBox.h"

namespace Orn::Testing {

/// With `TextMetrics::Simple`.
inline constexpr int kRowHeight = 20;

/// A "templateItem" with the looks "States", as wide as the list and as tall as its text.
SkinControl RowTemplate(const std::string& className = "Framework.ListBoxItem");

/// The same with a "checkBox" of 16 by 16 pixels at its left edge.
SkinControl CheckedRowTemplate(const std::string& className = "Framework.CheckedListBoxItem");

/// A list with the looks "Lights", this template and a "vBar" without arrows, `kBarThickness` wide.
SkinControl ListSkin(const std::string& name, const std::string& attributes, SkinControl rowTemplate = RowTemplate(),
                     const std::string& className = "Framework.ListBox");

/// A tree view with `CheckedRowTemplate`.
SkinControl TreeSkin(const std::string& name, const std::string& attributes);

inline constexpr int kColumnWidth = 80;

/// A multi-column list box with both scroll bars, and columns with these numbers under headers that are one row tall.
SkinControl TableSkin(const std::string& name, const std::string& attributes, const std::vector<int>& columns,
                      int headerCount);

void AppendItems(LListBox& list, const std::vector<String>& texts);

/// Appends "0", "1" and so on.
void AppendNumbers(LListBox& list, int count);

/// Of every row, empty ones included.
std::vector<String> GetRowTexts(const LListBox& list);

} // namespace Orn::Testing
