/*
 * Loads and saves the map tree as one sequence: the magic, the node list, the tree order, one
 * spare integer and the start positions. LoadFromMemory and SaveToMemory walk the same sequence,
 * so a change to one needs the same change in the other. The file variants only add the disk
 * access around them.
 */
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/FileBytes.h"

#include "runtime/database/LD_DataBase.h"

TLcfMapTree::TLcfMapTree() : TCatalogList("無効なマップが指定されました。") {}

void TLcfMapTree::Clear()
{
    TCatalogList::Clear();
    TreeOrder.clear();
    Unused = 0;
    StartPosition.Clear();
}

void TLcfMapTree::LoadFromFile(const std::string& path)
{
    const std::vector<uint8_t> file = ReadWholeFile(path);
    LoadFromMemory(file);
}

void TLcfMapTree::LoadFromMemory(std::span<const uint8_t> file)
{
    Clear();
    try {
        TCatalogReader stream(file);
        if (ReadString(stream) != kMagic) {
            RaiseReadError();
        }
        LoadFromStream(stream);
        // Every entry takes at least one byte, so a false count runs into the end of the file.
        const uint32_t count = ReadNumber(stream);
        for (uint32_t i = 0; i < count; ++i) {
            // Get raises the map error for a number without a node, so the nodes must already be
            // loaded here.
            TreeOrder.push_back(Get(static_cast<int32_t>(ReadNumber(stream))).Number);
        }
        Unused = static_cast<int32_t>(ReadNumber(stream));
        StartPosition.LoadFromStream(stream);
    } catch (...) {
        Clear();
        throw;
    }
}

std::vector<uint8_t> TLcfMapTree::SaveToMemory()
{
    TCatalogWriter stream;
    WriteString(stream, kMagic);
    SaveToStream(stream);
    WriteNumber(stream, static_cast<uint32_t>(TreeOrder.size()));
    for (int32_t map : TreeOrder) {
        WriteNumber(stream, static_cast<uint32_t>(map));
    }
    WriteNumber(stream, static_cast<uint32_t>(Unused));
    StartPosition.SaveToStream(stream);
    return stream.Take();
}

void TLcfMapTree::SaveToFile(const std::string& path)
{
    // The bytes are complete before the file is opened, so an error while building them leaves the
    // old file untouched.
    WriteWholeFile(path, SaveToMemory());
}
