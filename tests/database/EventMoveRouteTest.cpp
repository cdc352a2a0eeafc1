/*
 * Checks the byte form of move routes in both directions, and the error for a block that ends too
 * early. Each table row pairs a command list with its exact bytes, and one parameterised test
 * encodes the list and decodes the bytes. A separate test feeds cut blocks to the decoder alone.
 */
#include "runtime/database/LD_MoveRouteItem.h"

#include "runtime/platform/Exception.h"
#include "tests/database/EventFixtures.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so GoogleTest needs it unique in the table and free of
// spaces and punctuation.
struct RouteCase {
    const char* name;
    std::vector<TLcfMoveRouteItem> commands;
    std::vector<uint8_t> bytes;
};

class MoveRouteEncoding : public testing::TestWithParam<RouteCase> {};

TEST_P(MoveRouteEncoding, EncodesAndDecodes)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(encodeMoveRoute(c.commands), c.bytes);
    EXPECT_EQ(decodeMoveRoute(c.bytes), c.commands);
}

// Numbers are in base 128, highest digit first, with the top bit set on each byte but the last:
// 200 = 1 * 128 + 72 gives 0x81 0x48. A negative number goes out as its 32-bit unsigned pattern,
// so -1 takes five bytes. Texts carry their length in front.
INSTANTIATE_TEST_SUITE_P(Table, MoveRouteEncoding,
                         testing::Values(RouteCase{"Empty", {}, {}},
                                         RouteCase{"SwitchStepSheet",
                                                   {switchCommand(32, 5), routeCommand(1), graphicCommand("Hero", 2)},
                                                   {32, 5, 1, 34, 4, 'H', 'e', 'r', 'o', 2}},
                                         RouteCase{"SwitchOffLargeNumber", {switchCommand(33, 200)}, {33, 0x81, 0x48}},
                                         RouteCase{"SoundWithNegativeBalance",
                                                   {soundCommand("se", 100, 50, -1)},
                                                   {35, 2, 's', 'e', 100, 50, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
                                         RouteCase{
                                             "CodesWithoutParameters",
                                             {routeCommand(0), routeCommand(12), routeCommand(127), routeCommand(128)},
                                             {0, 12, 127, 0x81, 0x00}},
                                         RouteCase{"EmptySheetName", {graphicCommand("", 0)}, {34, 0, 0}}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(MoveRouteCodec, BlockEndingInsideACommandIsAReadError)
{
    // The lone 0x81 has its top bit set and so promises another digit.
    const std::vector<std::vector<uint8_t>> broken = {
        {32},              // switch number missing
        {34, 4, 'H', 'e'}, // sheet name cut short
        {34, 1, 'a'},      // index missing
        {35, 0, 1, 2},     // balance missing
        {0x81},            // code cut inside its digits
    };
    for (const std::vector<uint8_t>& block : broken) {
        EXPECT_THROW(decodeMoveRoute(block), EReadError) << testing::PrintToString(block);
    }
}

} // namespace
