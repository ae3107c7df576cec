#include "Tests/Support/Core/ThrownText.h"
#include "ornframework/ObjectBase/Exception.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

constexpr Origin kOrigin{"Orn::File::Open", R"(Utilities\Storage\OrnFile)", 318};

TEST(Exception, TextNamesKindMessageAndOrigin) {
    EXPECT_EQ(ThrownText<std::runtime_error>([] { Throw<std::runtime_error>(kOrigin, "invalid pathname"); }),
              R"(Runtime Error : invalid pathname : Orn::File::Open : Utilities\Storage\OrnFile : Line 318)");
    EXPECT_EQ(ThrownText<std::out_of_range>([] { Throw<std::out_of_range>(kOrigin); }),
              R"(Out of Range : Orn::File::Open : Utilities\Storage\OrnFile : Line 318)");
}

TEST(Exception, OnlyANegativeResultRaises) {
    EXPECT_NO_THROW(ThrowIfFailed(kNothingToDo, kOrigin));
    EXPECT_EQ(ThrownText<FailedResultException>([] { ThrowIfFailed(kInvalidArgument, kOrigin); }),
              R"(Failed Result : OrnRESULT = 80070057 : Orn::File::Open : Utilities\Storage\OrnFile : Line 318)");
    EXPECT_EQ(FormatResult(0x5A), "OrnRESULT = 5A");
}

TEST(Exception, TheCommonBaseGivesTheSameText) {
    const Exception<std::domain_error> domainError("text");
    const Exception<std::bad_alloc> outOfMemory;
    EXPECT_STREQ(static_cast<const ExceptionBase&>(domainError).What(), "text");
    EXPECT_STREQ(static_cast<const ExceptionBase&>(outOfMemory).What(), "bad allocation");
}

} // namespace
} // namespace Orn::Testing
