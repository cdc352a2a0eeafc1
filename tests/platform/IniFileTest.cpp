/*
 * Parses INI text held in strings and checks lookups, number forms and writing back. Section and
 * key names match in any case, and the caller's default comes back when an entry is missing or is
 * not a usable integer.
 */
#include "runtime/platform/IniFile.h"

#include <gtest/gtest.h>

TEST(IniFile, MatchesSectionsAndKeysRegardlessOfCase)
{
    IniFile ini = IniFile::Parse("; comment\r\n[NORVALE_RT]\r\nFullPackageFlag = 1\r\nGameTitle=\x83\x65\x83\x58\x83\x67\r\n");
    EXPECT_EQ(ini.ReadInteger("norvale_rt", "fullpackageflag", 0), 1);
    EXPECT_EQ(ini.ReadString("NORVALE_RT", "GameTitle", "Untitled"), "\x83\x65\x83\x58\x83\x67");
    EXPECT_EQ(ini.ReadString("Other", "GameTitle", "Untitled"), "Untitled");
}

TEST(IniFile, IntegerForms)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"0", 0}, {"17", 17}, {"-3", -3}, {"$1F", 31}, {"0x10", 16}, {"abc", 99}, {"", 99}, {"12a", 99},
        {"2147483647", 2147483647}, {"2147483648", 99},
    };
    // The default is 99, so rows expecting 99 are refused as a whole: "12a" does not give 12, and
    // 2147483648, one above the largest int, does not wrap.
    for (const Case& c : cases) {
        IniFile ini = IniFile::Parse(std::string("[s]\nk=") + c.text + "\n");
        EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.expected) << c.text;
    }
}

TEST(IniFile, WriteKeepsOtherKeysAndRoundTrips)
{
    IniFile ini = IniFile::Parse("[A]\nx=1\n");
    ini.WriteString("a", "X", "2");
    ini.WriteString("B", "y", "3");
    IniFile again = IniFile::Parse(ini.Text());
    EXPECT_EQ(again.ReadString("A", "x", ""), "2");
    EXPECT_EQ(again.ReadString("B", "y", ""), "3");
}
