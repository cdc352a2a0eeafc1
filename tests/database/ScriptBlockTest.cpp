/*
 * Checks the encoding of event scripts, both as a bare block and as two chunks of a page. A line
 * is its code, indent, text and parameters, with numbers stored in groups of seven bits, and a
 * script closes with an empty end line. Loading is strict about blocks that stop inside a line,
 * while access to lines or parameters out of range is lenient.
 */
#include "runtime/database/LD_EventScript.h"

#include <gtest/gtest.h>

#include "runtime/platform/Exception.h"

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> values)
{
    // Taking ints lets numbers and character literals stand in one list; the cast narrows each of
    // them to a byte.
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// A page that keeps its script in chunks 11 and 12, as troop battle pages do.
class TScriptPage : public TLcfBaseEventPageItem {
public:
    explicit TScriptPage(int32_t number) : TLcfBaseEventPageItem(number) {}
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        // clang-format off
        switch (id) {
        // One description serves both directions: LoadFromStream and SaveToStream both come
        // through here for each chunk.
        case 11: DescribeScriptLength(d); break;
        case 12: DescribeScriptBlock(d); break;
        }
        // clang-format on
    }
};

} // namespace

TEST(ScriptBlock, LinesEncodeAsCodeIndentTextAndParameters)
{
    TLcfEventScriptList script;
    TLcfEventScriptLine& message = script.AddLine();
    message.Code = 10110;
    message.Indent = 1;
    message.Text = "ab";
    message.Parameters = {-1, 128};
    script.AddLine(); // the end line

    const std::vector<uint8_t> block = script.SaveToBlock();
    // Bytes before the last carry the top bit: 10110 = 78 * 128 + 126 gives CE 7E, and 128 gives
    // 81 00. -1 is written as an unsigned 32-bit number and takes five bytes. The four zeros at
    // the end are the end line.
    EXPECT_EQ(block, bytes({0xCE, 0x7E, 0x01, 0x02, 'a', 'b', 0x02, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 0x00, 0x00,
                            0x00, 0x00, 0x00}));

    TLcfEventScriptList loaded;
    loaded.LoadFromBlock(block);
    EXPECT_EQ(loaded, script);
    EXPECT_EQ(loaded.Line(0).Param(0), -1);
    EXPECT_EQ(loaded.Line(1).ParamCount(), 0);
    EXPECT_EQ(loaded.Line(1).Param(0), 0);
    EXPECT_EQ(loaded.Line(5).Code, 0); // past the end: an end line
}

TEST(ScriptBlock, WritingAParameterBeyondTheCountIsIgnored)
{
    TLcfEventScriptLine line;
    line.SetParamCount(1);
    // The count is 1, so index 3 is dropped and the list does not grow to fit it.
    line.SetParam(3, 9);
    line.SetParam(0, 4);
    EXPECT_EQ(line.Parameters, std::vector<int32_t>{4});
}

TEST(ScriptBlock, ABlockEndingInsideALineIsTheReadError)
{
    // The huge count has to be refused as a read error; trying to allocate that many would raise
    // another exception and fail the check.
    const std::vector<std::vector<uint8_t>> broken = {
        bytes({0x0A}),                                                 // only a code
        bytes({0x0A, 0x00, 0x05, 'a'}),                                // text shorter than its length
        bytes({0x0A, 0x00, 0x00, 0x02, 0x01}),                         // one of two parameters
        bytes({0x0A, 0x00, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}), // four billion parameters
        bytes({0x00, 0x00, 0x00, 0x00, 0x80}),                         // a second line cut inside its code
    };
    for (const auto& block : broken) {
        TLcfEventScriptList script;
        // The line added beforehand shows that a failed load empties the script instead of keeping
        // its old content.
        script.AddLine();
        EXPECT_THROW(script.LoadFromBlock(block), EReadError);
        EXPECT_EQ(script.Count(), 0);
    }
}

TEST(ScriptBlock, APageWithoutScriptChunksHasOneEndLine)
{
    TScriptPage page(1);
    const auto empty = bytes({0x00});
    TCatalogReader in(empty);
    page.LoadFromStream(in);
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_EQ(page.Script.Line(0), TLcfEventScriptLine{});

    // Saving writes the encoded script with its length.
    page.Script.EditLine(0).Code = 1;
    TCatalogWriter out;
    page.SaveToStream(out);
    // Chunk 11 holds the block's size 4, and chunk 12 holds its four bytes: code 1, then zeros for
    // indent, text length and parameter count. The last 0 ends the page.
    EXPECT_EQ(out.Vector(), bytes({11, 1, 4, 12, 4, 1, 0, 0, 0, 0}));

    TScriptPage copy(1);
    copy.Assign(page);
    EXPECT_EQ(copy.Script.Line(0).Code, 1);
}

TEST(ScriptBlock, ABrokenScriptFailsThePageLoad)
{
    TScriptPage page(1);
    // The chunk is well framed, but its two bytes hold only a code and an indent; the last 0
    // closes the record. The error therefore comes from the script and has to pass through the
    // page's load.
    const auto input = bytes({12, 2, 0x0A, 0x00, 0x00});
    TCatalogReader in(input);
    EXPECT_THROW(page.LoadFromStream(in), EReadError);
}
