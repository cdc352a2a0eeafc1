#pragma once

#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// A music setting: "(OFF)" plays no music.
class TLcfMusic : public TCatalogBaseItem {
public:
    TLcfMusic() { TLcfMusic::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 5; }
    void Clear() override;
    // Copies the five fields directly.
    void Assign(TCatalogBaseItem& source) override;
    bool operator==(const TLcfMusic& other) const;

    std::string Name;     // folder "Music"
    int32_t FadeIn = 0;   // milliseconds
    int32_t Volume = 100; // percent
    int32_t Tempo = 100;  // percent
    int32_t Balance = 50; // 0 left, 50 centre, 100 right
};

// A sound-effect setting: "(OFF)" is silent.
class TLcfSound : public TCatalogBaseItem {
public:
    TLcfSound() { TLcfSound::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 5; }
    void Clear() override;

    std::string Name; // folder "Sound"
    int32_t Volume = 100;
    int32_t Tempo = 100;
    int32_t Balance = 50;
};

// The name that means "nothing plays".
inline constexpr const char* kLcfSoundOff = "(OFF)";
