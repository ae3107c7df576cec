#include "ornframework/Controls/StatusBar.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <thread>

namespace Orn::Testing {
namespace {

using Strings = std::vector<String>;

class StatusBar : public ToolkitFixture {
protected:
    RCPtr<LStatusBar> ShowBar(const char* labelName = "label1") {
        LoadStrings("Framework.StatusBar|label1", {{"LABEL", "Ready"}});
        const SkinControl label{labelName, Filling(), "White", "Framework.Label"};
        Show({.name = "main",
              .attributes = At(0, 0, 200, 100),
              .children = {{"statusBar", At(0, 80, 200, 20), "White", "Framework.StatusBar", {}, {label}}}});
        return Find<LStatusBar>("statusBar");
    }
};

TEST_F(StatusBar, TheLastTextPostedFromAnyThreadShowsAtTheNextIdlePass) {
    const RCPtr<LStatusBar> bar = ShowBar();
    std::thread([&] {
        bar->PostStatusText(L"One");
        bar->PostStatusText(L"Two");
    }).join();
    EXPECT_EQ(GetVisibleTexts(), Strings{L"Ready"});
    Idle();
    EXPECT_EQ(GetVisibleTexts(), Strings{L"Two"});
    EXPECT_EQ(bar->GetText(), L"Ready");
    EXPECT_FALSE(bar->AcceptsFocus());
}

TEST_F(StatusBar, AnUrgentTextIsPaintedAtOnceAndOutlastsOlderOnes) {
    const RCPtr<LStatusBar> bar = ShowBar();
    bar->PostStatusText(L"Old");
    GetRecorder().ClearCalls();
    bar->ProcessStatusQueue(L"Now");
    EXPECT_EQ(GetRecorder().GetVisibleTexts(), Strings{L"Now"});
    Idle();
    EXPECT_EQ(GetVisibleTexts(), Strings{L"Now"});
}

TEST_F(StatusBar, WithoutItsLabelItDropsTextsAndOneStillQueuedDoesNotKeepItAlive) {
    const RCPtr<LStatusBar> bar = ShowBar("other");
    EXPECT_EQ(bar->PostStatusText(L"Lost"), kOk);
    EXPECT_EQ(bar->ProcessStatusQueue(L"Lost"), kOk);
    EXPECT_EQ(GetVisibleTexts(), Strings{});
    bar->PostStatusText(L"Never delivered");
}

} // namespace
} // namespace Orn::Testing
