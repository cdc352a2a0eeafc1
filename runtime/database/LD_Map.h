#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Event.h"
#include "runtime/database/LD_MapLayer.h"

// A map file unit: a numbered record that is also a file of its own.
class TLcfBaseMapUnit : public TCatalogItem {
public:
    using TCatalogItem::TCatalogItem;

    virtual void LoadFromFile(const std::string& path) = 0;
    virtual void SaveToFile(const std::string& path) = 0;
};

// What the game graphics keep for the loaded map: the chipset graphic and the cache of character
// sheets. They live in a later library, so the map reaches them only through this interface;
// after every load from a file the map asks for its chipset and then for the sheet of every page
// of every event.
class TLcfMapGraphics {
public:
    virtual ~TLcfMapGraphics() = default;
    virtual void LoadChipSet(int32_t chipSet) = 0;
    virtual void PreloadCharSet(const std::string& name) = 0;
};

// The map currently loaded ("Map%.4d.lmu"): its size and tile layers, the panorama defaults,
// the events, and the save count the saved games compare against.
class TLcfMap : public TLcfBaseMapUnit {
public:
    static constexpr const char* kMagic = "LcfMapUnit";
    // The most cells a layer may have (about 2048 × 2048); a file asking for more is broken.
    static constexpr int64_t kMaxCells = int64_t{1} << 22;

    explicit TLcfMap(int32_t number = 0);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 91; }
    void Clear() override;
    void SaveToStream(TCatalogWriter& stream) override;

    // Clears the map, reads the file (LoadFromMemory) and prepares it for play: a chipset the
    // current database lacks becomes chipset 1, then the attached graphics load the chipset
    // and the sheet of every page. A missing file raises EFOpenError, a
    // broken one the stream read error; after a failure the map is cleared.
    void LoadFromFile(const std::string& path) override;
    // Loads "Map" + the number in at least four digits + ".lmu" from the game folder (its name
    // matched regardless of case) and takes the number as its own.
    void LoadMap(int32_t number);
    // Adds one to the save count, then writes the file.
    void SaveToFile(const std::string& path) override;

    // The file name of a map: 5 gives "Map0005.lmu", 12345 "Map12345.lmu".
    static std::string FileName(int32_t number);

    // Parses a whole file already in memory: the magic, the record, then the layers take the
    // map's size and their wrap. Nothing else is looked up, so tools load and save maps as
    // they are.
    void LoadFromMemory(std::span<const uint8_t> file);
    // The file's bytes as they stand (the save count is not advanced).
    std::vector<uint8_t> SaveToMemory();

    void SetGraphics(std::unique_ptr<TLcfMapGraphics> graphics) { m_graphics = std::move(graphics); }
    TLcfMapGraphics* Graphics() const { return m_graphics.get(); }

    // Wrap values (chunk 11).
    static constexpr uint8_t kWrapVertical = 1;
    static constexpr uint8_t kWrapHorizontal = 2;
    static constexpr uint8_t kWrapBoth = 3;

    int32_t ChipSet = 1;                          // chunk 1
    int32_t Width = 20;                           // chunk 2, tiles
    int32_t Height = 15;                          // chunk 3, tiles
    uint8_t Wrap = 0;                             // chunk 11: 0 none, 1 vertical, 2 horizontal, 3 both
    uint8_t PanoramaUsed = 0;                     // chunk 31
    std::string PanoramaName;                     // chunk 32, folder "Panorama"
    uint8_t PanoramaLoopX = 0;                    // chunk 33
    uint8_t PanoramaLoopY = 0;                    // chunk 34
    uint8_t PanoramaAutoX = 0;                    // chunk 35
    int32_t PanoramaSpeedX = 0;                   // chunk 36, signed
    uint8_t PanoramaAutoY = 0;                    // chunk 37
    int32_t PanoramaSpeedY = 0;                   // chunk 38, signed
    TLcfMapLayer Lower{TLcfMapLayer::kLowerFill}; // chunk 71
    TLcfMapLayer Upper{TLcfMapLayer::kUpperFill}; // chunk 72
    TLcfEvent Events;                             // chunk 81
    int32_t SaveCount = 0;                        // chunk 91

private:
    // The layers take the map's size; a size no map can have is the stream read error.
    void sizeLayers(TLcfMapLayer& layer);
    void prepare();
    std::unique_ptr<TLcfMapGraphics> m_graphics;
};
