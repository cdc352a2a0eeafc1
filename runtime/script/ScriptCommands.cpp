#include "runtime/script/ScriptCommands.h"

#include <stdexcept>
#include <string>

#include "runtime/script/ScriptCommandFamilies.h"

void TLcfScriptCommandTable::Register(int32_t code, TLcfScriptHandler handler)
{
    if (code < 0 || code >= kCodes) {
        throw std::logic_error("script command code out of range: " + std::to_string(code));
    }
    TLcfScriptHandler& slot = m_handlers[static_cast<size_t>(code)];
    if (slot != nullptr) {
        throw std::logic_error("script command registered twice: " + std::to_string(code));
    }
    slot = handler;
}

const TLcfScriptCommandTable& ScriptCommands()
{
    // Built in place: the table is 256 KB, too big to pass around on the stack.
    static TLcfScriptCommandTable table;
    static const bool built = (RegisterAllScriptCommands(table), true);
    (void)built;
    return table;
}
