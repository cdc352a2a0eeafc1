#include "runtime/database/LD_EventScript.h"

#include <stdexcept>

namespace {

const TLcfEventScriptLine kEndLine{};

void readLine(TCatalogReader& in, TLcfEventScriptLine& line)
{
    line.Code = static_cast<int32_t>(ReadNumber(in));
    line.Indent = static_cast<int32_t>(ReadNumber(in));
    const uint32_t textSize = ReadNumber(in);
    const std::span<const uint8_t> text = in.ReadBytes(textSize);
    line.Text.assign(reinterpret_cast<const char*>(text.data()), text.size());
    const uint32_t count = ReadNumber(in);
    // Every parameter takes at least one byte, so a count beyond the bytes left is false.
    if (count > in.Remaining()) {
        RaiseReadError();
    }
    line.Parameters.resize(count);
    for (int32_t& parameter : line.Parameters) {
        parameter = static_cast<int32_t>(ReadNumber(in));
    }
}

// The number of lines a block holds, counted by skipping over them, so that the list is
// allocated once; 0 when the block is broken (decoding then finds where).
size_t countLines(std::span<const uint8_t> block)
{
    size_t lines = 0;
    size_t at = 0;
    const size_t size = block.size();
    auto skipNumber = [&]() -> uint32_t {
        uint32_t value = 0;
        while (at < size) {
            const uint8_t byte = block[at++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) {
                return value;
            }
        }
        at = size + 1;
        return 0;
    };
    while (at < size) {
        skipNumber();
        skipNumber();
        const uint32_t text = skipNumber();
        if (at > size || text > size - at) {
            return 0;
        }
        at += text;
        uint32_t count = skipNumber();
        while (count-- > 0 && at <= size) {
            skipNumber();
        }
        if (at > size) {
            return 0;
        }
        ++lines;
    }
    return lines;
}

} // namespace

const TLcfEventScriptLine& TLcfEventScriptList::Line(int32_t index) const
{
    if (index < 0 || index >= Count()) {
        return kEndLine;
    }
    return m_lines[static_cast<size_t>(index)];
}

TLcfEventScriptLine& TLcfEventScriptList::EditLine(int32_t index)
{
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("script line index");
    }
    return m_lines[static_cast<size_t>(index)];
}

TLcfEventScriptLine& TLcfEventScriptList::AddLine(TLcfEventScriptLine line)
{
    m_lines.push_back(std::move(line));
    return m_lines.back();
}

void TLcfEventScriptList::LoadFromBlock(std::span<const uint8_t> block)
{
    m_lines.clear();
    m_lines.reserve(countLines(block));
    TCatalogReader in(block);
    try {
        while (!in.AtEnd()) {
            readLine(in, m_lines.emplace_back());
        }
    } catch (...) {
        m_lines.clear();
        throw;
    }
}

void TLcfEventScriptList::SaveToBlock(TCatalogWriter& block) const
{
    for (const TLcfEventScriptLine& line : m_lines) {
        WriteNumber(block, static_cast<uint32_t>(line.Code));
        WriteNumber(block, static_cast<uint32_t>(line.Indent));
        WriteString(block, line.Text);
        WriteNumber(block, static_cast<uint32_t>(line.Parameters.size()));
        for (int32_t parameter : line.Parameters) {
            WriteNumber(block, static_cast<uint32_t>(parameter));
        }
    }
}

std::vector<uint8_t> TLcfEventScriptList::SaveToBlock() const
{
    TCatalogWriter block;
    SaveToBlock(block);
    return block.Take();
}

void TLcfEventScriptList::Assign(const TLcfEventScriptList& source)
{
    const std::vector<uint8_t> block = source.SaveToBlock();
    LoadFromBlock(block);
}

// ---- records that carry a script ----

TLcfBaseEventPageItem::TLcfBaseEventPageItem(int32_t number) : TCatalogItem(number)
{
    TLcfBaseEventPageItem::Clear();
}

void TLcfBaseEventPageItem::Clear()
{
    TCatalogItem::Clear();
    ScriptBlock.assign(4, 0);
    ScriptLength = 4;
    Script.Clear();
    Script.AddLine();
}

void TLcfBaseEventPageItem::LoadFromStream(TCatalogReader& stream)
{
    TCatalogItem::LoadFromStream(stream);
    Script.LoadFromBlock(ScriptBlock);
}

void TLcfBaseEventPageItem::SaveToStream(TCatalogWriter& stream)
{
    ScriptBlock = Script.SaveToBlock();
    ScriptLength = static_cast<int32_t>(ScriptBlock.size());
    TCatalogItem::SaveToStream(stream);
}
