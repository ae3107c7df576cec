#include "Tests/Support/Core/NotificationFixture.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <vector>

namespace Orn::Testing {
namespace {

TEST(NotificationId, ConstantsAndNamesReadAtRunTimeGiveTheSameId) {
    EXPECT_EQ(GetNotificationID(String(L"NID_PING")), kNidPing);
    EXPECT_EQ(GetNotificationID(kNidPing.GetName()), kNidPing);
    EXPECT_NE(GetNotificationID(L"nid_ping"), kNidPing);
    EXPECT_EQ(GetNotificationName(kNidPing), L"NID_PING");

    EXPECT_FALSE(GetNotificationID(nullptr));
    EXPECT_EQ(GetNotificationID(L""), NotificationId());
    EXPECT_TRUE(GetNotificationName({}).IsEmpty());
}

TEST(NotificationId, NamesWithTheSameHashStayApart) {
    EXPECT_NE(GetNotificationID(L"costarring"), GetNotificationID(L"liquid"));
}

TEST(NotificationId, OutlivesItsSourceTextAndThousandsOfLaterNames) {
    std::wstring text = L"A";
    const NotificationId id = GetNotificationID(text.c_str());
    text[0] = L'B';
    for (int i = 0; i < 5000; ++i)
        GetNotificationID(std::to_wstring(i).c_str());

    EXPECT_STREQ(id.GetName(), L"A");
    EXPECT_EQ(GetNotificationID(L"A").GetName(), id.GetName());
}

TEST(NotificationPool, HandsOutTheLastReleasedUnderItsNewIdAndParameter) {
    const LeakCheck leakCheck;
    LNotification::SetPoolingEnabled(true);
    const ScopeExit poolingOff([] { LNotification::SetPoolingEnabled(false); });

    const auto parameter = Number(1);
    auto first = LNotification::Create(kNidPing, parameter);
    auto second = LNotification::Create(kNidPing);
    const LNotification* const releasedLast = first.Get();
    auto sharer = first;
    second = nullptr;
    first = nullptr;
    EXPECT_EQ(sharer->GetParameter(), parameter);
    sharer = nullptr;
    EXPECT_EQ(parameter->GetRefCount(), 1);

    EXPECT_FALSE(LNotification::Create({}));
    const auto recycled = LNotification::Create(kNidPong, Number(2));
    EXPECT_EQ(recycled.Get(), releasedLast);
    EXPECT_EQ(recycled->GetId(), kNidPong);
    EXPECT_EQ(NumberOf(recycled), 2);
    EXPECT_EQ(recycled->GetRefCount(), 1);
}

TEST(NotificationPool, SwitchingOffDestroysAllThatWaitAndPoolsNoMore) {
    const LeakCheck leakCheck;
    LNotification::SetPoolingEnabled(true);
    std::vector<RCPtr<LNotification>> notifications(100'000);
    for (auto& notification : notifications)
        notification = LNotification::Create(kNidPing);
    notifications.resize(1);
    EXPECT_EQ(leakCheck.GetLiveObjects().size(), 100'000u);

    LNotification::SetPoolingEnabled(false);
    notifications.clear();
    EXPECT_TRUE(leakCheck.GetLiveObjects().empty());
}

} // namespace
} // namespace Orn::Testing
