#include "runtime/state/LGD_EventInterpreter.h"

namespace {
TLcfgEventInterpreter::Factory& factory()
{
    // Built on first use, so installing a factory during static initialization also works.
    static TLcfgEventInterpreter::Factory installed;
    return installed;
}
} // namespace

void TLcfgEventInterpreter::SetFactory(Factory made)
{
    factory() = std::move(made);
}

std::unique_ptr<TLcfgEventInterpreter> TLcfgEventInterpreter::Create()
{
    if (factory()) {
        return factory()();
    }
    return std::make_unique<TLcfgKeptEventInterpreter>();
}

void TLcfgKeptEventInterpreter::LoadFromStream(TCatalogReader& stream)
{
    std::span<const uint8_t> bytes = stream.ReadBytes(stream.Remaining());
    m_bytes.assign(bytes.begin(), bytes.end());
}

void TLcfgKeptEventInterpreter::SaveToStream(TCatalogWriter& stream)
{
    stream.WriteBytes(m_bytes);
}
