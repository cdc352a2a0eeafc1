#include "runtime/script/ScriptCommandFamilies.h"

void RegisterActorCommands(TLcfScriptCommandTable& table) {}
