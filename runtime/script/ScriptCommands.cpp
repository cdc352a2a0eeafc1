/*
 * Fills the dispatch table in two independent steps: the constructor sets the window gates, then
 * the families add handlers through Register, which leaves the gate beside each handler alone. A
 * code can therefore have a gate without a handler.
 */
#include "runtime/script/ScriptCommands.h"

#include <stdexcept>
#include <string>

#include "runtime/script/ScriptCommandFamilies.h"

TLcfScriptCommandTable::TLcfScriptCommandTable()
{
    for (int32_t code : {10110, 10120, 10130, 10140, 10150}) {
        m_entries[static_cast<size_t>(code)].WindowGate = Gate::Message;
    }
    for (int32_t code :
         {10710, 10720, 10740, 10810, 10830, 11010, 11020, 11110, 11120, 11130, 11560, 11910, 11950, 12420, 12510}) {
        m_entries[static_cast<size_t>(code)].WindowGate = Gate::Hidden;
    }
}

void TLcfScriptCommandTable::Register(int32_t code, TLcfScriptHandler handler)
{
    // Checked before the code is used as an index: 32767 is the last one accepted, 32768 throws.
    if (code < 0 || code >= kCodes) {
        throw std::logic_error("script command code out of range: " + std::to_string(code));
    }
    TLcfScriptHandler& slot = m_entries[static_cast<size_t>(code)].Handler;
    if (slot != nullptr) {
        throw std::logic_error("script command registered twice: " + std::to_string(code));
    }
    slot = handler;
}

const TLcfScriptCommandTable* scriptCommandsDetail::built = nullptr;

const TLcfScriptCommandTable& scriptCommandsDetail::build()
{
    // Built in place: the table is 512 KB, too big to pass around on the stack.
    static TLcfScriptCommandTable table;
    static const bool done = (RegisterAllScriptCommands(table), true);
    (void)done;
    // Set only after registration has finished, so the inline ScriptCommands() cannot hand out a
    // half-filled table.
    built = &table;
    return table;
}
