// How a program watched from outside is described when it fails.

#include "Tests/Support/Panel/RunningProgram.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

TEST(RunningProgram, SaysWhichProgramRanHowLongHowItEndedAndWhatItPrintedLast) {
    constexpr const wchar_t* kShell = L"C:\\windows\\system32\\cmd.exe";
    const RunningProgram program(kShell, L"/c \"echo first& echo second& exit 3\"");
    ASSERT_EQ(program.WaitForExit(), 3u);
    const std::string description = program.Describe();
    EXPECT_NE(description.find("cmd.exe ran "), std::string::npos) << description;
    EXPECT_NE(description.find("ended with exit code 0x00000003"), std::string::npos) << description;
    EXPECT_NE(description.find("first\r\nsecond"), std::string::npos) << description;

    // Until it is ended when the object goes.
    const RunningProgram silent(RunningProgram::Locate(L"Linkdeck.exe"));
    EXPECT_NE(silent.Describe().find("Linkdeck.exe ran "), std::string::npos) << silent.Describe();
    EXPECT_NE(silent.Describe().find("still runs; it printed nothing"), std::string::npos) << silent.Describe();
}

} // namespace
} // namespace Orn::Testing
