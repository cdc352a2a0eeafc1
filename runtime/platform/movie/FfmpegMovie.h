#pragma once

#include "runtime/platform/movie/Movie.h"

// Whether movies play their sound (headless runs have no sound device and decode only pictures).
enum class MovieSound { Device, Off };

// Movies decoded by the FFmpeg libraries (the AVI and MPEG files of games: Cinepak, Indeo,
// MS Video 1, MPEG-1 and whatever else the libraries know), their sound on an SDL audio device of
// the movie's own.
class FfmpegMoviePlayer : public MoviePlayer {
public:
    explicit FfmpegMoviePlayer(MovieSound sound);
    std::unique_ptr<Movie> open(const std::string& path) override;

private:
    MovieSound m_sound;
};
