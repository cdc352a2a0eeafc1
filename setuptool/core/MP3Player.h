#pragma once

#include "setuptool/core/MP3Info.h"
#include "setuptool/core/SoundOut.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TMPStreamReader;
struct mpg123_handle_struct;

// The MP3 component: opens an MP3 file (skipping its tags or RIFF wrapper), decodes it with
// libmpg123 on a thread of its own into a WAVE file, and reports progress to the main thread.
// Everything but the decoding itself happens on the main thread: the decoding thread only posts
// messages, which DispatchMessages turns into events. The host calls DispatchMessages when the
// WakeUp callback tells it that messages are waiting (or whenever it likes).
class TMP3Player {
public:
    enum class TDecodePriority { Idle, Lowest, Lower, Normal, Higher, Highest };
    enum class TEqualizerMode { SubBand, Frequency };

    TMP3Player();
    ~TMP3Player();
    TMP3Player(const TMP3Player&) = delete;
    TMP3Player& operator=(const TMP3Player&) = delete;

    // Properties as the setup tool's window sets them. Only ChangePosStep and NeedInfoType change
    // what this component does; the rest belong to sound-device playback, which is not built.
    bool AutoOpen = false;
    bool AutoPlay = false;
    int ChangePosStep = 1200;
    TDecodePriority DecodePriority = TDecodePriority::Normal;
    bool EqualizerEnabled = false;
    int EqualizerCount = 6;
    TEqualizerMode EqualizerMode = TEqualizerMode::SubBand;
    unsigned NeedInfoType = TMP3Info::kID3v1 | TMP3Info::kID3v2 | TMP3Info::kRIFF;
    bool NoisySeek = true;
    bool InvertPolarity = false;
    int VolBalance = 0;
    int Volume = 100;

    // Raised on the main thread every ChangePosStep ms of decoded audio and once more when a
    // decoding has ended (then with Position 0).
    std::function<void(TMP3Player&)> OnChangePosition;
    // Raised on the main thread when a decoding fails after it started (bad data, full disk).
    // The unfinished WAVE file is removed.
    std::function<void(TMP3Player&, const std::string&)> OnError;
    // Called on the decoding thread after a message was posted; must be thread-safe.
    std::function<void()> WakeUp;

    void SetFileName(const std::string& fileName);
    const std::string& FileName() const { return m_fileName; }

    // Opens FileName; with an empty name closes instead. Throws EMP3Error "unknown MPEG Audio
    // format." for data it cannot decode and EFOpenError for a file it cannot read.
    void Open();
    // When a file is open and nothing is decoding: creates the WAVE file (EFCreateError) and
    // starts decoding into it; returns at once. Otherwise does nothing.
    void DecodeToWave(const std::string& fileName);
    // Stops a decoding, finishes a completed WAVE file (or removes an unfinished one), closes the
    // input and resets Position and Length.
    void Close();

    bool IsOpen() const { return m_handle != nullptr; }
    bool IsDecoding() const { return m_decoding; }
    int64_t Position() const;
    int64_t Length() const { return m_length; }
    long SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    const TMP3Info& Info() const { return m_info; }

    // Handles the messages of the decoding thread (main thread only).
    void DispatchMessages();
    // Blocks until a message is waiting or the time is up; returns whether one is waiting.
    bool WaitForMessages(std::chrono::milliseconds timeout);

private:
    enum class MessageKind { Progress, Finished, Failed };
    struct Message {
        MessageKind kind;
        std::string text;
    };

    // Runs on the decoding thread; touches only m_handle, m_out and the atomics until it posts
    // its last message.
    void decodeThread(int64_t reportStepMs);
    void post(MessageKind kind, std::string text = {});
    void closeInput();
    int64_t bytesToMs(uint64_t bytes) const;

    std::string m_fileName;
    TMP3Info m_info;
    std::unique_ptr<TMPStreamReader> m_reader;
    mpg123_handle_struct* m_handle = nullptr; // owned; freed by closeInput
    TSoundOut m_out;
    long m_sampleRate = 0;
    int m_channels = 0;
    int64_t m_length = 0;
    bool m_decoding = false;

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_completed{false};
    std::atomic<uint64_t> m_decodedBytes{0};
    std::mutex m_mutex;
    std::condition_variable m_messageReady;
    std::deque<Message> m_messages;
};
