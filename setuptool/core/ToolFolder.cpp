/*
 * Finds files by name regardless of ASCII case, screens names taken from the settings, and decides
 * which folder the tool works in. The lookups build on equalsNoCase: findNoCase resolves one name,
 * and findPathNoCase applies it part by part. File system errors are taken as error codes and
 * turned into a fallback result, while requirePlainName reports a bad name by exception. The name
 * checks look at text alone; isInsideFolder asks the file system and follows links.
 */
#include "setuptool/core/ToolFolder.h"

#include "setuptool/core/TunecaskError.h"

#include <algorithm>
#include <system_error>

namespace tunecask {

namespace {

// Bytes outside A to Z pass unchanged, so the bytes of a multi-byte UTF-8 character are compared
// exactly.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

fs::path findNoCase(const fs::path& dir, std::string_view name)
{
    std::error_code ec;
    fs::path exact = dir / fs::path(std::string(name));
    // symlink_status doesn't follow links, so a link whose target is missing still counts as an
    // existing entry.
    if (fs::exists(fs::symlink_status(exact, ec))) {
        return exact;
    }
    std::vector<std::string> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (equalsNoCase(entry, name)) {
            matches.push_back(entry);
        }
    }
    if (matches.empty()) {
        return exact;
    }
    // Directory order is arbitrary; sorting makes the choice repeatable. With both "MP3_File" and
    // "mp3_file" present, "Mp3_FILE" yields "MP3_File", as capitals sort first.
    std::sort(matches.begin(), matches.end());
    return dir / matches.front();
}

fs::path findPathNoCase(const fs::path& dir, std::string_view relative)
{
    fs::path result = dir;
    size_t start = 0;
    // Takes either slash as separator. "Data/Tunecask.gif" gives the part at 0 to 4, then start
    // becomes 5 for the second part; empty parts from doubled or trailing separators are skipped.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        if (end > start) {
            result = findNoCase(result, relative.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

std::vector<std::string> listFilesWithExtension(const fs::path& dir, std::string_view extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The strict size test leaves out a file whose whole name is the extension, such as
        // ".mp3".
        if (name.size() > extension.size() && endsWithNoCase(name, extension) && it->is_regular_file(ec)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = a, lb = b;
        std::transform(la.begin(), la.end(), la.begin(), lowerAscii);
        std::transform(lb.begin(), lb.end(), lb.begin(), lowerAscii);
        // Names that differ in case alone are ordered by their bytes, which keeps the result the
        // same from run to run.
        return la != lb ? la < lb : a < b;
    });
    return names;
}

// The first matching test supplies the reason, so "\a\b" is reported as an absolute path and not
// for its separators. An empty name gets no reason.
std::string unsafeNameReason(std::string_view name)
{
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        return "絶対パスです";
    }
    if (name.size() >= 2 && name[1] == ':') {
        return "ドライブ名が付いています";
    }
    if (name.find_first_of("/\\") != std::string_view::npos) {
        return "フォルダの区切り文字が含まれています";
    }
    // Looks for two dots anywhere, so "a..b" is refused as well as "..".
    if (name.find("..") != std::string_view::npos || name == ".") {
        return "「..」が含まれています";
    }
    return {};
}

void requirePlainName(std::string_view name, std::string_view settingLabel)
{
    std::string reason = unsafeNameReason(name);
    if (!reason.empty()) {
        throw EUnsafeName("設定の「" + std::string(settingLabel) + "」の名前「" + std::string(name) + "」は" + reason +
                          "。ツールのフォルダの中の名前だけが使えます");
    }
}

bool isInsideFolder(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    // weakly_canonical resolves the part that exists and normalizes the rest, so a file yet to be
    // created can be tested too. If either path can't be resolved, the answer is false.
    fs::path inner = fs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    fs::path outer = fs::weakly_canonical(folder, ec);
    if (ec) {
        return false;
    }
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    (void)innerAt;
    // Compares whole path parts, so "/a/bc" isn't inside "/a/b". The second case covers a folder
    // ending in a slash, whose last part is empty.
    return outerEnd == outer.end() || (std::next(outerEnd) == outer.end() && outerEnd->empty());
}

fs::path chooseToolFolder(const std::string& folderOption, const fs::path& ownFolder)
{
    std::error_code ec;
    if (!folderOption.empty()) {
        return fs::absolute(folderOption, ec).lexically_normal();
    }
    if (!ownFolder.empty() && fs::is_directory(findNoCase(ownFolder, "MP3_File"), ec)) {
        return ownFolder;
    }
    return fs::current_path(ec);
}

fs::path programFolder()
{
    std::error_code ec;
    // On failure the result is an empty path, which chooseToolFolder skips in favour of the
    // current folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

} // namespace tunecask
