#include "Tests/Support/Application/GalleryFixture.h"
#include "ornframework/Controls/ComboBox.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

namespace Orn::Testing {
namespace {

using GalleryFields = GalleryFixture;

TEST_F(GalleryFields, ADoubleClickSelectsAWord) {
    const auto box = Find<LTextBox>(L"fields/textBox");
    Click(box);
    Type(L"The quick brown fox");
    const PointI inSecondWord{50, 8};
    EXPECT_EQ(GetPixelOf(box, inSecondWord), kFieldColor);
    for (int click = 0; click < 2; ++click)
        Click(PointI(box->GetWindowPosition()) + inSecondWord);
    SaveScreenshot(L"GalleryTextBox");
    EXPECT_EQ(box->GetSelectedText(), L"quick");
    EXPECT_EQ(GetPixelOf(box, inSecondWord), kSelectionColor);
}

TEST_F(GalleryFields, AComboBoxOpensOverItsNeighboursAndLeavesNoTrace) {
    const auto combo = Find<LComboBox>(L"fields/comboBox");
    const RCPtr<LListBox> list = combo->GetListBox();
    combo->TakeFocus();
    Settle();
    const std::vector<uint32_t> closed = GetPixels();
    PressKey(VirtualKey::Down);
    EXPECT_FALSE(list->IsScrollBarShown(Axis::Y));
    PressKey(VirtualKey::Escape);
    EXPECT_TRUE(GetPixels() == closed);

    Click(combo);
    MovePointer(CenterOf(list->GetRowControl(1)));
    SaveScreenshot(L"GalleryComboBox");
    EXPECT_EQ(GetPixelOf(list->GetRowControl(1), {200, 12}), kSelectionColor);
    Click(list->GetRowControl(2));
    EXPECT_EQ(combo->GetText(), L"Rehearsal room");
}

TEST_F(GalleryFields, ALongComboBoxScrollsByKeysWheelAndBar) {
    const auto combo = Find<LComboBox>(L"fields/comboBox");
    const RCPtr<LListBox> list = combo->GetListBox();
    for (int index = combo->GetItemCount(); index < 40; ++index)
        combo->InsertItem(index, LStringWrapper::Create(String::Format(L"Room %d", index)));
    combo->SetSelectedIndex(30);

    // A resting pointer must not take the highlight from the keys.
    Click(combo);
    MovePointer(CenterOf(list->GetRowControl(0)));
    const int pointedAt = list->GetTopIndex();
    for (const VirtualKey key : {VirtualKey::Up, VirtualKey::Up, VirtualKey::Up, VirtualKey::Return})
        PressKey(key);
    EXPECT_EQ(combo->GetSelectedIndex(), pointedAt - 3);

    PressKey(VirtualKey::Return);
    EXPECT_EQ(list->GetCurrentIndex(), pointedAt - 3);
    const int top = list->GetTopIndex();
    TurnWheel(-120);
    EXPECT_EQ(list->GetTopIndex(), top + 1);
    Click(Find(L"fields/comboBox/listBox/vBar/inc"));
    const int scrolledTop = list->GetTopIndex();
    EXPECT_GT(scrolledTop, top + 1);
    SaveScreenshot(L"GalleryLongComboBox");
    Click(list->GetRowControl(1));
    EXPECT_EQ(combo->GetSelectedIndex(), scrolledTop + 1);
    EXPECT_FALSE(combo->IsDropDownOpen());
}

} // namespace
} // namespace Orn::Testing
