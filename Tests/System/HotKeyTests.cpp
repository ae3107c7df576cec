#include "ornframework/System/GlobalHotKeyManager.h"

#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/System/KeyParam.h"
#include "ornframework/Utilities/Text/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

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

/// The table as defined: its bindings in order, each key compared with every one.
struct DefinedShortcuts {
    NotificationId Find(const KeyCode& key) const {
        const auto found = std::ranges::find_if(bindings, [&](const auto& bound) { return bound.first.Matches(key); });
        return found == bindings.end() ? NotificationId() : found->second;
    }

    std::vector<std::pair<KeyCode, NotificationId>> bindings;
};

TEST(ShortcutTable, AnswersAsComparingEveryBindingWould) {
    const NotificationId ids[] = {kCopy, kDelete, GetNotificationID(L"NID_PASTE"), {}};
    const uint32_t modifierBits[] = {0, KeyCode::kCtrlBit, KeyCode::kShiftBit, KeyCode::kAltBit, KeyCode::kCmdBit};
    std::mt19937 random(3);
    const auto pick = [&](uint32_t count) { return static_cast<uint32_t>(random() % count); };
    // Few characters and keys, each with random modifiers, so that keys meet their matches often.
    const auto randomKey = [&] {
        const uint32_t modifiers = modifierBits[pick(5)] | modifierBits[pick(5)];
        switch (pick(4)) {
        case 0:
            return KeyCode::FromWords((L'a' + pick(3)) | modifiers, pick(4));
        case 1:
            return KeyCode::FromWords((pick(3) << KeyCode::kVirtualKeyShift) | modifiers | KeyCode::kKeyDownBit);
        case 2:
            return KeyCode::FromWords((L'a' + pick(3)) | modifiers | KeyCode::kNoTextBit);
        default:
            return KeyCode::FromWords(((1 + pick(2)) << KeyCode::kVirtualKeyShift) | modifiers);
        }
    };
    ShortcutTable table;
    DefinedShortcuts defined;
    for (int step = 0; step < 20'000; ++step) {
        const KeyCode key = randomKey();
        const NotificationId id = ids[pick(std::size(ids))];
        switch (pick(40)) {
        case 0:
            table.ClearShortcuts();
            defined.bindings.clear();
            break;
        case 1:
        case 2:
        case 3: {
            const bool isFree = id && !defined.Find(key);
            if (isFree)
                defined.bindings.emplace_back(key, id);
            ASSERT_EQ(table.BindShortcut(key, id), isFree ? kOk : kInvalidArgument) << step;
            break;
        }
        default:
            break;
        }
        ASSERT_EQ(table.FindShortcutName(key), defined.Find(key)) << step;
        std::vector<uint32_t> definedKeys;
        for (const auto& [bound, boundID] : defined.bindings) {
            if (boundID == id)
                definedKeys.push_back(bound.GetCode());
        }
        std::vector<uint32_t> keys;
        for (const KeyCode& bound : table.GetShortcutKeys(id))
            keys.push_back(bound.GetCode());
        ASSERT_EQ(keys, definedKeys) << step;
        ASSERT_EQ(table.HasShortcut(id), !definedKeys.empty()) << step;
        ASSERT_EQ(table.HasAnyShortcut(), !defined.bindings.empty()) << step;
    }
}

TEST(ShortcutTable, ABindingWithoutRoomLeavesTheTableAsItWas) {
    // A key for an id that has one already, and one for an id that has none.
    for (const NotificationId id : {kCopy, kDelete}) {
        bool hasRefused = true;
        for (uint64_t first = 0; hasRefused; ++first) {
            ShortcutTable table;
            table.BindShortcut(KeyCode(L'c'), kCopy);
            const KeyCode key(L'x');
            bool isBound = false;
            try {
                const FailingAllocations failing(first);
                isBound = table.BindShortcut(key, id) == kOk;
                hasRefused = failing.HasRefused();
            } catch (const std::bad_alloc&) {
                hasRefused = true;
            }
            ASSERT_EQ(table.FindShortcutName(key), isBound ? id : NotificationId()) << first;
            ASSERT_EQ(table.GetShortcutKeys(kCopy).GetCount(), isBound && id == kCopy ? 2u : 1u) << first;
            ASSERT_EQ(table.HasShortcut(kDelete), isBound && id == kDelete) << first;
            ASSERT_TRUE(isBound || hasRefused) << first;
        }
    }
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
