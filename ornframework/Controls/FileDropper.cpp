#include "ornframework/Controls/FileDropper.h"

namespace Orn {

Result LFileDropper::Initialize() {
    SetDragThreshold(0);
    return LControl::Initialize();
}

void LFileDropper::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftPressed))
        SetDragMode(DragMode::DragAndDrop, DragOption::X | DragOption::Y);
}

} // namespace Orn
