// Map tree and map files from hostile bytes: a load either succeeds or raises one of the
// system's own errors, and whatever loads saves to bytes that reload and resave to themselves.
// (The first save may still change once more on reloading: a troop or actor stored as 0, their
// written default, comes back as 1, their cleared value.)
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"

namespace {

template <class TFile> void checkFile(std::span<const uint8_t> bytes)
{
    TFile file;
    try {
        file.LoadFromMemory(bytes);
    } catch (const Exception&) {
        return;
    }
    TFile once;
    once.LoadFromMemory(file.SaveToMemory());
    const std::vector<uint8_t> saved = once.SaveToMemory();
    TFile again;
    again.LoadFromMemory(saved);
    if (again.SaveToMemory() != saved) {
        std::abort();
    }
}

std::vector<uint8_t> withMagic(const char* magic, std::span<const uint8_t> rest)
{
    std::vector<uint8_t> bytes;
    const std::string_view text(magic);
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> input(data, size);
    checkFile<TLcfMapTree>(input);
    checkFile<TLcfMap>(input);
    // Most inputs lack the magic; give each parser the body after a valid one as well, so that
    // the fuzzer spends its time inside the records.
    checkFile<TLcfMapTree>(withMagic(TLcfMapTree::kMagic, input));
    checkFile<TLcfMap>(withMagic(TLcfMap::kMagic, input));
    return 0;
}
