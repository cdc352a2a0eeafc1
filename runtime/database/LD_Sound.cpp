/*
 * Describes music and sound settings as numbered chunks, with reset, copying and comparison. Both
 * types start at volume 100, tempo 100 and balance 50, with kLcfSoundOff as the name.
 */
#include "runtime/database/LD_Sound.h"

void TLcfMusic::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.String(Name).Named("name"); break;
    case 2: d.Int(FadeIn, 0).Named("fadeIn"); break;
    case 3: d.Int(Volume, 100).Named("volume"); break;
    case 4: d.Int(Tempo, 100).Named("tempo"); break;
    case 5: d.Int(Balance, 50).Named("balance"); break;
    }
    // clang-format on
}

void TLcfMusic::Clear()
{
    Name = kLcfSoundOff;
    FadeIn = 0;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}

// Copies field by field when the source is music too; another type is left to the base class. A
// new field must be added here and in the comparison.
void TLcfMusic::Assign(TCatalogBaseItem& source)
{
    if (auto* music = dynamic_cast<TLcfMusic*>(&source)) {
        Name = music->Name;
        FadeIn = music->FadeIn;
        Volume = music->Volume;
        Tempo = music->Tempo;
        Balance = music->Balance;
        return;
    }
    TCatalogBaseItem::Assign(source);
}

bool TLcfMusic::operator==(const TLcfMusic& other) const
{
    return Name == other.Name && FadeIn == other.FadeIn && Volume == other.Volume && Tempo == other.Tempo &&
           Balance == other.Balance;
}

void TLcfSound::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    // Chunk 2, the fade-in of music, has no counterpart here; the remaining numbers mean the same
    // in both types.
    case 1: d.String(Name).Named("name"); break;
    case 3: d.Int(Volume, 100).Named("volume"); break;
    case 4: d.Int(Tempo, 100).Named("tempo"); break;
    case 5: d.Int(Balance, 50).Named("balance"); break;
    }
    // clang-format on
}

void TLcfSound::Clear()
{
    Name = kLcfSoundOff;
    Volume = 100;
    Tempo = 100;
    Balance = 50;
}
