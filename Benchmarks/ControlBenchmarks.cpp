#include "Benchmarks/Figure.h"
#include "Tests/Support/Toolkit/TestSkin.h"
#include "Tests/Support/Toolkit/TestToolkitHost.h"
#include "ornframework/ControlBase/Control/Control.h"

namespace Orn::Benchmarks {
namespace {

using namespace Testing;

/// A window of 1,000 labelled controls, all children of one parent.
class CrowdedWindow {
public:
    explicit CrowdedWindow(TextMetrics metrics) : mHost(metrics), mWindow(Open()) { mWindow.Paint(); }

    double RepaintOneAgainstAll() {
        LControl& control = *mWindow.GetRootWindow()->GetRootControl()->GetChildren().GetAt(kColumns * kRows / 2);
        return RatioInTurns([&] { return Seconds([&] { Repaint(control); }); },
                            [&] { return Seconds([&] { Repaint(*control.GetParent()); }); });
    }

    size_t CountDrawCallsOfIdlePass() {
        mHost.GetGraphics().GetRecorder()->ClearCalls();
        mHost.ProcessIdle(true);
        mWindow.Paint();
        return mHost.GetGraphics().GetRecorder()->GetCalls().size();
    }

private:
    static constexpr int kColumns = 25;
    static constexpr int kRows = 40;
    static constexpr SizeI kCell{40, 18};

    FakeWindow& Open() {
        SkinControl main{"main", At(0, 0, kColumns * kCell.width, kRows * kCell.height)};
        for (int index = 0; index < kColumns * kRows; ++index) {
            const PointI corner(index % kColumns * kCell.width, index / kColumns * kCell.height);
            main.children.push_back(
                {std::to_string(index), At(corner.x, corner.y, kCell.width, kCell.height), "Green"});
        }
        mHost.GetControlFactory().ParseXml(DocumentKind::Skins, MakeSkin({main}));
        const RCPtr<LControl> root = mHost.GetControlFactory().CreateControlByName(L"main", nullptr);
        for (const RCPtr<LControl>& child : root->GetChildren().Snapshot())
            child->SetText(child->GetName());
        return mHost.OpenWindow(root);
    }

    void Repaint(LControl& control) {
        mHost.GetGraphics().GetRecorder()->ClearCalls();
        control.Invalidate();
        mWindow.Paint();
    }

    TestToolkitHost mHost;
    FakeWindow& mWindow;
};

const Figure kRepaint("Controls: repainting one of 1,000, against all (GDI+)", 0.1,
                      [] { return CrowdedWindow(TextMetrics::GdiPlus).RepaintOneAgainstAll(); });

const Figure kWalk("Controls: repainting one of 1,000, against all (no pixels)", 0.1,
                   [] { return CrowdedWindow(TextMetrics::Simple).RepaintOneAgainstAll(); });

const Figure kIdle("Controls: drawing calls of an idle pass over 1,000", 0,
                   [] { return static_cast<double>(CrowdedWindow(TextMetrics::Simple).CountDrawCallsOfIdlePass()); });

} // namespace
} // namespace Orn::Benchmarks
