#include "Tests/Support/Toolkit/ToolkitFixture.h"

#include <ArchitectureExample.h>

namespace Orn::Testing {
namespace {

using ArchitectureExample = ToolkitFixture;

TEST_F(ArchitectureExample, CountsTheClicksOnItsButton) {
    RegisterClass<LTally>(L"Framework.Tally");
    Show({.name = "tally",
          .attributes = At(0, 0, 100, 40),
          .className = "Framework.Tally",
          .children = {{"more", At(60, 0, 40, 40), "States", "Framework.Button"}}});
    Click(Find("more"));
    Click(Find("more"));
    EXPECT_EQ(GetVisibleTexts(), std::vector<String>{L"2"});
}

} // namespace
} // namespace Orn::Testing
