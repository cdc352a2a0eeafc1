#include "runtime/database/LD_MoveRouteItem.h"

#include <algorithm>

#include "runtime/catalog/CatalogStream.h"

namespace {

int32_t readInt(TCatalogReader& reader)
{
    return static_cast<int32_t>(ReadNumber(reader));
}

void writeInt(TCatalogWriter& writer, int32_t value)
{
    WriteNumber(writer, static_cast<uint32_t>(value));
}

} // namespace

std::vector<TLcfMoveRouteItem> decodeMoveRoute(std::span<const uint8_t> block)
{
    // Every command takes at least one byte, so the list never outgrows the block; room for
    // that many (up to a bound) is made at once.
    constexpr size_t kMostReserved = 1024;
    std::vector<TLcfMoveRouteItem> commands;
    commands.reserve(std::min(block.size(), kMostReserved));
    TCatalogReader reader(block);
    // Each command starts as a copy of a plain one: copying sets the fields one by one, where
    // making a new one clears its whole size first (the better part of decoding a route).
    TLcfMoveRouteItem plain;
    while (!reader.AtEnd()) {
        plain.Code = readInt(reader);
        TLcfMoveRouteItem& command = commands.emplace_back(plain);
        switch (command.Code) {
        case TLcfMoveRouteItem::kSwitchOn:
        case TLcfMoveRouteItem::kSwitchOff:
            command.Switch = readInt(reader);
            break;
        case TLcfMoveRouteItem::kChangeGraphic:
            command.CharSetName = ReadString(reader);
            command.CharSetIndex = readInt(reader);
            break;
        case TLcfMoveRouteItem::kPlaySound:
            command.SoundName = ReadString(reader);
            command.Volume = readInt(reader);
            command.Tempo = readInt(reader);
            command.Balance = readInt(reader);
            break;
        default:
            break;
        }
    }
    return commands;
}

std::vector<uint8_t> encodeMoveRoute(std::span<const TLcfMoveRouteItem> commands)
{
    TCatalogWriter writer;
    for (const TLcfMoveRouteItem& command : commands) {
        writeInt(writer, command.Code);
        switch (command.Code) {
        case TLcfMoveRouteItem::kSwitchOn:
        case TLcfMoveRouteItem::kSwitchOff:
            writeInt(writer, command.Switch);
            break;
        case TLcfMoveRouteItem::kChangeGraphic:
            WriteString(writer, command.CharSetName);
            writeInt(writer, command.CharSetIndex);
            break;
        case TLcfMoveRouteItem::kPlaySound:
            WriteString(writer, command.SoundName);
            writeInt(writer, command.Volume);
            writeInt(writer, command.Tempo);
            writeInt(writer, command.Balance);
            break;
        default:
            break;
        }
    }
    return writer.Take();
}
