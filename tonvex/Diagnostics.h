#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tonvex {
// Every problem the library survives is told on one line of standard error, naming the file (or
// the part of the library) and the reason: "tonvex: FILE: REASON".
void reportProblem(std::string_view subject, std::string_view reason);

// The same, but each file and reason only once: a game plays a missing cursor sound on every key
// press, and one line says all there is to say. Files are still tried again on every call.
class ProblemLog {
public:
    static constexpr std::size_t kMaxRemembered = 1024;
    void report(std::string_view subject, std::string_view reason);

private:
    std::unordered_set<std::string> m_told;
};
} // namespace tonvex
