/*
 * Holds game state that belongs to no single character: switches, variables, message and face
 * settings, the current music, and overrides of the database's system graphic, music, sounds and
 * transitions. An empty override (for transitions, a marker value) means the database's entry, and
 * the setters drop an override that equals it, so the getters work out the value in effect on
 * demand. Fields and loaded resources are kept apart: setDefaults() and Describe() touch fields
 * alone, and ReloadSystemGraphic(), LoadFace() and ReserveMenuSounds() bring the resources in line
 * afterwards.
 */
#include "runtime/state/LGD_System.h"

#include <algorithm>
#include <cstdint>

#include "runtime/app/AssetLookup.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_SystemNames.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/velin/VelinDraw.h"
#include "runtime/velin/VelinSheet.h"

namespace {

// The save chunk of each system music override, by TLcfSystem::Music.
constexpr std::array<int32_t, TLcfgSystem::kMusicCount> kMusicChunk = {71, 72, 73, 74, 79, 80, 81, 82};

// The database's system table; an empty one when there is no database (tools reading a bare
// record), so that every getter still answers.
const TLcfSystem& databaseSystem()
{
    if (TLcfDataBase* database = TLcfDataBase::Current()) {
        return database->System;
    }
    static const TLcfSystem empty;
    return empty;
}

bool sameSound(const TLcfSound& a, const TLcfSound& b)
{
    return a.Name == b.Name && a.Volume == b.Volume && a.Tempo == b.Tempo && a.Balance == b.Balance;
}

void copySound(TLcfSound& to, const TLcfSound& from)
{
    to.Name = from.Name;
    to.Volume = from.Volume;
    to.Tempo = from.Tempo;
    to.Balance = from.Balance;
}

// "(OFF)" names no file: it is silent, and asking the library to keep it loaded would only
// make the library report a missing file.
void reserveSound(const TLcfSound& sound)
{
    if (sound.Name != kLcfSoundOff) {
        TonvexReserveSound(TLcfgSystem::SoundPath(sound.Name));
    }
}

void cancelSound(const TLcfSound& sound)
{
    if (sound.Name != kLcfSoundOff) {
        TonvexCancelSound(TLcfgSystem::SoundPath(sound.Name));
    }
}

bool isMenuSound(TLcfgSystem::Sound which)
{
    // Relies on the enum placing the menu sounds first, up to BuzzerSound. ReserveMenuSounds()
    // ends at the same entry, so the two have to change together.
    return which <= TLcfSystem::BuzzerSound;
}

// Reads a 1-based element: 0 outside what is held (the count, and what the array really holds
// when a file brought fewer elements than its count says).
template <class T> int32_t readHeld(const std::vector<T>& values, int32_t count, int32_t n)
{
    if (n < 1 || n > count || static_cast<size_t>(n) > values.size()) {
        return 0;
    }
    return values[static_cast<size_t>(n - 1)];
}

template <class T> void resizeHeld(std::vector<T>& values, int32_t& count, int32_t newCount)
{
    // Keeps the array's size and the count equal and within 0..kMaxHeld. New elements are 0;
    // shrinking drops the tail for good.
    newCount = std::clamp(newCount, 0, TLcfgSystem::kMaxHeld);
    values.resize(static_cast<size_t>(newCount), 0);
    count = newCount;
}

template <class T> void writeHeld(std::vector<T>& values, int32_t& count, int32_t n, T value)
{
    // Writing to an element outside 1..kMaxHeld is ignored, so a bad number cannot make the array
    // huge. Writing within it grows the array: with 10 held, a write to 25 makes the count 25 and
    // leaves 11 to 24 at 0.
    if (n < 1 || n > TLcfgSystem::kMaxHeld) {
        return;
    }
    if (n > count || static_cast<size_t>(n) > values.size()) {
        // A damaged file's count can be far above what it holds: the array grows to the count,
        // never beyond the ceiling.
        resizeHeld(values, count, std::max(n, count));
    }
    values[static_cast<size_t>(n - 1)] = value;
}

} // namespace

TLcfgSystem::TLcfgSystem()
    : m_systemGraphic(std::make_unique<TLcfSystemGraphic>()), m_faceSheet(std::make_unique<TVelinSheet>())
{
    m_faceSheet->SetSize(kFaceSize, kFaceSize);
    // Only the fields: the graphic, the sound reservations and the face follow at the first
    // reset (the save data's ResetAll), which has the database to read.
    setDefaults();
}

// Defined here, where the graphic and sheet types are complete, as destroying a unique_ptr needs.
TLcfgSystem::~TLcfgSystem() = default;

void TLcfgSystem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // Music overrides need a table because their chunks are split, 71 to 74 and 79 to 82, around
    // the four music records 75 to 78. Sounds and transitions below run on without gaps, so
    // subtracting 91 or 111 gives the index.
    for (size_t i = 0; i < kMusicChunk.size(); ++i) {
        if (id == kMusicChunk[i]) {
            d.Object(MusicOverride[i]).Named(kSystemMusicNames[i]);
            return;
        }
    }
    if (id >= 91 && id < 91 + kSoundCount) {
        d.Object(SoundOverride[static_cast<size_t>(id - 91)]).Named(kSystemSoundNames[static_cast<size_t>(id - 91)]);
        return;
    }
    if (id >= 111 && id < 111 + kTransitionCount) {
        d.Byte(TransitionOverride[static_cast<size_t>(id - 111)])
            .Named(kSystemTransitionNames[static_cast<size_t>(id - 111)]);
        return;
    }
    // clang-format off
    switch (id) {
    case 1: d.Byte(Scene).Named("scene"); break;
    case 11: d.Int(FrameCounter, 0).Named("frameCounter"); break;
    case 21: d.OptString(SystemGraphicOverride).Named("systemGraphic"); break;
    case 22: d.Int(SystemGraphicBackgroundOverride, 0).Named("systemGraphicBackground"); break;
    case 23: d.Int(SystemGraphicFontOverride, 0).Named("systemGraphicFont"); break;
    // Count and array are separate chunks, so a file can bring them out of step; readHeld() and
    // writeHeld() check both.
    case 31: d.Int(SwitchCount, 0).Named("switchCount"); break;
    case 32: d.Array(Switches, SwitchCount).Named("switches"); break;
    case 33: d.Int(VariableCount, 0).Named("variableCount"); break;
    case 34: d.Array(Variables, VariableCount).Named("variables"); break;
    case 41: d.Int(MessageTransparent, 0).Named("messageTransparent"); break;
    // The defaults named in this table match setDefaults(), such as 2 here and 1 for
    // MessageAvoidsParty; a change to one has to be made in both.
    case 42: d.Int(MessagePosition, 2).Named("messagePosition"); break;
    case 43: d.ByteDefault(MessageAvoidsParty, 1).Named("messageAvoidsParty"); break;
    case 44: d.ByteDefault(MessageEventsMove, 0).Named("messageEventsMove"); break;
    case 51: d.OptString(FaceName).Named("faceName"); break;
    case 52: d.Int(FaceIndex, 0).Named("faceIndex"); break;
    case 53: d.Int(FaceRight, 0).Named("faceRight"); break;
    case 54: d.ByteDefault(FaceMirrored, 0).Named("faceMirrored"); break;
    case 55: d.ByteDefault(EventMessageShown, 0).Named("eventMessageShown"); break;
    case 61: d.ByteDefault(MusicStopped, 0).Named("musicStopped"); break;
    case 75: d.Object(CurrentMusic).Named("currentMusic"); break;
    case 76: d.Object(VehicleMusic).Named("vehicleMusic"); break;
    case 77: d.Object(BattleReturnMusic).Named("battleReturnMusic"); break;
    case 78: d.Object(MemorisedMusic).Named("memorisedMusic"); break;
    case 121: d.ByteDefault(TeleportAllowed, 1).Named("teleportAllowed"); break;
    case 122: d.ByteDefault(EscapeAllowed, 1).Named("escapeAllowed"); break;
    case 123: d.ByteDefault(SaveAllowed, 1).Named("saveAllowed"); break;
    case 124: d.ByteDefault(MenuAllowed, 1).Named("menuAllowed"); break;
    case 125: d.OptString(BackdropOverride).Named("backdrop"); break;
    case 131: d.Int(SaveCount, 0).Named("saveCount"); break;
    case 132: d.Int(LastSaveSlot, 1).Named("lastSaveSlot"); break;
    }
    // clang-format on
}

void TLcfgSystem::Clear()
{
    setDefaults();
    // During loading the resources are left alone; Loaded() fetches the graphic and the face for
    // the values read.
    if (!Loading()) {
        ReloadSystemGraphic();
        ReserveMenuSounds();
        LoadFace();
    }
}

void TLcfgSystem::setDefaults()
{
    Scene = 0;
    FrameCounter = 0;
    SystemGraphicOverride.clear();
    SystemGraphicBackgroundOverride = 0;
    SystemGraphicFontOverride = 0;
    SwitchCount = 0;
    Switches.clear();
    VariableCount = 0;
    Variables.clear();
    MessageTransparent = 0;
    MessagePosition = 2;
    MessageAvoidsParty = 1;
    MessageEventsMove = 0;
    FaceName.clear();
    FaceIndex = 0;
    FaceRight = 0;
    FaceMirrored = 0;
    EventMessageShown = 0;
    MusicStopped = 0;
    // Overrides are empty names (the database's entry); the four music memories are "(OFF)".
    for (TLcfMusic& music : MusicOverride) {
        // Clear() leaves the name "(OFF)", which SystemMusic() would take as an override to
        // silence, so the name is emptied after it.
        music.Clear();
        music.Name.clear();
    }
    CurrentMusic.Clear();
    VehicleMusic.Clear();
    BattleReturnMusic.Clear();
    MemorisedMusic.Clear();
    for (TLcfSound& sound : SoundOverride) {
        sound.Clear();
        sound.Name.clear();
    }
    TransitionOverride.fill(kDatabaseTransition);
    TeleportAllowed = 1;
    EscapeAllowed = 1;
    SaveAllowed = 1;
    MenuAllowed = 1;
    BackdropOverride.clear();
    SaveCount = 0;
    LastSaveSlot = 1;
}

void TLcfgSystem::Loaded()
{
    ReloadSystemGraphic();
    LoadFace();
}

// ---- switches and variables ----

int32_t TLcfgSystem::GetSwitch(int32_t n) const
{
    return readHeld(Switches, SwitchCount, n);
}

void TLcfgSystem::SetSwitch(int32_t n, int32_t value)
{
    // Switches are held as bytes, so the value is cut to its low eight bits.
    writeHeld(Switches, SwitchCount, n, static_cast<uint8_t>(value));
}

void TLcfgSystem::SetSwitchCount(int32_t count)
{
    resizeHeld(Switches, SwitchCount, count);
}

int32_t TLcfgSystem::GetVariable(int32_t n) const
{
    // Reading never grows the array: a variable beyond the count is 0 until written.
    return readHeld(Variables, VariableCount, n);
}

void TLcfgSystem::SetVariable(int32_t n, int32_t value)
{
    writeHeld(Variables, VariableCount, n, value);
}

void TLcfgSystem::SetVariableCount(int32_t count)
{
    resizeHeld(Variables, VariableCount, count);
}

// ---- system graphic ----

std::string TLcfgSystem::SystemGraphicName() const
{
    // The override's name decides for all three values: while it is empty, the stored background
    // and font overrides are not consulted either.
    return SystemGraphicOverride.empty() ? databaseSystem().SystemGraphic : SystemGraphicOverride;
}

int32_t TLcfgSystem::SystemGraphicBackground() const
{
    return SystemGraphicOverride.empty() ? databaseSystem().WindowTiled : SystemGraphicBackgroundOverride;
}

int32_t TLcfgSystem::SystemGraphicFont() const
{
    return SystemGraphicOverride.empty() ? databaseSystem().MinchoFont : SystemGraphicFontOverride;
}

void TLcfgSystem::SetSystemGraphic(const std::string& name, int32_t background, int32_t font)
{
    const TLcfSystem& database = databaseSystem();
    // All three must equal the database for the override to go. If just the font differs, the
    // database's own name is stored as the override, so that the getters read the stored font.
    if (name == database.SystemGraphic && background == database.WindowTiled && font == database.MinchoFont) {
        SystemGraphicOverride.clear();
        SystemGraphicBackgroundOverride = 0;
        SystemGraphicFontOverride = 0;
    } else {
        SystemGraphicOverride = name;
        SystemGraphicBackgroundOverride = background;
        SystemGraphicFontOverride = font;
    }
    ReloadSystemGraphic();
}

void TLcfgSystem::ReloadSystemGraphic()
{
    // With LoadPictures off the graphic object keeps what it held, while the names and flags can
    // still be read and set.
    if (!LoadPictures) {
        return;
    }
    m_systemGraphic->Load(SystemGraphicName());
    m_systemGraphic->TileBackground = SystemGraphicBackground() != 0;
    m_systemGraphic->SetFont(SystemGraphicFont() != 0);
}

// ---- face ----

void TLcfgSystem::LoadFace()
{
    // Cleared first, so that the early exits below leave no old face behind.
    m_faceSheet->Clear();
    if (FaceName.empty() || !LoadPictures) {
        return;
    }
    // A cell outside the sheet (a negative or huge index from a save file) leaves the face
    // clear; the arithmetic is widened so that no index can overflow it.
    const int64_t row = static_cast<int64_t>(FaceIndex / 4) * kFaceSize;
    constexpr int64_t kFarOutside = int64_t{1} << 24; // no picture is this tall
    if (row < -kFarOutside || row > kFarOutside) {
        return;
    }
    // Four faces to a row: index 6 is column 2, row 1, so the cell starts at (2 * kFaceSize,
    // kFaceSize). The range check above keeps the row within an int.
    const TPoint cell{(FaceIndex % 4) * kFaceSize, static_cast<int>(row)};
    // A face file that is missing or broken leaves the face blank, as no face.
    m_faceSheet->LoadFromFileAt(ResolveAsset(FaceName, AssetFolder::FaceSet, PictureExtensions), cell, RaiseErrors::No);
    // Mirroring changes the loaded sheet, so a new FaceMirrored shows after the next LoadFace().
    if (FaceMirrored != 0) {
        m_faceSheet->Mirror();
    }
}

bool TLcfgSystem::FaceShown() const
{
    return !FaceName.empty() && EventMessageShown != 0;
}

// ---- music and sounds ----

void TLcfgSystem::CopyMusic(TLcfMusic& to, const TLcfMusic& from)
{
    to.Name = from.Name;
    to.FadeIn = from.FadeIn;
    to.Volume = from.Volume;
    to.Tempo = from.Tempo;
    to.Balance = from.Balance;
}

std::string TLcfgSystem::MusicPath(std::string_view name)
{
    return ResolveAsset(name, AssetFolder::Music, MusicExtensions);
}

std::string TLcfgSystem::SoundPath(std::string_view name)
{
    return ResolveAsset(name, AssetFolder::Sound, SoundExtensions);
}

// Opens the file when forced, after a stop or fade, or when the name changes. The same name with
// other settings merely changes the volume, speed and balance of what is playing, without a
// restart.
void TLcfgSystem::PlayMusic(const TLcfMusic& music, bool force)
{
    if (force || MusicStopped != 0 || CurrentMusic.Name != music.Name) {
        if (music.Name != kLcfSoundOff) {
            TonvexPlayMusic(MusicPath(music.Name));
            TonvexFadeInMusic(music.FadeIn);
        } else {
            TonvexStopMusic();
        }
    }
    TonvexSetMusicVolume(music.Volume);
    TonvexSetMusicSpeed(music.Tempo);
    TonvexSetMusicPanpot(music.Balance);
    // A copy first: the music may be one of this object's own records.
    TLcfMusic playing;
    TLcfgSystem::CopyMusic(playing, music);
    TLcfgSystem::CopyMusic(CurrentMusic, playing);
    MusicStopped = 0;
    // Starting a music file takes time that must not count as lag.
    if (VelinDraw != nullptr) {
        VelinDraw->ResetTiming();
    }
}

void TLcfgSystem::FadeOutMusic(int32_t milliseconds)
{
    // MusicStopped is set as the fade begins, so a second call does not restart it. CurrentMusic
    // keeps its name, and PlayMusic() needs the flag to know that the same name must be started
    // again.
    if (MusicStopped == 0) {
        TonvexFadeOutMusic(milliseconds);
        MusicStopped = 1;
    }
}

void TLcfgSystem::StopMusic()
{
    // Unlike the fade this acts whatever the flag says, so it also cuts off a fade still running.
    TonvexStopMusic();
    MusicStopped = 1;
}

void TLcfgSystem::PlaySound(const TLcfSound& sound)
{
    if (sound.Name == kLcfSoundOff) {
        return;
    }
    TonvexPlaySoundEx(SoundPath(sound.Name), sound.Volume, sound.Tempo, sound.Balance);
}

const TLcfMusic& TLcfgSystem::SystemMusic(Music which) const
{
    const TLcfMusic& override = MusicOverride[static_cast<size_t>(which)];
    // The reference leads into this object or the database, so a later SetSystemMusic() can change
    // what a holder of it sees.
    return override.Name.empty() ? databaseSystem().MusicSettings[which] : override;
}

void TLcfgSystem::SetSystemMusic(Music which, const TLcfMusic& music)
{
    TLcfMusic& override = MusicOverride[static_cast<size_t>(which)];
    if (music == databaseSystem().MusicSettings[which]) {
        override.Clear();
        override.Name.clear();
    } else {
        // The copy lets the caller pass any record as the source, the override included.
        TLcfMusic copy;
        TLcfgSystem::CopyMusic(copy, music);
        TLcfgSystem::CopyMusic(override, copy);
    }
}

const TLcfSound& TLcfgSystem::SystemSound(Sound which) const
{
    const TLcfSound& override = SoundOverride[static_cast<size_t>(which)];
    return override.Name.empty() ? databaseSystem().SoundSettings[which] : override;
}

void TLcfgSystem::SetSystemSound(Sound which, const TLcfSound& sound)
{
    // A copy first: the sound may be the override itself.
    TLcfSound copy;
    copySound(copy, sound);
    const bool reserved = isMenuSound(which);
    if (reserved) {
        // The old file is cancelled before the override changes and the new one reserved after,
        // because SystemSound() answers for the state at that moment. The other way round would
        // cancel the new file and leave the old one reserved.
        cancelSound(SystemSound(which));
    }
    TLcfSound& override = SoundOverride[static_cast<size_t>(which)];
    if (sameSound(copy, databaseSystem().SoundSettings[which])) {
        override.Clear();
        override.Name.clear();
    } else {
        copySound(override, copy);
    }
    if (reserved) {
        reserveSound(SystemSound(which));
    }
}

uint8_t TLcfgSystem::SystemTransition(Transition which) const
{
    const uint8_t override = TransitionOverride[static_cast<size_t>(which)];
    // A byte has no empty state as a name has, so the value kDatabaseTransition is set aside to
    // mean no override.
    return override != kDatabaseTransition ? override : databaseSystem().Transitions[static_cast<size_t>(which)];
}

void TLcfgSystem::SetSystemTransition(Transition which, uint8_t value)
{
    TransitionOverride[static_cast<size_t>(which)] =
        value == databaseSystem().Transitions[static_cast<size_t>(which)] ? kDatabaseTransition : value;
}

void TLcfgSystem::ReserveMenuSounds() const
{
    // Reserves the sounds in effect, overrides included; SetSystemSound() then swaps a reservation
    // whenever one of them changes.
    for (int which = TLcfSystem::CursorSound; which <= TLcfSystem::BuzzerSound; ++which) {
        reserveSound(SystemSound(static_cast<Sound>(which)));
    }
}
