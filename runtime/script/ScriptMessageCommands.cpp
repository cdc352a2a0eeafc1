#include "runtime/script/ScriptCommandFamilies.h"

void RegisterMessageCommands(TLcfScriptCommandTable& table) {}
