// norvale-kit resave [--game DIR] IN OUT: loads a data or save file through the runtime's own
// classes (chosen by its magic) and saves it again with the same classes and framing. Nothing
// is advanced on the way (no save count, no save time), so a file the catalog's writer produced
// comes back byte for byte. A save file is read with its game (--game, else its own folder).
// norvale-kit resave --class NAME IN OUT does the same for a bare record of a game-state class.
#include "kit/KitCommand.h"

#include <cstdio>
#include <string>

#include "kit/DataFiles.h"
#include "kit/SaveFiles.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/FileBytes.h"

namespace {

// Takes "--class NAME" out of the words; empty when not given.
std::string takeClassOption(std::vector<std::string>& args)
{
    std::string name;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--class") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            throw Exception("--class needs a class name");
        }
        name = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return name;
}

int resaveRecord(const std::string& className, const std::string& in, const std::string& out)
{
    std::unique_ptr<TCatalogObject> record = MakeStateRecord(className);
    if (!record) {
        std::string known;
        for (const std::string& name : StateRecordClasses()) {
            known += " " + name;
        }
        throw Exception("unknown class " + className + " (known:" + known + ")");
    }
    const std::vector<uint8_t> bytes = ReadWholeFile(in);
    TCatalogReader reader(bytes);
    record->LoadFromStream(reader);
    TCatalogWriter writer;
    record->SaveToStream(writer);
    WriteWholeFile(out, writer.Bytes());
    return 0;
}

int runResave(const std::vector<std::string>& words)
{
    std::vector<std::string> args = words;
    const std::string game = TakeGameOption(args);
    const std::string className = takeClassOption(args);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: norvale-kit resave [--game DIR] IN OUT\n"
                             "       norvale-kit resave --class NAME IN OUT\n");
        return 2;
    }
    if (!className.empty()) {
        return resaveRecord(className, args[0], args[1]);
    }
    const TOpenedDataFile opened = OpenDataFile(args[0], game);
    const std::vector<uint8_t> saved = opened.File->Save();
    WriteWholeFile(args[1], saved);
    return 0;
}

const KitCommand resave{"resave", "[--game DIR] IN OUT | --class NAME IN OUT",
                        "load a data or save file (or a bare state record) and save it again through the runtime's "
                        "classes",
                        &runResave};

} // namespace
