#include "tonvex/Diagnostics.h"

#include <cstdio>
#include <string>

namespace tonvex {
void reportProblem(std::string_view subject, std::string_view reason)
{
    // One write per line so that lines from two threads never interleave.
    std::string line = "tonvex: ";
    line.append(subject);
    line += ": ";
    line.append(reason);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
} // namespace tonvex
