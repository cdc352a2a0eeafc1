#pragma once

#include "runtime/platform/Exception.h"

#include <cstdint>
#include <memory>
#include <string>

// The movie decoder as the display sees it. No decoder library's headers are reached from here,
// so the display and every engine test build without them.

// A movie file that cannot be played. The message is the reason's short name
// ("VFW_E_NOT_FOUND", "VFW_E_UNKNOWN_FILE_TYPE", ...), which the display puts into its error.
class MovieError : public Exception {
public:
    using Exception::Exception;
};

// One open movie. Its time is driven from outside: the display says how far the movie has got
// and shows the picture due then, so headless runs see the same pictures as real ones.
class Movie {
public:
    virtual ~Movie() = default;
    // The size of its pictures (0 × 0 for a movie that only has sound).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Decodes what is due by `seconds` after the start (the pictures up to then, the sound a
    // little ahead of it, handed to the movie's own sound output). False once every stream of the
    // file has ended by then.
    virtual bool advanceTo(double seconds) = 0;
    // The picture due at the time advanced to: width() × height() 5-6-5 pixels, rows packed;
    // null before the first picture.
    virtual const std::uint16_t* picture() const = 0;
    // While the application is inactive the movie's sound holds too.
    virtual void setPaused(bool paused) = 0;
};

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // Raises MovieError when the file cannot be opened or holds nothing that can be decoded.
    virtual std::unique_ptr<Movie> open(const std::string& path) = 0;
};

// No movie facility at all: every movie has ended before its first picture.
class NullMoviePlayer : public MoviePlayer {
public:
    std::unique_ptr<Movie> open(const std::string& path) override
    {
        struct Ended : Movie {
            int width() const override { return 0; }
            int height() const override { return 0; }
            bool advanceTo(double) override { return false; }
            const std::uint16_t* picture() const override { return nullptr; }
            void setPaused(bool) override {}
        };
        return std::make_unique<Ended>();
    }
};
