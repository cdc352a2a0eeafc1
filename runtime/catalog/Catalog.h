#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/catalog/CatalogStream.h"

// Records and lists that read and write themselves as tagged chunks.
//
// A record is a list of chunks (id, length, payload) in ascending id order ended by a 0; a
// list is a count followed by (item number, record) pairs. A record class holds no reading or
// writing code: it only says, in Describe, which field a chunk id fills and how, and sets its
// defaults in Clear. For example:
//
//   void TLcfAnimationTimingItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
//   {
//       switch (id) {
//       case 1: d.Int(Frame, 0).Named("frame"); break;   // `int`: omitted when it holds 0
//       case 2: d.Object(Sound).Named("sound"); break;   // a nested record or list
//       case 3: d.Byte(FlashScope).Named("flash"); break; // `byte`: always written
//       }
//   }
//
// Loading clears the record, then for each chunk asks Describe and fills the field; unknown ids
// and chunks of the wrong size are skipped. Saving asks Describe for ids 1-999 in order (up to
// the class's LastChunkId) and writes what is not omitted. So a chunk with an id of 1000 or above
// is read but never written.

class TCatalogBaseItem;

// Anything that can be a nested chunk: a record or a list.
class TCatalogObject {
public:
    virtual ~TCatalogObject() = default;
    virtual void LoadFromStream(TCatalogReader& stream) = 0;
    virtual void SaveToStream(TCatalogWriter& stream) = 0;
};

enum class TCatalogKind : uint8_t {
    Integer = 0,         // int32 field, one number; omitted when equal to the default
    FixedBlock = 1,      // N raw bytes, read only when the payload is exactly N long; always written
    VarBlock = 2,        // array of bytes, int16 or int32; resized to the payload; always written
    String = 3,          // raw bytes; omitted when empty only if declared so
    Object = 4,          // nested record or list
    ObjectAlt = 5,       // the same as Object
    ByteWithDefault = 6, // one byte, read only on length 1; omitted when equal to the default
    Real = 7,            // double, read only on length 8; omitted when equal to the default
    Unknown = 8,         // skipped on reading, never written
};

// Whether an integer chunk is left out when it holds its default.
enum class TCatalogOmit { Default, Never };

// The description of one chunk, filled by Describe through the helpers below.
struct TCatalogVarData {
    TCatalogKind Kind = TCatalogKind::Unknown;
    void* Field = nullptr;    // the field; for Object the TCatalogObject
    int32_t Size = 0;         // FixedBlock: bytes; VarBlock: elements to write; Integer: 2 or 4
    uint8_t ElementWidth = 1; // VarBlock: 1, 2 or 4
    int32_t DefaultInt = 0;
    uint8_t DefaultByte = 0;
    double DefaultDouble = 0;
    bool OmitWhenEmpty = false; // String
    bool OmitDefault = true;    // Integer

    // `int`: a 32-bit field, omitted when it holds def (unless omit is Never).
    TCatalogVarData& Int(int32_t& field, int32_t def, TCatalogOmit omit = TCatalogOmit::Default)
    {
        return integer(&field, 4, def, omit);
    }
    // An int chunk held in 16 bits: only the low 16 bits of the number are kept.
    TCatalogVarData& Int(int16_t& field, int16_t def, TCatalogOmit omit = TCatalogOmit::Default)
    {
        return integer(&field, 2, def, omit);
    }
    // `byte`: one raw byte, always written.
    TCatalogVarData& Byte(uint8_t& field) { return Block(&field, 1); }
    // `block[N]`: N raw bytes, always written.
    TCatalogVarData& Block(void* field, int32_t size)
    {
        Kind = TCatalogKind::FixedBlock;
        Field = field;
        Size = size;
        return *this;
    }
    template <class T, size_t N> TCatalogVarData& Block(std::array<T, N>& field)
    {
        Block(field.data(), static_cast<int32_t>(N * sizeof(T)));
        ElementWidth = sizeof(T);
        return *this;
    }
    // `byte[]`, `int16[]`, `int32[]`: the array as loaded; written with count elements (or
    // fewer, when the array holds fewer: a count never sizes what is written).
    TCatalogVarData& Array(std::vector<uint8_t>& field, int32_t count) { return array(field, count); }
    TCatalogVarData& Array(std::vector<int16_t>& field, int32_t count) { return array(field, count); }
    TCatalogVarData& Array(std::vector<int32_t>& field, int32_t count) { return array(field, count); }
    // `string`: written even when empty.
    TCatalogVarData& String(std::string& field) { return string(field, false); }
    // `string?`: omitted when empty.
    TCatalogVarData& OptString(std::string& field) { return string(field, true); }
    // `record` / `list`.
    TCatalogVarData& Object(TCatalogObject& object)
    {
        Kind = TCatalogKind::Object;
        Field = &object;
        return *this;
    }
    // `byte*`: one byte, omitted when it holds def.
    TCatalogVarData& ByteDefault(uint8_t& field, uint8_t def)
    {
        Kind = TCatalogKind::ByteWithDefault;
        Field = &field;
        DefaultByte = def;
        return *this;
    }
    // `double`: omitted when it holds def.
    TCatalogVarData& Real(double& field, double def)
    {
        Kind = TCatalogKind::Real;
        Field = &field;
        DefaultDouble = def;
        return *this;
    }

    // A readable name for tools (norvale-kit dump): d.Int(Volume, 100).Named("volume").
    // Unnamed chunks are shown by their id.
    TCatalogVarData& Named(const char* name)
    {
        FieldName = name;
        return *this;
    }
    const char* FieldName = nullptr;

private:
    TCatalogVarData& integer(void* field, int32_t width, int32_t def, TCatalogOmit omit)
    {
        Kind = TCatalogKind::Integer;
        Field = field;
        Size = width;
        DefaultInt = def;
        OmitDefault = omit == TCatalogOmit::Default;
        return *this;
    }
    template <class T> TCatalogVarData& array(std::vector<T>& field, int32_t count)
    {
        Kind = TCatalogKind::VarBlock;
        Field = &field;
        Size = count;
        ElementWidth = sizeof(T);
        return *this;
    }
    TCatalogVarData& string(std::string& field, bool omitWhenEmpty)
    {
        Kind = TCatalogKind::String;
        Field = &field;
        OmitWhenEmpty = omitWhenEmpty;
        return *this;
    }
};

// A record: loads and saves itself by its Describe table.
class TCatalogBaseItem : public TCatalogObject {
public:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = delete;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;

    // Fills d for chunk id; leaves it Unknown for ids the record does not know. forReading is
    // true while loading (some records size an array by a count loaded before it).
    virtual void Describe(int32_t id, TCatalogVarData& d, bool forReading) = 0;
    // Back to the defaults.
    virtual void Clear() {}
    // Becomes a copy of source: the source saves itself into memory and this record loads it.
    virtual void Assign(TCatalogBaseItem& source);

    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    // The highest chunk id that is ever written.
    static constexpr int32_t kLastSavedId = 999;
    // The highest chunk id Describe knows: saving asks no id above it, so a bound too low would
    // drop fields from every file written (tests walk every class against its bound). A class
    // that hands ids on to its base's Describe gives the higher of the two. Left as it is,
    // saving asks all 999 ids of every record.
    virtual int32_t LastChunkId() const { return kLastSavedId; }

protected:
    // True while LoadFromStream runs, its Clear included: a record may then leave out default
    // sub-records that the load replaces, and make in Loaded those the file did not bring.
    bool Loading() const { return m_loading; }
    // Called after every load that succeeded.
    virtual void Loaded() {}

private:
    void loadChunks(TCatalogReader& stream);

    bool m_loading = false;
};

// A numbered record, the item of a TCatalog. Each subclass describes Name itself (as a rule
// chunk 1, `string?`).
class TCatalogItem : public TCatalogBaseItem {
public:
    explicit TCatalogItem(int32_t number) : Number(number) {}

    virtual void SetNumber(int32_t number) { Number = number; }
    void Clear() override { Name.clear(); }

    int32_t Number;
    std::string Name;
};

// Given to the constructor of an item that a list makes only to load it at once: an item class
// may take it to leave out default sub-records that loading clears anyway (the load itself
// brings them back when the record lacks them).
struct TCatalogToLoad {};

// An ordered list of numbered records, kept in ascending number order.
class TCatalog : public TCatalogObject {
public:
    TCatalog() = default;
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;

    // The item at list position index loads or saves itself.
    virtual void LoadItem(int32_t index, TCatalogReader& stream);
    virtual void SaveItem(int32_t index, TCatalogWriter& stream);
    // Becomes a copy of source, item by item.
    virtual void Assign(TCatalog& source);

    // Count, then (number, record) per item. On any failure the list is left empty and the
    // error passes on.
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    void Clear() { m_items.clear(); }
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Null when index is outside 0 .. Count - 1.
    TCatalogItem* ItemAt(int32_t index) const;
    // Null when no item has that number.
    TCatalogItem* Find(int32_t number) const;
    // The item with that number, created (in its place in the order) when absent.
    TCatalogItem& Item(int32_t number);
    // A new item numbered one after the last (1 in an empty list).
    TCatalogItem& Add();
    // Removes the item with that number; the items after it move down one number.
    void Delete(int32_t number);

protected:
    virtual std::unique_ptr<TCatalogItem> CreateItem(int32_t number) const = 0;
    // The item LoadFromStream makes and loads at once.
    virtual std::unique_ptr<TCatalogItem> CreateItemToLoad(int32_t number) const { return CreateItem(number); }

    // Position of the first item whose number is >= number.
    size_t lowerBound(int32_t number) const;

    std::vector<std::unique_ptr<TCatalogItem>> m_items;
};

// A list of one item class, with the lookup Get that raises the table's own message.
template <class TItem> class TCatalogList : public TCatalog {
public:
    // The message is a literal (every list keeps only the pointer: there are many lists).
    explicit TCatalogList(const char* invalidNumberMessage = "無効な番号が指定されました。")
        : m_invalidNumberMessage(invalidNumberMessage)
    {
    }

    TItem* ItemAt(int32_t index) const { return static_cast<TItem*>(TCatalog::ItemAt(index)); }
    TItem* Find(int32_t number) const { return static_cast<TItem*>(TCatalog::Find(number)); }
    TItem& Item(int32_t number) { return static_cast<TItem&>(TCatalog::Item(number)); }
    TItem& Add() { return static_cast<TItem&>(TCatalog::Add()); }

    // The item with that number; raises the table's message when absent.
    TItem& Get(int32_t number) const
    {
        if (TItem* item = Find(number)) {
            return *item;
        }
        raiseInvalidNumber();
    }
    // The item at a list position; raises the table's message when there is none.
    TItem& GetAt(int32_t index) const
    {
        if (TItem* item = ItemAt(index)) {
            return *item;
        }
        raiseInvalidNumber();
    }

    const char* InvalidNumberMessage() const { return m_invalidNumberMessage; }

protected:
    std::unique_ptr<TCatalogItem> CreateItem(int32_t number) const override { return std::make_unique<TItem>(number); }
    std::unique_ptr<TCatalogItem> CreateItemToLoad(int32_t number) const override
    {
        if constexpr (std::is_constructible_v<TItem, int32_t, TCatalogToLoad>) {
            return std::make_unique<TItem>(number, TCatalogToLoad{});
        } else {
            return std::make_unique<TItem>(number);
        }
    }

private:
    [[noreturn]] void raiseInvalidNumber() const;

    const char* m_invalidNumberMessage;
};

[[noreturn]] void RaiseCatalogError(const std::string& message);

template <class TItem> void TCatalogList<TItem>::raiseInvalidNumber() const
{
    RaiseCatalogError(m_invalidNumberMessage);
}
