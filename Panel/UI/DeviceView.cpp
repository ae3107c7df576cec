#include "Panel/UI/DeviceView.h"

#include "DeviceControl/Engine/RootModuleEngine.h"
#include "Panel/UI/MainControl.h"
#include "ornframework/ControlBase/Window/BusyScope.h"
#include "ornframework/Controls/ComboBox.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <algorithm>

namespace Orn {
namespace {

RCPtr<LComboBox> GetComboBox(const LControl& view) {
    return view.GetChildByName<LComboBox>(L"comboDevice");
}

/// Those that have an address.
std::vector<RemoteDevice> FindDevices() {
    Array<Variant> deviceIDs;
    uint32_t anyAddress = 0;
    // The engine announces each change once only, so its list must serve when this search fails.
    if (Failed(LRemlinkGateway::FindRemoteDevices({}, deviceIDs, {.address = &anyAddress})))
        LRootModuleEngine::GetRootModuleEngine()->GetRemoteDeviceList(deviceIDs);

    std::vector<RemoteDevice> devices;
    for (const Variant& id : deviceIDs) {
        DeviceInfo info;
        if (Succeeded(LRemlinkGateway::GetDeviceInfo(id, info, 0)) && info.GetAddress() != 0)
            devices.push_back({id, info});
    }
    return devices;
}

} // namespace

Result LDeviceView::Initialize() {
    if (const Result result = LControl::Initialize(); Failed(result))
        return result;
    return mHandler.AddHandler(&LDeviceView::OnSelectionChange, GetComboBox(*this), kNidSelectionChange);
}

void LDeviceView::ProcessRootWindowAquired() {
    LControl::ProcessRootWindowAquired();
    mHandler.AddHandler(&LDeviceView::OnRemoteDeviceListChange, GetApplicationNotificationCenter(),
                        kNidRemoteDeviceListChange);

    const bool discovers = LRootModuleEngine::GetRootModuleEngine()->IsRemoteDeviceDiscoveryOn();
    GetComboBox(*this)->SetEnabled(discovers);
    FillComboBox();
    ShowDeviceCount();
    ShowConnection(discovers ? Connection::NotConfigured : Connection::NoDiscovery, {});
}

// ---- Following the network ----

Result LDeviceView::OnRemoteDeviceListChange() {
    Refresh();
    return kHandled;
}

void LDeviceView::Refresh() {
    mDevices = FindDevices();
    if (mConfigured) {
        const Connection previous = std::exchange(mConnection, FollowConfiguredDevice());
        if (mConnection != previous)
            ShowConnection(mConnection, *mConfigured);
    }
    FillComboBox();
    ShowDeviceCount();
}

LDeviceView::Connection LDeviceView::FollowConfiguredDevice() {
    const auto found = std::ranges::find(mDevices, mConfigured->id, &RemoteDevice::id);
    if (found != mDevices.end()) {
        mConfigured = *found;
    } else {
        mConfigured->info.online = false;
        mDevices.insert(mDevices.begin(), *mConfigured);
    }
    if (!mConfigured->info.IsOnline())
        return Connection::NotAvailable;
    // Also for a device that seems never to have left: it may have, between two searches.
    return mAccessor->Connect() ? Connection::Connected : Connection::Failed;
}

// ---- Choosing ----

Result LDeviceView::OnSelectionChange() {
    const RCPtr<LComboBox> comboBox = GetComboBox(*this);
    if (const RCPtr<LRemoteDeviceSelectorData> item{comboBox->GetItem(comboBox->GetSelectedIndex())}) {
        Configure(item->GetDevice());
        Refresh();
    }
    return kHandled;
}

/// A device that cannot be reached leaves the configured one as it is.
void LDeviceView::Configure(const RemoteDevice& device) {
    const LBusyScope busy(String::FormatChecked(GetString(L"STATUSBAR_CONNECTING"), Describe(device)));
    const RCPtr<LServerParamAccessor> accessor = LServerParamAccessor::Create(device.id);
    if (!accessor->Connect()) {
        ShowConnection(Connection::Failed, device);
        return;
    }
    mConfigured = device;
    mAccessor = accessor;
    mConnection = Connection::Connected;
    ShowConnection(mConnection, device);
}

// ---- Showing ----

void LDeviceView::FillComboBox() {
    const RCPtr<LComboBox> comboBox = GetComboBox(*this);
    const CAutoNotificationDisabler disabler(mHandler, comboBox, kNidSelectionChange);
    const RCPtr<LListBox> list = comboBox->GetListBox();
    const String highlighted = list->GetItemText(list->GetCurrentIndex());

    int selected = 0;
    comboBox->SetItemCount(0);
    if (!mConfigured)
        comboBox->InsertItem(0, LStringWrapper::Create(GetString(L"NO_CONFIGURED_DEVICE")));
    for (const RemoteDevice& device : mDevices) {
        const String text = Describe(device) + (device.info.IsOnline() ? String() : GetString(L"NOT_AVAILABLE"));
        const int index = comboBox->GetItemCount();
        comboBox->InsertItem(index, MakeRC<LRemoteDeviceSelectorData>(device, text));
        if (mConfigured && mConfigured->id == device.id)
            selected = index;
    }
    comboBox->SetSelectedIndex(selected);

    // The text stays, and choosing the same device once more is then a change, which tries again.
    if (mConnection == Connection::Failed)
        comboBox->SetSelectedIndex(kNoItem);

    // The user may be about to press Return.
    if (comboBox->IsDropDownOpen())
        list->SelectItemByText(highlighted, kNoItem, LetterCase::Matters);
}

void LDeviceView::ShowDeviceCount() {
    const auto count = static_cast<uint32_t>(
        std::ranges::count_if(mDevices, [](const RemoteDevice& device) { return device.info.IsOnline(); }));
    if (const RCPtr<LMainControl> mainControl{GetTopLevelControl()})
        mainControl->SetIdleMessage(String::FormatChecked(GetString(L"STATUSBAR_IDLEMESSAGE"), count));
}

void LDeviceView::ShowConnection(Connection connection, const RemoteDevice& device) {
    static constexpr const wchar_t* kStringGroups[] = {L"NOT_CONFIGURED", L"CONNECTED", L"GONE", L"FAILED",
                                                       L"NO_DISCOVERY"};
    const int index = static_cast<int>(connection);
    const String group = kStringGroups[index];

    const RCPtr<LControl> card = GetChildByName(L"connection");
    card->SetActiveLook(index);
    card->GetChildByName(L"title")->SetText(GetString(group + L".TITLE"));
    card->GetChildByName(L"detail")->SetText(String::FormatChecked(GetString(group + L".DETAIL"), Describe(device)));
}

String LDeviceView::Describe(const RemoteDevice& device) const {
    return String::FormatChecked(GetString(L"DEVICE"), device.info.GetName(), device.info.GetAddressText());
}

} // namespace Orn
