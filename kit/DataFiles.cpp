/*
 * Opens a data or save file by the magic string it begins with. OpenDataFile reads the bytes,
 * FindDataFileKind looks the magic up in the table, the kind's Create makes an empty file object,
 * and Load then fills it. The database and the map tree have wrapper classes here because the dump
 * shows them in several named parts; a plain map goes through the template in the header.
 */
#include "kit/DataFiles.h"
#include "runtime/platform/FileBytes.h"

#include <filesystem>

#include "kit/SaveFiles.h"
#include "runtime/state/SaveData.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/TextCodec.h"

namespace {

// The database is shown table by table, under the tables' names.
class TDataBaseFile : public TDataFile {
public:
    void Load(std::span<const uint8_t> file) override { m_db.LoadFromMemory(file); }
    std::vector<uint8_t> Save() override { return m_db.SaveToMemory(); }
    std::vector<TDataFilePart> Parts() override
    {
        std::vector<TDataFilePart> parts;
        for (int32_t id = TLcfDataBase::kFirstTableId; id <= TLcfDataBase::kLastTableId; ++id) {
            parts.push_back({TLcfDataBase::TableName(id), m_db.Table(id)});
        }
        return parts;
    }

private:
    TLcfDataBase m_db;
};

std::unique_ptr<TDataFile> makeDataBaseFile()
{
    return std::make_unique<TDataBaseFile>();
}

// The map tree: its nodes, then the tree order and the unused number (bare numbers in the
// file, shown through a record of their own), then the start positions.
class TMapTreeFile : public TDataFile {
public:
    void Load(std::span<const uint8_t> file) override { m_tree.LoadFromMemory(file); }
    std::vector<uint8_t> Save() override { return m_tree.SaveToMemory(); }
    std::vector<TDataFilePart> Parts() override
    {
        // These pointers lead into this object, so the parts may be used only while it lives.
        return {{"maps", &m_tree}, {"order", &m_order}, {"startPosition", &m_tree.StartPosition}};
    }

private:
    class TOrder : public TCatalogBaseItem {
    public:
        explicit TOrder(TLcfMapTree& tree) : m_tree(tree) {}
        void Describe(int32_t id, TCatalogVarData& d, bool) override
        {
            switch (id) {
            case 1:
                // The count is the array's present length, so the whole order is described
                // whatever its size.
                d.Array(m_tree.TreeOrder, static_cast<int32_t>(m_tree.TreeOrder.size())).Named("treeOrder");
                break;
            case 2:
                d.Int(m_tree.Unused, 0).Named("unused");
                break;
            default:
                break;
            }
        }

    private:
        TLcfMapTree& m_tree;
    };

    TLcfMapTree m_tree;
    // Holds a reference to the m_tree above, so it describes the live numbers and not a copy.
    TOrder m_order{m_tree};
};

std::unique_ptr<TDataFile> makeMapTreeFile()
{
    return std::make_unique<TMapTreeFile>();
}

} // namespace

const std::vector<TDataFileKind>& DataFileKinds()
{
    // Built once and kept for the whole run, so the pointers FindDataFileKind gives out, and
    // TOpenedDataFile keeps, stay good.
    static const std::vector<TDataFileKind> kinds = {
        {TLcfDataBase::kMagic, "game database", &makeDataBaseFile},
        {TLcfMapTree::kMagic, "map tree", &makeMapTreeFile},
        {TLcfMap::kMagic, "map", &MakeDataFile<TLcfMap>},
        {TLcfgSaveData::kMagic, "save file", &MakeSaveDataFile},
    };
    return kinds;
}

std::string FileMagic(std::span<const uint8_t> file)
{
    TCatalogReader in(file);
    try {
        // A read error, as on a file that ends inside its string, becomes an empty magic here
        // instead of reaching the caller.
        return ReadString(in);
    } catch (const EReadError&) {
        return {};
    }
}

const TDataFileKind* FindDataFileKind(std::span<const uint8_t> file)
{
    const std::string magic = FileMagic(file);
    for (const TDataFileKind& kind : DataFileKinds()) {
        if (kind.Magic == magic) {
            return &kind;
        }
    }
    return nullptr;
}

TOpenedDataFile OpenDataFile(const std::string& path, const std::string& gameFolder)
{
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    const TDataFileKind* kind = FindDataFileKind(bytes);
    if (!kind) {
        throw Exception(path + ": not a known data file (magic \"" + Cp932ToUtf8(FileMagic(bytes)) + "\")");
    }
    TOpenedDataFile opened{kind, kind->Create()};
    // Must be set before Load, since a save file loads its game from this folder. The path is made
    // absolute first because a bare "a.dat" has an empty parent path.
    opened.File->GameFolder = !gameFolder.empty() ? gameFolder : std::filesystem::absolute(path).parent_path().string();
    opened.File->Load(bytes);
    return opened;
}

std::string TakeGameOption(std::vector<std::string>& args)
{
    std::string folder;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--game") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            throw Exception("--game needs a folder");
        }
        folder = args[i + 1];
        // i stays where it is, as the next word has moved into its place: in "--game D IN OUT" the
        // erase at 0 leaves IN at 0. When the option is given twice, the last folder wins.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return folder;
}
