#pragma once

#include <type_traits>

namespace Orn {

/// A set of the bits that an enumeration names. `Bit | Bit` gives one after ORN_DECLARE_FLAGS(Bit).
template <class Bit> class Flags {
public:
    using Mask = std::underlying_type_t<Bit>;

    constexpr Flags() = default;
    constexpr Flags(Bit bit) : mMask(static_cast<Mask>(bit)) {}
    constexpr explicit Flags(Mask mask) : mMask(mask) {}

    constexpr Mask GetMask() const { return mMask; }
    constexpr bool IsEmpty() const { return mMask == 0; }
    constexpr bool Has(Flags all) const { return (mMask & all.mMask) == all.mMask; }
    constexpr bool HasAny(Flags some) const { return (mMask & some.mMask) != 0; }
    constexpr Flags Without(Flags some) const { return Flags(static_cast<Mask>(mMask & ~some.mMask)); }
    constexpr void Set(Flags some, bool on = true) { *this = on ? *this | some : Without(some); }

    constexpr Flags& operator|=(Flags other) { return *this = *this | other; }
    friend constexpr Flags operator|(Flags a, Flags b) { return Flags(static_cast<Mask>(a.mMask | b.mMask)); }
    friend constexpr Flags operator&(Flags a, Flags b) { return Flags(static_cast<Mask>(a.mMask & b.mMask)); }
    friend constexpr Flags operator^(Flags a, Flags b) { return Flags(static_cast<Mask>(a.mMask ^ b.mMask)); }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Mask mMask = 0;
};

} // namespace Orn

#define ORN_DECLARE_FLAGS(Bit)                                                                                         \
    constexpr ::Orn::Flags<Bit> operator|(Bit a, Bit b) {                                                              \
        return ::Orn::Flags<Bit>(a) | b;                                                                               \
    }
