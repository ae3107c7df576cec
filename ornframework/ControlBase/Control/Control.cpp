// A control's beginning and end, and what it reads from its descriptor and string table when asked.

#include "ornframework/ControlBase/Control/Control.h"

#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Control/MenuItemUpdater.h"
#include "ornframework/ControlBase/Control/RetainedSurface.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/ObjectBase/Exception.h"

namespace Orn {
namespace {

std::optional<String> FindCreateParam(const LControlDescriptor* descriptor, std::wstring_view id) {
    String text;
    if (descriptor && descriptor->createParams && descriptor->createParams->GetString(id, text))
        return text;
    return std::nullopt;
}

std::optional<bool> ToBool(const std::optional<String>& text) {
    return text ? std::optional(text->ToLower().Trim() == L"true") : std::nullopt;
}

} // namespace

// ---- Life cycle ----

LControl::LControl(const RCPtr<LControl>& parent, const String& name) : mName(name) {
    const LControlDescriptor* const parentDescriptor = parent ? parent->mDescriptor.Get() : nullptr;
    mStringTable = GetToolkitHost().GetControlFactory().GetControlStringTable(parentDescriptor, name);
    if (parent)
        parent->mChildren.Add(this);
}

LControl::~LControl() {
    // A parent holds its children, so there is one here only when the constructor of a subclass has raised.
    if (mParent) {
        AddRef();
        mParent->mChildren.Remove(this);
    }
    LetGoOfWindow();
}

void LControl::Destroy() {
    const RCPtr<LControl> keepAlive(this);
    SetVisible(false);
    SetClipToParent(true);
    GiveUpInput();
    ForgetInput();
    EndAllIdleProcessing();
    if (mParent)
        SetParent(nullptr);
    else
        SetRootWindow(nullptr);
}

Result LControl::ReleaseInternalReferences() {
    DetachAllClients();
    ReleaseMenuItemUpdater();
    mChildren.RemoveAll();
    return LNotificationClient::ReleaseInternalReferences();
}

// ---- Create parameters and strings ----

std::optional<String> LControl::GetCreateParam(std::wstring_view id) const {
    return FindCreateParam(mDescriptor.Get(), id);
}

std::optional<bool> LControl::GetBoolCreateParam(std::wstring_view id) const {
    return ToBool(GetCreateParam(id));
}

std::optional<double> LControl::GetNumberCreateParam(std::wstring_view id) const {
    const std::optional<String> text = GetCreateParam(id);
    return text ? std::optional(text->ToDouble()) : std::nullopt;
}

bool LControl::IsCreationDeferred(const LControlDescriptor& descriptor) {
    return ToBool(FindCreateParam(&descriptor, L"DEFER_CREATE")).value_or(false);
}

RCPtr<LStringTable> LControl::GetStringTable() const {
    return mStringTable;
}

String LControl::GetString(std::wstring_view key) const {
    const RCPtr<LStringTable> table = GetStringTable();
    return table ? table->GetString(key) : String();
}

// ---- Editing ----

Result LControl::PerformEdit(EditKind) {
    // The line number is the text's own, not a place in this file.
    Throw<std::logic_error>({"Orn::LControl::PerformEdit", R"(ControlBase\Control)", 591},
                            "LControl::PerformEdit must be overridden");
}

} // namespace Orn
