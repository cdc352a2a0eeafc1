// Any bytes as a game database: loading either succeeds or raises the stream read error, and a
// database that loaded saves to bytes that load and save again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLcfDataBase db;
    try {
        db.LoadFromMemory(std::span<const uint8_t>(data, size));
    } catch (const EReadError&) {
        return 0;
    }
    const std::vector<uint8_t> saved = db.SaveToMemory();
    TLcfDataBase again;
    again.LoadFromMemory(saved);
    if (again.SaveToMemory() != saved) {
        std::abort();
    }
    return 0;
}
