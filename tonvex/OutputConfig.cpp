/*
 * Turns the output setting into a configuration, matching case exactly.
 */
#include "tonvex/Diagnostics.h"
#include "tonvex/Output.h"

#include <string_view>

namespace tonvex {
OutputConfig parseOutputConfig(const char* value)
{
    OutputConfig config;
    if (!value) {
        return config;
    }
    std::string_view v(value);
    if (v.empty() || v == "sdl") {
        return config;
    }
    if (v == "null") {
        config.kind = OutputKind::Null;
        return config;
    }
    // A bare "wav:" has no path and falls through to the report below, while "wav:a" gives the
    // path "a".
    if (v.starts_with("wav:") && v.size() > 4) {
        config.kind = OutputKind::WaveFile;
        config.wavePath = std::string(v.substr(4));
        return config;
    }
    reportProblem("TONVEX_OUTPUT", "unknown value \"" + std::string(v) + "\"; using the sound device");
    return config;
}
} // namespace tonvex
