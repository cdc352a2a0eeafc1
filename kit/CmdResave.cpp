// norvale-kit resave IN OUT: loads a data file through the runtime's own classes (chosen by
// its magic) and saves it again with the same classes and framing. Nothing is advanced on the
// way (no save count), so a file the catalog's writer produced comes back byte for byte.
#include "kit/KitCommand.h"

#include <cstdio>

#include "kit/DataFiles.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/FileBytes.h"

namespace {

int runResave(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: norvale-kit resave IN OUT\n");
        return 2;
    }
    const TOpenedDataFile opened = OpenDataFile(args[0]);
    const std::vector<uint8_t> saved = opened.File->Save();
    WriteWholeFile(args[1], saved);
    return 0;
}

const KitCommand resave{"resave", "IN OUT", "load a data file and save it again through the runtime's classes",
                        &runResave};

} // namespace
