#include "runtime/script/ScriptData.h"

#include <utility>

void TLcfgScriptData::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Int(ScriptSize, 0).Named("scriptSize");
        break;
    case 2:
        d.Array(ScriptBytes, ScriptSize).Named("script");
        break;
    case 11:
        d.Int(LineIndex, 0).Named("lineIndex");
        break;
    case 12:
        d.Int(EventId, 0).Named("eventId");
        break;
    case 13:
        d.Byte(ActionStart).Named("actionStart");
        break;
    case 21:
        d.Int(BranchCount, 0).Named("branchCount");
        break;
    case 22:
        d.Array(BranchResults, BranchCount).Named("branchResults");
        break;
    }
}

void TLcfgScriptData::Clear()
{
    TCatalogItem::Clear();
    m_script.Clear();
    m_lines = {};
    ScriptSize = 0;
    ScriptBytes.clear();
    LineIndex = 0;
    EventId = 0;
    ActionStart = 0;
    BranchCount = 0;
    BranchResults.clear();
}

void TLcfgScriptData::SetScript(const TLcfEventScriptList& script)
{
    m_script = script;
    // Decodes the lines now (a copied list holds them decoded already); they never change after.
    m_lines = {m_script.begin(), m_script.end()};
}

void TLcfgScriptData::LoadFromStream(TCatalogReader& stream)
{
    TCatalogItem::LoadFromStream(stream);
    // A broken block is the stream read error here, while the save is loaded, not later while
    // the script runs.
    m_script.LoadFromBlock(std::move(ScriptBytes));
    m_lines = {m_script.begin(), m_script.end()};
    ScriptBytes.clear();
    ScriptSize = 0;
    BranchCount = static_cast<int32_t>(BranchResults.size());
}

void TLcfgScriptData::SaveToStream(TCatalogWriter& stream)
{
    ScriptBytes = m_script.SaveToBlock();
    ScriptSize = static_cast<int32_t>(ScriptBytes.size());
    BranchCount = static_cast<int32_t>(BranchResults.size());
    TCatalogItem::SaveToStream(stream);
    ScriptBytes.clear();
    ScriptSize = 0;
}
