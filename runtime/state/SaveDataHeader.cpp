/*
 * Ties the save summary's fields to their chunk ids and turns clock time into the day count stored
 * with them. Describe names one field per call, and Clear puts back the same values Describe gives
 * as defaults. SaveTimeNow passes the system clock through SaveTimeFromUnix, which measures
 * calendar days with daysFromCivil.
 */
#include "runtime/state/SaveDataHeader.h"

#include <chrono>
#include <ctime>

void TLcfgSaveHeader::Describe(int32_t id, TCatalogVarData& d, bool)
{
    static const char* const kFaceNames[kFaceCount] = {"faceName1", "faceName2", "faceName3", "faceName4"};
    static const char* const kFaceIndices[kFaceCount] = {"faceIndex1", "faceIndex2", "faceIndex3", "faceIndex4"};
    // Name and index alternate from 21: id 21 is name 0, 22 index 0, and 28, the last id, index 3.
    if (id >= 21 && id < 21 + 2 * kFaceCount) {
        const size_t member = static_cast<size_t>(id - 21) / 2;
        if ((id - 21) % 2 == 0) {
            d.OptString(FaceName[member]).Named(kFaceNames[member]);
        } else {
            d.Int(FaceIndex[member], 0).Named(kFaceIndices[member]);
        }
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.Real(SaveTime, 0).Named("saveTime"); break;
    case 11: d.OptString(LeaderName).Named("leaderName"); break;
    case 12: d.Int(LeaderLevel, 0).Named("leaderLevel"); break;
    case 13: d.Int(LeaderHp, 0).Named("leaderHp"); break;
    }
    // clang-format on
}

void TLcfgSaveHeader::Clear()
{
    SaveTime = 0;
    LeaderName.clear();
    LeaderLevel = 0;
    LeaderHp = 0;
    for (std::string& name : FaceName) {
        name.clear();
    }
    FaceIndex.fill(0);
}

namespace {

// Days from 1 January 1970 to a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // Counting months from March puts the leap day at the year's end. April is month 1, so (153 +
    // 2) / 5 gives the 31 days of March before it.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

} // namespace

double SaveTimeFromUnix(int64_t unixSeconds)
{
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    // Both counts start at 1970, so that origin cancels out: 1 January 1970 gives 0 - (-25569) =
    // 25569.
    const int64_t days = daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                       static_cast<unsigned>(local.tm_mday)) -
                         daysFromCivil(1899, 12, 30);
    // 18:00 is 64800 seconds, a fraction of 0.75.
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(days) + seconds / 86400.0;
}

double SaveTimeNow()
{
    return SaveTimeFromUnix(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}
