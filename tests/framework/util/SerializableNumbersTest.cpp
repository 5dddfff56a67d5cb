/*
 * Covers two unrelated helpers: integers stored as bytes with a flag for their byte order, and the
 * data held by inspector attributes. A stored number is turned into bytes in the device's order
 * and put back together according to its flag, so data saved on either kind of device reads the
 * same.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/util/InspectorAttributes.h"
#include "framework/util/SerializableNumbers.h"

namespace {

using namespace Tallowpine::Util;

TEST(SerializableNumbers, StoreTheDeviceBytesAndReadAcrossByteOrders) {
    const Int16S a = std::int16_t{-2};
    // An assertion, because the byte order expected next holds only on such a device: -2 is
    // 0xFFFE, low byte FE first.
    ASSERT_TRUE(Int16S::IsLittleEndianDevice());  // the build machines are little-endian
    EXPECT_EQ(a.bytes(), (std::vector<std::uint8_t>{0xFE, 0xFF}));
    EXPECT_TRUE(a.littleEndian());
    EXPECT_EQ(static_cast<std::int16_t>(a), -2);
    // The same number saved by a big-endian device.
    EXPECT_EQ(static_cast<std::int16_t>(Int16S({0xFF, 0xFE}, false)), -2);
    // Without the little-endian flag the first byte is the highest; the next line has bytes and
    // flag both reversed and yields the same number.
    EXPECT_EQ(static_cast<std::uint32_t>(UInt32S({0x12, 0x34, 0x56, 0x78}, false)), 0x12345678u);
    EXPECT_EQ(static_cast<std::uint32_t>(UInt32S({0x78, 0x56, 0x34, 0x12}, true)), 0x12345678u);

    const UInt64S big = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(static_cast<std::uint64_t>(big), std::numeric_limits<std::uint64_t>::max());
    const Int64S low = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(static_cast<std::int64_t>(low), std::numeric_limits<std::int64_t>::min());
    // A default object already holds its two bytes, so it reads as 0.
    EXPECT_EQ(static_cast<std::uint16_t>(UInt16S()), 0);
    EXPECT_EQ(UInt16S().bytes().size(), 2u);
}

TEST(InspectorAttributes, CarryTheirData) {
    // A value outside the named colours falls back to transparent black.
    EXPECT_EQ(ColorEx::GetColorByEnum(static_cast<ColorEnum>(10)), (Host::Color{0, 0, 0, 0}));
    EXPECT_EQ(ColorEx::GetColorByEnum(ColorEnum::Yellow), (Host::Color{1.f, 0.92156863f, 0.015686275f, 1.f}));
    EXPECT_EQ(ColorEx::GetColorByEnum(ColorEnum::Grey), ColorEx::GetColorByEnum(ColorEnum::Gray));
    const BackgroundAttribute named(ColorEnum::Red);
    // Order depends on the constructor: a named colour gets the largest int, plain components get
    // 0 and full alpha.
    EXPECT_EQ(named.order, std::numeric_limits<int>::max());
    EXPECT_EQ(named.color, (Host::Color{1, 0, 0, 1}));
    const BackgroundAttribute rgb(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(rgb.order, 0);
    EXPECT_EQ(rgb.color.a, 1.f);
    const CommentAttribute comment("why", CommentType::Warning, 3);
    EXPECT_EQ(comment.comment, "why");
    EXPECT_EQ(comment.order, 3);
    EXPECT_EQ(SceneSelectionAttributeAttribute("Scenes/").BasePath, "Scenes/");
}

}  // namespace
