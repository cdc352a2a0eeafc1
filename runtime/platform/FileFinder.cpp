/*
 * Resolves names one component at a time against folder listings kept in memory. For each
 * component find gets the folder's listing from listingOf, picks an entry with match and appends
 * its on-disk name, all under one lock; findPath splits a relative path and calls find for each
 * piece, so the lock is released between pieces. A kept listing does not notice changes on disk,
 * so a file added later is found only after forget, clear or a change of code page.
 */
#include "runtime/platform/FileFinder.h"

#include "runtime/platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Meant for UTF-8 text, where bytes of multi-byte characters are 0x80 or above and pass through.
// In Shift-JIS a second byte can equal an ASCII capital, so folding before conversion would damage
// characters.
std::string foldAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return text;
}

std::string joined(const std::string& base, std::string_view name)
{
    if (base.empty()) {
        return std::string(name);
    }
    std::string path = base;
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // 0 marks a byte that cannot start a character, such as a continuation byte or 0xC0.
        size_t length = c < 0x80                   ? 1
                        : (c >= 0xC2 && c <= 0xDF) ? 2
                        : (c >= 0xE0 && c <= 0xEF) ? 3
                        : (c >= 0xF0 && c <= 0xF4) ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string foldFileName(std::string_view name)
{
    return foldAscii(isValidUtf8(name) ? std::string(name) : ToUtf8(name, GameCodePage()));
}

FileFinder& FileFinder::Shared()
{
    static FileFinder finder;
    return finder;
}

// The caller must hold m_mutex. The reference survives the adding of other folders, since
// unordered_map does not move its elements, but not the erasing of this one.
const FileFinder::Listing& FileFinder::listingOf(const std::string& folder)
{
    // A listing folded in another code page (read before the game's was known) is read again.
    auto it = m_listings.find(folder);
    if (it != m_listings.end() && it->second.page == GameCodePage()) {
        return it->second;
    }
    if (it != m_listings.end()) {
        m_listings.erase(it);
    }
    std::vector<Entry> entries;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, and that empty listing is kept like any
    // other.
    for (fs::directory_iterator dir(folder.empty() ? fs::path(".") : fs::path(folder), ec), end; !ec && dir != end;
         dir.increment(ec)) {
        std::error_code typeError;
        entries.push_back({dir->path().filename().string(), dir->is_directory(typeError)});
    }
    // Sorted, so that of two names differing only in case the same one wins on every run.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    Listing listing;
    listing.page = GameCodePage();
    for (const Entry& e : entries) {
        // emplace keeps the first entry for a key: "README" sorts before "readme", so it owns the
        // folded key "readme", while exact still reaches both.
        listing.exact.emplace(e.name, e);
        listing.folded.emplace(foldFileName(e.name), e);
    }
    ++m_listingCount;
    return m_listings.emplace(folder, std::move(listing)).first->second;
}

const FileFinder::Entry* FileFinder::match(const Listing& listing, std::string_view name) const
{
    if (auto it = listing.exact.find(std::string(name)); it != listing.exact.end()) {
        return &it->second;
    }
    // A name that is valid UTF-8 is also tried as it is; one in the game's code page through its
    // UTF-8 text.
    if (isValidUtf8(name)) {
        if (auto it = listing.folded.find(foldAscii(std::string(name))); it != listing.folded.end()) {
            return &it->second;
        }
    }
    if (auto it = listing.folded.find(foldAscii(ToUtf8(name, GameCodePage()))); it != listing.folded.end()) {
        return &it->second;
    }
    return nullptr;
}

std::optional<std::string> FileFinder::find(const std::string& base, std::initializer_list<std::string_view> components,
                                            Kind kind)
{
    std::lock_guard lock(m_mutex);
    std::string path = base;
    bool folder = true;
    for (std::string_view component : components) {
        // Nothing can lie below a file, so a component after one ends the search.
        if (!folder || component.empty()) {
            return std::nullopt;
        }
        const Entry* entry = match(listingOf(path), component);
        if (entry == nullptr) {
            return std::nullopt;
        }
        path = joined(path, entry->name);
        folder = entry->folder;
    }
    // With no components the loop leaves folder true, so base itself is returned for Any and
    // Folder but not for File.
    if ((kind == Kind::File && folder) || (kind == Kind::Folder && !folder)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> FileFinder::findPath(const std::string& base, std::string_view relative, Kind kind)
{
    std::string path = base;
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view component = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (component.empty()) {
            continue;
        }
        // Only the last piece is held to the asked kind: "a/b" needs a folder "a", then "b" of
        // that kind.
        std::optional<std::string> next = find(path, {component}, relative.empty() ? kind : Kind::Folder);
        if (!next) {
            return std::nullopt;
        }
        path = *next;
    }
    return path;
}

void FileFinder::forget(const std::string& folder)
{
    // base is used literally as the key, so one folder may be listed both as "Save" and as
    // "Save/"; both go.
    std::lock_guard lock(m_mutex);
    m_listings.erase(folder);
    if (!folder.empty() && folder.back() == '/') {
        m_listings.erase(folder.substr(0, folder.size() - 1));
    } else {
        m_listings.erase(folder + "/");
    }
}

void FileFinder::clear()
{
    std::lock_guard lock(m_mutex);
    m_listings.clear();
    m_listingCount = 0;
}

std::size_t FileFinder::listings() const
{
    std::lock_guard lock(m_mutex);
    return m_listingCount;
}
