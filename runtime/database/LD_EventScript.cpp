#include "runtime/database/LD_EventScript.h"

#include <stdexcept>

namespace {

const TLcfEventScriptLine kEndLine{};

TLcfEventScriptLine readLine(TCatalogReader& in)
{
    TLcfEventScriptLine line;
    line.Code = static_cast<int32_t>(ReadNumber(in));
    line.Indent = static_cast<int32_t>(ReadNumber(in));
    line.Text = ReadString(in);
    const uint32_t count = ReadNumber(in);
    // Every parameter takes at least one byte, so a count beyond the bytes left is false.
    if (count > in.Remaining()) {
        RaiseReadError();
    }
    line.Parameters.resize(count);
    for (int32_t& parameter : line.Parameters) {
        parameter = static_cast<int32_t>(ReadNumber(in));
    }
    return line;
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
    TCatalogReader in(block);
    try {
        while (!in.AtEnd()) {
            m_lines.push_back(readLine(in));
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
