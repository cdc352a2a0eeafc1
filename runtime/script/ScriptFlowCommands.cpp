/*
 * Steers a script by changing the frame's LineIndex, its branch results or the frame stack.
 * LineIndex already points to the next line when a handler starts, so leaving it alone means going
 * on, and a jump stores the index after its target. Branching works in two steps: a command leaves
 * a result at its indent, and the block headers at that indent later compare it with their own
 * value to choose a block.
 */
#include <algorithm>
#include <span>

#include "runtime/database/LD_DataBase.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptConditions.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

// Flow control: the end of a script, conditional branches and every block header, labels,
// loops, calls, comments and waits.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;

void endScript(Scripter& s, Frame&, const Line&)
{
    // Nothing may follow this call, as the frame and its line must not be touched once the frame
    // has ended.
    s.EndFrame();
}

void conditionalBranch(Scripter& s, Frame& f, const Line& line)
{
    if (EvaluateCondition(s, f, line)) {
        // Any value but 1 keeps the else header (22010) from choosing its block, as that header
        // looks for 1.
        f.BranchResult(line.Indent) = 255;
    } else {
        f.BranchResult(line.Indent) = 1;
        Scripter::SkipToIndent(f, line.Indent);
    }
}

// Block headers that select their block by a fixed value of the indent's result.
template <int32_t kValue> void header(Scripter&, Frame& f, const Line& line)
{
    Scripter::BlockHeader(f, line, kValue);
}

void choiceCase(Scripter&, Frame& f, const Line& line)
{
    // The value comes from the line, so an answer of 2 selects the case whose p0 is 2.
    Scripter::BlockHeader(f, line, line.Param(0));
}

void jumpToLabel(Scripter&, Frame& f, const Line& line)
{
    const int32_t label = line.Param(0);
    const std::span<const Line> lines = f.Lines();
    // Searches from the top, so jumps can go backwards and the first of several equal labels wins.
    // A label at index 4 sets LineIndex to 5; with no match the script goes on after the jump.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Code == 12110 && lines[i].Param(0) == label) {
            f.LineIndex = static_cast<int32_t>(i + 1);
            return;
        }
    }
}

void loopEnd(Scripter&, Frame& f, const Line& line)
{
    // The loop end itself is the line before the current one.
    const std::span<const Line> lines = f.Lines();
    // Walks back to the nearest loop start of the same indent, so inner loops are passed over.
    // With the start at index 3 and the end at 7, LineIndex is 8, the search begins at 6 and the
    // script resumes at 4.
    for (int64_t i = std::min<int64_t>(f.LineIndex - 2, static_cast<int64_t>(lines.size()) - 1); i >= 0; --i) {
        const Line& candidate = lines[static_cast<size_t>(i)];
        if (candidate.Code == 12210 && candidate.Indent == line.Indent) {
            f.LineIndex = static_cast<int32_t>(i + 1);
            return;
        }
    }
}

void breakLoop(Scripter&, Frame& f, const Line&)
{
    const std::span<const Line> lines = f.Lines();
    for (size_t i = static_cast<size_t>(std::max(f.LineIndex, 0)); i < lines.size(); ++i) {
        if (lines[i].Code == 22210) {
            f.LineIndex = static_cast<int32_t>(i + 1);
            return;
        }
        if (lines[i].Code == 0) {
            // Stops on the end line itself, not after it, so that endScript runs next.
            f.LineIndex = static_cast<int32_t>(i);
            return;
        }
    }
    // Past the last line the frame reads as an end line (code 0), which ends the script.
    f.LineIndex = static_cast<int32_t>(lines.size());
}

void callEvent(Scripter& s, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    switch (line.Param(0)) {
    case 0: {
        const TLcfDataBase* database = TLcfDataBase::Current();
        if (database == nullptr) {
            RaiseCatalogError("無効なコモンイベントが指定されました。");
        }
        const TLcfEventScriptList& script = database->CommonEvent.Get(line.Param(1)).Script;
        // A common event has no map event of its own, hence event id 0.
        s.PushFrame(0, script);
        break;
    }
    case 1:
    case 2: {
        const bool fromVariables = line.Param(0) == 2;
        // With p0 2 the parameters are variable numbers: p1 7 and p2 8 take the event from
        // variable 7 and the page from variable 8. With p0 1 they are the event and page
        // themselves.
        const int32_t eventId = s.ReferencedId(fromVariables ? services.Variable(line.Param(1)) : line.Param(1));
        const int32_t page = fromVariables ? services.Variable(line.Param(2)) : line.Param(2);
        // Looked up before the limit is checked by PushFrame: both raise, either way the call fails.
        const TLcfEventScriptList& script = services.EventPageScript(eventId, page);
        // Comes last because the line must not be read after a new frame is pushed.
        s.PushFrame(eventId, script);
        break;
    }
    }
}

void comment(Scripter&, Frame& f, const Line&)
{
    // Skips the comment's continuation lines in one go. LineAt gives code 0 past the end, so the
    // loop stops there too.
    while (f.LineAt(f.LineIndex).Code == 22410) {
        ++f.LineIndex;
    }
}

void wait(Scripter& s, Frame&, const Line& line)
{
    s.WaitTenths(line.Param(0));
}

} // namespace

void RegisterFlowCommands(TLcfScriptCommandTable& table)
{
    table.Register(0, endScript);
    table.Register(12010, conditionalBranch);
    // Each header's value must agree with what its command stores: conditionalBranch and
    // battleBranch both leave 1 when the condition fails. Equal values in different groups do not
    // clash while each group's result is written before its headers run.
    table.Register(22010, header<1>); // else
    table.Register(23310, header<1>); // battle conditional branch: else
    table.Register(20140, choiceCase);
    table.Register(20710, header<0>); // battle: victory
    table.Register(20711, header<1>); // escape
    table.Register(20712, header<2>); // defeat
    table.Register(20720, header<0>); // shop: done
    table.Register(20721, header<1>); // not done
    table.Register(20730, header<0>); // inn: stayed
    table.Register(20731, header<1>); // not stayed
    table.Register(12120, jumpToLabel);
    table.Register(22210, loopEnd);
    table.Register(12220, breakLoop);
    table.Register(12310, endScript);
    table.Register(12330, callEvent);
    table.Register(12410, comment);
    table.Register(11410, wait);
}
