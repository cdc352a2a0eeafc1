#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/StartupSettings.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/catalog/Catalog.h"
#include "runtime/catalog/CatalogStream.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/FileFinder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace statetest {

// A record saved to bytes.
inline std::vector<uint8_t> saved(TCatalogObject& object)
{
    TCatalogWriter out;
    object.SaveToStream(out);
    return out.Take();
}

inline void load(TCatalogObject& object, const std::vector<uint8_t>& bytes)
{
    TCatalogReader in(bytes);
    object.LoadFromStream(in);
}

// An empty game folder as GameFolder and a database with its defaults as the current one, for
// the life of the test.
struct GameRig {
    testsupport::TempFolder folder{"norvale-state"};
    std::unique_ptr<TLcfDataBase> database = std::make_unique<TLcfDataBase>();

    GameRig()
    {
        SetGameFolder(folder.path().string());
        ExeReadOnly = false;
        FileFinder::Shared().clear();
    }
};

// The audio calls made while it lives, one line each.
class AudioLog {
public:
    explicit AudioLog(const testsupport::TempFolder& folder) : m_path(folder.file("audio.log"))
    {
        TonvexSetLog(m_path);
    }
    ~AudioLog() { TonvexSetLog(""); }
    // The lines written since the last call.
    std::vector<std::string> Take()
    {
        const std::string text = testsupport::readFileText(m_path);
        std::vector<std::string> lines;
        size_t start = m_taken;
        for (size_t at = text.find('\n', start); at != std::string::npos; at = text.find('\n', start)) {
            lines.push_back(text.substr(start, at - start));
            start = at + 1;
        }
        m_taken = start;
        return lines;
    }

private:
    std::string m_path;
    size_t m_taken = 0;
};

} // namespace statetest
