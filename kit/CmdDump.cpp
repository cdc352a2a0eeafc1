// norvale-kit dump FILE: any data file as readable JSON, driven by the records' own Describe
// tables, so that a new record or file kind needs no code here.
#include "kit/KitCommand.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/DataFiles.h"
#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameCodePage.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/platform/CodePage.h"

namespace {

// Appends indented JSON to a string the caller owns, which must outlive this object. m_first says
// that the innermost open bracket has no element yet, which decides whether a comma is due. One
// flag serves all depths without a stack: open() sets it, and close() clears it because the parent
// then holds at least the bracket just closed.
class JsonOut {
public:
    explicit JsonOut(std::string& out) : m_out(out) {}

    void open(char bracket)
    {
        m_out += bracket;
        ++m_depth;
        m_first = true;
    }
    void close(char bracket)
    {
        // The depth drops first so that the closing bracket lines up with the parent's elements.
        // An empty bracket skips the line break and comes out as [] or {}.
        --m_depth;
        if (!m_first) {
            newline();
        }
        m_out += bracket;
        m_first = false;
    }

    // Starts an element of an array, or a member of an object when key is given.
    void next(const char* key = nullptr)
    {
        if (!m_first) {
            m_out += ',';
        }
        m_first = false;
        // The comma goes before the line break, so it ends the previous element's line and none is
        // left behind after the last one.
        newline();
        if (key) {
            string(key);
            m_out += ": ";
        }
    }
    // Starts a member or element that stays on the current line (numbers in arrays).
    void inlineNext()
    {
        if (!m_first) {
            m_out += ", ";
        }
        m_first = false;
    }
    void number(long long value) { m_out += std::to_string(value); }
    void real(double value)
    {
        // JSON has no notation for infinity or NaN, so both become null.
        if (!std::isfinite(value)) {
            m_out += "null";
            return;
        }
        char text[32];
        // Seventeen significant digits bring any double back exactly when read again, at the price
        // of output such as 0.10000000000000001 for 0.1. The longest result has 24 characters,
        // which fits the buffer.
        std::snprintf(text, sizeof text, "%.17g", value);
        m_out += text;
    }
    // A UTF-8 string, escaped.
    void string(std::string_view text)
    {
        m_out += '"';
        // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up are not negative and do
        // not land in the control character branch below.
        for (unsigned char c : text) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    m_out += escape;
                } else {
                    m_out += static_cast<char>(c);
                }
            }
        }
        m_out += '"';
    }
    // Data text: the game's code page converted to UTF-8.
    void dataText(const std::string& text) { string(ToUtf8(text, GameCodePage())); }

private:
    void newline()
    {
        m_out += '\n';
        m_out.append(static_cast<size_t>(m_depth) * 2, ' ');
    }

    std::string& m_out;
    int m_depth = 0;
    bool m_first = true;
};

// Declared ahead because writeField and writeObject call each other for nested objects.
void writeObject(JsonOut& json, TCatalogObject& object);

// Raw little-endian elements of the given width as a JSON array of numbers.
void writeElements(JsonOut& json, const uint8_t* data, size_t bytes, int width)
{
    json.open('[');
    // The condition asks for a whole element, so a shorter rest at the end is left out: 5 bytes at
    // width 2 give two numbers.
    for (size_t at = 0; at + static_cast<size_t>(width) <= bytes; at += static_cast<size_t>(width)) {
        json.inlineNext();
        if (width == 2) {
            int16_t v;
            // Copied rather than read through a cast pointer, because a byte block need not be
            // aligned for the wider type.
            std::memcpy(&v, data + at, 2);
            json.number(v);
        } else if (width == 4) {
            int32_t v;
            std::memcpy(&v, data + at, 4);
            json.number(v);
        } else {
            json.number(data[at]);
        }
    }
    json.close(']');
}

template <class T> void writeArray(JsonOut& json, const void* field)
{
    // The void pointer carries no type, so T must be the exact element type of the vector behind
    // field. The size is passed on in bytes: three int16_t values make 6 bytes and print as three
    // numbers.
    const auto& array = *static_cast<const std::vector<T>*>(field);
    writeElements(json, reinterpret_cast<const uint8_t*>(array.data()), array.size() * sizeof(T), sizeof(T));
}

void writeScript(JsonOut& json, const TLcfEventScriptList& script)
{
    json.open('[');
    for (const TLcfEventScriptLine& line : script) {
        json.next();
        json.open('{');
        json.next("code");
        json.number(line.Code);
        json.next("indent");
        json.number(line.Indent);
        // Empty text is left out of the line's object, while parameters is written even when
        // empty, as [].
        if (!line.Text.empty()) {
            json.next("text");
            json.dataText(line.Text);
        }
        json.next("parameters");
        json.open('[');
        for (int32_t p : line.Parameters) {
            json.inlineNext();
            json.number(p);
        }
        json.close(']');
        json.close('}');
    }
    json.close(']');
}

void writeField(JsonOut& json, const TCatalogVarData& d)
{
    switch (d.Kind) {
    case TCatalogKind::Integer:
        // Size gives the width of the integer behind Field: 2 means int16_t, any other value is
        // read as int32_t.
        json.number(d.Size == 2 ? *static_cast<const int16_t*>(d.Field) : *static_cast<const int32_t*>(d.Field));
        break;
    case TCatalogKind::FixedBlock:
        // A block of one byte is shown as a plain number, not as an array with one element.
        if (d.Size == 1) {
            json.number(*static_cast<const uint8_t*>(d.Field));
        } else {
            writeElements(json, static_cast<const uint8_t*>(d.Field), static_cast<size_t>(d.Size), d.ElementWidth);
        }
        break;
    case TCatalogKind::VarBlock:
        // ElementWidth selects the vector type that Field is cast to, so the two must agree;
        // widths other than 2 and 4 are taken as bytes.
        switch (d.ElementWidth) {
        case 2:
            writeArray<int16_t>(json, d.Field);
            break;
        case 4:
            writeArray<int32_t>(json, d.Field);
            break;
        default:
            writeArray<uint8_t>(json, d.Field);
            break;
        }
        break;
    case TCatalogKind::String:
        json.dataText(*static_cast<const std::string*>(d.Field));
        break;
    case TCatalogKind::Object:
    case TCatalogKind::ObjectAlt:
        writeObject(json, *static_cast<TCatalogObject*>(d.Field));
        break;
    case TCatalogKind::ByteWithDefault:
        json.number(*static_cast<const uint8_t*>(d.Field));
        break;
    case TCatalogKind::Real:
        json.real(*static_cast<const double*>(d.Field));
        break;
    case TCatalogKind::Unknown:
        break;
    }
}

// The record's fields in chunk order, by the names its Describe gives (else "chunkN"). A
// script block is shown decoded, line by line.
void writeFields(JsonOut& json, TCatalogBaseItem& record)
{
    // Null for records that are not event pages, which turns off the script test in the loop.
    auto* page = dynamic_cast<TLcfBaseEventPageItem*>(&record);
    for (int32_t id = 1; id <= TCatalogBaseItem::kLastSavedId; ++id) {
        TCatalogVarData d;
        record.Describe(id, d, true);
        // Tested before next() writes the key, since writeField prints nothing for this kind and a
        // key without a value would break the JSON.
        if (d.Kind == TCatalogKind::Unknown) {
            continue;
        }
        const std::string key = d.FieldName ? d.FieldName : "chunk" + std::to_string(id);
        json.next(key.c_str());
        // The script block is recognised by the address of its field, then printed from the page's
        // Script list instead of the block itself.
        if (page && d.Field == &page->ScriptBlock) {
            writeScript(json, page->Script);
        } else {
            writeField(json, d);
        }
    }
}

void writeObject(JsonOut& json, TCatalogObject& object)
{
    // Lists become an object with a count and an items array, and single records an object of
    // their fields. Each item's number is written ahead of its described fields.
    if (auto* list = dynamic_cast<TCatalog*>(&object)) {
        json.open('{');
        json.next("count");
        json.number(list->Count());
        json.next("items");
        json.open('[');
        for (int32_t i = 0; i < list->Count(); ++i) {
            TCatalogItem& item = *list->ItemAt(i);
            json.next();
            json.open('{');
            json.next("number");
            json.number(item.Number);
            writeFields(json, item);
            json.close('}');
        }
        json.close(']');
        json.close('}');
    } else if (auto* record = dynamic_cast<TCatalogBaseItem*>(&object)) {
        json.open('{');
        writeFields(json, *record);
        json.close('}');
    }
}

// Text is shown in the code page the runtime would read the game in: from the database just
// dumped or loaded with a save, else from the game folder's database when there is one.
void useGameCodePage(const std::string& folder)
{
    // The folder has to be set before FindGameFile looks for the database below.
    SetGameFolder(folder);
    if (const TLcfDataBase* current = TLcfDataBase::Current()) {
        ApplyGameCodePage(*current);
        return;
    }
    const std::string path = FindGameFile(TLcfDataBase::kFileName);
    // Without a database the code page is left as it was.
    if (!std::filesystem::exists(path)) {
        return;
    }
    // This database is needed only to choose the code page and is gone when the function returns.
    TLcfDataBase database;
    try {
        database.LoadFromFile(path);
    } catch (const std::exception&) {
        return; // a broken database beside a map file: its text stays Shift-JIS
    }
    ApplyGameCodePage(database);
}

int runDump(const std::vector<std::string>& words)
{
    std::vector<std::string> args = words;
    const std::string game = TakeGameOption(args);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: norvale-kit dump [--game DIR] FILE\n");
        return 2;
    }
    const TOpenedDataFile opened = OpenDataFile(args[0], game);
    const TDataFileKind* kind = opened.Kind;
    // Comes after OpenDataFile, so that a database loaded there can be found through Current(),
    // and before any output, because dataText converts with the code page set here.
    useGameCodePage(opened.File->GameFolder);

    // The whole document is built in memory and written at the end, so an exception on the way
    // leaves no half-finished JSON on stdout.
    std::string out;
    JsonOut json(out);
    json.open('{');
    json.next("magic");
    json.string(kind->Magic);
    json.next("kind");
    json.string(kind->Label);
    for (const TDataFilePart& part : opened.File->Parts()) {
        json.next(part.Name.c_str());
        writeObject(json, *part.Object);
    }
    json.close('}');
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const KitCommand dump{"dump", "[--game DIR] FILE", "print a data file (database, map tree, map, save) as JSON",
                      &runDump};

} // namespace
