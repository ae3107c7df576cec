#include "ornframework/Utilities/Graphics/Color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orn::Testing {
namespace {

TEST(Color, EveryByteOfEveryChannelSurvivesUnpackingAndPacking) {
    for (int shift = 0; shift < 32; shift += 8) {
        for (uint32_t byte = 0; byte < 256; ++byte)
            ASSERT_EQ(Color::FromARGB(byte << shift).ToARGB(), byte << shift);
    }
    EXPECT_EQ(Color::FromARGB(0xFFFF0000), (Color{1, 0, 0, 1}));
}

TEST(Color, PackingRoundsAndClamps) {
    EXPECT_EQ((Color{1.2f, -0.1f, 0.5f, 1}).ToARGB(), 0xFFFF0080);
    EXPECT_EQ((Color{NAN, INFINITY, 1e30f, -INFINITY}).ToARGB(), 0x0000FFFFu);
}

TEST(Color, TheLengthOfATextDecidesWhichChannelsItSets) {
    const struct {
        const char* text;
        uint32_t argb;
    } cases[] = {
        {"0xFF000000", 0xFF000000}, {"0XaaBBccDD", 0xAABBCCDD}, {"FF0000", 0x11FF0000}, {"0x80", 0x80223344},
        {"0x12345", 0x11223344},    {"0x", 0x11223344},         {"", 0x11223344},       {nullptr, 0x11223344},
        {"purple", 0x11000000},     {"12zzzz", 0x11000012},
    };
    for (const auto& [text, argb] : cases)
        EXPECT_EQ(Color::FromARGB(0x11223344).FromText(text).ToARGB(), argb) << (text ? text : "null");
}

TEST(Color, ShortTextsDivideEachByteWhereEightDigitsMultiply) {
    // 0x33 / 255 lies one ulp from 0x33 times 1/255 as a float.
    const float divided = 0x33 / 255.0f;
    ASSERT_NE(Color::FromARGB(0x33).blue, divided);
    EXPECT_EQ(Color().FromText("33").alpha, divided);
    EXPECT_EQ(Color().FromText("0x333333"), (Color{divided, divided, divided, 0}));
    EXPECT_EQ(Color().FromText("33333333"), Color::FromARGB(0x33333333));
}

} // namespace
} // namespace Orn::Testing
