/*
 * Plays the main-thread side and the decoding side of one MP3-to-WAVE conversion against each
 * other. Open finds the MPEG data, gives libmpg123 a reader limited to it and fixes the sample
 * format; DecodeToWave then starts a thread that pulls PCM from the handle and writes it to m_out.
 * The thread reports through a queue guarded by m_mutex, and DispatchMessages drains that queue
 * and ends the run through Close. Close joins the thread before it touches the output file, the
 * handle or the reader, and that order keeps the unlocked sharing of them valid.
 */
#include "setuptool/core/MP3Player.h"

#include "setuptool/core/MPStreamReader.h"
#include "setuptool/core/TunecaskError.h"

#include <mpg123.h>
#include <vector>

namespace {

const char kUnknownFormat[] = "unknown MPEG Audio format.";
constexpr size_t kDecodeChunk = 256 * 1024;

ssize_t readCallback(void* handle, void* out, size_t count)
{
    return static_cast<TMPStreamReader*>(handle)->Read(out, count);
}

off_t seekCallback(void* handle, off_t offset, int whence)
{
    return static_cast<off_t>(static_cast<TMPStreamReader*>(handle)->Seek(offset, whence));
}

} // namespace

TMP3Player::TMP3Player() = default;

TMP3Player::~TMP3Player()
{
    // Close may report a failed finish through OnError; a handler must not be given a player that
    // is being destroyed.
    OnError = nullptr;
    Close();
}

void TMP3Player::SetFileName(const std::string& fileName)
{
    m_fileName = fileName;
    if (AutoOpen) {
        Open();
    }
}

// Samples are 16-bit, hence the factor 2: at 44100 Hz stereo a second is 176400 bytes, so 88200
// bytes give 500 ms. With no file open the rate is 0 and so is the result.
int64_t TMP3Player::bytesToMs(uint64_t bytes) const
{
    uint64_t perSecond = static_cast<uint64_t>(m_sampleRate) * static_cast<uint64_t>(m_channels) * 2;
    return perSecond == 0 ? 0 : static_cast<int64_t>(bytes * 1000 / perSecond);
}

int64_t TMP3Player::Position() const
{
    return m_decoding ? bytesToMs(m_decodedBytes.load()) : 0;
}

void TMP3Player::Open()
{
    Close();
    if (m_fileName.empty()) {
        return;
    }
    // The reader stays local until the decoder accepts the stream, so a throw frees it and leaves
    // the player closed. The raw pointer stays valid after the later move, which hands over
    // ownership but does not relocate the object.
    auto reader = std::make_unique<TMPStreamReader>(m_fileName);
    TMPStreamReader* raw = reader.get();
    m_info.Analyze([raw](int64_t offset, std::span<uint8_t> out) { return raw->ReadAt(offset, out); },
                   reader->FileSize(), NeedInfoType);
    if (m_info.RIFFIsNotMPEG || m_info.DataSize <= 0) {
        throw EMP3Error(kUnknownFormat);
    }
    // Must come before mpg123_open_handle, so that the decoder's offset 0 is the first MPEG byte
    // and not a tag.
    reader->SetRange(m_info.DataOffset, m_info.DataSize);

    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) {
        throw EMP3Error(kUnknownFormat);
    }
    // 16-bit output at the stream's own rate and channel count, like mpg123's own WAVE output.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted formats so that the loop can allow 16-bit output alone; bytesToMs and
    // the WAVE header both count on it.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_replace_reader_handle(handle, readCallback, seekCallback, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, raw) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2) {
        mpg123_delete(handle);
        throw EMP3Error(kUnknownFormat);
    }
    m_reader = std::move(reader);
    m_handle = handle;
    m_sampleRate = rate;
    m_channels = channels;

    // Length: from the number of output samples when the stream tells it (or it can be estimated
    // from its size), else from the data size and the bit rate.
    off_t samples = mpg123_length(handle);
    if (samples > 0) {
        // The sample count is per channel, so it is scaled to bytes first: 441000 samples at 44100
        // Hz give 10000 ms, mono or stereo.
        m_length = bytesToMs(static_cast<uint64_t>(samples) * static_cast<uint64_t>(channels) * 2);
    } else {
        mpg123_frameinfo frame{};
        if (mpg123_info(handle, &frame) == MPG123_OK && frame.bitrate > 0) {
            // The bit rate is in kbit/s, so bits divided by it are milliseconds: 4,000,000 bytes
            // at 128 give 250,000 ms.
            m_length = m_info.DataSize * 8 / frame.bitrate;
        }
    }
}

void TMP3Player::DecodeToWave(const std::string& fileName)
{
    if (!IsOpen() || m_decoding) {
        return;
    }
    // Comes before the state changes: if it throws, m_decoding is still false and no thread
    // exists.
    m_out.CreateFile(fileName, static_cast<uint32_t>(m_sampleRate), static_cast<uint16_t>(m_channels), 16);
    m_stop = false;
    m_completed = false;
    m_decodedBytes = 0;
    m_decoding = true;
    // A step of 0 or less would keep the thread's catch-up loop from ending. The thread gets its
    // own copy, so later changes to ChangePosStep do not reach a running decoding.
    const int64_t step = ChangePosStep > 0 ? ChangePosStep : 1200;
    m_thread = std::thread([this, step] { decodeThread(step); });
}

void TMP3Player::decodeThread(int64_t step)
{
    std::vector<unsigned char> buffer(kDecodeChunk);
    int64_t nextReport = step;
    while (!m_stop) {
        size_t done = 0;
        int result = mpg123_read(m_handle, buffer.data(), buffer.size(), &done);
        // Output is written before the result is looked at, because a call can deliver samples
        // together with a status other than MPG123_OK.
        if (done > 0) {
            try {
                m_out.Write(std::span(buffer.data(), done));
            } catch (const ETunecaskError& e) {
                post(MessageKind::Failed, e.what());
                return;
            }
            uint64_t total = m_decodedBytes.fetch_add(done) + done;
            if (bytesToMs(total) >= nextReport) {
                // Skips all the steps this chunk has passed, so it posts one message at most. A
                // full chunk at 44100 Hz stereo lasts 1486 ms; with a step of 500 the next report
                // moves from 500 to 1500.
                while (bytesToMs(total) >= nextReport) {
                    nextReport += step;
                }
                post(MessageKind::Progress);
            }
        }
        if (result == MPG123_DONE) {
            // Set only at the real end of the stream; after a stop or failure it stays false and
            // Close discards the output.
            m_completed = true;
            post(MessageKind::Finished);
            return;
        }
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(m_handle, &rate, &channels, &encoding);
            if (rate != m_sampleRate || channels != m_channels) {
                // One WAVE header cannot describe a stream that changes its format midway.
                post(MessageKind::Failed, kUnknownFormat);
                return;
            }
        } else if (result != MPG123_OK) {
            post(MessageKind::Failed, mpg123_plain_strerror(result));
            return;
        }
    }
}

void TMP3Player::post(MessageKind kind, std::string text)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({kind, std::move(text)});
    }
    m_messageReady.notify_all();
    // Called with the mutex released, so the callback may itself use methods that lock it.
    if (WakeUp) {
        WakeUp();
    }
}

bool TMP3Player::WaitForMessages(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before waiting, so a message posted earlier returns at once, and a
    // spurious wake-up goes on waiting.
    return m_messageReady.wait_for(lock, timeout, [this] { return !m_messages.empty(); });
}

void TMP3Player::DispatchMessages()
{
    std::deque<Message> messages;
    {
        std::lock_guard lock(m_mutex);
        // Handlers run on this private copy without the lock. Close locks the same mutex, and
        // message.text must outlive its clearing of m_messages.
        messages.swap(m_messages);
    }
    for (const Message& message : messages) {
        if (!m_decoding) {
            break; // left over from a decoding that Close already ended
        }
        switch (message.kind) {
        case MessageKind::Progress:
            if (OnChangePosition) {
                OnChangePosition(*this);
            }
            break;
        case MessageKind::Finished:
        case MessageKind::Failed:
            // Closing first means that the handlers below find the player idle, with its file
            // closed.
            Close();
            if (message.kind == MessageKind::Failed && OnError) {
                OnError(*this, message.text);
            }
            if (OnChangePosition) {
                OnChangePosition(*this);
            }
            break;
        }
    }
}

void TMP3Player::Close()
{
    std::string failure;
    if (m_thread.joinable()) {
        // The thread looks at the flag between chunks, so the join can wait for one decode and
        // write to end.
        m_stop = true;
        m_thread.join();
    }
    if (m_out.IsOpen()) {
        try {
            m_out.Close(m_completed ? TSoundOut::CloseMode::Finish : TSoundOut::CloseMode::Discard);
        } catch (const ETunecaskError& e) {
            // Kept until the end, so that OnError runs only after all state has been reset.
            failure = e.what();
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_messages.clear();
    }
    m_decoding = false;
    m_completed = false;
    m_decodedBytes = 0;
    closeInput();
    if (!failure.empty() && OnError) {
        OnError(*this, failure);
    }
}

void TMP3Player::closeInput()
{
    // The handle goes first because it still holds a pointer to the reader.
    if (m_handle != nullptr) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
        m_handle = nullptr;
    }
    m_reader.reset();
    m_sampleRate = 0;
    m_channels = 0;
    m_length = 0;
}
