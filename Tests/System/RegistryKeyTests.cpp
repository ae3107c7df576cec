#include "ornframework/System/RegistryKey.h"

#include "Tests/Support/Core/ImportHook.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Values/Variant.h"

#include <gmock/gmock.h>

namespace Orn::Testing {
namespace {

class RegistryKey : public testing::Test {
protected:
    RegistryKey() { Store(L"", L"Text", REG_SZ, L"Gr\u00FCn"); }
    ~RegistryKey() override { RegDeleteTreeW(HKEY_CURRENT_USER, mPath.GetText()); }

    template <class Data>
    void Store(const String& subKey, const wchar_t* name, DWORD type, const Data& data, DWORD size = sizeof(Data)) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, (mPath + subKey).GetText(), name, type, &data, size), 0);
    }

    LeakCheck mLeakCheck;
    const String mPath = String::Format(L"Software\\OrnTests%lu", GetCurrentProcessId());
    const RCPtr<LRegistryKey> mKey = LRegistryKey::Create(RegistryRoot::CurrentUser, mPath);
    Variant mValue{42};
};

TEST_F(RegistryKey, ReadsTextAsUtf8AndOtherDataAsARecord) {
    EXPECT_EQ(mKey->GetValue(L"Text", mValue), kOk);
    EXPECT_STREQ(mValue.GetString(), "Gr\xC3\xBCn");

    Store(L"", L"Nothing", REG_SZ, L'\0', 0);
    EXPECT_EQ(mKey->GetValue(L"Nothing", mValue), kOk);
    EXPECT_STREQ(mValue.GetString(), "");

    const uint32_t record[] = {16, 1, static_cast<uint32_t>(VariantKind::Int32), 7};
    Store(L"", L"Record", REG_BINARY, record);
    EXPECT_EQ(mKey->GetValue(L"Record", mValue), kOk);
    EXPECT_EQ(mValue, Variant(7));
}

TEST_F(RegistryKey, AFailureLeavesTheValueAlone) {
    Store(L"", L"Number", REG_DWORD, DWORD{7});
    EXPECT_EQ(mKey->GetValue(L"Number", mValue), kFailure);
    EXPECT_EQ(mKey->GetValue(L"Missing", mValue), kFailure);
    EXPECT_EQ(LRegistryKey::Create(RegistryRoot::CurrentUser, mPath + L"\\No")->GetValue(L"Text", mValue), kFailure);
    EXPECT_EQ(LRegistryKey::Create(RegistryRoot{4}, mPath)->GetValue(L"Text", mValue), kFailure);
    EXPECT_EQ(mValue, Variant(42));
}

TEST_F(RegistryKey, StaysOpenOnlyWhenAskedTo) {
    mKey->GetValue(L"Text", mValue);
    EXPECT_FALSE(mKey->IsOpen());
    EXPECT_EQ(mKey->Open(), kOk);
    mKey->GetValue(L"Text", mValue);
    EXPECT_EQ(mKey->Open(), kNothingToDo);
}

TEST_F(RegistryKey, OpensForReadingOnlyAndHandsItsViewDownToSubKeys) {
    Store(L"\\Child", L"Text", REG_SZ, L"");
    std::vector<REGSAM> accesses;
    const ImportHook hook(RegOpenKeyExW,
                          [&](auto original, HKEY root, const wchar_t* path, DWORD options, REGSAM access, HKEY* key) {
                              accesses.push_back(access);
                              return original(root, path, options, access, key);
                          });

    mKey->Open();
    LRegistryKey::Create(RegistryRoot::CurrentUser, mPath, RegistryView::Force64Bit)->GetSubKey(L"Child")->Open();
    EXPECT_THAT(accesses, testing::ElementsAre(KEY_READ, KEY_READ | KEY_WOW64_64KEY, KEY_READ | KEY_WOW64_64KEY));
}

TEST_F(RegistryKey, FindsSubKeysByTheirExactName) {
    Array<String> names{L"stale"};
    EXPECT_EQ(mKey->GetSubKeyNames(names), kOk);
    EXPECT_TRUE(names.IsEmpty());

    const String longest(std::wstring(255, L'n'));
    Store(L"\\" + longest, L"Text", REG_SZ, L"");
    Store(L"\\Child", L"Text", REG_SZ, L"inner");
    EXPECT_EQ(mKey->GetSubKeyNames(names), kOk);
    EXPECT_THAT(names, testing::UnorderedElementsAre(String(L"Child"), longest));

    EXPECT_FALSE(mKey->GetSubKey(L"child"));
    const RCPtr<LRegistryKey> child = mKey->GetSubKey(L"Child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetValue(L"Text", mValue), kOk);
    EXPECT_STREQ(mValue.GetString(), "inner");
}

} // namespace
} // namespace Orn::Testing
