#include "ornframework/System/KeyCode.h"

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

TEST(KeyCode, ParsesTextAndPrintsBothForms) {
    const struct {
        const wchar_t* text;
        uint32_t code;
        const wchar_t* nameForm;
        const wchar_t* displayForm;
    } cases[] = {
        {L"Shift+Ctrl+VKEY_DELETE", 0x232E0000, L"Ctrl+Shift+VKEY_DELETE", L"Ctrl+Shift+Del"},
        {L"alt+vkey_f4", 0x24730000, L"Alt+VKEY_F4", L"Alt+F4"},
        {L"COMMAND+Shift+Alt+VKEY_C", 0x2E430000, L"Alt+Shift+Cmd+VKEY_C", L"Alt+Shift+Cmd+C"},
        {L"VKEY_KANA", 0x20150000, L"VKEY_HANGEUL", L"Kana"},
        {L"VKEY_OEM_NEC_EQUAL", 0x20920000, L"VKEY_OEM_FJ_JISHO", L"NEC Equal"},
        {L"VKEY_TAB", 0x20090000, L"VKEY_TAB", L""},
        {L"Ctrl+VKEY_NOTHING", 0x21000000, L"Ctrl+[0]", L"Ctrl+"},
        {L"Ctrl+a", 0x00000061, L"[97]", L"a"},
        {L"Alt+x", 0x04000078, L"Alt+[120]", L"Alt+x"},
        {L"Ctrl+[3]", 0x00000003, L"[3]", L"Ctrl+C"},
        {L"[200]", 0x000000C8, L"[200]", L""},
        {L"]Alt+[12", 0x20000000, L"[0]", L""},
        {L"", 0x00000000, L"[0]", L""},
    };
    for (const auto& [text, code, nameForm, displayForm] : cases) {
        SCOPED_TRACE(String(text));
        const KeyCode key = KeyCode::Parse(text);
        EXPECT_EQ(key.GetCode(), code);
        EXPECT_EQ(key.ToString(), nameForm);
        EXPECT_EQ(key.ToDisplayText(), displayForm);
    }
    EXPECT_EQ(KeyCode::FromWords(0x812E0041).ToString(), L"Ctrl+");
    EXPECT_EQ(KeyCode::FromWords(0x81000041).ToDisplayText(), L"Ctrl+");
}

TEST(KeyCode, NamesStandForTheCodesOfWindows) {
    const std::pair<const wchar_t*, int> cases[] = {{L"VKEY_PAGEDN", VK_NEXT},
                                                    {L"VKEY_HELP", VK_HELP},
                                                    {L"VKEY_9", '9'},
                                                    {L"VKEY_Z", 'Z'},
                                                    {L"VKEY_NUMPAD9", VK_NUMPAD9},
                                                    {L"VKEY_DIVIDE", VK_DIVIDE},
                                                    {L"VKEY_F24", VK_F24},
                                                    {L"VKEY_LAUNCH_APP2", VK_LAUNCH_APP2},
                                                    {L"vkey_help", 0}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KeyCode::GetVirtualKeyFromName(name), code) << name;
    EXPECT_EQ(KeyCode::Pressed(static_cast<VirtualKey>(VK_OEM_1), Modifier::Alt).ToString(), L"Alt+");
}

TEST(KeyCode, ASideCountsOnlyTogetherWithItsModifier) {
    using enum Modifier;
    const KeyCode key(L'a', Shift | RightShift | Cmd | LeftCmd | LeftCtrl | Other);
    EXPECT_EQ(key.GetCode(), 0x1A000061u);
    EXPECT_EQ(key.GetSides(), 0x42u);
    EXPECT_EQ(key.GetModifiers(), Shift | Cmd | Other);
}

TEST(KeyCode, CtrlAndShiftAreIgnoredBetweenCharactersOnly) {
    const KeyCode tab = KeyCode::Pressed(VirtualKey::Tab, Modifier::Shift);
    EXPECT_TRUE(KeyCode(L'a', Modifier::Ctrl | Modifier::Shift).Matches(KeyCode(L'a')));
    EXPECT_FALSE(KeyCode(L'a', Modifier::Alt).Matches(KeyCode(L'a')));
    EXPECT_TRUE(tab.Matches(KeyCode::Pressed(VirtualKey::Tab, Modifier::Shift | Modifier::LeftShift, true)));
    EXPECT_FALSE(tab.Matches(KeyCode::Pressed(VirtualKey::Tab)));
    EXPECT_FALSE(tab.Matches(KeyCode::Released(VirtualKey::Tab, Modifier::Shift)));
}

} // namespace
} // namespace Orn::Testing
