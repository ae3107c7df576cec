#include "ornframework/System/KeyCode.h"

#include "ornframework/System/KeyNames.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {
namespace {

struct ModifierText {
    Modifier modifier;
    const wchar_t* prefix;
    const wchar_t* parsedWord;
};

// In the order in which they are printed.
constexpr ModifierText kModifierTexts[] = {{Modifier::Ctrl, L"Ctrl+", L"CTRL"},
                                           {Modifier::Alt, L"Alt+", L"ALT"},
                                           {Modifier::Shift, L"Shift+", L"SHIFT"},
                                           {Modifier::Cmd, L"Cmd+", L"COMMAND"}};

String FormatModifiers(Modifiers modifiers) {
    String text;
    for (const ModifierText& entry : kModifierTexts) {
        if (modifiers.Has(entry.modifier))
            text += entry.prefix;
    }
    return text;
}

Modifiers FindModifiers(const String& upperCaseText) {
    Modifiers modifiers;
    for (const ModifierText& entry : kModifierTexts)
        modifiers.Set(entry.modifier, upperCaseText.Find(entry.parsedWord) != String::kNotFound);
    return modifiers;
}

KeyCode ParseCharacter(const String& text, Modifiers modifiers) {
    const int32_t open = text.Find(L'[');
    if (open == String::kNotFound)
        return KeyCode(text.Right(1)[0], modifiers);
    if (text.Find(L']', open) == String::kNotFound)
        return {};
    return KeyCode(static_cast<wchar_t>(text.MidToEnd(open + 1).ToInt()), modifiers);
}

String DisplayCharacter(wchar_t character) {
    constexpr wchar_t kCtrlA = 1;
    constexpr wchar_t kCtrlZ = 26;
    if (character >= kCtrlA && character <= kCtrlZ)
        return FormatModifiers(Modifier::Ctrl) + static_cast<wchar_t>(L'A' + character - kCtrlA);
    return character >= L'!' && character <= L'~' ? String(character) : String();
}

} // namespace

KeyCode KeyCode::Parse(const String& text) {
    const String upperCaseText = text.ToUpper();
    const Modifiers modifiers = FindModifiers(upperCaseText);
    const int32_t nameStart = upperCaseText.Find(KeyNames::kPrefix);
    if (nameStart == String::kNotFound)
        return ParseCharacter(text, modifiers & Modifier::Alt);
    return Pressed(KeyNames::FindKey(upperCaseText.MidToEnd(nameStart)), modifiers);
}

int32_t KeyCode::GetVirtualKeyFromName(const String& name) {
    return static_cast<int32_t>(KeyNames::FindKey(name));
}

String KeyCode::ToString() const {
    const String key =
        IsCharacter() ? String::Format(L"[%d]", int{GetCharacter()}) : String(KeyNames::GetName(GetVirtualKey()));
    return FormatModifiers(GetModifiers()) + key;
}

String KeyCode::ToDisplayText() const {
    const String key =
        IsCharacter() ? DisplayCharacter(GetCharacter()) : String(KeyNames::GetDisplayText(GetVirtualKey()));
    return FormatModifiers(GetModifiers()) + key;
}

} // namespace Orn
