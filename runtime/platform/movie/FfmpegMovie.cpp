#include "runtime/platform/movie/FfmpegMovie.h"

#include "runtime/platform/movie/SdlMovieSound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

// Larger pictures than any movie of a game could have are refused before buffers are made.
constexpr int kMaxPictureSide = 4096;
// Sound is decoded this far ahead of the picture when a movie has no pictures to pace the reading.
constexpr double kSoundLeadSeconds = 1.0;
// A picture is due when its time is reached up to this much (the display's frame times are
// sums of a real interval; a picture at exactly 0.1 s must not wait a frame for a rounding error).
constexpr double kTimeSlack = 1e-6;

struct FormatClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct ResampleFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatClose>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleFree>;
using ResamplePtr = std::unique_ptr<SwrContext, ResampleFree>;

// A decoder for the best stream of one kind, or none when the file has no such stream or the
// libraries cannot decode it.
CodecPtr openDecoder(AVFormatContext& format, AVMediaType type, int& index)
{
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(&format, type, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr) {
        index = -1;
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), format.streams[index]->codecpar) < 0) {
        index = -1;
        return nullptr;
    }
    context->thread_count = 1; // the same pictures every run, and no threads of the decoder's own
    if (avcodec_open2(context.get(), codec, nullptr) < 0) {
        index = -1;
        return nullptr;
    }
    return context;
}

class FfmpegMovie : public Movie {
public:
    FfmpegMovie(const std::string& path, MovieSound sound);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool advanceTo(double seconds) override;
    const std::uint16_t* picture() const override { return m_hasPicture ? m_picture.data() : nullptr; }
    void setPaused(bool paused) override
    {
        if (m_sound) {
            m_sound->setPaused(paused);
        }
    }

private:
    double streamSeconds(int index, int64_t timestamp) const;
    // Reads and hands on one packet; false at the end of the file (or where it cannot be read on).
    bool readPacket();
    void decodeSound(const AVPacket* packet);
    // The next decoded picture into m_pending; false when the pictures have ended.
    bool decodePicture();
    void showPending();

    FormatPtr m_format;
    CodecPtr m_video;
    CodecPtr m_audio;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    int m_width = 0;
    int m_height = 0;

    PacketPtr m_packet;
    FramePtr m_pending;
    FramePtr m_soundFrame;
    ScalePtr m_scale;
    ResamplePtr m_resample;
    std::unique_ptr<SdlMovieSound> m_sound;
    std::vector<std::int16_t> m_samples;

    std::vector<std::uint16_t> m_picture;
    bool m_hasPicture = false;
    bool m_havePending = false;
    double m_pendingTime = 0;
    double m_lastPictureTime = -1;
    bool m_fileEnded = false;
    bool m_videoFlushed = false;
    bool m_videoEnded = false;
    // The end of the last packet of any stream played, in seconds from the start.
    double m_endTime = 0;
    double m_soundReadUpTo = 0;
    // Where the movie's time starts in the file's time: at the first picture (a sound encoder's
    // delay or a container's offset must not hold the first picture back), else the file's start.
    double m_zero = 0;
};

FfmpegMovie::FfmpegMovie(const std::string& path, MovieSound sound)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) {
        std::error_code ec;
        throw MovieError(std::filesystem::is_regular_file(path, ec) ? "VFW_E_UNKNOWN_FILE_TYPE" : "VFW_E_NOT_FOUND");
    }
    m_format.reset(raw);
    if (avformat_find_stream_info(m_format.get(), nullptr) < 0) {
        throw MovieError("VFW_E_INVALID_FILE_FORMAT");
    }
    m_video = openDecoder(*m_format, AVMEDIA_TYPE_VIDEO, m_videoIndex);
    if (m_video) {
        if (m_video->width <= 0 || m_video->height <= 0 || m_video->width > kMaxPictureSide ||
            m_video->height > kMaxPictureSide) {
            m_video.reset();
            m_videoIndex = -1;
        } else {
            m_width = m_video->width;
            m_height = m_video->height;
            m_picture.assign(static_cast<size_t>(m_width) * m_height, 0);
        }
    }
    // The sound stream is found without a device too: its length is part of the movie's.
    m_audio = openDecoder(*m_format, AVMEDIA_TYPE_AUDIO, m_audioIndex);
    if (!m_video && !m_audio) {
        throw MovieError("VFW_E_CANNOT_RENDER");
    }
    if (m_audio && sound == MovieSound::Device) {
        const int channels = std::clamp(m_audio->ch_layout.nb_channels, 1, 2);
        m_sound = SdlMovieSound::open(m_audio->sample_rate, channels);
        if (m_sound) {
            AVChannelLayout out{};
            av_channel_layout_default(&out, channels);
            SwrContext* swr = nullptr;
            if (swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, m_audio->sample_rate, &m_audio->ch_layout,
                                    m_audio->sample_fmt, m_audio->sample_rate, 0, nullptr) < 0 ||
                swr_init(swr) < 0) {
                swr_free(&swr);
                m_sound.reset();
            } else {
                m_resample.reset(swr);
            }
            av_channel_layout_uninit(&out);
        }
    }
    const AVStream* first = m_format->streams[m_video ? m_videoIndex : m_audioIndex];
    if (first->start_time != AV_NOPTS_VALUE) {
        m_zero = static_cast<double>(first->start_time) * av_q2d(first->time_base);
    } else if (m_format->start_time != AV_NOPTS_VALUE) {
        m_zero = static_cast<double>(m_format->start_time) / AV_TIME_BASE;
    }
    m_packet.reset(av_packet_alloc());
    m_pending.reset(av_frame_alloc());
    m_soundFrame.reset(av_frame_alloc());
    if (!m_packet || !m_pending || !m_soundFrame) {
        throw std::bad_alloc();
    }
}

double FfmpegMovie::streamSeconds(int index, int64_t timestamp) const
{
    const AVStream* stream = m_format->streams[index];
    return std::max(0.0, static_cast<double>(timestamp) * av_q2d(stream->time_base) - m_zero);
}

bool FfmpegMovie::readPacket()
{
    if (m_fileEnded) {
        return false;
    }
    if (av_read_frame(m_format.get(), m_packet.get()) < 0) {
        // The end, or data that cannot be read on: the movie ends where its readable part does.
        m_fileEnded = true;
        return false;
    }
    const int index = m_packet->stream_index;
    if (index == m_videoIndex || index == m_audioIndex) {
        const int64_t at = m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts : m_packet->dts;
        if (at != AV_NOPTS_VALUE) {
            const double end = streamSeconds(index, at + std::max<int64_t>(0, m_packet->duration));
            m_endTime = std::max(m_endTime, end);
            if (index == m_audioIndex) {
                m_soundReadUpTo = std::max(m_soundReadUpTo, end);
            }
        }
    }
    if (index == m_videoIndex) {
        // A packet the decoder refuses is skipped; the decoder conceals what it can.
        avcodec_send_packet(m_video.get(), m_packet.get());
    } else if (index == m_audioIndex) {
        decodeSound(m_packet.get());
    }
    av_packet_unref(m_packet.get());
    return true;
}

void FfmpegMovie::decodeSound(const AVPacket* packet)
{
    if (!m_sound) {
        return;
    }
    if (avcodec_send_packet(m_audio.get(), packet) < 0) {
        return;
    }
    while (avcodec_receive_frame(m_audio.get(), m_soundFrame.get()) >= 0) {
        const int most = swr_get_out_samples(m_resample.get(), m_soundFrame->nb_samples);
        if (most > 0) {
            m_samples.resize(static_cast<size_t>(most) * m_sound->channels());
            auto* out = reinterpret_cast<uint8_t*>(m_samples.data());
            const int made =
                swr_convert(m_resample.get(), &out, most, const_cast<const uint8_t**>(m_soundFrame->extended_data),
                            m_soundFrame->nb_samples);
            if (made > 0) {
                m_sound->queue(m_samples.data(), static_cast<size_t>(made) * m_sound->channels());
            }
        }
        av_frame_unref(m_soundFrame.get());
    }
}

bool FfmpegMovie::decodePicture()
{
    for (;;) {
        const int result = avcodec_receive_frame(m_video.get(), m_pending.get());
        if (result >= 0) {
            const int64_t at = m_pending->best_effort_timestamp;
            if (at != AV_NOPTS_VALUE) {
                m_pendingTime = streamSeconds(m_videoIndex, at);
            } else {
                // No time stamp: one frame after the last picture.
                const AVRational rate = m_format->streams[m_videoIndex]->avg_frame_rate;
                m_pendingTime = m_lastPictureTime + (rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.1);
            }
            return true;
        }
        if (result == AVERROR_EOF) {
            return false;
        }
        if (result != AVERROR(EAGAIN)) {
            // A decoder in a state it cannot leave: the pictures end here.
            return false;
        }
        if (!readPacket()) {
            if (m_videoFlushed) {
                return false;
            }
            // The end of the file: the decoder gives up the pictures it still holds.
            avcodec_send_packet(m_video.get(), nullptr);
            m_videoFlushed = true;
        }
    }
}

void FfmpegMovie::showPending()
{
    AVFrame& frame = *m_pending;
    SwsContext* scale =
        sws_getCachedContext(m_scale.release(), frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                             m_width, m_height, AV_PIX_FMT_RGB565, SWS_POINT, nullptr, nullptr, nullptr);
    m_scale.reset(scale);
    if (scale != nullptr && frame.width > 0 && frame.height > 0) {
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(m_picture.data()), nullptr, nullptr, nullptr};
        int strides[4] = {m_width * 2, 0, 0, 0};
        sws_scale(scale, frame.data, frame.linesize, 0, frame.height, planes, strides);
        m_hasPicture = true;
    }
    m_lastPictureTime = m_pendingTime;
    av_frame_unref(m_pending.get());
    m_havePending = false;
}

bool FfmpegMovie::advanceTo(double seconds)
{
    const double due = seconds + kTimeSlack;
    if (m_video) {
        while (!m_videoEnded) {
            if (!m_havePending) {
                if (!decodePicture()) {
                    m_videoEnded = true;
                    break;
                }
                m_havePending = true;
            }
            if (m_pendingTime > due) {
                break;
            }
            showPending();
        }
    }
    // Without pictures to pace the reading (or after they ended) the sound is read a little ahead.
    while ((!m_video || m_videoEnded) && m_soundReadUpTo < due + kSoundLeadSeconds && readPacket()) {
    }
    const bool picturesDone = !m_video || m_videoEnded;
    return !(picturesDone && m_fileEnded && due >= m_endTime);
}

} // namespace

FfmpegMoviePlayer::FfmpegMoviePlayer(MovieSound sound) : m_sound(sound)
{
    // Damaged files are reported as the movie's error; the libraries' own lines would only repeat it.
    av_log_set_level(AV_LOG_FATAL);
}

std::unique_ptr<Movie> FfmpegMoviePlayer::open(const std::string& path)
{
    return std::make_unique<FfmpegMovie>(path, m_sound);
}
