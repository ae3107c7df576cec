#include "ornframework/Controls/Label.h"

namespace Orn {
namespace {

constexpr int kNormalLook = 0;
constexpr int kDisabledLook = 1;

} // namespace

Result LLabel::OnCreated() {
    SetNotFocusable(true);
    UpdateLook();
    return kOk;
}

void LLabel::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetChanged().Has(Condition::Enabled))
        UpdateLook();
}

void LLabel::UpdateLook() {
    SetActiveLook(IsEnabled() || GetLookCount() <= kDisabledLook ? kNormalLook : kDisabledLook);
}

} // namespace Orn
