#include "ornframework/System/KeyNames.h"

#include "ornframework/ObjectBase/NoDestructor.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace Orn::KeyNames {
namespace {

struct NamedKey {
    uint8_t code;
    const wchar_t* name;
    const wchar_t* displayText;
};

// Digits, letters and function keys are added by rule. Of several rows for one code, the first has its display text.
constexpr NamedKey kNamedKeys[] = {
    {8, L"BACK", L""},
    {9, L"TAB", L""},
    {12, L"CLEAR", L"Clear"},
    {13, L"RETURN", L"Return"},
    {16, L"SHIFT", L"Shift"},
    {17, L"CONTROL", L"Control"},
    {18, L"MENU", L"Menu"},
    {19, L"PAUSE", L"Pause"},
    {20, L"CAPITAL", L"Capital"},
    {21, L"KANA", L"Kana"},
    {21, L"HANGEUL", L""},
    {21, L"HANGUL", L""},
    {23, L"JUNJA", L"Junja"},
    {24, L"FINAL", L"Final"},
    {25, L"HANJA", L"Hanja"},
    {25, L"KANJI", L""},
    {27, L"ESCAPE", L"Escape"},
    {28, L"CONVERT", L"Convert"},
    {29, L"NONCONVERT", L"Non-convert"},
    {30, L"ACCEPT", L"Accept"},
    {31, L"MODECHANGE", L"Mode Change"},
    {32, L"SPACE", L"Space"},
    {33, L"PAGEUP", L"Page Up"},
    {34, L"PAGEDN", L"Page Down"},
    {35, L"END", L"End"},
    {36, L"HOME", L"Home"},
    {37, L"LEFT", L"Left Arrow"},
    {38, L"UP", L"Up Arrow"},
    {39, L"RIGHT", L"Right Arrow"},
    {40, L"DOWN", L"Down Arrow"},
    {41, L"SELECT", L"Select"},
    {42, L"PRINT", L"Print"},
    {43, L"EXECUTE", L"Execute"},
    {44, L"SNAPSHOT", L"Snapshot"},
    {45, L"INSERT", L"Insert"},
    {46, L"DELETE", L"Del"},
    {47, L"HELP", L"Help"},
    {91, L"LWIN", L"Left Win"},
    {92, L"RWIN", L"Right Win"},
    {93, L"APPS", L"Apps"},
    {95, L"SLEEP", L"Sleep"},
    {106, L"MULTIPLY", L"*"},
    {107, L"ADD", L"+"},
    {108, L"SEPARATOR", L"Separator"},
    {109, L"SUBTRACT", L"-"},
    {110, L"DECIMAL", L"."},
    {111, L"DIVIDE", L"/"},
    {144, L"NUMLOCK", L"Numlock"},
    {145, L"SCROLL", L"Scroll"},
    {146, L"OEM_NEC_EQUAL", L"NEC Equal"},
    {146, L"OEM_FJ_JISHO", L""},
    {147, L"OEM_FJ_MASSHOU", L"Masshou"},
    {148, L"OEM_FJ_TOUROKU", L"Touroku"},
    {149, L"OEM_FJ_LOYA", L"Loya"},
    {150, L"OEM_FJ_ROYA", L"Roya"},
    {160, L"LSHIFT", L"Left Shift"},
    {161, L"RSHIFT", L"Right Shift"},
    {162, L"LCONTROL", L"Left Control"},
    {163, L"RCONTROL", L"Right Control"},
    {164, L"LMENU", L"Left Menu"},
    {165, L"RMENU", L"Right Menu"},
    {166, L"BROWSER_BACK", L"Browser Back"},
    {167, L"BROWSER_FORWARD", L"Browser Forward"},
    {168, L"BROWSER_REFRESH", L"Browser Refresh"},
    {169, L"BROWSER_STOP", L"Browser Stop"},
    {170, L"BROWSER_SEARCH", L"Browser Search"},
    {171, L"BROWSER_FAVORITES", L"Browser Favorites"},
    {172, L"BROWSER_HOME", L"Browser Home"},
    {173, L"VOLUME_MUTE", L"Volume Mute"},
    {174, L"VOLUME_DOWN", L"Volume Down"},
    {175, L"VOLUME_UP", L"Volume Up"},
    {176, L"MEDIA_NEXT_TRACK", L"Media Next Track"},
    {177, L"MEDIA_PREV_TRACK", L"Media Prev Track"},
    {178, L"MEDIA_STOP", L"Media Stop"},
    {179, L"MEDIA_PLAY_PAUSE", L"Media Play Pause"},
    {180, L"LAUNCH_MAIL", L"Launch Mail"},
    {181, L"LAUNCH_MEDIA_SELECT", L"Launch Media Select"},
    {182, L"LAUNCH_APP1", L"Launch App 1"},
    {183, L"LAUNCH_APP2", L"Launch App 2"},
};

constexpr int kFirstNumpadCode = 96;
constexpr int kFirstFunctionCode = 112;
constexpr int kFunctionKeyCount = 24;

struct Tables {
    Tables() {
        for (const NamedKey& key : kNamedKeys)
            Add(key.code, key.name, key.displayText);
        for (int digit = 0; digit <= 9; ++digit) {
            const std::wstring text = std::to_wstring(digit);
            Add(L'0' + digit, text, text);
            Add(kFirstNumpadCode + digit, L"NUMPAD" + text, L"Numpad " + text);
        }
        for (wchar_t letter = L'A'; letter <= L'Z'; ++letter)
            Add(letter, {letter}, {letter});
        for (int index = 0; index < kFunctionKeyCount; ++index) {
            const std::wstring text = L"F" + std::to_wstring(index + 1);
            Add(kFirstFunctionCode + index, text, text);
        }
    }

    void Add(int code, const std::wstring& name, const std::wstring& displayText) {
        keyByName.emplace(std::wstring(kPrefix) + name, static_cast<VirtualKey>(code));
        if (displayTextByCode[code].empty())
            displayTextByCode[code] = displayText;
    }

    std::map<std::wstring, VirtualKey, std::less<>> keyByName;
    std::array<std::wstring, UINT8_MAX + 1> displayTextByCode;
};

const Tables& GetTables() {
    static const NoDestructor<Tables> tables;
    return *tables;
}

} // namespace

VirtualKey FindKey(std::wstring_view name) {
    const auto& keys = GetTables().keyByName;
    const auto found = keys.find(name);
    return found == keys.end() ? VirtualKey::None : found->second;
}

std::wstring_view GetName(VirtualKey key) {
    const auto& keys = GetTables().keyByName;
    const auto found = std::ranges::find_if(keys, [&](const auto& entry) { return entry.second == key; });
    return found == keys.end() ? std::wstring_view() : found->first;
}

std::wstring_view GetDisplayText(VirtualKey key) {
    return GetTables().displayTextByCode[static_cast<uint8_t>(key)];
}

} // namespace Orn::KeyNames
