#include "kit/DataFiles.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"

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

} // namespace

const std::vector<TDataFileKind>& DataFileKinds()
{
    static const std::vector<TDataFileKind> kinds = {
        {TLcfDataBase::kMagic, "game database", &makeDataBaseFile},
    };
    return kinds;
}

std::string FileMagic(std::span<const uint8_t> file)
{
    TCatalogReader in(file);
    try {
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
