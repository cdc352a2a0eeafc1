/*
 * Runs event scripts line by line on a stack of script frames. StartScript() replaces the stack,
 * PushFrame() adds a call and EndFrame() returns to the caller. Each step first settles pending
 * waits, then checks the line's window gate, moves the line index on and calls the handler. A wait
 * or gate that still holds leaves the index alone, so the same line is tried again later.
 */
#include "runtime/script/Scripter.h"

#include <algorithm>
#include <limits>

#include "runtime/app/StartupSettings.h"
#include "runtime/catalog/Catalog.h"
#include "runtime/platform/Exception.h"
#include "runtime/script/ScriptCommands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/state/LGD_Character.h"

// InnPending and InnPrice have no id here, so they are not part of the saved state.
void TLcfgBaseScripter::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Object(Frames).Named("frames");
        break;
    case 4:
        d.Byte(WaitingForMessage).Named("waitingForMessage");
        break;
    case 11:
        d.Byte(BattleResultPending).Named("battleResultPending");
        break;
    case 13:
        d.Byte(WaitingForRoutes).Named("waitingForRoutes");
        break;
    case 21:
        d.Byte(WaitingForKey).Named("waitingForKey");
        break;
    case 22:
        // A 32-bit field whose chunk holds the low byte (little-endian: the first byte).
        d.Block(&KeyVariable, 1).Named("keyVariable");
        break;
    case 23:
        d.Byte(KeyDirections).Named("keyDirections");
        break;
    case 24:
        d.Byte(KeyDecision).Named("keyDecision");
        break;
    case 25:
        d.Byte(KeyCancel).Named("keyCancel");
        break;
    case 31:
        d.Int(WaitFrames, 0).Named("waitFrames");
        break;
    }
}

// Every pending state has to go along with the frames. A WaitingForKey left set, for example,
// would make the next script write a key code to a variable before its first line.
void TLcfgBaseScripter::Clear()
{
    Frames.Clear();
    WaitingForMessage = 0;
    BattleResultPending = 0;
    WaitingForRoutes = 0;
    WaitingForKey = 0;
    KeyVariable = 0;
    KeyDirections = 0;
    KeyDecision = 0;
    KeyCancel = 0;
    WaitFrames = 0;
    InnPending = 0;
    InnPrice = 0;
}

void TLcfgBaseScripter::LoadFromStream(TCatalogReader& stream)
{
    // Frames saved with another version of the map file would run their lines against changed
    // events: such a save starts with an idle interpreter instead.
    if (!ScriptServices().SavedInterpreterMatches()) {
        Clear();
        return;
    }
    TCatalogBaseItem::LoadFromStream(stream);
}

void TLcfgBaseScripter::EndFrame()
{
    if (!IsRunning()) {
        return;
    }
    // Only the outermost frame ends the event; a called one returns to its caller. The id is read
    // before PopTop() removes the frame, and 0 means that there is no event to notify.
    if (Frames.Count() == 1) {
        const int32_t eventId = CurrentFrame().EventId;
        if (eventId != 0) {
            TLcfScriptServices& services = ScriptServices();
            services.EventScriptEnded(eventId);
            services.ClearFace();
        }
    }
    Frames.PopTop();
    WaitingForMessage = 0;
    WaitingForRoutes = 0;
    WaitingForKey = 0;
    WaitFrames = 0;
}

void TLcfgBaseScripter::StartScript(int32_t eventId, const TLcfEventScriptList& script, bool actionStart)
{
    Clear();
    TLcfgScriptData& frame = Frames.Add();
    frame.SetScript(script);
    frame.EventId = eventId;
    frame.ActionStart = actionStart ? 1 : 0;
}

TLcfgScriptData& TLcfgBaseScripter::PushFrame(int32_t eventId, const TLcfEventScriptList& script)
{
    // The limit stops scripts that call each other without end. It is tested before adding, so the
    // stack can reach kMaxFrames + 1 frames.
    if (Frames.Count() > kMaxFrames) {
        throw Exception("イベントの呼び出しが上限を超えました。");
    }
    TLcfgScriptData& frame = Frames.Add();
    frame.SetScript(script);
    frame.EventId = eventId;
    return frame;
}

void TLcfgBaseScripter::ForgetEvents()
{
    // The lines keep running; with id 0 the last frame ends without EventScriptEnded() and leaves
    // the face alone.
    for (int32_t i = 0; i < Frames.Count(); ++i) {
        Frames.ItemAt(i)->EventId = 0;
    }
}

int32_t TLcfgBaseScripter::ReferencedId(int32_t reference) const
{
    return reference == TLcfgCharacter::kThisEventId ? CurrentEventId() : reference;
}

TLcfgCharacter& TLcfgBaseScripter::ResolveCharacter(int32_t reference) const
{
    if (TLcfgCharacter* character = ScriptServices().Character(ReferencedId(reference))) {
        return *character;
    }
    RaiseCatalogError("無効なイベントが指定されました。");
}

// Returns 0 for no key, 1 down, 2 left, 3 right, 4 up, 5 decision, 6 cancel, counting only the
// enabled kinds. Later checks overwrite earlier ones, so cancel beats decision and decision beats
// a direction: down and decision together give first 1, then 5.
int32_t TLcfgBaseScripter::ReadKeyCode(KeyMode mode) const
{
    const TLcfScriptServices& services = ScriptServices();
    int32_t code = 0;
    uint16_t buttons;
    if (mode == KeyMode::PressedNow) {
        buttons = services.Triggered();
        if (KeyDirections) {
            // Of several direction buttons, up wins over right, right over left, left over down.
            if (buttons & 0x008) {
                code = 4;
            } else if (buttons & 0x004) {
                code = 3;
            } else if (buttons & 0x002) {
                code = 2;
            } else if (buttons & 0x001) {
                code = 1;
            }
        }
    } else {
        buttons = services.Pressed();
        if (KeyDirections) {
            switch (services.Direction()) {
            case 2:
                code = 1;
                break;
            case 4:
                code = 2;
                break;
            case 6:
                code = 3;
                break;
            case 8:
                code = 4;
                break;
            }
        }
    }
    if (KeyDecision && (buttons & 0x010)) {
        code = 5;
    }
    if (KeyCancel && (buttons & 0x020)) {
        code = 6;
    }
    return code;
}

void TLcfgBaseScripter::SkipToIndent(TLcfgScriptData& frame, int32_t indent)
{
    // Well-formed scripts always close a block with a line of the opening indent before any
    // line of a lower one; stopping at a lower indent too keeps a malformed script inside the
    // block that holds it instead of jumping into an unrelated later block.
    const std::span<const TLcfEventScriptLine> lines = frame.Lines();
    const int32_t count = static_cast<int32_t>(lines.size());
    // The index is already past the line being executed. With indent 1 and following lines of
    // indent 2, 2, 1, the scan stops at the third, which runs next. A negative index counts as 0.
    int32_t i = std::max(frame.LineIndex, 0);
    while (i < count && lines[static_cast<size_t>(i)].Indent > indent) {
        ++i;
    }
    frame.LineIndex = i;
}

// Headers of one group share the result byte of their indent. With result 1, header 0 is skipped,
// header 1 matches and sets 255, and header 2 then finds 255 and is skipped too, so one block
// runs.
void TLcfgBaseScripter::BlockHeader(TLcfgScriptData& frame, const TLcfEventScriptLine& line, int32_t value)
{
    uint8_t& result = frame.BranchResult(line.Indent);
    if (result == value) {
        result = 255;
    } else {
        SkipToIndent(frame, line.Indent);
    }
}

void TLcfgBaseScripter::WaitTenths(int32_t tenths)
{
    const int64_t frames = static_cast<int64_t>(tenths) * 6;
    // 5 tenths give 30 frames; 0 or less still gives 1.
    WaitFrames = static_cast<int32_t>(std::clamp<int64_t>(frames, 1, std::numeric_limits<int32_t>::max()));
}

bool TLcfgBaseScripter::pendingWaitsDone()
{
    TLcfScriptServices& services = ScriptServices();
    if (BattleResultPending) {
        BattleResultPending = 0;
        // The battle command's result byte: the line before the current one started it.
        TLcfgScriptData& frame = CurrentFrame();
        const int32_t indent = frame.LineAt(frame.LineIndex - 1).Indent;
        if (frame.BranchResult(indent) == 1) {
            EndFrame();
            return false;
        }
    }
    if (InnPending) {
        if (services.MessageVisible()) {
            return false;
        }
        // Cleared before payment and rest, so that one answer is charged once. Answer 0 means that
        // the player stays.
        InnPending = 0;
        TLcfgScriptData& frame = CurrentFrame();
        const int32_t indent = frame.LineAt(frame.LineIndex - 1).Indent;
        if (frame.BranchResult(indent) == 0) {
            services.RemoveGold(InnPrice);
            services.RunInnRest();
        }
    }
    if (WaitingForRoutes) {
        if (services.ForcedRoutesRunning()) {
            return false;
        }
        WaitingForRoutes = 0;
    }
    if (WaitingForKey) {
        if (services.MessageVisible()) {
            return false;
        }
        const int32_t variable = KeyVariable;
        // Written on every attempt, so the variable holds 0 until an enabled key is triggered; the
        // first other value ends the wait.
        services.SetVariable(variable, ReadKeyCode(KeyMode::PressedNow));
        services.RefreshPages();
        if (services.Variable(variable) == 0) {
            return false;
        }
        WaitingForKey = 0;
    }
    return true;
}

// ExecuteOne's body, inline here so that runUnhindered runs it without a call.
inline bool TLcfgBaseScripter::executeOne()
{
    if (!IsRunning()) {
        return false;
    }
    if ((BattleResultPending | WaitingForRoutes | WaitingForKey | InnPending) != 0) {
        if (!pendingWaitsDone() || !IsRunning()) {
            return false;
        }
    }
    TLcfgScriptData& frame = CurrentFrame();
    const TLcfEventScriptLine& line = frame.LineAt(frame.LineIndex);
    const TLcfScriptCommandTable::Entry& command = ScriptCommands().EntryOf(line.Code);
    // The gates come before the index moves, because a held line must be found again on the next
    // call.
    switch (command.WindowGate) {
    case TLcfScriptCommandTable::Gate::None:
        break;
    case TLcfScriptCommandTable::Gate::Message: {
        // A message right after a dismissed one reuses the window while it closes (no new
        // opening animation).
        const TLcfScriptServices& services = ScriptServices();
        if (services.MessageVisible() && !(services.MessageClosingState() > 0 && services.MessageOpenedBefore())) {
            return false;
        }
        break;
    }
    case TLcfScriptCommandTable::Gate::Hidden:
        if (ScriptServices().MessageVisible()) {
            return false;
        }
        break;
    }
    // A damaged save may hold any index: past the end it reads the end line, and it never wraps.
    if (frame.LineIndex < std::numeric_limits<int32_t>::max()) {
        // Advanced before the handler runs: SkipToIndent() starts from the next line, a called
        // script returns there, and pendingWaitsDone() finds the waiting command at LineIndex - 1.
        ++frame.LineIndex;
    }
    // An entry without a handler is stepped over and still counts as an executed line.
    if (command.Handler != nullptr) {
        command.Handler(*this, frame, line);
    }
    return true;
}

bool TLcfgBaseScripter::ExecuteOne()
{
    return executeOne();
}

// False means that a line was held or the budget is used up; true means that one of the loop's
// conditions failed and the caller goes on from there. The budget has to be at least 1 on entry,
// since only reaching exactly 0 stops the loop.
bool TLcfgBaseScripter::runUnhindered(int32_t& budget)
{
    TLcfScriptServices& services = ScriptServices();
    while (WaitFrames == 0 && !IsTestPlay && IsRunning() && services.MapInterpreterUnhindered()) {
        if (!executeOne() || --budget == 0) {
            return false;
        }
    }
    return true;
}

void TLcfgRegularScripter::EndFrame()
{
    // The outermost frame is not popped but goes back to its first line, so the script repeats and
    // its event is not reported as ended. Only called frames reach the base version.
    if (Frames.Count() < 2) {
        if (IsRunning()) {
            CurrentFrame().LineIndex = 0;
        }
        return;
    }
    TLcfgBaseScripter::EndFrame();
}

void TLcfgBattleScripter::Clear()
{
    TLcfgBaseScripter::Clear();
    PageDone.fill(0);
}

void TLcfgBattleScripter::EndFrame()
{
    TLcfgBaseScripter::EndFrame();
    // Runs at the end of called frames too, not just of the outermost one.
    ScriptServices().FlushInput();
}
