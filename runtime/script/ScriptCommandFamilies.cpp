/*
 * Lets every family add its codes to the same table; entries are placed by code, so the order of
 * calls does not matter.
 */
#include "runtime/script/ScriptCommandFamilies.h"

void RegisterAllScriptCommands(TLcfScriptCommandTable& table)
{
    RegisterFlowCommands(table);
    RegisterMessageCommands(table);
    RegisterStateCommands(table);
    RegisterActorCommands(table);
    RegisterMapCommands(table);
    RegisterScreenCommands(table);
    RegisterBattleCommands(table);
    RegisterSceneCommands(table);
    RegisterSceneEventCommands(table);
}
