#pragma once

#include "runtime/platform/CodePage.h"

#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Finds game files the way Windows did: every path component matches regardless of ASCII case,
// and a name in the game's code page (Shift-JIS unless the game says otherwise) also finds a file
// whose on-disk name is the same text in UTF-8 (games unpacked on Linux usually carry UTF-8
// names). Each folder is listed once and the listing is kept, so a lookup costs at most one
// listing per folder until `clear` (or until the game's code page changes).
// Only names that really appear in a listing are ever returned: a component such as ".." or one
// containing "/" never matches anything.
class FileFinder {
public:
    enum class Kind { Any, File, Folder };

    // The process-wide finder used by the asset lookup.
    static FileFinder& Shared();

    // base is an existing folder path taken literally ("" means the current folder); the
    // components are looked up one by one below it. Returns base + the on-disk names joined by
    // "/" (base gets a "/" when it lacks one), or nothing when some component is missing or the
    // last one is not of the asked kind.
    std::optional<std::string> find(const std::string& base, std::initializer_list<std::string_view> components,
                                    Kind kind = Kind::Any);
    // The same with a relative path whose components are separated by "/".
    std::optional<std::string> findPath(const std::string& base, std::string_view relative, Kind kind = Kind::Any);

    // Drops the kept listing of one folder (after the program wrote a file into it), or of all.
    void forget(const std::string& folder);
    void clear();

    // How many folders have been listed since the last clear (for tests).
    std::size_t listings() const;

private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    struct Listing {
        std::unordered_map<std::string, Entry> exact;
        std::unordered_map<std::string, Entry> folded;
        CodePage page = CodePage::ShiftJis; // the code page the names were folded in
    };
    const Listing& listingOf(const std::string& folder);
    const Entry* match(const Listing& listing, std::string_view name) const;

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
    std::size_t m_listingCount = 0;
};

// The key under which a name is matched: its text in UTF-8 (converted from the game's code page
// unless it already is valid UTF-8) with ASCII letters folded to lower case.
std::string foldFileName(std::string_view name);
bool isValidUtf8(std::string_view text);
