#include "ornframework/Utilities/Graphics/Font.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

struct FontTest : testing::Test {
    LeakCheck leakCheck;
    TestGraphicsHost host;
};

struct LScriptedMeasurer : LMeasurementRenderer {
    Result GetFontMetrics(const ConstRCPtr<LFont>&, FontMetrics& metrics) override {
        ++callCount;
        metrics = answer;
        return kOk;
    }
    RectF MeasureText(const String&, const ConstRCPtr<LFont>&) override { return {}; }

    FontMetrics answer;
    int callCount = 0;
};

TEST_F(FontTest, OneDescriptionGivesOneFontThatOutlivesItsHolders) {
    const int32_t id = LFont::GetUniqueID(LFont::GetFont(L"Arial", 10));
    EXPECT_EQ(LFont::GetUniqueID(LFont::GetFont(L"ARIAL", 10)), id);
    EXPECT_EQ(LFont::GetUniqueID(LFont::GetFont(L"Arial", 10.5f)), id + 1);
    EXPECT_EQ(LFont::GetUniqueID(LFont::GetFont(L"Arial", 10, FontStyle::Bold)), id + 2);
    EXPECT_EQ(LFont::GetUniqueID(LFont::GetFont(L"Tahoma", 10)), id + 3);
    EXPECT_EQ(LFont::FindFont(L"arial", 10.5f, {}), 1);
    EXPECT_EQ(LFont::FindFont(L"Arial", 11, {}), -1);
}

TEST_F(FontTest, AFontTakenOffTheListIsReplacedByAnEqualOne) {
    const RCPtr<LFont> first = LFont::GetFont(L"Arial", 10);
    EXPECT_EQ(first->ReleaseInternalReferences(), kOk);
    EXPECT_EQ(first->ReleaseInternalReferences(), kFailure);

    const RCPtr<LFont> second = LFont::GetFont(L"Arial", 10);
    EXPECT_NE(first, second);
    EXPECT_TRUE(*first == *second);
    EXPECT_TRUE(*first != *LFont::GetFont(L"Arial", 10, FontStyle::Italic));

    second->ReleaseInternalReferences();
    EXPECT_TRUE(*first != *LFont::GetFont(L"ARIAL", 10));
}

TEST_F(FontTest, MetricsAreAskedForUntilTheyAreKnown) {
    const auto measurer = MakeRC<LScriptedMeasurer>();
    host.SetMeasurementRenderer(measurer);
    const RCPtr<LFont> font = LFont::GetFont(L"Arial", 10);
    EXPECT_EQ(measurer->callCount, 0);
    EXPECT_EQ(font->GetHeight(), -1);

    measurer->answer = {15, -12, 3};
    EXPECT_EQ(font->GetAscent(), -12);
    EXPECT_EQ(font->GetDescent(), 3);
    EXPECT_EQ(font->GetHeight(), 15);
    EXPECT_EQ(measurer->callCount, 2);
}

} // namespace
} // namespace Orn::Testing
