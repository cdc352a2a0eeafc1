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

namespace tonvex {
void ProblemLog::report(std::string_view subject, std::string_view reason)
{
    std::string key(subject);
    key += '\n';
    key.append(reason);
    if (m_told.count(key)) {
        return;
    }
    // Past the limit new problems are still told, just no longer remembered.
    if (m_told.size() < kMaxRemembered) {
        m_told.insert(std::move(key));
    }
    reportProblem(subject, reason);
}
} // namespace tonvex
