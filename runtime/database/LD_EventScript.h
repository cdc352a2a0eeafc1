#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"

// Event scripts: the command lines that map events, common events and troop battle pages run.
//
// A script is stored as one byte block inside a chunk. The block holds the lines one after
// another, with no count and no terminator (the block's length ends it); each line is
// code, indent, text (a string), parameter count and that many parameters, all numbers of the
// chunk encoding (a negative parameter is its 32-bit pattern, five bytes).

// The integer parameters of a line. Most lines have a handful, so up to kInline of them live
// inside the line itself and only longer lists take a heap block (loading a database decodes
// hundreds of thousands of lines). It behaves as a small std::vector<int32_t>.
class TLcfScriptParams {
public:
    static constexpr size_t kInline = 7;

    TLcfScriptParams() = default;
    TLcfScriptParams(std::initializer_list<int32_t> values) { assign(values.begin(), values.end()); }
    TLcfScriptParams(const TLcfScriptParams& other) { assign(other.begin(), other.end()); }
    TLcfScriptParams& operator=(const TLcfScriptParams& other)
    {
        if (this != &other) {
            assign(other.begin(), other.end());
        }
        return *this;
    }
    TLcfScriptParams(TLcfScriptParams&& other) noexcept { *this = std::move(other); }
    TLcfScriptParams& operator=(TLcfScriptParams&& other) noexcept
    {
        if (this != &other) {
            m_heap = std::move(other.m_heap);
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            std::copy(other.m_inline, other.m_inline + kInline, m_inline);
            other.m_size = 0;
            other.m_capacity = kInline;
        }
        return *this;
    }

    template <class It> void assign(It first, It last)
    {
        resize(static_cast<size_t>(std::distance(first, last)));
        std::copy(first, last, begin());
    }
    // Grows with zeros or shortens.
    void resize(size_t size)
    {
        reserve(size);
        if (size > m_size) {
            std::fill(data() + m_size, data() + size, 0);
        }
        m_size = size;
    }
    void clear() { m_size = 0; }
    void push_back(int32_t value)
    {
        if (m_size == m_capacity) {
            reserve(m_capacity * 2);
        }
        data()[m_size++] = value;
    }
    void reserve(size_t capacity)
    {
        if (capacity > m_capacity) {
            auto grown = std::make_unique<int32_t[]>(capacity);
            std::copy(begin(), end(), grown.get());
            m_heap = std::move(grown);
            m_capacity = capacity;
        }
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int32_t* data() { return m_heap ? m_heap.get() : m_inline; }
    const int32_t* data() const { return m_heap ? m_heap.get() : m_inline; }
    int32_t& operator[](size_t i) { return data()[i]; }
    int32_t operator[](size_t i) const { return data()[i]; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + m_size; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + m_size; }

    bool operator==(const TLcfScriptParams& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator==(const std::vector<int32_t>& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    int32_t m_inline[kInline] = {};
    std::unique_ptr<int32_t[]> m_heap;
    size_t m_capacity = kInline;
    size_t m_size = 0;
};

// One command line.
struct TLcfEventScriptLine {
    int32_t Code = 0;   // 0 ends a block
    int32_t Indent = 0; // nesting depth; branch and end lines carry the depth of their opener
    std::string Text;   // Shift-JIS
    TLcfScriptParams Parameters;

    int32_t ParamCount() const { return static_cast<int32_t>(Parameters.size()); }
    // Parameter i, or 0 when there is none.
    int32_t Param(int32_t i) const { return i >= 0 && i < ParamCount() ? Parameters[static_cast<size_t>(i)] : 0; }
    // Sets parameter i; ignored when there is none.
    void SetParam(int32_t i, int32_t value)
    {
        if (i >= 0 && i < ParamCount()) {
            Parameters[static_cast<size_t>(i)] = value;
        }
    }
    // Grows (with zeros) or shortens the parameters.
    void SetParamCount(int32_t count) { Parameters.resize(count > 0 ? static_cast<size_t>(count) : 0); }

    bool operator==(const TLcfEventScriptLine&) const = default;
};

// The lines of one script, in order.
//
// A loaded block is checked in full at once (a broken one is the read error right there), but
// its lines are decoded only when the script is first looked at: a database holds thousands
// of scripts and a game start runs few of them. Every operation sees the decoded lines. (So
// even reading a script may decode it: one thread at a time, as the runtime's single game
// thread does.)
class TLcfEventScriptList {
public:
    TLcfEventScriptList() = default;
    TLcfEventScriptList(const TLcfEventScriptList& other) : m_lines(other.lines()) {}
    TLcfEventScriptList& operator=(const TLcfEventScriptList& other)
    {
        if (this != &other) {
            std::vector<TLcfEventScriptLine> copy = other.lines();
            Clear();
            m_lines = std::move(copy);
        }
        return *this;
    }
    TLcfEventScriptList(TLcfEventScriptList&& other) noexcept { *this = std::move(other); }
    TLcfEventScriptList& operator=(TLcfEventScriptList&& other) noexcept
    {
        if (this != &other) {
            m_lines = std::move(other.m_lines);
            m_pending = std::move(other.m_pending);
            m_pendingCount = other.m_pendingCount;
            other.Clear();
        }
        return *this;
    }

    int32_t Count() const { return m_pendingCount > 0 ? m_pendingCount : static_cast<int32_t>(m_lines.size()); }
    // The line at index; an index outside the list gives an end line (code 0).
    const TLcfEventScriptLine& Line(int32_t index) const;
    // The line at index, to change it; an index outside the list throws std::out_of_range.
    TLcfEventScriptLine& EditLine(int32_t index);
    // Appends a copy of line, or an empty line, and returns it.
    TLcfEventScriptLine& AddLine(TLcfEventScriptLine line = {});
    void Clear();
    // Becomes one end line, the script of a new page (kept undecoded, so it costs nothing).
    void SetEndLineOnly();

    // Takes a block; a block that ends inside a line raises the stream read error (and leaves
    // the list empty).
    void LoadFromBlock(std::span<const uint8_t> block);
    // The same, keeping the given bytes instead of a copy.
    void LoadFromBlock(std::vector<uint8_t>&& block);
    // Encodes the lines; the block's length is the number of bytes written.
    void SaveToBlock(TCatalogWriter& block) const;
    std::vector<uint8_t> SaveToBlock() const;
    // Copies another script (by encoding and decoding it, as every record copy is made).
    void Assign(const TLcfEventScriptList& source);

    std::vector<TLcfEventScriptLine>::const_iterator begin() const { return lines().begin(); }
    std::vector<TLcfEventScriptLine>::const_iterator end() const { return lines().end(); }
    bool operator==(const TLcfEventScriptList& other) const { return lines() == other.lines(); }

private:
    // The decoded lines (decoding a pending block first).
    const std::vector<TLcfEventScriptLine>& lines() const;
    std::vector<TLcfEventScriptLine>& lines();
    void decodePending() const;

    mutable std::vector<TLcfEventScriptLine> m_lines;
    // A checked block not decoded yet, and its line count (0: nothing pending). An empty block
    // with a count of 1 stands for the lone end line of SetEndLineOnly.
    mutable std::vector<uint8_t> m_pending;
    mutable int32_t m_pendingCount = 0;
};

// A numbered record that carries a script (common events, troop battle pages, map event pages).
// Loading reads the script block and hands it to Script (which decodes it); saving encodes
// Script into the block before the chunks are written. So ScriptBlock is the chunk's storage
// while a record loads or saves, and empty between; Script always has the lines. Subclasses
// declare the two script chunks in their Describe with DescribeScriptLength and
// DescribeScriptBlock.
class TLcfBaseEventPageItem : public TCatalogItem {
public:
    explicit TLcfBaseEventPageItem(int32_t number);

    // Script becomes one end line (code 0, indent 0, no text or parameters), as a page whose
    // block is four zero bytes; ScriptBlock is empty until a block chunk is loaded.
    void Clear() override;
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    int32_t ScriptLength = 0;         // bytes in ScriptBlock
    std::vector<uint8_t> ScriptBlock; // the encoded script, while loading and saving
    TLcfEventScriptList Script;       // the decoded script, what the interpreter runs

protected:
    // `int` default 0: the block length.
    void DescribeScriptLength(TCatalogVarData& d) { d.Int(ScriptLength, 0); }
    // `byte[]`: the block, ScriptLength bytes. (Loading asks for it only when the chunk is
    // there, which is how a page without one keeps its end line.)
    void DescribeScriptBlock(TCatalogVarData& d)
    {
        d.Array(ScriptBlock, ScriptLength);
        m_blockDescribed = true;
    }

private:
    bool m_blockDescribed = false;
};
