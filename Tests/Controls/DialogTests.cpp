#include "ornframework/Controls/Dialog.h"

#include "Tests/Support/Toolkit/ToolkitFixture.h"

namespace Orn::Testing {
namespace {

constexpr std::pair<const char*, int32_t> kButtons[] = {
    {"buttonOK", 1},     {"buttonClose", 1}, {"buttonCancel", 2}, {"buttonAbort", 3},          {"buttonRetry", 4},
    {"buttonIgnore", 5}, {"buttonYes", 6},   {"buttonNo", 7},     {"buttonok", kModalAborted},
};

class LStubbornField : public LControl {
public:
    using LControl::LControl;
    bool CanLoseFocus() override { return false; }
};

class Dialog : public ToolkitFixture {
protected:
    Dialog() {
        RegisterClass<LDialog>(L"Test.Dialog");
        RegisterClass<LStubbornField>(L"Test.StubbornField");
        SkinControl dialog{"dialog", At(0, 0, 200, 40), "White", "Test.Dialog"};
        for (int x = 0; const auto& [name, result] : kButtons)
            dialog.children.push_back({name, At(std::exchange(x, x + 20), 0, 20, 20), "States", "Framework.Button"});
        dialog.children.push_back({"field", At(0, 20, 20, 20), "White", "Test.StubbornField"});
        Show({"main", At(0, 0, 300, 300)}, {dialog});
    }

    /// A dialog that the user leaves open is aborted.
    int32_t Run(std::function<void()> user) {
        mDialog = RCPtr<LDialog>(GetFactory().CreateControlByName(L"dialog", nullptr));
        mLog.Watch(mDialog, {kNidDialogClosing, kNidDialogClosed});
        mHost.SetModalScript(std::move(user));
        return mDialog->DoModal();
    }

    RCPtr<LDialog> mDialog;
};

TEST_F(Dialog, EachStandardButtonClosesItWithItsResult) {
    for (const auto& button : kButtons)
        EXPECT_EQ(Run([&] { Click(Find(button.first)); }), button.second) << button.first;
}

TEST_F(Dialog, TheWindowsCloseCommandCancelsIt) {
    EXPECT_EQ(Run([&] { GetRootWindow()->RequestClose(); }), kDialogCancel);
    EXPECT_EQ(mLog.Take(), (Lines{"dialog NID_DIALOG_CLOSING", "dialog NID_DIALOG_CLOSED"}));
}

TEST_F(Dialog, AFieldThatKeepsTheFocusHoldsUpOkButNotCancel) {
    const auto clickFromField = [&](const char* button) {
        return Run([&] {
            Click(Find("field"));
            Click(Find(button));
        });
    };
    EXPECT_EQ(clickFromField("buttonOK"), kModalAborted);
    EXPECT_EQ(clickFromField("buttonCancel"), kDialogCancel);
}

TEST_F(Dialog, ASubscriberMayKeepItOpen) {
    const int32_t result = Run([&] {
        mLog.On(mDialog, kNidDialogClosing,
                [](const RCPtr<LNotification>& closing) { closing->GetParameterAs<LCancelArgs>()->cancel = true; });
        Click(Find("buttonYes"));
    });
    EXPECT_EQ(result, kModalAborted);
    EXPECT_EQ(mDialog->GetResult(), kDialogYes);
    EXPECT_EQ(mLog.Take(), Lines{"dialog NID_DIALOG_CLOSING"});
}

TEST_F(Dialog, TheLastCloseCountsAndOneWithoutAWindowOnlyNotifies) {
    const int32_t result = Run([&] {
        mDialog->Close(kDialogNo);
        mDialog->Close(42);
    });
    EXPECT_EQ(result, 42);
    mDialog->Close(kDialogOk);
    EXPECT_EQ(mLog.Take().size(), 6u);
}

} // namespace
} // namespace Orn::Testing
