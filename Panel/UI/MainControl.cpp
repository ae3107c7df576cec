#include "Panel/UI/MainControl.h"

#include "ornframework/Controls/StatusBar.h"

namespace Orn {

void LMainControl::SetIdleMessage(const String& text) {
    if (const auto statusBar = GetChildByName<LStatusBar>(L"statusBar")) {
        statusBar->SetText(text);
        statusBar->PostStatusText(text);
    }
}

} // namespace Orn
