/*
 * Pins down the byte format of catalog data: variable-length numbers, strings, records made of
 * chunks, and numbered lists. Small sample records name their fields by id in Describe, and the
 * save and load helpers send them through a writer or a reader. Most cases compare exact bytes
 * written as hex text, so a change in the encoding shows at once. The rest cover broken input,
 * which must end in the one read error, and the way lists number, sort, delete and copy their
 * items.
 */
#include "runtime/catalog/Catalog.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/platform/Exception.h"

namespace {

// "01 7f 81 00" -> bytes
std::vector<uint8_t> hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    // The step depends on the character: a space advances by one, a byte by its two digits. Digits
    // must therefore come in pairs; empty text gives no bytes.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// A record with only fields that can be omitted, and one id above the saved range.
class TSample : public TCatalogBaseItem {
public:
    // The fields have no initialisers, so Clear gives them their first values.
    TSample() { Clear(); }
    // One switch serves both loading and saving, which keeps the two directions in step. An id
    // without a case touches no field, and loading skips its chunk.
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        // clang-format off
        switch (id) {
        case 1: d.Int(Value, 0); break;
        case 2: d.OptString(Note); break;
        case 3: d.ByteDefault(Flag, 1); break;
        case 4: d.Real(Ratio, 1.5); break;
        case 5: d.Int(Low16, 0); break;
        case 1200: d.Int(Far, 0); break;
        }
        // clang-format on
    }
    // These values must equal the defaults named in Describe. A field at its default is left out
    // of the file, so a different value here would come back changed after a save and a load.
    void Clear() override
    {
        Value = 0;
        Note.clear();
        Flag = 1;
        Ratio = 1.5;
        Low16 = 0;
        Far = 0;
    }
    int32_t Value;
    std::string Note;
    uint8_t Flag;
    double Ratio;
    int16_t Low16;
    int32_t Far;
};

class TSampleItem : public TCatalogItem {
public:
    explicit TSampleItem(int32_t number) : TCatalogItem(number) { Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        // clang-format off
        switch (id) {
        case 1: d.OptString(Name); break;
        case 2: d.Int(Value, 0); break;
        }
        // clang-format on
    }
    void Clear() override
    {
        TCatalogItem::Clear();
        Value = 0;
    }
    int32_t Value;
};

class TSampleList : public TCatalogList<TSampleItem> {
public:
    // The text is the message of the exception that Get raises for an absent number.
    TSampleList() : TCatalogList("無効なサンプルが指定されました。") {}
};

// A record whose fields are always written.
class TAlways : public TCatalogBaseItem {
public:
    TAlways() { Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool) override
    {
        // clang-format off
        switch (id) {
        case 1: d.Byte(Flag); break;
        case 2: d.String(Title); break;
        case 3: d.Int(Count, 0); break;
        // Count does not dictate the length: a shorter Values is saved as it is, and loading takes
        // the number of elements from the chunk's size.
        case 4: d.Array(Values, Count); break;
        case 5: d.Block(Fixed); break;
        case 6: d.Object(Items); break;
        case 7: d.Object(Nested); break;
        }
        // clang-format on
    }
    void Clear() override
    {
        Flag = 0;
        Title.clear();
        Count = 0;
        Values.clear();
        Fixed = {0, 0};
        Items.Clear();
        Nested.Clear();
    }
    uint8_t Flag;
    std::string Title;
    int32_t Count;
    std::vector<int16_t> Values;
    std::array<int16_t, 2> Fixed;
    TSampleList Items;
    TSample Nested;
};

// Returns the object's own bytes, without a magic or a length in front.
std::vector<uint8_t> save(TCatalogObject& object)
{
    TCatalogWriter out;
    object.SaveToStream(out);
    return out.Take();
}

// Replaces what the object held. Bytes left over behind the object are not checked here.
void load(TCatalogObject& object, const std::vector<uint8_t>& bytes)
{
    TCatalogReader in(bytes);
    object.LoadFromStream(in);
}

} // namespace

TEST(CatalogNumber, WritesTheFewestBytesAndReadsThemBack)
{
    // A number is cut into groups of 7 bits, the highest first, and each byte but the last has its
    // top bit set. So 128 = 1 * 128 + 0 is 81 00, and 0xFFFFFFFF takes five bytes, the first
    // holding its top 4 bits: 8f.
    const struct {
        uint32_t value;
        const char* bytes;
    } cases[] = {
        {0, "00"},
        {127, "7f"},
        {128, "81 00"},
        {16383, "ff 7f"},
        {16384, "81 80 00"},
        {0x0FFFFFFF, "ff ff ff 7f"},
        {0xFFFFFFFF, "8f ff ff ff 7f"},
    };
    for (const auto& c : cases) {
        TCatalogWriter out;
        WriteNumber(out, c.value);
        EXPECT_EQ(out.Vector(), hex(c.bytes)) << c.value;
        TCatalogReader in(out.Bytes());
        EXPECT_EQ(ReadNumber(in), c.value);
        EXPECT_TRUE(in.AtEnd());
    }
    TCatalogWriter prefixed;
    // With Prefix the number's own size goes in front: 128 takes two bytes, hence 02 81 00.
    WriteNumber(prefixed, 128, TNumberLength::Prefix);
    EXPECT_EQ(prefixed.Vector(), hex("02 81 00"));
}

TEST(CatalogNumber, StringsAreALengthAndTheBytes)
{
    TCatalogWriter out;
    WriteString(out, "LcfDataBase");
    WriteString(out, "");
    // One length byte and 11 characters, then one length byte for the empty string: 12 + 1 = 13.
    EXPECT_EQ(out.Size(), 13u);
    TCatalogReader in(out.Bytes());
    EXPECT_EQ(ReadString(in), "LcfDataBase");
    EXPECT_EQ(ReadString(in), "");
}

// What loading gives and what saving the loaded record writes again.
TEST(CatalogRecord, EncodingEdgeCases)
{
    // A record is a run of chunks, each an id, a length and a payload, closed by id 0. In 01 02 81
    // 00 00 the id is 1, the length 2, the payload 128, and the last 00 ends the record. Ids are
    // numbers of the same kind: 89 30 is 9 * 128 + 48 = 1200. For the 16-bit field 84 80 03 is
    // 65539, of which the low 16 bits are 3.
    const struct {
        const char* what;
        const char* input;
        std::function<bool(const TSample&)> check;
        // Differs from the input where saving normalises it: chunks come out by ascending id, and
        // defaults, unknown ids and unread tails are gone.
        const char* saved;
    } cases[] = {
        {"no non-default field is one zero byte", "00", [](const TSample& r) { return r.Value == 0; }, "00"},
        {"127 is one byte", "01 01 7f 00", [](const TSample& r) { return r.Value == 127; }, "01 01 7f 00"},
        {"128 is two bytes", "01 02 81 00 00", [](const TSample& r) { return r.Value == 128; }, "01 02 81 00 00"},
        {"-1 is five bytes", "01 05 8f ff ff ff 7f 00", [](const TSample& r) { return r.Value == -1; },
         "01 05 8f ff ff ff 7f 00"},
        {"an integer at its default is left out", "01 01 00 00", [](const TSample& r) { return r.Value == 0; }, "00"},
        {"an absent integer reads as its default", "03 01 00 00", [](const TSample& r) { return r.Value == 0; },
         "03 01 00 00"},
        {"id 1200 is loaded but not saved", "89 30 01 05 00", [](const TSample& r) { return r.Far == 5; }, "00"},
        {"an unknown id is skipped", "09 02 aa bb 01 01 07 00", [](const TSample& r) { return r.Value == 7; },
         "01 01 07 00"},
        {"chunk order does not matter, a later duplicate wins", "03 01 00 01 01 05 01 01 09 00",
         [](const TSample& r) { return r.Value == 9 && r.Flag == 0; }, "01 01 09 03 01 00 00"},
        {"the unread tail of a chunk is skipped", "01 03 05 aa bb 00", [](const TSample& r) { return r.Value == 5; },
         "01 01 05 00"},
        {"a double of length 4 is ignored", "04 04 00 00 00 00 00", [](const TSample& r) { return r.Ratio == 1.5; },
         "00"},
        {"a double of length 8 is read", "04 08 00 00 00 00 00 00 04 40 00",
         [](const TSample& r) { return r.Ratio == 2.5; }, "04 08 00 00 00 00 00 00 04 40 00"},
        {"a byte with default of length 2 is ignored", "03 02 00 00 00", [](const TSample& r) { return r.Flag == 1; },
         "00"},
        {"an empty optional string is left out", "02 00 00", [](const TSample& r) { return r.Note.empty(); }, "00"},
        {"strings keep their bytes", "02 02 83 65 00", [](const TSample& r) { return r.Note == "\x83\x65"; },
         "02 02 83 65 00"},
        {"a 16-bit integer keeps the low 16 bits", "05 03 84 80 03 00", [](const TSample& r) { return r.Low16 == 3; },
         "05 01 03 00"},
        {"digits above 32 bits fall off", "01 0b 80 80 80 80 80 80 80 80 80 80 07 00",
         [](const TSample& r) { return r.Value == 7; }, "01 01 07 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSample record;
        record.Value = 12345; // Clear must reset it
        load(record, hex(c.input));
        EXPECT_TRUE(c.check(record));
        EXPECT_EQ(save(record), hex(c.saved));
    }
}

TEST(CatalogRecord, BrokenInputIsTheReadError)
{
    // A chunk's length binds what is nested in it. In 07 02 01 01 07 00 00 the inner record gets
    // two bytes but needs four, and that is an error although the input itself goes on. In 01 05
    // 07 00 the length promises five bytes and two are left.
    const struct {
        const char* what;
        const char* input;
    } cases[] = {
        {"empty input", ""},
        {"no end marker", "01 01 07"},
        {"ends inside a chunk header", "01"},
        {"a length past the end", "01 05 07 00"},
        {"a length of ten continuation bytes", "01 8f ff ff ff ff ff ff ff ff ff 7f 00"},
        {"the input ends inside a number of ten continuation bytes", "03 0a 80 80 80 80 80 80 80 80 80 80"},
        {"an integer chunk shorter than its number", "03 01 81 00 00"},
        {"a nested record that overruns its chunk", "07 02 01 01 07 00 00"},
        {"a list count of four billion", "06 05 8f ff ff ff 7f 00"},
        {"a nested list item that overruns its chunk", "06 03 01 01 02 01 01 05 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAlways record;
        try {
            load(record, hex(c.input));
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "ストリームからの読み込みエラー");
        }
    }
}

TEST(CatalogRecord, AlwaysWrittenKinds)
{
    // Id 3 is missing from the bytes below because Count is at its default. The empty list is its
    // count, 06 01 00, and the empty nested record is its end marker, 07 01 00.
    TAlways record;
    // A cleared record still writes its byte, string, array, block and nested objects.
    EXPECT_EQ(save(record), hex("01 01 00 02 00 04 00 05 04 00 00 00 00 06 01 00 07 01 00 00"));

    record.Flag = 1;
    record.Title = "ab";
    record.Count = 3;
    record.Values = {1, -1}; // one short of Count: only what the array holds is written
    record.Fixed = {0x102, 0};
    record.Items.Item(2).Value = 5;
    record.Nested.Value = 4;
    // Array and block elements are 16 bits with the low byte first, so 0x102 is 02 01 and -1 is ff
    // ff. The list chunk 01 02 02 01 05 00 reads: one item, number 2, field 2 of length 1 with
    // value 5, end.
    const auto bytes = save(record);
    EXPECT_EQ(bytes, hex("01 01 01 02 02 61 62 03 01 03 04 04 01 00 ff ff 05 04 02 01 00 00"
                         " 06 06 01 02 02 01 05 00 07 04 01 01 04 00 00"));

    TAlways copy;
    load(copy, bytes);
    EXPECT_EQ(copy.Values, (std::vector<int16_t>{1, -1}));
    EXPECT_EQ(copy.Count, 3);
    EXPECT_EQ(copy.Fixed[0], 0x102);
    EXPECT_EQ(copy.Items.Get(2).Value, 5);
    EXPECT_EQ(copy.Nested.Value, 4);
    EXPECT_EQ(save(copy), bytes);
}

TEST(CatalogRecord, FixedBlockOfTheWrongSizeIsIgnoredAndArraysTakeThePayload)
{
    TAlways record;
    // The block needs four bytes and gets three, so it keeps its zeros. The array also gets three:
    // 07 00 makes one element, even though Count is still 0.
    load(record, hex("05 03 01 02 03 04 03 07 00 08 00"));
    EXPECT_EQ(record.Fixed, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(record.Values, (std::vector<int16_t>{7})); // the odd byte is dropped
}

TEST(CatalogRecord, AssignCopiesBySavingAndLoading)
{
    TAlways source;
    source.Title = "x";
    source.Items.Item(1).Name = "one";
    source.Nested.Far = 9; // above the saved ids: not copied
    TAlways copy;
    // A value the source does not have, to show that Assign overwrites what the copy held.
    copy.Flag = 7;
    copy.Assign(source);
    EXPECT_EQ(copy.Flag, 0);
    EXPECT_EQ(copy.Title, "x");
    EXPECT_EQ(copy.Items.Get(1).Name, "one");
    EXPECT_EQ(copy.Nested.Far, 0);
}

TEST(CatalogList, ItemsArrivingOutOfOrderAreSorted)
{
    TSampleList list;
    // Four items with the numbers 3, 1, 2, 1 and the values 1 to 4. The second item 1 replaces the
    // first, so three remain.
    load(list, hex("04 03 02 01 01 00 01 02 01 02 00 02 02 01 03 00 01 02 01 04 00"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemAt(0)->Number, 1);
    EXPECT_EQ(list.ItemAt(0)->Value, 4); // the later of the two items numbered 1
    EXPECT_EQ(list.ItemAt(1)->Number, 2);
    EXPECT_EQ(list.ItemAt(2)->Number, 3);
    EXPECT_EQ(save(list), hex("03 01 02 01 04 00 02 02 01 03 00 03 02 01 01 00"));
}

TEST(CatalogList, AFailedLoadLeavesTheListEmpty)
{
    TSampleList list;
    // An item from before the load, which must vanish as well.
    list.Add();
    // Item 1 is complete, but item 2 stops after its chunk header; not even the complete item
    // stays.
    EXPECT_THROW(load(list, hex("02 01 02 01 05 00 02 02 01")), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogList, ItemFindAddDeleteGet)
{
    TSampleList list;
    EXPECT_EQ(list.Add().Number, 1);
    // Item creates a missing number and puts it in its sorted place; for a number already there it
    // returns the existing object.
    list.Item(5);
    list.Item(3);
    EXPECT_EQ(&list.Item(3), list.Find(3));
    EXPECT_EQ(list.Count(), 3);
    // Add goes one above the highest number, 5 + 1, and does not fill the gaps at 2 and 4.
    EXPECT_EQ(list.Add().Number, 6);
    EXPECT_EQ(list.Find(2), nullptr);
    EXPECT_EQ(list.Find(7), nullptr);
    // ItemAt takes a position, not a number; outside 0 .. Count - 1 it gives null.
    EXPECT_EQ(list.ItemAt(4), nullptr);
    EXPECT_EQ(list.ItemAt(-1), nullptr);

    list.Delete(3); // 1, 5, 6 -> 1, 4, 5
    // The items behind the deleted one move down by one number, so a number kept elsewhere may now
    // mean another item.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemAt(1)->Number, 4);
    EXPECT_EQ(list.ItemAt(2)->Number, 5);
    list.Delete(9); // absent: nothing happens
    EXPECT_EQ(list.Count(), 3);

    EXPECT_EQ(list.Get(4).Number, 4);
    try {
        // Where Find gives null for an absent number, Get throws.
        list.Get(2);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "無効なサンプルが指定されました。");
    }
}

TEST(CatalogList, AssignCopiesEveryItem)
{
    TSampleList source;
    source.Item(2).Value = 8;
    source.Item(4).Name = "four";
    TSampleList copy;
    // Assign replaces the list, so this item 1 must not survive.
    copy.Add();
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Get(2).Value, 8);
    EXPECT_EQ(copy.Get(4).Name, "four");
}
