#include "ornframework/Controls/FrameworkControls.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/Controls/Button.h"
#include "ornframework/Controls/CenteredSlider.h"
#include "ornframework/Controls/CheckedComboBox.h"
#include "ornframework/Controls/CheckedListBox.h"
#include "ornframework/Controls/ComboBox.h"
#include "ornframework/Controls/ComboMenu.h"
#include "ornframework/Controls/ComboSlider.h"
#include "ornframework/Controls/FileDropper.h"
#include "ornframework/Controls/Knob.h"
#include "ornframework/Controls/Label.h"
#include "ornframework/Controls/MainMenu.h"
#include "ornframework/Controls/MenuListBoxItem.h"
#include "ornframework/Controls/MultiColumnListBox.h"
#include "ornframework/Controls/NumericUpDown.h"
#include "ornframework/Controls/Panel.h"
#include "ornframework/Controls/PopupMenu.h"
#include "ornframework/Controls/Scrollbar.h"
#include "ornframework/Controls/Slider.h"
#include "ornframework/Controls/SplitterH.h"
#include "ornframework/Controls/SplitterV.h"
#include "ornframework/Controls/StatusBar.h"
#include "ornframework/Controls/TabControl.h"
#include "ornframework/Controls/TextBox.h"
#include "ornframework/Controls/ToolTip.h"
#include "ornframework/Controls/TreeView.h"

namespace Orn {
namespace {

struct ControlClass {
    const wchar_t* name;
    ControlCreateFunction create;
};

// In alphabetical order.
constexpr ControlClass kControlClasses[] = {
    {L"Framework.Button", &LControl::Create<LButton>},
    {L"Framework.CenteredSlider", &LControl::Create<LCenteredSlider>},
    {L"Framework.CheckedComboBox", &LControl::Create<LCheckedComboBox>},
    {L"Framework.CheckedListBox", &LControl::Create<LCheckedListBox>},
    {L"Framework.CheckedListBoxItem", &LControl::Create<LCheckedListBoxItem>},
    {L"Framework.ComboBox", &LControl::Create<LComboBox>},
    {L"Framework.ComboBoxWithIcons", &LControl::Create<LCheckedComboBox>},
    {L"Framework.ComboMenu", &LControl::Create<LComboMenu>},
    {L"Framework.ComboSlider", &LControl::Create<LComboSlider>},
    {L"Framework.ComboTextBox", &LControl::Create<LComboBox>},
    {L"Framework.Control", &LControl::Create<LControl>},
    {L"Framework.FileDropper", &LControl::Create<LFileDropper>},
    {L"Framework.Knob", &LControl::Create<LKnob>},
    {L"Framework.Label", &LControl::Create<LLabel>},
    {L"Framework.ListBox", &LControl::Create<LListBox>},
    {L"Framework.listbox2ColumnSortable", &LControl::Create<LMultiColumnListBox>},
    {L"Framework.ListBoxItem", &LControl::Create<LListBoxItem>},
    {L"Framework.listboxNoScroll", &LControl::Create<LListBox>},
    {L"Framework.ListBoxWithIcons", &LControl::Create<LCheckedListBox>},
    {L"Framework.MainMenu", &LControl::Create<LMainMenu>},
    {L"Framework.MenuListBoxItem", &LControl::Create<LMenuListBoxItem>},
    {L"Framework.NumericUpDown", &LControl::Create<LNumericUpDown>},
    {L"Framework.OverlayButton", &LControl::Create<LListBoxItem>},
    {L"Framework.Panel", &LControl::Create<LPanel>},
    {L"Framework.PopupMenu", &LControl::Create<LPopupMenu>},
    {L"Framework.ScrollBar", &LControl::Create<LScrollbar>},
    {L"Framework.ScrollChannel", &LControl::Create<LPanel>},
    {L"Framework.Slider", &LControl::Create<LSlider>},
    {L"Framework.SplitterH", &LControl::Create<LSplitterH>},
    {L"Framework.SplitterV", &LControl::Create<LSplitterV>},
    {L"Framework.StatusBar", &LControl::Create<LStatusBar>},
    {L"Framework.TabControl", &LControl::Create<LTabControl>},
    {L"Framework.TextBox", &LControl::Create<LTextBox>},
    {L"Framework.ToolTip", &LControl::Create<LToolTip>},
    {L"Framework.TreeView", &LControl::Create<LTreeView>},
    {L"Framework.TreeViewItem", &LControl::Create<LTreeViewItem>},
};

} // namespace

void RegisterFrameworkControls(LControlFactory& factory) {
    for (const ControlClass& controlClass : kControlClasses)
        factory.RegisterControlClass(controlClass.name, controlClass.create);
}

} // namespace Orn
