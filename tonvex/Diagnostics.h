#pragma once

#include <string_view>

namespace tonvex {
// Every problem the library survives is told on one line of standard error, naming the file (or
// the part of the library) and the reason: "tonvex: FILE: REASON".
void reportProblem(std::string_view subject, std::string_view reason);
} // namespace tonvex
