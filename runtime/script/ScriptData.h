#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_EventScript.h"

// One running script of an interpreter: a frame of its stack. The frame owns a copy of the lines
// it runs, so a saved game keeps running the script it was saved with even when the game data
// changes (the lines are saved with it, in the event-script encoding). Its number is its place
// in the stack, 1 at the bottom.
class TLcfgScriptData : public TCatalogItem {
public:
    explicit TLcfgScriptData(int32_t number) : TCatalogItem(number) {}

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 22; }
    void Clear() override;
    // The lines are decoded from chunk 2 after loading and encoded into it before saving.
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    // Well-formed scripts nest a few dozen levels at most; a line that claims a deeper indent
    // (a damaged file) shares the last byte instead of growing the results by gigabytes.
    static constexpr int32_t kMaxIndent = 4095;

    // The result byte of an indent level (grown on demand with zeros; negative indents share
    // byte 0 and indents beyond kMaxIndent byte kMaxIndent, as no well-formed script has them).
    uint8_t& BranchResult(int32_t indent)
    {
        const size_t at = static_cast<size_t>(indent < 0 ? 0 : indent > kMaxIndent ? kMaxIndent : indent);
        if (at >= BranchResults.size()) {
            BranchResults.resize(at + 1, 0);
        }
        return BranchResults[at];
    }
    // The lines the frame runs (a copy of the lines it was started with).
    const TLcfEventScriptList& Script() const { return m_script; }
    void SetScript(const TLcfEventScriptList& script);
    // All lines at once (looked up once when the script is set: every command reads them).
    std::span<const TLcfEventScriptLine> Lines() const { return m_lines; }
    int32_t LineCount() const { return static_cast<int32_t>(m_lines.size()); }
    // The line at an index; an end line (code 0) outside the script.
    const TLcfEventScriptLine& LineAt(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_lines.size() ? m_lines[static_cast<size_t>(index)]
                                                                         : kEndLine;
    }
    const TLcfEventScriptLine& CurrentLine() const { return LineAt(LineIndex); }
    // Where a window or scene writes its answer (a choice, a battle's or a shop's result): the
    // result byte of the indent. The answer may come frames later; when the frame has ended by
    // then (the stop key, an erased parallel event) it goes nowhere.
    std::function<void(int32_t)> ResultTarget(int32_t indent)
    {
        std::weak_ptr<TLcfgScriptData*> frame = m_self;
        return [frame, indent](int32_t value) {
            if (std::shared_ptr<TLcfgScriptData*> alive = frame.lock()) {
                (*alive)->BranchResult(indent) = static_cast<uint8_t>(value);
            }
        };
    }

    int32_t ScriptSize = 0;             // 1: byte length of chunk 2 (while saving and loading)
    std::vector<uint8_t> ScriptBytes;   // 2: the encoded lines (while saving and loading)
    int32_t LineIndex = 0;              // 11: the next line to run
    int32_t EventId = 0;                // 12: the map event (0: a common event or a battle page)
    uint8_t ActionStart = 0;            // 13: started by the action key
    int32_t BranchCount = 0;            // 21: length of chunk 22 (while saving)
    std::vector<uint8_t> BranchResults; // 22: one result per indent level

private:
    static inline const TLcfEventScriptLine kEndLine{};

    TLcfEventScriptList m_script;
    std::span<const TLcfEventScriptLine> m_lines;
    // Lives exactly as long as the frame (a frame never moves: lists hold their items by pointer).
    std::shared_ptr<TLcfgScriptData*> m_self = std::make_shared<TLcfgScriptData*>(this);
};

// The frame stack of an interpreter, bottom first.
class TLcfgScriptDataList : public TCatalogList<TLcfgScriptData> {
public:
    TLcfgScriptDataList() : TCatalogList("無効なイベントが指定されました。") {}
    // The frame at a stack position; raises the list's message when there is none.
    TLcfgScriptData& ByIndex(int32_t index) const { return GetAt(index); }
    // The top frame; only when there is one.
    TLcfgScriptData& Top() const { return static_cast<TLcfgScriptData&>(*m_items.back()); }
    // Drops the top frame.
    void PopTop()
    {
        if (!m_items.empty()) {
            m_items.pop_back();
        }
    }
};
