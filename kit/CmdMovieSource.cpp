/*
 * Builds the opening movie in memory and saves its two buffers as opening.rgb and opening.wav in
 * the given folder.
 */
#include "kit/KitCommand.h"

#include "kit/demo/OpeningMovie.h"
#include "runtime/platform/FileBytes.h"

#include <cstdio>
#include <filesystem>

namespace {

// Writes the opening movie's frames and sound for the build to encode (kit/CMakeLists.txt).
int runMovieSource(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: norvale-kit movie-source DIR\n");
        return 2;
    }
    const std::filesystem::path folder = args[0];
    std::error_code ec;
    // Creates missing parent folders too. This overload reports a failure in ec instead of
    // throwing, and an existing folder is no error.
    std::filesystem::create_directories(folder, ec);
    const demo::MovieSource movie = demo::openingMovie();
    WriteWholeFile((folder / "opening.rgb").string(), movie.rgb);
    WriteWholeFile((folder / "opening.wav").string(), movie.wave);
    return 0;
}

const KitCommand movieSource{"movie-source", "DIR", "write the demo's opening movie frames and sound into DIR",
                             &runMovieSource};

} // namespace
