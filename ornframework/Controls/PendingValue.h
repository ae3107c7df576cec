#pragma once

#include <optional>
#include <utility>

namespace Orn {

/// The value that a control's owner sets while the user drags it, kept for the end of the drag. The last one counts.
class PendingValue {
public:
    void Set(double value) { mValue = value >= 0 && value <= 1 ? std::optional(value) : std::nullopt; }
    void Clear() { mValue.reset(); }

    /// Nothing when no value was set, or the last lay outside 0..1.
    std::optional<double> Take() { return std::exchange(mValue, std::nullopt); }

private:
    std::optional<double> mValue;
};

} // namespace Orn
