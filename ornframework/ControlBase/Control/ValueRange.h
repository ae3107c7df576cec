#pragma once

namespace Orn {

enum class ValueScale { Linear, Logarithmic };

/// What a control's normalised value stands for. The minimum may lie above the maximum.
struct ValueRange {
    double minimum = 0;
    double maximum = 0;
    ValueScale scale = ValueScale::Linear;
};

} // namespace Orn
