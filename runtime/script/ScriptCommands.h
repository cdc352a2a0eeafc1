#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct TLcfEventScriptLine;
class TLcfgBaseScripter;
class TLcfgScriptData;

// The command dispatch: a table from command code to handler.
//
// Every interpreter (map, parallel, battle) runs its lines through this one table. ExecuteOne
// applies the waits and the message-window gates, moves the frame's LineIndex to the next line
// and then calls the handler of the line's code, so a handler sees the index already on the
// next line (a handler that skips or jumps sets LineIndex itself). A code without a handler does
// nothing. Handlers never read past their line: TLcfEventScriptLine::Param(i) gives 0 for a
// parameter the line does not have.
//
// A handler gets the interpreter, the frame whose line it runs and the line:
//
//   void setSwitches(TLcfgBaseScripter& scripter, TLcfgScriptData& frame, const TLcfEventScriptLine& line);
//
// The line lives in the frame; a handler that ends the frame (EndFrame) or pushes a new one
// must not touch the frame or the line afterwards. What a handler needs of the game it reaches
// through ScriptServices() (runtime/script/ScriptServices.h) or the save data; what it needs of
// the interpreter (branch results, skipping, waits, ResolveCharacter) through TLcfgBaseScripter.
//
// How a command family registers its codes: each family lives in its own file under
// runtime/script/ and has one registration function, declared in ScriptCommandFamilies.h and
// called from the list in ScriptCommandFamilies.cpp (one line per family):
//
//   // runtime/script/ScriptMapCommands.cpp
//   #include "runtime/script/ScriptCommandFamilies.h"
//   namespace {
//   void transferPlayer(TLcfgBaseScripter& scripter, TLcfgScriptData& frame, const TLcfEventScriptLine& line)
//   { ... }
//   } // namespace
//   void RegisterMapCommands(TLcfScriptCommandTable& table)
//   {
//       table.Register(10810, transferPlayer);
//       ...
//   }
//
// The families and their owners: flow control and block headers (ScriptFlowCommands.cpp),
// messages and input (ScriptMessageCommands.cpp), game state (ScriptStateCommands.cpp,
// ScriptActorCommands.cpp, ScriptConditions.cpp) by the interpreter; map, movement and screen
// commands by the screen owner; scene, music and shop commands by the movie owner; battle
// commands by the battle owner. The list is explicit rather than made by static registrar
// objects because the engine is a static library: an object file that nothing refers to would
// never be linked, and its commands would silently do nothing.
//
// Registering a code twice is a programming error and throws at start-up (when the table is
// built), so two families cannot quietly fight over a code.
using TLcfScriptHandler = void (*)(TLcfgBaseScripter& scripter, TLcfgScriptData& frame,
                                   const TLcfEventScriptLine& line);

class TLcfScriptCommandTable {
public:
    // Command codes of the format are below 32768 (the highest in use is 23310).
    static constexpr int32_t kCodes = 32768;

    // How a command waits for the message window before it runs (ExecuteOne): not at all; until
    // the window is hidden or has just begun closing after a dismissed page (the message
    // commands, which then reuse the window); until it is hidden (the commands that start a
    // scene, move the player or change the screen).
    enum class Gate : uint8_t { None, Message, Hidden };

    // The gates are the interpreter's own and are set here, whoever registers the handler.
    TLcfScriptCommandTable();

    // Throws std::logic_error for a code outside 0 ... kCodes - 1 or one registered already.
    void Register(int32_t code, TLcfScriptHandler handler);
    // What the table holds for a code: its handler (null: the command does nothing) and its gate,
    // side by side, as every command looks up both.
    struct Entry {
        TLcfScriptHandler Handler = nullptr;
        Gate WindowGate = Gate::None;
    };
    // The entry of a code (an empty one for codes outside the table).
    const Entry& EntryOf(int32_t code) const
    {
        static constexpr Entry kNone{};
        return code >= 0 && code < kCodes ? m_entries[static_cast<std::size_t>(code)] : kNone;
    }
    // The handler of a code, or null (codes outside the table included).
    TLcfScriptHandler Find(int32_t code) const { return EntryOf(code).Handler; }
    Gate GateOf(int32_t code) const { return EntryOf(code).WindowGate; }

private:
    std::array<Entry, kCodes> m_entries{};
};

namespace scriptCommandsDetail {
// Null until the table is first asked for.
extern const TLcfScriptCommandTable* built;
const TLcfScriptCommandTable& build();
} // namespace scriptCommandsDetail

// The table with every family registered, built on first use. (Asked for on every command, so
// inline.)
inline const TLcfScriptCommandTable& ScriptCommands()
{
    const TLcfScriptCommandTable* table = scriptCommandsDetail::built;
    return table ? *table : scriptCommandsDetail::build();
}
