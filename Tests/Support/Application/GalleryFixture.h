#pragma once

#include "Tests/Support/Application/RealWindowFixture.h"
#include "ornframework/Controls/TreeView.h"

namespace Orn::Testing {

/// Shows Tests/Gallery in a real window, complete with what a skin cannot express.
class GalleryFixture : public RealWindowFixture {
protected:
    // From the palette of the framework's skin.
    static constexpr uint32_t kFieldColor = 0xFFFFFFFF;
    static constexpr uint32_t kHoverColor = 0xFFEBF2FD;
    static constexpr uint32_t kPressedColor = 0xFFD3E2FA;
    static constexpr uint32_t kSelectionColor = 0xFFC5D9F8;
    static constexpr uint32_t kAccentColor = 0xFF2265D1;

    GalleryFixture() {
        ShowFolder(L"::");
        for (const wchar_t* name : {L"basics/disabled", L"sliders/disabledSlider", L"sliders/disabledKnob"})
            Find(name)->SetEnabled(false);
        Find(L"sliders/comboSlider")->SetValueRange(0, 128);

        const auto tree = Find<LTreeView>(L"trees/tree");
        int node = 0;
        for (const int parent : {kNoItem, 0, 1, 1, 0, 4, kNoItem, 6})
            tree->SetParent(node++, parent);
        tree->UnselectAll();
        Settle();
    }

    uint32_t GetPixelOf(const RCPtr<LControl>& control, PointI point) const {
        return GetPixel(PointI(control->GetWindowPosition()) + point);
    }
};

} // namespace Orn::Testing
