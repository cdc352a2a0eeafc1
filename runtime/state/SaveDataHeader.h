#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// The summary at the front of every save file, which the save and load screens show without
// loading the game: when it was saved, the leader's name, level and HP, and the faces of the
// party members.
class TLcfgSaveHeader : public TCatalogBaseItem {
public:
    TLcfgSaveHeader() { TLcfgSaveHeader::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 28; }
    void Clear() override;

    static constexpr int kFaceCount = 4;

    // Local date and time: days since 30 December 1899, the fraction being the time of day.
    double SaveTime = 0;
    std::string LeaderName;
    int32_t LeaderLevel = 0;
    int32_t LeaderHp = 0;
    // Face file and index of party members 1-4 (empty for absent members).
    std::array<std::string, kFaceCount> FaceName;
    std::array<int32_t, kFaceCount> FaceIndex{};
};

// A local time (seconds since 1970) as a save time: days since 30 December 1899.
double SaveTimeFromUnix(int64_t unixSeconds);
// The local time now as a save time.
double SaveTimeNow();
