#include "ornframework/System/GlobalHotKeyManager.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/System/KeyParam.h"
#include "ornframework/Utilities/Text/StringTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orn::Testing {
namespace {

constexpr NotificationId kCopy{L"NID_COPY"};
constexpr NotificationId kDelete{L"NID_DELETE"};

class LCallingReceiver : public LNotificationReceiver {
public:
    explicit LCallingReceiver(std::function<void(const LNotification&)> action) : mAction(std::move(action)) {}

    Result Receive(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification) override {
        EXPECT_FALSE(sender);
        mAction(*notification);
        return kFailure;
    }
    Result OnDistributorDetached(const RCPtr<LNotificationDistributor>&, NotificationId) override { return kOk; }

private:
    std::function<void(const LNotification&)> mAction;
};

TEST(ShortcutTable, LoadsOnlyTheEntriesUnderItsPrefix) {
    const auto strings = LStringTable::Create({{L"GHK.Edit.NID_DELETE", L"VKEY_DELETE"},
                                               {L"GHK.NID_TOO_LATE", L"VKEY_DELETE"},
                                               {L"GHK.", L"VKEY_F1"},
                                               {L"GHK_WIN.NID_COPY", L"Ctrl+VKEY_C"}});
    ShortcutTable table;
    EXPECT_EQ(table.LoadShortcuts(nullptr, L"GHK"), kInvalidArgument);
    EXPECT_EQ(table.LoadShortcuts(strings, L"GHK"), kOk);
    EXPECT_EQ(table.FindShortcutName(KeyCode::Pressed(VirtualKey::Delete)), kDelete);
    EXPECT_FALSE(table.HasShortcut(GetNotificationID(L"NID_TOO_LATE")));
    EXPECT_FALSE(table.HasShortcut(kCopy));
    EXPECT_FALSE(table.HasShortcut({}));

    table.LoadShortcuts(strings, L"GHK_WIN");
    EXPECT_EQ(table.FindShortcutName(KeyCode::Pressed(VirtualKey{'C'}, Modifier::Ctrl)), kCopy);
}

TEST(ShortcutTable, KeepsTheFirstBindingOfAKeyAndTheOrderOfKeys) {
    ShortcutTable table;
    EXPECT_EQ(table.BindShortcut(KeyCode(L'z'), kCopy), kOk);
    EXPECT_EQ(table.BindShortcut(KeyCode(L'd'), kDelete), kOk);
    EXPECT_EQ(table.BindShortcut(KeyCode(L'a'), kCopy), kOk);
    EXPECT_EQ(table.BindShortcut(KeyCode(L'z', Modifier::Ctrl), kDelete), kInvalidArgument);
    EXPECT_EQ(table.BindShortcut(KeyCode(L'q'), {}), kInvalidArgument);

    std::wstring characters;
    for (const KeyCode& key : table.GetShortcutKeys(kCopy))
        characters += key.GetCharacter();
    EXPECT_EQ(characters, L"za");
    EXPECT_EQ(table.FindShortcutName(KeyCode(L'z', Modifier::Ctrl)), kCopy);
}

TEST(GlobalHotKeyManager, DeliversThePressedKeyToAReceiverThatMayDestroyIt) {
    const LeakCheck leakCheck;
    RCPtr<LGlobalHotKeyManager> manager;
    int deliveries = 0;
    manager = LGlobalHotKeyManager::Create(MakeRC<LCallingReceiver>([&](const LNotification& notification) {
        manager = nullptr;
        ++deliveries;
        EXPECT_EQ(notification.GetId(), kCopy);
        EXPECT_EQ(notification.GetParameter()->ToString(), L"Ctrl+[99]");
        EXPECT_TRUE(notification.GetParameterAs<LKeyParam>()->IsFromWindow());
    }));
    manager->BindShortcut(KeyCode(L'c'), kCopy);

    EXPECT_EQ(manager->HandleKey(KeyCode(L'x')), kNothingToDo);
    EXPECT_EQ(manager->HandleKey(KeyCode(L'c', Modifier::Ctrl)), kOk);
    EXPECT_EQ(deliveries, 1);
}

TEST(GlobalHotKeyManager, ABoundKeyCountsAsHandledWithoutAReceiver) {
    const auto manager = LGlobalHotKeyManager::Create(nullptr);
    manager->BindShortcut(KeyCode(L'c'), kCopy);
    EXPECT_EQ(manager->HandleKey(KeyCode(L'c')), kOk);
}

} // namespace
} // namespace Orn::Testing
