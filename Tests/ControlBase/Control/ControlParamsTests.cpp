#include "ornframework/ControlBase/Control/ControlParams.h"

#include "ornframework/Utilities/Text/StringT.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

TEST(ControlParams, DescribeThemselvesInTheirFixedForms) {
    const std::pair<RCPtr<LRefCountedObject>, const wchar_t*> cases[] = {
        {LPointWithModifiersParam::Create({10, -3}, Modifier::Shift), L"point(10, -3)  modifiers: 0x00000008"},
        {LMouseButtonParam::Create(MouseButton::Right, {1, 2}, Modifier::Cmd | Modifier::RightCmd, true, {}),
         L"point(1, 2)  modifiers: 0x00000a00"},
        {LMouseWheelParam::Create({}, {}, WheelDirection::Down),
         L"point(0, 0)  modifiers: 0x00000000  direction: down"},
        {LMouseWheelParam::Create({}, {}, WheelDirection::Left), L"point(0, 0)  modifiers: 0x00000000  direction: up"},
        {LConditionsParam::Create({}, Condition::Hover, {0.5, 120}), L"(0.5, 120)"},
        {LValueParam::Create(0.25, 32), L"ValueParam = 0.250000"},
    };
    for (const auto& [param, expected] : cases)
        EXPECT_EQ(param->ToString(), expected);
}

} // namespace
} // namespace Orn::Testing
