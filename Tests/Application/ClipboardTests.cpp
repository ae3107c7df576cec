#include "ornframework/ControlBase/Window/Clipboard.h"

#include "Tests/Support/Application/RealWindowFixture.h"
#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn::Testing {
namespace {

using namespace std::string_literals;

class Clipboard : public RealWindowFixture {
protected:
    Clipboard() {
        ShowSkin(MakeSkin({{.name = "mainControl",
                            .attributes = At(100, 100, 300, 100),
                            .className = "Framework.Panel",
                            .children = {{"box", At(10, 10, 200, 20), "States", "Framework.TextBox"},
                                         {"other", At(10, 40, 200, 20) + R"(TabStop="1")"}}}}),
                 MakeStringTable("|Test", {{"GHK_WIN.NID_EDIT_CUT_REQ", "Ctrl+VKEY_X"},
                                           {"GHK_WIN.NID_EDIT_COPY_REQ", "Ctrl+VKEY_C"},
                                           {"GHK_WIN.NID_EDIT_PASTE_REQ", "Ctrl+VKEY_V"}}));
    }

    LClipboard& GetClipboard() const { return GetApp().GetClipboard(); }

    String ReadText() const {
        const RCPtr<LRefCountedObject> content = GetClipboard().Read();
        return content ? content->ToString() : L"<none>";
    }

    /// As another program would, in a block of exactly these bytes. With none, the clipboard is left empty.
    static void PutBytes(UINT format, const std::string& bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (!bytes.empty()) {
            const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            bytes.copy(static_cast<char*>(::GlobalLock(block)), bytes.size());
            GlobalUnlock(block);
            SetClipboardData(format, block);
        }
        CloseClipboard();
    }

    static std::string GetBytes(UINT format) {
        EXPECT_TRUE(OpenClipboard(nullptr));
        const HANDLE block = GetClipboardData(format);
        std::string bytes = block ? std::string(static_cast<const char*>(::GlobalLock(block)), GlobalSize(block)) : "";
        GlobalUnlock(block);
        CloseClipboard();
        return bytes;
    }
};

TEST_F(Clipboard, TheShortcutsCutCopyAndPasteInTheFocusedTextBox) {
    const auto box = Find<LTextBox>("box");
    Type(L"one two");
    PressKey(VirtualKey::Left, Modifier::Ctrl | Modifier::Shift);
    PressKey(VirtualKey{'X'}, Modifier::Ctrl);
    PressKey(VirtualKey::Home);
    PressKey(VirtualKey{'V'}, Modifier::Ctrl);
    EXPECT_EQ(box->GetText(), L"twoone ");

    PressKey(VirtualKey::End, Modifier::Shift);
    PressKey(VirtualKey{'C'}, Modifier::Ctrl);
    EXPECT_EQ(GetBytes(CF_TEXT), "one \0"s);
    PutBytes(CF_TEXT, "six\0"s);
    PressKey(VirtualKey{'V'}, Modifier::Ctrl);
    EXPECT_EQ(box->GetText(), L"twosix");

    PressKey(VirtualKey::Tab);
    EXPECT_EQ(GetClipboard().PerformEdit(EditKind::Paste), kNothingToDo);
    EXPECT_EQ(box->GetText(), L"twosix");
}

TEST_F(Clipboard, NarrowTextIsInTheAnsiCodePage) {
    ASSERT_EQ(GetACP(), 1252u);
    const auto text = LStringWrapper::Create(L"\u00E9t\u00E9");
    EXPECT_EQ(GetClipboard().Write(text), kOk);
    EXPECT_EQ(GetBytes(CF_UNICODETEXT), "\xE9\0t\0\xE9\0\0\0"s);
    EXPECT_EQ(GetBytes(CF_TEXT), "\xE9t\xE9\0"s);
    EXPECT_EQ(GetClipboard().Read(), text);

    // Else the system would offer a wide text of its own making.
    const ImportHook narrowOnly(&IsClipboardFormatAvailable,
                                [](auto, UINT format) -> BOOL { return format == CF_TEXT; });
    PutBytes(CF_TEXT, "\xFC\0"s);
    EXPECT_EQ(ReadText(), L"\u00FC");
    EXPECT_EQ(GetClipboard().Read(), GetClipboard().Read());
}

TEST_F(Clipboard, ATextWithoutATerminatorEndsWithItsBlock) {
    PutBytes(CF_UNICODETEXT, "a\0b\0c\0d\0"s);
    // The system may terminate a block itself, so this one is made to end early.
    const ImportHook shortBlock(&GlobalSize, [](auto, HGLOBAL) -> SIZE_T { return 2 * sizeof(wchar_t); });
    EXPECT_EQ(ReadText(), L"ab");
}

TEST_F(Clipboard, OwnContentLastsUntilAnotherProgramEmptiesIt) {
    const auto content = MakeRC<LTextValidationParams>(L"no text");
    EXPECT_EQ(GetClipboard().Write(content), kOk);
    EXPECT_EQ(GetClipboard().Read(), content);
    EXPECT_FALSE(GetClipboard().CanPerformEdit(EditKind::Paste));

    PutBytes(CF_TEXT, {});
    EXPECT_EQ(content->GetRefCount(), 1);
    EXPECT_EQ(ReadText(), L"<none>");
    for (const wchar_t* const text : {L"first", L"second"}) {
        EXPECT_EQ(GetClipboard().Write(LStringWrapper::Create(text)), kOk);
        EXPECT_EQ(ReadText(), text);
    }
}

TEST_F(Clipboard, NothingIsCutOrCopiedWhileAnotherProgramHoldsItOpen) {
    const auto box = Find<LTextBox>("box");
    box->ApplyText(L"precious");
    box->SelectAll();
    ASSERT_TRUE(OpenClipboard(GetDesktopWindow()));
    EXPECT_EQ(box->PerformEdit(EditKind::Cut), kFailure);
    EXPECT_EQ(box->PerformEdit(EditKind::Copy), kFailure);
    CloseClipboard();
    EXPECT_EQ(box->GetText(), L"precious");
}

TEST_F(Clipboard, AWriteThatCannotOpenItLeavesWhatItHolds) {
    const RCPtr<LRefCountedObject> ownContent = MakeRC<LTextValidationParams>(L"no text");
    // What another program put there, then what this program did.
    for (const bool own : {false, true}) {
        if (own)
            ASSERT_EQ(GetClipboard().Write(ownContent), kOk);
        else
            PutBytes(CF_TEXT, "theirs\0"s);
        const String before = ReadText();

        ASSERT_TRUE(OpenClipboard(GetDesktopWindow()));
        EXPECT_EQ(GetClipboard().Write(LStringWrapper::Create(L"never")), kFailure);
        CloseClipboard();
        EXPECT_EQ(ReadText(), before) << own;
    }
}

} // namespace
} // namespace Orn::Testing
