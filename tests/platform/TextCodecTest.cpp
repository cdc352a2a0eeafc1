#include "runtime/platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Cp932RoundTripAndBackslash)
{
    // "テスト" and a backslash, which CP932 keeps as a backslash (not a yen sign).
    const std::string sjis = "\x83\x65\x83\x58\x83\x67\\";
    EXPECT_EQ(Cp932ToUtf8(sjis), "テスト\\");
    EXPECT_EQ(Utf8ToCp932("テスト\\"), sjis);
}

TEST(TextCodec, BrokenBytesAreReplacedNotThrown)
{
    EXPECT_EQ(Cp932ToUtf8(std::string("A\x83", 2)), "A\xEF\xBF\xBD");
}
