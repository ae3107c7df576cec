#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace Orn {

/// The width of a piece of text. No piece may measure wider than a longer one that begins with it.
using MeasureWidth = std::function<float(std::wstring_view)>;

/// How many leading characters of `text` go on a line. A line ends before a blank or after a hyphen; a piece
/// without either stays whole, however wide it is. At least 1 unless the text is empty.
size_t FitLength(std::wstring_view text, float width, const MeasureWidth& measure);

/// The lines of a paragraph, at least one, without the white space at the breaks.
std::vector<std::wstring_view> Wrap(std::wstring_view paragraph, float width, const MeasureWidth& measure);

} // namespace Orn
