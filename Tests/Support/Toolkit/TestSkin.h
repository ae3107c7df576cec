#pragma once

#include "Tests/Support/Graphics/TestColors.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orn::Testing {

// The test skin's colours are those of TestColors.h, and this one.
inline constexpr uint32_t kGlass = 0x80FFC000;

using Texts = std::map<std::string, std::string>;

/// One SubControl of a skin.
///
/// Every skin made from these has the parts, looks and look lists "White", "Red", "Green", "Blue", "Glass" (half
/// transparent), "Clear" and "Framed" (white inside a black frame of 5 pixels). Each look draws black text from the
/// top left corner, 2 pixels inside the control. The look list "Lights" holds "Red", "Green" and "Blue"; "States" has
/// 14 looks, of which look n has the colour `StateColor(n)`.
struct SkinControl {
    std::string name{};
    /// As they stand in the element.
    std::string attributes{};
    /// Empty for none.
    std::string looks = "White";
    std::string className = "Framework.Control";
    Texts createParams{};
    std::vector<SkinControl> children{};
};

constexpr uint32_t StateColor(int look) {
    return 0xFF808000 + static_cast<uint32_t>(look);
}

/// The attributes of a fixed rectangle. Ends with a blank, so that more can be appended.
std::string At(int x, int y, int width, int height);

/// The attributes of a control that fills its parent's client area.
std::string Filling();

/// A document with one skin set. `definitions` may add colorizers, parts, looks and look lists.
std::string MakeSkin(const std::vector<SkinControl>& topLevelControls, const std::string& definitions = {});

/// A document with one English table, such as "Test|main" or "Framework.Panel|buttonOK".
std::string MakeStringTable(const std::string& tableId, const Texts& strings);

} // namespace Orn::Testing
