/*
 * Loads, saves and resets one map: its settings, two tile layers and events. LoadMap finds the
 * file by number, LoadFromFile reads it, and LoadFromMemory checks the magic string, reads the
 * chunks and finishes the layers; LoadFromFile then settles the chip set and preloads graphics.
 * Width and Height govern both layers, so sizeLayers runs when a layer chunk is read, after
 * loading and before saving.
 */
#include "runtime/database/LD_Map.h"
#include "runtime/platform/FileBytes.h"

#include <cstdio>

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_DataBase.h"

TLcfMap::TLcfMap(int32_t number) : TLcfBaseMapUnit(number)
{
    TLcfMap::Clear();
}

void TLcfMap::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Int(ChipSet, 1).Named("chipSet");
        break;
    case 2:
        d.Int(Width, 20).Named("width");
        break;
    case 3:
        d.Int(Height, 15).Named("height");
        break;
    case 11:
        d.Byte(Wrap).Named("wrap");
        break;
    case 31:
        d.ByteDefault(PanoramaUsed, 0).Named("panoramaUsed");
        break;
    case 32:
        d.OptString(PanoramaName).Named("panoramaName");
        break;
    case 33:
        d.ByteDefault(PanoramaLoopX, 0).Named("panoramaLoopX");
        break;
    case 34:
        d.ByteDefault(PanoramaLoopY, 0).Named("panoramaLoopY");
        break;
    case 35:
        d.ByteDefault(PanoramaAutoX, 0).Named("panoramaAutoX");
        break;
    case 36:
        d.Int(PanoramaSpeedX, 0).Named("panoramaSpeedX");
        break;
    case 37:
        d.ByteDefault(PanoramaAutoY, 0).Named("panoramaAutoY");
        break;
    case 38:
        d.Int(PanoramaSpeedY, 0).Named("panoramaSpeedY");
        break;
    case 71:
    case 72: {
        // The layer takes the size read so far; the chunk fills it only when its length is
        // exactly that of the layer, otherwise the layer keeps its fill value.
        TLcfMapLayer& layer = id == 71 ? Lower : Upper;
        // The layer needs its final size before Block takes its pointer and length, since resizing
        // may move the bytes. When saving, SaveToStream has done this already.
        if (forReading) {
            sizeLayers(layer);
        }
        d.Block(layer.Bytes().data(), static_cast<int32_t>(layer.Bytes().size()))
            .Named(id == 71 ? "lowerLayer" : "upperLayer");
        d.ElementWidth = sizeof(int16_t);
        break;
    }
    case 81:
        d.Object(Events).Named("events");
        break;
    case 91:
        d.Int(SaveCount, 0).Named("saveCount");
        break;
    default:
        break;
    }
}

void TLcfMap::Clear()
{
    TLcfBaseMapUnit::Clear();
    ChipSet = 1;
    Width = 20;
    Height = 15;
    Wrap = 0;
    PanoramaUsed = 0;
    PanoramaName.clear();
    PanoramaLoopX = 0;
    PanoramaLoopY = 0;
    PanoramaAutoX = 0;
    PanoramaSpeedX = 0;
    PanoramaAutoY = 0;
    PanoramaSpeedY = 0;
    Lower.Reset();
    Upper.Reset();
    Events.Clear();
    SaveCount = 0;
}

void TLcfMap::sizeLayers(TLcfMapLayer& layer)
{
    // The product is taken in 64 bits because 65536 by 65536 would overflow an int32_t. Testing
    // each side first stops two negative sides from giving an acceptable product.
    if (Width < 1 || Height < 1 || int64_t{Width} * Height > kMaxCells) {
        RaiseReadError();
    }
    // A layer already of the right size is left alone, so tiles read from its chunk survive the
    // later call from prepare.
    if (layer.Width() != Width || layer.Height() != Height) {
        layer.Resize(Width, Height);
    }
}

void TLcfMap::SaveToStream(TCatalogWriter& stream)
{
    // A map resized in memory writes layers of its new size, so that the file stays readable.
    if (Width >= 1 && Height >= 1 && int64_t{Width} * Height <= kMaxCells) {
        // Sizes outside the limits skip this step, so sizeLayers does not raise a read error
        // during a save.
        sizeLayers(Lower);
        sizeLayers(Upper);
    }
    TLcfBaseMapUnit::SaveToStream(stream);
}

void TLcfMap::prepare()
{
    // A file without a layer chunk still gets layers of the map's size.
    sizeLayers(Lower);
    sizeLayers(Upper);
    // The layers hold their own wrap flags, set once the chunks are read; assigning Wrap alone
    // does not update them.
    const bool horizontal = Wrap == kWrapHorizontal || Wrap == kWrapBoth;
    const bool vertical = Wrap == kWrapVertical || Wrap == kWrapBoth;
    for (TLcfMapLayer* layer : {&Lower, &Upper}) {
        layer->HorizontalWrap = horizontal;
        layer->VerticalWrap = vertical;
    }
}

void TLcfMap::LoadFromMemory(std::span<const uint8_t> file)
{
    Clear();
    try {
        TCatalogReader stream(file);
        if (ReadString(stream) != kMagic) {
            RaiseReadError();
        }
        LoadFromStream(stream);
        prepare();
    } catch (...) {
        // The error may come after some chunks have filled their fields, so the map is emptied
        // before the caller sees it.
        Clear();
        throw;
    }
}

std::vector<uint8_t> TLcfMap::SaveToMemory()
{
    TCatalogWriter stream;
    WriteString(stream, kMagic);
    SaveToStream(stream);
    return stream.Take();
}

void TLcfMap::LoadFromFile(const std::string& path)
{
    Clear();
    const std::vector<uint8_t> file = ReadWholeFile(path);
    LoadFromMemory(file);
    // This comes before LoadChipSet so that a number with no record in the database is replaced by
    // 1 first. With no current database the number stands.
    if (const TLcfDataBase* database = TLcfDataBase::Current();
        database != nullptr && database->ChipSet.Find(ChipSet) == nullptr) {
        ChipSet = 1;
    }
    if (m_graphics == nullptr) {
        return;
    }
    m_graphics->LoadChipSet(ChipSet);
    for (int32_t e = 0; e < Events.Count(); ++e) {
        const TLcfEventPage& pages = Events.ItemAt(e)->Pages;
        for (int32_t p = 0; p < pages.Count(); ++p) {
            // Pages that share a sheet each ask for it, so the same name can be requested more
            // than once.
            const std::string& name = pages.ItemAt(p)->CharSetName;
            if (!name.empty()) {
                m_graphics->PreloadCharSet(name);
            }
        }
    }
}

void TLcfMap::LoadMap(int32_t number)
{
    // Found whatever the case of its name, as every data file of the game folder is.
    LoadFromFile(FindGameFile(FileName(number)));
    // A load that throws never gets here, so the map does not take the number of a file it failed
    // to read.
    SetNumber(number);
}

void TLcfMap::SaveToFile(const std::string& path)
{
    // Raised before encoding so that the file holds the new count; it stays raised if the write
    // fails.
    ++SaveCount;
    WriteWholeFile(path, SaveToMemory());
}

std::string TLcfMap::FileName(int32_t number)
{
    char name[32];
    // Pads to at least four digits: 7 gives Map0007.lmu and 12345 gives Map12345.lmu.
    std::snprintf(name, sizeof name, "Map%.4d.lmu", number);
    return name;
}
