/*
 * Keeps a route in two forms, encoded bytes and decoded commands, and converts between them around
 * loading and saving. SetBlock updates both forms at once, while AddCommand touches only the
 * command list, so Block and BlockLength lag behind until the next save.
 */
#include "runtime/database/LD_MoveRoute.h"

#include <algorithm>

void TLcfMoveRoute::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 11:
        d.Int(BlockLength, 0).Named("blockLength");
        break;
    case 12:
        d.Array(Block, BlockLength).Named("block");
        break;
    case 21:
        d.ByteDefault(Repeat, 1).Named("repeat");
        break;
    case 22:
        d.ByteDefault(Skip, 0).Named("skip");
        break;
    default:
        break;
    }
}

void TLcfMoveRoute::Clear()
{
    BlockLength = 0;
    Block.clear();
    Repeat = 1;
    Skip = 0;
    m_commands.clear();
}

void TLcfMoveRoute::LoadFromStream(TCatalogReader& stream)
{
    TCatalogBaseItem::LoadFromStream(stream);
    m_commands = decodeMoveRoute(Block);
}

void TLcfMoveRoute::SaveToStream(TCatalogWriter& stream)
{
    // The commands are the source on saving: whatever Block held before is overwritten.
    Block = encodeMoveRoute(m_commands);
    BlockLength = static_cast<int32_t>(Block.size());
    TCatalogBaseItem::SaveToStream(stream);
}

const TLcfMoveRouteItem& TLcfMoveRoute::Command(int32_t index) const
{
    // Static, so the returned reference stays valid after the call.
    static const TLcfMoveRouteItem kEmpty{};
    if (index < 0 || index >= Count()) {
        return kEmpty;
    }
    return m_commands[static_cast<size_t>(index)];
}

TLcfMoveRouteItem& TLcfMoveRoute::AddCommand(TLcfMoveRouteItem command)
{
    // The reference lasts only until the list grows again, since a further command may move the
    // elements.
    return m_commands.emplace_back(std::move(command));
}

void TLcfMoveRoute::SetBlock(std::span<const uint8_t> bytes)
{
    // Decoding into a local first means a read error leaves all members untouched.
    std::vector<TLcfMoveRouteItem> commands = decodeMoveRoute(bytes);
    Block.assign(bytes.begin(), bytes.end());
    BlockLength = static_cast<int32_t>(Block.size());
    m_commands = std::move(commands);
}

bool TLcfMoveRoute::operator==(const TLcfMoveRoute& other) const
{
    // The four-iterator form also compares lengths, so a route of two codes never equals one of
    // three.
    return std::equal(m_commands.begin(), m_commands.end(), other.m_commands.begin(), other.m_commands.end(),
                      [](const TLcfMoveRouteItem& a, const TLcfMoveRouteItem& b) { return a.Code == b.Code; });
}
