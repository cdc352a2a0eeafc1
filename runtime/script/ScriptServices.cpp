/*
 * Installs the services object behind ScriptServices(), with a do-nothing instance standing in for
 * null.
 */
#include "runtime/script/ScriptServices.h"

#include "runtime/catalog/Catalog.h"
#include "runtime/state/GameRandom.h"

namespace {
TLcfScriptServices nothing;
} // namespace

TLcfScriptServices* scriptServicesDetail::installed = &nothing;

const TLcfEventScriptList& TLcfScriptServices::EventPageScript(int32_t eventId, int32_t page) const
{
    // There is no script to return a reference to, so this default raises instead.
    RaiseCatalogError("無効なイベントが指定されました。");
}

int32_t TLcfScriptServices::Random(int32_t n)
{
    return GameRandom(n);
}

void SetScriptServices(TLcfScriptServices* services)
{
    scriptServicesDetail::installed = services ? services : &nothing;
}
