#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// Game resources are named in data by bare names (Shift-JIS, no folder, no extension). The lookup
// tries the game folder first, then the runtime package folder, and within each the kind's
// extensions in order. Folder and file names match regardless of case, and a Shift-JIS name also
// finds its UTF-8 spelling on disk (see FileFinder).

using ExtensionList = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 3> kPictureExtensionList{"bmp", "png", "xyz"};
inline constexpr std::array<std::string_view, 2> kMusicExtensionList{"mid", "wav"};
inline constexpr std::array<std::string_view, 1> kSoundExtensionList{"wav"};
inline constexpr std::array<std::string_view, 2> kMovieExtensionList{"avi", "mpg"};

inline constexpr ExtensionList PictureExtensions{kPictureExtensionList};
inline constexpr ExtensionList MusicExtensions{kMusicExtensionList};
inline constexpr ExtensionList SoundExtensions{kSoundExtensionList};
inline constexpr ExtensionList MovieExtensions{kMovieExtensionList};

// The asset folders, spelled as the games spell them.
namespace AssetFolder {
inline constexpr std::string_view ChipSet = "ChipSet", CharSet = "CharSet", FaceSet = "FaceSet", System = "System",
                                  Title = "Title", GameOver = "GameOver", Battle = "Battle", Backdrop = "Backdrop",
                                  Monster = "Monster", Panorama = "Panorama", Picture = "Picture", Music = "Music",
                                  Sound = "Sound", Movie = "Movie";
}

// The path of the first existing file for the name, the name itself when none exists, or "" for
// an empty name. A name that already has an extension still gets each of the list's appended.
std::string ResolveAsset(std::string_view name, std::string_view folder, ExtensionList extensions);

// The settings value "RuntimePackagePath" with a trailing "/" (empty when unset), read anew
// whenever the settings file changed.
std::string RuntimePackagePath();

// "FullPackageFlag" of section "NORVALE_RT" in the game folder's "NORVALE_RT.ini": the game folder
// holds every asset, no runtime package is needed.
bool FullPackage();

// A file of the game folder by its name (data files, ini files, saves), matched regardless of
// case: the on-disk path when it exists, else GameFolder + name.
std::string FindGameFile(std::string_view name);
