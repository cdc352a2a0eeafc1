/*
 * Turns records and numbered lists into tagged chunks and back, steered by the description each
 * record class gives for a chunk id. On loading, a list reads its count, makes each item and hands
 * it the stream; the record clears itself, then passes each payload to loadField until it meets id
 * 0. On saving, the same description goes through isOmitted and then saveField. Nested objects
 * re-enter these paths through their own load and save methods. The list functions share one
 * vector in ascending order without repeated numbers, which lookup and insertion rely on.
 */
#include "runtime/catalog/Catalog.h"

#include <algorithm>
#include <cstring>

#include "runtime/platform/Exception.h"

// Does not return, which lets Get and GetAt end with it and have no return value for the missing
// item.
void RaiseCatalogError(const std::string& message)
{
    throw Exception(message);
}

// ---- record loading and saving ----

namespace {

// Fills a variable block's array from the payload; a trailing partial element is dropped.
template <class T> void loadArray(void* field, std::span<const uint8_t> payload)
{
    auto& array = *static_cast<std::vector<T>*>(field);
    // Five bytes read as int16 give 5 / 2 = 2 elements. The resize below also drops elements left
    // from an earlier, longer array.
    const size_t count = payload.size() / sizeof(T);
    array.resize(count);
    if (count > 0) {
        std::memcpy(array.data(), payload.data(), count * sizeof(T));
    }
}

// Writes count elements, or as many as the array holds when that is fewer: a count is never
// trusted to size what is written (a hostile file could ask for gigabytes of zeros).
template <class T> size_t savedElements(const void* field, size_t count)
{
    return std::min(count, static_cast<const std::vector<T>*>(field)->size());
}

template <class T> void saveArray(TCatalogWriter& out, const void* field, size_t count)
{
    const auto& array = *static_cast<const std::vector<T>*>(field);
    out.WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(array.data()), count * sizeof(T)));
}

// Fills one described field from a payload already cut to its chunk. A fixed-size kind with the
// wrong length leaves the field as it was, so it keeps the value Clear gave it.
void loadField(const TCatalogVarData& d, TCatalogReader& payload)
{
    switch (d.Kind) {
    case TCatalogKind::Integer: {
        // The number inside the payload is read, not the chunk length. An empty payload therefore
        // raises the read error instead of being skipped.
        const uint32_t value = ReadNumber(payload);
        if (d.Size == 2) {
            *static_cast<int16_t*>(d.Field) = static_cast<int16_t>(value & 0xFFFF);
        } else {
            *static_cast<int32_t*>(d.Field) = static_cast<int32_t>(value);
        }
        break;
    }
    case TCatalogKind::FixedBlock:
        // The exact match keeps the copy inside both the field and the payload. A negative Size
        // becomes a huge size_t and matches no real payload.
        if (payload.Size() == static_cast<size_t>(d.Size)) {
            std::memcpy(d.Field, payload.Bytes().data(), payload.Size());
        }
        break;
    case TCatalogKind::VarBlock:
        switch (d.ElementWidth) {
        case 2:
            loadArray<int16_t>(d.Field, payload.Bytes());
            break;
        case 4:
            loadArray<int32_t>(d.Field, payload.Bytes());
            break;
        default:
            loadArray<uint8_t>(d.Field, payload.Bytes());
            break;
        }
        break;
    case TCatalogKind::String:
        static_cast<std::string*>(d.Field)->assign(reinterpret_cast<const char*>(payload.Bytes().data()),
                                                   payload.Size());
        break;
    case TCatalogKind::Object:
    case TCatalogKind::ObjectAlt:
        // Field must hold a TCatalogObject pointer, as Object() stores it: a void pointer made
        // from a derived type may not convert back correctly. Bytes the object leaves unread are
        // dropped with the payload.
        static_cast<TCatalogObject*>(d.Field)->LoadFromStream(payload);
        break;
    case TCatalogKind::ByteWithDefault:
        if (payload.Size() == 1) {
            *static_cast<uint8_t*>(d.Field) = payload.Bytes()[0];
        }
        break;
    case TCatalogKind::Real:
        if (payload.Size() == sizeof(double)) {
            std::memcpy(d.Field, payload.Bytes().data(), sizeof(double));
        }
        break;
    case TCatalogKind::Unknown:
        break;
    }
}

int32_t integerValue(const TCatalogVarData& d)
{
    // The 16-bit value is sign-extended, so a stored 0xFFFF compares as -1 with DefaultInt.
    return d.Size == 2 ? *static_cast<const int16_t*>(d.Field) : *static_cast<const int32_t*>(d.Field);
}

// Decides whether a chunk can be left out. Loading never applies the defaults held in d; a missing
// chunk keeps what Clear set. The default given in Describe must therefore equal the one set in
// Clear, or an omitted value comes back changed.
bool isOmitted(const TCatalogVarData& d)
{
    switch (d.Kind) {
    case TCatalogKind::Unknown:
        return true;
    case TCatalogKind::Integer:
        return d.OmitDefault && integerValue(d) == d.DefaultInt;
    case TCatalogKind::String:
        return d.OmitWhenEmpty && static_cast<const std::string*>(d.Field)->empty();
    case TCatalogKind::ByteWithDefault:
        return *static_cast<const uint8_t*>(d.Field) == d.DefaultByte;
    case TCatalogKind::Real: {
        double value;
        std::memcpy(&value, d.Field, sizeof value);
        // The comparison is exact: NaN equals nothing and is written, while -0.0 equals a default
        // of 0.0 and is omitted.
        return value == d.DefaultDouble;
    }
    default:
        return false;
    }
}

// Writes the length and payload; SaveToStream has already written the id. Each kind must write
// exactly as many bytes as its length says, or the reader loses its place at the next chunk.
void saveField(const TCatalogVarData& d, TCatalogWriter& out)
{
    switch (d.Kind) {
    case TCatalogKind::Integer:
        // The prefix serves as the chunk length: 300 is written as 02 82 2C. A negative int16 is
        // widened first and takes five digits, and loading keeps its low 16 bits.
        WriteNumber(out, static_cast<uint32_t>(integerValue(d)), TNumberLength::Prefix);
        break;
    case TCatalogKind::FixedBlock: {
        const size_t size = d.Size > 0 ? static_cast<size_t>(d.Size) : 0;
        WriteNumber(out, static_cast<uint32_t>(size));
        out.WriteBytes(std::span<const uint8_t>(static_cast<const uint8_t*>(d.Field), size));
        break;
    }
    case TCatalogKind::VarBlock: {
        // Size counts elements here, not bytes. With Size 10 and an int16 array of 6, count is 6
        // and the length written is 12; the same count then sizes the data, so the two agree.
        const size_t wanted = d.Size > 0 ? static_cast<size_t>(d.Size) : 0;
        size_t count;
        switch (d.ElementWidth) {
        case 2:
            count = savedElements<int16_t>(d.Field, wanted);
            break;
        case 4:
            count = savedElements<int32_t>(d.Field, wanted);
            break;
        default:
            count = savedElements<uint8_t>(d.Field, wanted);
            break;
        }
        WriteNumber(out, static_cast<uint32_t>(count * d.ElementWidth));
        switch (d.ElementWidth) {
        case 2:
            saveArray<int16_t>(out, d.Field, count);
            break;
        case 4:
            saveArray<int32_t>(out, d.Field, count);
            break;
        default:
            saveArray<uint8_t>(out, d.Field, count);
            break;
        }
        break;
    }
    case TCatalogKind::String:
        WriteString(out, *static_cast<const std::string*>(d.Field));
        break;
    case TCatalogKind::Object:
    case TCatalogKind::ObjectAlt: {
        // The nested object is written in place and its length put in front of it afterwards
        // (moving its bytes is cheaper than a scratch buffer for every nested record).
        const size_t start = out.Size();
        static_cast<TCatalogObject*>(d.Field)->SaveToStream(out);
        // The length is worked out before the insertion moves anything. A nested record of 200
        // bytes gets 81 48 put in at start, and its bytes move up by two.
        InsertNumber(out, start, static_cast<uint32_t>(out.Size() - start));
        break;
    }
    case TCatalogKind::ByteWithDefault:
        WriteNumber(out, 1);
        out.WriteByte(*static_cast<const uint8_t*>(d.Field));
        break;
    case TCatalogKind::Real:
        WriteNumber(out, sizeof(double));
        out.WriteBytes(std::span<const uint8_t>(static_cast<const uint8_t*>(d.Field), sizeof(double)));
        break;
    case TCatalogKind::Unknown:
        break;
    }
}

} // namespace

void TCatalogBaseItem::LoadFromStream(TCatalogReader& stream)
{
    // The destructor resets the flag when a read error leaves the block too, so a failed load does
    // not leave Loading() true.
    struct LoadingScope {
        explicit LoadingScope(bool& flag) : m_flag(flag) { m_flag = true; }
        ~LoadingScope() { m_flag = false; }
        bool& m_flag;
    };
    {
        LoadingScope loading(m_loading);
        Clear();
        loadChunks(stream);
    }
    // Runs after the scope has closed, so Loading() is already false here, and is not reached when
    // a chunk raises an error.
    Loaded();
}

void TCatalogBaseItem::loadChunks(TCatalogReader& stream)
{
    for (;;) {
        // A stream that ends without the closing 0 raises the read error here.
        const uint32_t id = ReadNumber(stream);
        if (id == 0) {
            return;
        }
        const uint32_t length = ReadNumber(stream);
        // The payload is cut out as a reader of its own: whatever the field reads stays inside
        // its chunk, and the loop goes on right after it.
        TCatalogReader payload = stream.Sub(length);
        // A fresh description for each chunk keeps Kind at Unknown when Describe does not know the
        // id; reusing one would carry over the previous field.
        TCatalogVarData d;
        Describe(static_cast<int32_t>(id), d, true);
        loadField(d, payload);
    }
}

void TCatalogBaseItem::SaveToStream(TCatalogWriter& stream)
{
    const int32_t last = std::min(LastChunkId(), kLastSavedId);
    for (int32_t id = 1; id <= last; ++id) {
        TCatalogVarData d;
        Describe(id, d, false);
        // Gaps in the numbering stay Unknown and are dropped here, before their id is written.
        if (isOmitted(d)) {
            continue;
        }
        WriteNumber(stream, static_cast<uint32_t>(id));
        saveField(d, stream);
    }
    WriteNumber(stream, 0);
}

void TCatalogBaseItem::Assign(TCatalogBaseItem& source)
{
    TCatalogWriter scratch;
    // Saving comes before Clear, so a record assigned to itself keeps its saved values. Only what
    // SaveToStream writes is carried over: fields under ids of 1000 or above end up as Clear and
    // the load leave them.
    source.SaveToStream(scratch);
    Clear();
    TCatalogReader reader(scratch.Bytes());
    LoadFromStream(reader);
}

// ---- lists ----

void TCatalog::LoadItem(int32_t index, TCatalogReader& stream)
{
    // The index is not checked here, unlike in ItemAt; callers must pass 0 to Count - 1.
    m_items[static_cast<size_t>(index)]->LoadFromStream(stream);
}

void TCatalog::SaveItem(int32_t index, TCatalogWriter& stream)
{
    m_items[static_cast<size_t>(index)]->SaveToStream(stream);
}

void TCatalog::Assign(TCatalog& source)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&source == this) {
        return;
    }
    Clear();
    for (const auto& item : source.m_items) {
        Item(item->Number).Assign(*item);
    }
}

void TCatalog::LoadFromStream(TCatalogReader& stream)
{
    Clear();
    try {
        // The count is not trusted for any allocation: every item takes at least two bytes
        // (its number and its end marker), so a false count runs into the end of the stream.
        const uint32_t count = ReadNumber(stream);
        // With a count of 1,000,000 and 10 bytes left, room is reserved for 5 items.
        m_items.reserve(std::min<size_t>(count, stream.Remaining() / 2));
        bool ordered = true;
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t number = static_cast<int32_t>(ReadNumber(stream));
            // Equality counts as disorder too, so a repeated number also leads to the clean-up
            // below.
            if (!m_items.empty() && number <= m_items.back()->Number) {
                ordered = false;
            }
            m_items.push_back(CreateItemToLoad(number));
            LoadItem(Count() - 1, stream);
        }
        if (!ordered) {
            // Items arrived out of order or twice: sort them, and of equal numbers keep the last
            // one loaded (as loading into the existing item would). Sorting once afterwards
            // keeps a hostile order from costing a quadratic number of insertions.
            std::stable_sort(m_items.begin(), m_items.end(),
                             [](const auto& a, const auto& b) { return a->Number < b->Number; });
            std::vector<std::unique_ptr<TCatalogItem>> unique;
            unique.reserve(m_items.size());
            for (auto& item : m_items) {
                if (!unique.empty() && unique.back()->Number == item->Number) {
                    // Stable sorting keeps equal numbers in load order, so the later one replaces
                    // the earlier: 3, 1, 3 becomes 1 and the second 3.
                    unique.back() = std::move(item);
                } else {
                    unique.push_back(std::move(item));
                }
            }
            m_items = std::move(unique);
        }
    } catch (...) {
        // Drops items loaded so far, including a half-read one and any order not yet sorted.
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TCatalogWriter& stream)
{
    WriteNumber(stream, static_cast<uint32_t>(m_items.size()));
    for (int32_t i = 0; i < Count(); ++i) {
        WriteNumber(stream, static_cast<uint32_t>(m_items[static_cast<size_t>(i)]->Number));
        SaveItem(i, stream);
    }
}

TCatalogItem* TCatalog::ItemAt(int32_t index) const
{
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

size_t TCatalog::lowerBound(int32_t number) const
{
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), number,
                                     [](const auto& item, int32_t n) { return item->Number < n; });
    return static_cast<size_t>(it - m_items.begin());
}

TCatalogItem* TCatalog::Find(int32_t number) const
{
    // Ends early for an empty list or a number past the last.
    if (m_items.empty() || m_items.back()->Number < number) {
        return nullptr;
    }
    // Lists are usually numbered 1 .. Count without gaps.
    if (number >= 1 && number <= Count() && m_items[static_cast<size_t>(number - 1)]->Number == number) {
        return m_items[static_cast<size_t>(number - 1)].get();
    }
    // Reached when gaps shift positions: in 1, 2, 4 the number 4 sits at index 2, not 3.
    const size_t at = lowerBound(number);
    if (at < m_items.size() && m_items[at]->Number == number) {
        return m_items[at].get();
    }
    return nullptr;
}

TCatalogItem& TCatalog::Item(int32_t number)
{
    if (m_items.empty() || m_items.back()->Number < number) {
        m_items.push_back(CreateItem(number));
        return *m_items.back();
    }
    // The test above ensures some item has a number at or beyond this one, so at is a valid index.
    // For 4 in 1, 2, 5 it is 2, and the new item goes in before 5.
    const size_t at = lowerBound(number);
    if (m_items[at]->Number == number) {
        return *m_items[at];
    }
    // Insertion moves only the owning pointers, so references to other items stay valid.
    auto inserted = m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), CreateItem(number));
    return **inserted;
}

TCatalogItem& TCatalog::Add()
{
    const int32_t number = m_items.empty() ? 1 : m_items.back()->Number + 1;
    m_items.push_back(CreateItem(number));
    return *m_items.back();
}

// Destroys the item, so pointers to it become invalid. Gaps survive: deleting 2 from 1, 2, 3, 5
// leaves 1, 2, 4. An absent number changes nothing.
void TCatalog::Delete(int32_t number)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->Number == number) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            for (size_t j = i; j < m_items.size(); ++j) {
                // Goes through the virtual SetNumber so that an item class can react to its new
                // number.
                m_items[j]->SetNumber(m_items[j]->Number - 1);
            }
            return;
        }
    }
}
