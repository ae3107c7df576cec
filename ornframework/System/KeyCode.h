#pragma once

#include "ornframework/System/Modifiers.h"
#include "ornframework/Utilities/Text/StringFwd.h"

#include <cstdint>

namespace Orn {

/// A Windows virtual-key code. The keys that controls ask for are named; cast any other code.
enum class VirtualKey : uint8_t {
    None = 0,
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    F4 = 115,
};

/// One key with its modifiers: either a virtual key going down or up, or a typed character.
class KeyCode {
public:
    // The layout of the code word.
    static constexpr uint32_t kCharacterMask = 0x0000FFFF;
    static constexpr uint32_t kVirtualKeyMask = 0x00FF0000;
    static constexpr int kVirtualKeyShift = 16;
    static constexpr uint32_t kCtrlBit = 0x01000000;
    static constexpr uint32_t kShiftBit = 0x02000000;
    static constexpr uint32_t kAltBit = 0x04000000;
    static constexpr uint32_t kCmdBit = 0x08000000;
    static constexpr uint32_t kOtherModifierBit = 0x10000000;
    static constexpr uint32_t kKeyDownBit = 0x20000000;
    /// The code is neither a character nor a virtual key, and has no text form.
    static constexpr uint32_t kNoTextBit = 0x80000000;

    /// No key; only the key-down bit is set.
    constexpr KeyCode() = default;

    /// A typed character. It does not carry the key-down bit.
    constexpr explicit KeyCode(wchar_t character, Modifiers modifiers = {})
        : mCode(character | GetCodeBits(modifiers)), mSides(GetSideMask(modifiers)) {}

    static constexpr KeyCode Pressed(VirtualKey key, Modifiers modifiers = {}, bool isRepeat = false) {
        const uint32_t keyBits = static_cast<uint32_t>(key) << kVirtualKeyShift;
        return FromWords(keyBits | kKeyDownBit | GetCodeBits(modifiers), GetSideMask(modifiers), isRepeat);
    }

    /// The repeat flag is set, since the key was down before.
    static constexpr KeyCode Released(VirtualKey key, Modifiers modifiers = {}) {
        const KeyCode press = Pressed(key, modifiers);
        return FromWords(press.mCode & ~kKeyDownBit, press.mSides, /*repeat=*/1);
    }

    static constexpr KeyCode FromWords(uint32_t code, uint32_t sides = 0, uint32_t repeat = 0) {
        KeyCode key;
        key.mCode = code;
        key.mSides = sides;
        key.mRepeat = repeat;
        return key;
    }

    /// Reads "Ctrl+Shift+VKEY_DELETE" (in any case; "Command" for Cmd) as a key press, and "Alt+x" or "[19]" as a
    /// character. A character takes only Alt, since its value already reflects the other modifiers. Never fails: an
    /// unknown "VKEY_" name gives no key, and any other text its last character.
    static KeyCode Parse(const String& text);

    /// The code for an upper-case name such as "VKEY_PAGEUP"; 0 for an unknown one.
    static int32_t GetVirtualKeyFromName(const String& name);

    /// Which physical modifier keys are down. From bit 0 up, left then right: Shift, Ctrl, Alt, Cmd.
    static constexpr uint32_t GetSideMask(Modifiers modifiers) {
        using enum Modifier;
        constexpr Modifiers kSides[] = {Shift | LeftShift, Shift | RightShift, Ctrl | LeftCtrl, Ctrl | RightCtrl,
                                        Alt | LeftAlt,     Alt | RightAlt,     Cmd | LeftCmd,   Cmd | RightCmd};
        uint32_t mask = 0;
        uint32_t bit = 1;
        for (const Modifiers side : kSides) {
            mask |= modifiers.Has(side) ? bit : 0;
            bit <<= 1;
        }
        return mask;
    }

    constexpr uint32_t GetCode() const { return mCode; }
    constexpr uint32_t GetSides() const { return mSides; }
    constexpr bool IsRepeat() const { return mRepeat != 0; }
    constexpr bool IsKeyDown() const { return (mCode & kKeyDownBit) != 0; }
    constexpr bool HasText() const { return (mCode & kNoTextBit) == 0; }
    constexpr bool IsCharacter() const { return (mCode & (kVirtualKeyMask | kNoTextBit)) == 0; }

    /// 0 unless this is a character.
    constexpr wchar_t GetCharacter() const { return IsCharacter() ? static_cast<wchar_t>(mCode & kCharacterMask) : 0; }

    /// None unless this is a virtual key.
    constexpr VirtualKey GetVirtualKey() const {
        return HasText() ? static_cast<VirtualKey>((mCode & kVirtualKeyMask) >> kVirtualKeyShift) : VirtualKey::None;
    }

    /// Without the sides.
    constexpr Modifiers GetModifiers() const {
        Modifiers modifiers;
        for (const auto& [modifier, bit] : kModifierBits)
            modifiers.Set(modifier, (mCode & bit) != 0);
        return modifiers;
    }

    /// Whether this is `key` going down, with any modifiers.
    constexpr bool IsPressOf(VirtualKey key) const { return IsKeyDown() && GetVirtualKey() == key; }

    /// Compares the code words. Between two characters Ctrl and Shift are ignored.
    constexpr bool Matches(const KeyCode& other) const {
        const uint32_t ignored = IsCharacter() && other.IsCharacter() ? kCtrlBit | kShiftBit : 0;
        return (mCode & ~ignored) == (other.mCode & ~ignored);
    }

    /// For string tables and logs: "Ctrl+VKEY_PAGEUP", "Alt+[120]".
    String ToString() const;

    /// For the user: "Ctrl+Page Up", "Alt+x".
    String ToDisplayText() const;

private:
    struct ModifierBit {
        Modifier modifier;
        uint32_t bit;
    };

    static constexpr ModifierBit kModifierBits[] = {{Modifier::Ctrl, kCtrlBit},
                                                    {Modifier::Shift, kShiftBit},
                                                    {Modifier::Alt, kAltBit},
                                                    {Modifier::Cmd, kCmdBit},
                                                    {Modifier::Other, kOtherModifierBit}};

    static constexpr uint32_t GetCodeBits(Modifiers modifiers) {
        uint32_t bits = 0;
        for (const auto& [modifier, bit] : kModifierBits)
            bits |= modifiers.Has(modifier) ? bit : 0;
        return bits;
    }

    uint32_t mCode = kKeyDownBit;
    uint32_t mSides = 0;
    uint32_t mRepeat = 0;
};

} // namespace Orn
