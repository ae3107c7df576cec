#include "ornframework/System/Inivault.h"

#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Core/TemporaryFolder.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/System/InivaultApi.h"
#include "ornframework/System/ProgramPath.h"
#include "ornframework/System/Win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace Orn::Testing {
namespace {

class IniSettings : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mVault->Load(GetProgramFolder()), kOk);
        Open();
    }

    void Open() { ASSERT_EQ(mVault->OpenIniFile(mFolder.PathOf(L"Settings.ini"), L"1_0_0", L"Tests", mFile), kOk); }

    void SaveAndReopen() {
        ASSERT_EQ(mVault->WriteIniFile(mFile), kOk);
        ASSERT_EQ(mVault->CloseIniFile(mFile, false), kOk);
        Open();
    }

    const TemporaryFolder mFolder;
    const RCPtr<LInivault> mVault = MakeRC<LInivault>();
    IniHandle mFile = 0;
    int32_t mNumber = -1;
    String mText = L"stale";
};

TEST_F(IniSettings, ValuesOfAnyLengthAndContentSurviveTheFile) {
    const String texts[] = {L"",
                            L" Gr\u00FCn\r\n[x]\n\\n=; ",
                            L"end of \x1A file",
                            String(std::wstring(1023, L'a')),
                            String(std::wstring(1024, L'b')),
                            String(std::wstring(3000, L'\u20AC'))};
    for (const String& text : texts) {
        EXPECT_EQ(mVault->SetIniValueStr(mFile, L"Window/Title", text), kOk);
        EXPECT_EQ(mVault->SetIniValueInt(mFile, L"Window/Left", -5), kOk);
        SaveAndReopen();
        EXPECT_EQ(mVault->GetIniValueStr(mFile, L"Window/Title", L"default", mText), kOk);
        EXPECT_EQ(mText, text);
        EXPECT_EQ(mVault->GetIniValueInt(mFile, L"Window/Left", 9, mNumber), kOk);
        EXPECT_EQ(mNumber, -5);
    }
}

TEST_F(IniSettings, ListsTheKeysOfAHandWrittenFile) {
    mFolder.Write(L"Settings.ini", "\xEF\xBB\xBFTop=1\r\n;Note=2\r\nnonsense\r\n[Window]\r\nb=text\r\na=3");
    Open();
    EXPECT_TRUE(mVault->DoesNodeExist(mFile, L"Top"));
    EXPECT_TRUE(mVault->DoesNodeExist(mFile, L"Window"));
    EXPECT_FALSE(mVault->DoesNodeExist(mFile, L";Note"));
    EXPECT_EQ(mVault->GetKeyCount(mFile, L"Window", mNumber), kOk);
    EXPECT_EQ(mNumber, 2);
    EXPECT_EQ(mVault->GetKeyNameAt(mFile, L"Window", 1, mText), kOk);
    EXPECT_EQ(mText, L"b");
    EXPECT_TRUE(Failed(mVault->GetKeyNameAt(mFile, L"Window", 2, mText)));
    EXPECT_EQ(mText, L"");

    EXPECT_TRUE(Failed(mVault->GetIniValueInt(mFile, L"Window/b", 9, mNumber)));
    EXPECT_EQ(mNumber, 9);
    EXPECT_EQ(mVault->GetIniValueStr(mFile, L"Missing", L"default", mText), kOk);
    EXPECT_EQ(mText, L"default");
    EXPECT_TRUE(Failed(mVault->SetIniValueInt(mFile, L"Two\nlines", 1)));
}

TEST_F(IniSettings, EditsArrays) {
    EXPECT_EQ(mVault->SetArrayCount(mFile, L"Recent", 3), kOk);
    EXPECT_EQ(mVault->SetArrayItemAt(mFile, L"Recent", 2, L"last"), kOk);
    EXPECT_EQ(mVault->RemoveArrayItemAt(mFile, L"Recent", 0), kOk);
    EXPECT_TRUE(Failed(mVault->SetArrayItemAt(mFile, L"Recent", -1, L"")));
    EXPECT_TRUE(Failed(mVault->RemoveArrayItemAt(mFile, L"Recent", 2)));
    EXPECT_EQ(mVault->CloseIniFile(mFile, true), kOk);
    EXPECT_TRUE(Failed(mVault->WriteIniFile(mFile)));

    Open();
    EXPECT_EQ(mVault->GetArrayCount(mFile, L"Recent", mNumber), kOk);
    EXPECT_EQ(mNumber, 2);
    EXPECT_EQ(mVault->GetArrayItemAt(mFile, L"Recent", 1, mText), kOk);
    EXPECT_EQ(mText, L"last");
}

TEST_F(IniSettings, DeliversDefaultsWhileUnloaded) {
    EXPECT_EQ(mVault->Load(L""), kNothingToDo);
    EXPECT_EQ(mVault->Unload(), kOk);
    EXPECT_EQ(mVault->Unload(), kNothingToDo);
    EXPECT_EQ(mVault->Load(mFolder.GetPath()), kFailure);

    EXPECT_EQ(mVault->GetIniValueInt(mFile, L"Key", 9, mNumber), kFailure);
    EXPECT_EQ(mNumber, 9);
    EXPECT_EQ(mVault->GetIniValueStr(mFile, L"Key", L"default", mText), kFailure);
    EXPECT_EQ(mText, L"default");
    EXPECT_FALSE(mVault->DoesNodeExist(mFile, L"Key"));
    EXPECT_EQ(mVault->OpenIniFile(L"x", L"", L"", mFile), kFailure);
    EXPECT_EQ(mFile, 0);
    EXPECT_EQ(mVault->Load(L""), kOk);
}

TEST_F(IniSettings, ALibraryThatLacksAnExportNeverLoadsSuccessfully) {
    // The new name keeps the export table sorted.
    const std::string_view name("SetIniValueStr", sizeof "SetIniValueStr");
    std::string image = ReadWholeFile(GetProgramFolder() + L"\\Inivault.dll");
    for (size_t at = image.find(name); at != std::string::npos; at = image.find(name, at))
        image.replace(at, name.size() - 1, "SetIniValueSzz");
    mFolder.Write(L"Inivault.dll", image);
    mVault->Unload();

    EXPECT_EQ(mVault->Load(mFolder.GetPath() + L"\\"), kFailure);
    EXPECT_EQ(mVault->Load(mFolder.GetPath()), kFailure);
    Open();
    EXPECT_EQ(mVault->SetIniValueStr(mFile, L"Key", L"text"), kFailure);
    EXPECT_EQ(mVault->Unload(), kOk);
}

/// Finds every buffer too small, fills it without a terminator, and asks for as many bytes as the handle says.
int32_t AskForMore(int32_t file, const char*, const char*, char* buffer, int32_t size, int32_t* needed) {
    std::fill_n(buffer, size, 'x');
    *needed = file;
    return InivaultApi::kBufferTooSmall;
}

TEST_F(IniSettings, KeepsTheDefaultWhenTheLibraryAsksForNoSizeOrFailsTheSecondCall) {
    mVault->Unload();
    const ImportHook hook(GetProcAddress, [](auto original, HMODULE library, const char* name) {
        const bool isReplaced = std::string_view(name) == "GetIniValueStr";
        return isReplaced ? std::bit_cast<FARPROC>(&AskForMore) : original(library, name);
    });
    ASSERT_EQ(mVault->Load(GetProgramFolder()), kOk);

    for (const int32_t neededSize : {0, -1, 2000}) {
        EXPECT_EQ(mVault->GetIniValueStr(neededSize, L"Key", L"default", mText), InivaultApi::kBufferTooSmall);
        EXPECT_EQ(mText, L"default");
    }
}

} // namespace
} // namespace Orn::Testing
