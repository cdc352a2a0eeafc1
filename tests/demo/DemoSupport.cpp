/*
 * Both paths are joined onto the compile-time NORVALE_BINARY_DIR, without checking that they
 * exist.
 */
#include "tests/demo/DemoSupport.h"

namespace demotest {

std::filesystem::path demoFolder()
{
    return std::filesystem::path(NORVALE_BINARY_DIR) / "demo";
}

std::string kitProgram()
{
    return (std::filesystem::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit").string();
}

} // namespace demotest
