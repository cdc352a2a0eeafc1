#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/catalog/Catalog.h"

class TLcfEventScriptList;

// The interpreter a map event owns for its parallel-process pages, as the event sees it: it is
// saved inside the event's record and is started, run and reset by the event. The interpreter
// proper comes from the script folder through the factory below; without one, the event keeps
// the saved record's bytes as they are (a save still resaves byte for byte) and runs nothing.
class TLcfgEventInterpreter : public TCatalogObject {
public:
    // True while a script is on its stack.
    virtual bool HasFrame() const = 0;
    // Drops every frame and pushes one with a copy of the lines for that event.
    virtual void Start(int32_t eventId, const TLcfEventScriptList& script) = 0;
    // Runs this frame's share of the script.
    virtual void RunFrame() = 0;
    // Drops every frame (a page change).
    virtual void Reset() = 0;

    using Factory = std::function<std::unique_ptr<TLcfgEventInterpreter>()>;
    // The script folder installs its parallel interpreter here; an empty factory gives the
    // byte-keeping stand-in.
    static void SetFactory(Factory factory);
    static std::unique_ptr<TLcfgEventInterpreter> Create();
};

// The stand-in: keeps the record's bytes and never has a frame.
class TLcfgKeptEventInterpreter final : public TLcfgEventInterpreter {
public:
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;
    bool HasFrame() const override { return false; }
    void Start(int32_t eventId, const TLcfEventScriptList& script) override {}
    void RunFrame() override {}
    void Reset() override { m_bytes.assign(1, 0); }

private:
    // An empty record: its chunk list's end mark.
    std::vector<uint8_t> m_bytes{0};
};
