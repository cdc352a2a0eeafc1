/*
 * Writes small RIFF files to a temporary folder and checks that checkSoundfontOutline accepts the
 * good one and names the fault in the others. An empty result means accepted. The outline holds
 * zeros in place of real presets and samples, so only the chunk structure is tested.
 */
#include "tonvex/SoundfontCheck.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

using namespace tonvex;
using tonvex::test::Bytes;

namespace {
// RIFF sizes are stored with the low byte first.
void put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void tag(Bytes& b, const char* t)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(t[i]));
    }
}

// A RIFF "sfbk" file holding LIST chunks of the given types, each with `body` bytes.
Bytes outline(std::initializer_list<const char*> lists, std::uint32_t body = 4)
{
    Bytes inner;
    for (const char* type : lists) {
        tag(inner, "LIST");
        // The size of a LIST counts its 4-byte type and the body, but not the 8 bytes before them.
        // No padding is written, so `body` has to be even.
        put32(inner, 4 + body);
        tag(inner, type);
        inner.insert(inner.end(), body, 0);
    }
    Bytes b;
    tag(b, "RIFF");
    put32(b, static_cast<std::uint32_t>(4 + inner.size()));
    tag(b, "sfbk");
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}
} // namespace

TEST(TonvexSoundfontCheck, AcceptsTheOutlineAndNamesWhatIsWrong)
{
    tonvex::test::TempFolder dir{"tonvex-test"};
    Bytes good = outline({"INFO", "sdta", "pdta"});
    // The RIFF size still promises 60 bytes in all, and 57 are left.
    Bytes cut(good.begin(), good.end() - 3);
    Bytes lacking = outline({"INFO", "pdta"});
    Bytes wave = tonvex::test::makeWave(44100, 1, 16, {1, 2});
    Bytes overlong = good;
    // Offset 16 is the low byte of the first list's size, after 12 bytes of RIFF header and the
    // LIST tag. It changes from 8 to 127, more than the whole file of 60 bytes.
    overlong[16] = 0x7F; // the first list claims more than the file holds
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason; // nullptr: accepted
    } cases[] = {
        {"good", good, nullptr},
        {"empty", {}, "too short"},
        {"wave", wave, "not a SoundFont 2 file"},
        {"cut", cut, "truncated"},
        {"lacking", lacking, "lacks"},
        {"overlong", overlong, "runs past the end"},
    };
    for (const Case& c : cases) {
        std::string path = dir.file(c.name);
        tonvex::test::writeFileBytes(path, c.bytes);
        auto problem = checkSoundfontOutline(path);
        if (!c.reason) {
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        } else {
            // The assertion has to come before the text is read, since there is none when the file
            // was accepted.
            ASSERT_TRUE(problem) << c.name;
            EXPECT_NE(problem->find(c.reason), std::string::npos) << c.name << ": " << *problem;
        }
    }
    EXPECT_NE(checkSoundfontOutline(dir.file("missing")).value_or("").find("cannot open"), std::string::npos);
    // This needs the soundfont to be installed at that path.
    EXPECT_FALSE(checkSoundfontOutline("/usr/share/sounds/sf2/TimGM6mb.sf2"));
}
