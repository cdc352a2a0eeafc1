#include "runtime/database/LD_EventScript.h"

#include <bit>
#include <climits>
#include <cstring>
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

// Moves at past count numbers of the chunk encoding (a number ends at its first byte below
// 0x80); false when the block ends first. Eight bytes are looked at a time, without a branch
// per number: a load of 10 MB checks a few hundred thousand lines, whose lengths vary too much
// for branches to be guessed.
bool skipNumbers(const uint8_t*& at, const uint8_t* end, uint64_t count)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    while (count > 0 && end - at >= 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        // Byte k: how many numbers end in bytes 0 .. k (at most 8, so no byte overflows).
        const uint64_t ended = ((~word & kHighBits) >> 7) * kOnes;
        if (count <= 8) {
            // Bit 7 of byte k is set where at least count numbers have ended (0x80 + ended
            // minus at most 8 borrows nothing from the next byte).
            const uint64_t reached = ((ended | kHighBits) - count * kOnes) & kHighBits;
            if (reached != 0) {
                at += static_cast<size_t>(std::countr_zero(reached) / 8) + 1;
                return true;
            }
        }
        count -= ended >> 56;
        at += 8;
    }
    while (count > 0 && at < end) {
        count -= *at++ < 0x80;
    }
    return count == 0;
}

// Reads one number; false when the block ends inside it.
bool readNumber(const uint8_t*& at, const uint8_t* end, uint32_t& result)
{
    if (at < end && *at < 0x80) {
        result = *at++;
        return true;
    }
    result = 0;
    while (at < end) {
        const uint8_t byte = *at++;
        result = (result << 7) | (byte & 0x7F);
        if (byte < 0x80) {
            return true;
        }
    }
    return false;
}

// The number of lines a block holds, counted by skipping over them; -1 when the block ends
// inside a line (exactly when decoding it would fail). Only the text lengths and parameter
// counts are needed as values; the other numbers are skipped by their last bytes.
int64_t countLines(std::span<const uint8_t> block)
{
    const uint8_t* at = block.data();
    const uint8_t* const end = at + block.size();
    int64_t lines = 0;
    while (at < end) {
        uint32_t text;
        uint32_t count;
        if (!skipNumbers(at, end, 2) || !readNumber(at, end, text) || text > static_cast<size_t>(end - at)) {
            return -1;
        }
        at += text;
        if (!readNumber(at, end, count) || count > static_cast<size_t>(end - at) || !skipNumbers(at, end, count)) {
            return -1;
        }
        ++lines;
    }
    return lines;
}

} // namespace

const std::vector<TLcfEventScriptLine>& TLcfEventScriptList::lines() const
{
    if (m_pendingCount > 0) {
        decodePending();
    }
    return m_lines;
}

std::vector<TLcfEventScriptLine>& TLcfEventScriptList::lines()
{
    if (m_pendingCount > 0) {
        decodePending();
    }
    return m_lines;
}

void TLcfEventScriptList::decodePending() const
{
    // The block was checked when it was taken, so decoding it cannot fail.
    const std::vector<uint8_t> block = std::move(m_pending);
    m_pending.clear();
    m_lines.clear();
    m_lines.reserve(static_cast<size_t>(m_pendingCount));
    m_pendingCount = 0;
    if (block.empty()) {
        m_lines.emplace_back();
        return;
    }
    TCatalogReader in(block);
    while (!in.AtEnd()) {
        readLine(in, m_lines.emplace_back());
    }
}

const TLcfEventScriptLine& TLcfEventScriptList::Line(int32_t index) const
{
    const std::vector<TLcfEventScriptLine>& all = lines();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) {
        return kEndLine;
    }
    return all[static_cast<size_t>(index)];
}

TLcfEventScriptLine& TLcfEventScriptList::EditLine(int32_t index)
{
    std::vector<TLcfEventScriptLine>& all = lines();
    if (index < 0 || static_cast<size_t>(index) >= all.size()) {
        throw std::out_of_range("script line index");
    }
    return all[static_cast<size_t>(index)];
}

TLcfEventScriptLine& TLcfEventScriptList::AddLine(TLcfEventScriptLine line)
{
    std::vector<TLcfEventScriptLine>& all = lines();
    all.push_back(std::move(line));
    return all.back();
}

void TLcfEventScriptList::Clear()
{
    m_pending.clear();
    m_pendingCount = 0;
    m_lines.clear();
}

void TLcfEventScriptList::SetEndLineOnly()
{
    Clear();
    m_pendingCount = 1;
}

void TLcfEventScriptList::LoadFromBlock(std::span<const uint8_t> block)
{
    LoadFromBlock(std::vector<uint8_t>(block.begin(), block.end()));
}

void TLcfEventScriptList::LoadFromBlock(std::vector<uint8_t>&& block)
{
    Clear();
    const int64_t count = countLines(block);
    if (count < 0 || count > INT32_MAX) {
        RaiseReadError();
    }
    if (count > 0) {
        m_pending = std::move(block);
        m_pendingCount = static_cast<int32_t>(count);
    }
}

void TLcfEventScriptList::SaveToBlock(TCatalogWriter& block) const
{
    for (const TLcfEventScriptLine& line : lines()) {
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
    ScriptBlock.clear();
    ScriptLength = 4;
    Script.SetEndLineOnly();
}

void TLcfBaseEventPageItem::LoadFromStream(TCatalogReader& stream)
{
    m_blockDescribed = false;
    TCatalogItem::LoadFromStream(stream);
    // Without a block chunk the page keeps the end line Clear gave it.
    if (m_blockDescribed) {
        Script.LoadFromBlock(std::move(ScriptBlock));
    }
    ScriptBlock.clear();
}

void TLcfBaseEventPageItem::SaveToStream(TCatalogWriter& stream)
{
    ScriptBlock = Script.SaveToBlock();
    ScriptLength = static_cast<int32_t>(ScriptBlock.size());
    TCatalogItem::SaveToStream(stream);
    ScriptBlock.clear();
    ScriptBlock.shrink_to_fit();
}
