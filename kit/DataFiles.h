#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/catalog/Catalog.h"

// The data and save files the kit knows, told apart by the magic string they begin with.
// `dump` and `resave` open every file through this table, so a new file kind is one line in
// DataFiles.cpp:
//
//   {"LcfMapTree", "map tree", &MakeDataFile<TLcfMapTree>},
//
// The class must offer LoadFromMemory(std::span<const uint8_t>) (the whole file, magic
// included) and std::vector<uint8_t> SaveToMemory(). For the dump it is shown through
// DumpParts() when it has one (a std::vector<TDataFilePart>), else as one catalog object.

// A named top-level piece of a file, shown by the dump through its Describe table.
struct TDataFilePart {
    std::string Name;
    TCatalogObject* Object;
};

// One opened file.
class TDataFile {
public:
    virtual ~TDataFile() = default;
    // The game folder of the file (save files are read with their game's database and maps).
    std::string GameFolder;
    virtual void Load(std::span<const uint8_t> file) = 0;
    virtual std::vector<uint8_t> Save() = 0;
    virtual std::vector<TDataFilePart> Parts() = 0;
};

template <class T> class TDataFileOf : public TDataFile {
public:
    void Load(std::span<const uint8_t> file) override { m_object.LoadFromMemory(file); }
    std::vector<uint8_t> Save() override { return m_object.SaveToMemory(); }
    std::vector<TDataFilePart> Parts() override
    {
        if constexpr (requires(T & t) { t.DumpParts(); }) {
            return m_object.DumpParts();
        } else {
            static_assert(std::is_base_of_v<TCatalogObject, T>, "give the class DumpParts()");
            return {{"content", &m_object}};
        }
    }

private:
    T m_object;
};

template <class T> std::unique_ptr<TDataFile> MakeDataFile()
{
    return std::make_unique<TDataFileOf<T>>();
}

struct TDataFileKind {
    std::string_view Magic;
    const char* Label;
    std::unique_ptr<TDataFile> (*Create)();
};

// Every known kind.
const std::vector<TDataFileKind>& DataFileKinds();

// The magic string a file begins with, or empty when it does not begin with a string.
std::string FileMagic(std::span<const uint8_t> file);

// The kind of a file by its magic, or null.
const TDataFileKind* FindDataFileKind(std::span<const uint8_t> file);

// A file read and loaded through the classes of its kind.
struct TOpenedDataFile {
    const TDataFileKind* Kind;
    std::unique_ptr<TDataFile> File;
};

// Reads and loads a file; raises EFOpenError when it cannot be read, Exception when its magic
// is unknown, and the load's own error when it is broken. The game folder is the file's own
// folder unless one is given.
TOpenedDataFile OpenDataFile(const std::string& path, const std::string& gameFolder = {});

// Takes "--game DIR" out of a command's words; the folder, or empty when not given. Raises
// Exception when DIR is missing.
std::string TakeGameOption(std::vector<std::string>& args);
