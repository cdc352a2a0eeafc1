#include "tonvex/Diagnostics.h"

#include <cstdio>
#include <string>

namespace tonvex {
void reportProblem(std::string_view subject, std::string_view reason)
{
    // One write per line so that lines from two threads never interleave.
    std::string line = "tonvex: ";
    // A call without a file name still gets a line that says so.
    line.append(subject.empty() ? std::string_view("(no file name)") : subject);
    line += ": ";
    line.append(reason);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
} // namespace tonvex
