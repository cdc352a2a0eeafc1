#include "runtime/platform/FixedText.h"

#include "runtime/platform/CodePage.h"

#include <map>
#include <tuple>

const std::string& FixedText(const char* utf8, const char* standIn)
{
    // Map nodes stay where they are, so the texts handed out stay valid as more are added.
    static std::map<std::tuple<CodePage, std::string, std::string>, std::string> made;
    const CodePage page = GameCodePage();
    auto key = std::make_tuple(page, std::string(utf8), std::string(standIn));
    auto it = made.find(key);
    if (it == made.end()) {
        std::string text = FromUtf8(utf8, page);
        // A character the code page lacks came back as "?".
        if (ToUtf8(text, page) != utf8) {
            text = standIn;
        }
        it = made.emplace(std::move(key), std::move(text)).first;
    }
    return it->second;
}
