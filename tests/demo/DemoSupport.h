#pragma once

#include <filesystem>
#include <string>

// Where the demo tests find what the build made: the demo folder and norvale-kit.
namespace demotest {

// The demo folder the build wrote (build/<dir>/demo).
std::filesystem::path demoFolder();
// The norvale-kit program of this build.
std::string kitProgram();

} // namespace demotest
