#include "ornframework/Controls/FrameworkControls.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"

namespace Orn {
namespace {

struct ControlClass {
    const wchar_t* name;
    ControlCreateFunction create;
};

// In alphabetical order.
constexpr ControlClass kControlClasses[] = {
    {L"Framework.Control", &LControl::Create<LControl>},
};

} // namespace

void RegisterFrameworkControls(LControlFactory& factory) {
    for (const ControlClass& controlClass : kControlClasses)
        factory.RegisterControlClass(controlClass.name, controlClass.create);
}

} // namespace Orn
