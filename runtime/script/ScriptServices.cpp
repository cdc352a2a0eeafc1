#include "runtime/script/ScriptServices.h"

#include <random>

#include "runtime/catalog/Catalog.h"

namespace {
TLcfScriptServices nothing;
} // namespace

TLcfScriptServices* scriptServicesDetail::installed = &nothing;

const TLcfEventScriptList& TLcfScriptServices::EventPageScript(int32_t eventId, int32_t page) const
{
    RaiseCatalogError("無効なイベントが指定されました。");
}

int32_t TLcfScriptServices::Random(int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(0, n - 1)(generator));
}

void SetScriptServices(TLcfScriptServices* services)
{
    scriptServicesDetail::installed = services ? services : &nothing;
}
