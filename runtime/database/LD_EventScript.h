#pragma once

#include <cstdint>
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

// One command line.
struct TLcfEventScriptLine {
    int32_t Code = 0;    // 0 ends a block
    int32_t Indent = 0;  // nesting depth; branch and end lines carry the depth of their opener
    std::string Text;    // Shift-JIS
    std::vector<int32_t> Parameters;

    int32_t ParamCount() const { return static_cast<int32_t>(Parameters.size()); }
    // Parameter i, or 0 when there is none.
    int32_t Param(int32_t i) const
    {
        return i >= 0 && i < ParamCount() ? Parameters[static_cast<size_t>(i)] : 0;
    }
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
class TLcfEventScriptList {
public:
    int32_t Count() const { return static_cast<int32_t>(m_lines.size()); }
    // The line at index; an index outside the list gives an end line (code 0).
    const TLcfEventScriptLine& Line(int32_t index) const;
    // The line at index, to change it; an index outside the list throws std::out_of_range.
    TLcfEventScriptLine& EditLine(int32_t index);
    // Appends a copy of line, or an empty line, and returns it.
    TLcfEventScriptLine& AddLine(TLcfEventScriptLine line = {});
    void Clear() { m_lines.clear(); }

    // Decodes a block; a block that ends inside a line raises the stream read error (and leaves
    // the list empty).
    void LoadFromBlock(std::span<const uint8_t> block);
    // Encodes the lines; the block's length is the number of bytes written.
    void SaveToBlock(TCatalogWriter& block) const;
    std::vector<uint8_t> SaveToBlock() const;
    // Copies another script (by encoding and decoding it, as every record copy is made).
    void Assign(const TLcfEventScriptList& source);

    auto begin() const { return m_lines.begin(); }
    auto end() const { return m_lines.end(); }
    bool operator==(const TLcfEventScriptList&) const = default;

private:
    std::vector<TLcfEventScriptLine> m_lines;
};

// A numbered record that carries a script (common events, troop battle pages, map event pages).
// It keeps both the script block and its decoded lines: loading decodes the block into Script,
// saving encodes Script into the block before the chunks are written. Subclasses declare the
// two script chunks in their Describe with DescribeScriptLength and DescribeScriptBlock.
class TLcfBaseEventPageItem : public TCatalogItem {
public:
    explicit TLcfBaseEventPageItem(int32_t number);

    // The block becomes four zero bytes: one end line (code 0, indent 0, no text or parameters).
    void Clear() override;
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    int32_t ScriptLength = 0;              // bytes in ScriptBlock
    std::vector<uint8_t> ScriptBlock;      // the encoded script
    TLcfEventScriptList Script;            // the decoded script, what the interpreter runs

protected:
    // `int` default 0: the block length.
    void DescribeScriptLength(TCatalogVarData& d) { d.Int(ScriptLength, 0); }
    // `byte[]`: the block, ScriptLength bytes.
    void DescribeScriptBlock(TCatalogVarData& d) { d.Array(ScriptBlock, ScriptLength); }
};
