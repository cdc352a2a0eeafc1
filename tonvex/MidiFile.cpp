/*
 * Finds the standard MIDI file inside a buffer and walks it chunk by chunk and event by event,
 * stopping at the first fault with a reason. checkMidi reads the header and hands the track bodies
 * to checkTrack, which adds length and tempo changes to results shared by the tracks;
 * songMicroseconds then turns ticks into time. checkMidi expects the MThd header at the very
 * start, so RIFF input has to go through standardMidiBytes first. The span that one returns points
 * into the caller's buffer and is valid no longer than it.
 */
#include "tonvex/MidiFile.h"

#include "tonvex/ByteReader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tonvex {
namespace {
// Puts the first letter in the highest byte to match u32be: "MThd" becomes 0x4D546864. The array
// of 5 is four letters and the terminator, so an id of another length does not compile.
constexpr std::uint32_t bigFourCc(const char (&id)[5])
{
    return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(id[3]));
}

// A variable-length number of at most four bytes; nothing when longer or cut off.
std::optional<std::uint32_t> readVarLen(ByteReader& r)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint8_t b = r.u8();
        if (r.overrun()) {
            return std::nullopt;
        }
        // Seven bits per byte, highest first, with the top bit meaning that more follow: 81 48
        // gives 1 * 128 + 72 = 200. Four bytes reach at most 0x0FFFFFFF.
        value = (value << 7) | (b & 0x7Fu);
        if ((b & 0x80u) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

// Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
// messages two. Callers pass channel statuses 0x80 to 0xEF; system messages are sorted out before.
int dataBytesOf(std::uint8_t status)
{
    switch (status & 0xF0u) {
    case 0xC0:
    case 0xD0: return 1;
    default: return 2;
    }
}

// The tick counts from the start of the track, not from the previous event, so changes from
// different tracks can be sorted together.
struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerBeat;
};

// Checks one track's events; returns the reason of the first fault, or nothing. Its length and
// tempo changes are added to what the other tracks found.
std::optional<std::string> checkTrack(std::span<const std::uint8_t> body, std::uint32_t& lengthTicks,
                                      std::vector<TempoChange>& tempos)
{
    ByteReader r(body);
    // The channel status that later events may leave out; 0 means none. Meta and system exclusive
    // events clear it, so a data byte directly after one of them is refused.
    std::uint8_t running = 0;
    // Wider than the result, so that adding up many deltas does not wrap before the range check at
    // the end.
    std::uint64_t ticks = 0;
    while (!r.atEnd()) {
        auto delta = readVarLen(r);
        if (!delta) {
            return std::string("bad delta time");
        }
        ticks += *delta;
        std::uint8_t first = r.u8();
        if (r.overrun()) {
            return std::string("event cut off");
        }
        if (first == 0xFF) {
            std::uint8_t type = r.u8();
            auto length = readVarLen(r);
            std::size_t dataAt = r.position();
            if (!length || !r.skip(*length)) {
                return std::string("meta event cut off");
            }
            // The lengths the synthesiser's reader insists on; it refuses the whole file otherwise.
            if ((type == 0x2F && *length != 0) || (type == 0x51 && *length != 3) || (type == 0x54 && *length != 5) ||
                (type == 0x58 && *length != 4) || (type == 0x59 && *length != 2)) {
                return "meta event " + std::to_string(type) + " has the wrong length";
            }
            if (type == 0x51) {
                auto d = body.subspan(dataAt, 3);
                // High byte first: 07 A1 20 gives 500000 microseconds per beat, or 120 beats per
                // minute. The length was checked to be 3 above, so all three bytes are there.
                tempos.push_back({ticks, static_cast<std::uint32_t>((d[0] << 16) | (d[1] << 8) | d[2])});
            }
            running = 0;
            if (type == 0x2F) {
                break; // end of track; anything after it is ignored by every reader
            }
            continue;
        }
        if (first == 0xF7) {
            return std::string("escaped system exclusive event is not supported");
        }
        if (first == 0xF0) {
            auto length = readVarLen(r);
            if (!length || !r.skip(*length)) {
                return std::string("system exclusive event cut off");
            }
            running = 0;
            continue;
        }
        int dataBytes;
        if (first & 0x80u) {
            if (first >= 0xF1) {
                return std::string("system message inside a track");
            }
            running = first;
            dataBytes = dataBytesOf(first);
        } else {
            if (running == 0) {
                return std::string("data byte without a status");
            }
            // After a status of 0x90, the bytes 3C 40 form a whole event: 3C is already in first,
            // leaving 2 - 1 = 1 to read. For 0xC0 nothing is left.
            dataBytes = dataBytesOf(running) - 1; // the first data byte was already read
        }
        for (int i = 0; i < dataBytes; ++i) {
            if (r.u8() & 0x80u) {
                return std::string("status byte where data was expected");
            }
        }
        if (r.overrun()) {
            return std::string("event cut off");
        }
    }
    if (ticks > UINT32_MAX) {
        return std::string("track too long");
    }
    // Tracks play side by side, so the longest one sets the length of the song.
    lengthTicks = std::max(lengthTicks, static_cast<std::uint32_t>(ticks));
    return std::nullopt;
}
// The song's length in time: ticks at 120 beats per minute until the first tempo change, each
// change counting from its tick on, whichever track it is in.
std::uint64_t songMicroseconds(std::vector<TempoChange> tempos, std::uint32_t lengthTicks, std::uint16_t division)
{
    // Stable, so changes on the same tick keep their order of discovery. The last of them wins,
    // because the earlier ones then cover zero ticks.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::uint64_t total = 0;
    std::uint64_t at = 0;
    std::uint64_t tempo = 500000;
    for (const TempoChange& change : tempos) {
        // A change at or after the end affects no time. Stopping here also keeps lengthTicks - at
        // from going below zero.
        if (change.tick >= lengthTicks) {
            break;
        }
        total += (change.tick - at) * tempo / division;
        at = change.tick;
        tempo = change.microsecondsPerBeat;
    }
    return total + (lengthTicks - at) * tempo / division;
}
} // namespace

bool looksLikeMidi(std::span<const std::uint8_t> bytes)
{
    return !standardMidiBytes(bytes).empty();
}

std::span<const std::uint8_t> standardMidiBytes(std::span<const std::uint8_t> bytes)
{
    ByteReader r(bytes);
    std::uint32_t id = r.u32be();
    if (!r.overrun() && id == bigFourCc("MThd")) {
        return bytes;
    }
    if (id != bigFourCc("RIFF") || bytes.size() < 12) {
        return {};
    }
    r.u32();
    if (r.u32be() != bigFourCc("RMID")) {
        return {};
    }
    while (r.remaining() >= 8) {
        std::uint32_t chunk = r.u32be();
        std::uint32_t size = r.u32();
        std::size_t start = r.position();
        // A chunk that claims more than the buffer holds is clipped, so a truncated data chunk is
        // still returned and its faults are left to checkMidi.
        std::size_t length = std::min<std::size_t>(size, r.remaining());
        if (chunk == bigFourCc("data")) {
            return bytes.subspan(start, length);
        }
        // RIFF pads chunks to an even length: a chunk of 5 bytes takes up 6.
        if (!r.skip(length + (length & 1u))) {
            break;
        }
    }
    return {};
}

MidiCheckResult checkMidi(std::span<const std::uint8_t> smf)
{
    MidiCheckResult result;
    // Returns a copy of result, so a refused file still carries the info gathered up to the fault.
    auto fail = [&](std::string reason) {
        result.ok = false;
        result.error = std::move(reason);
        return result;
    };
    ByteReader r(smf);
    if (r.u32be() != bigFourCc("MThd")) {
        return fail("not a MIDI file");
    }
    std::uint32_t headerSize = r.u32be();
    if (r.overrun() || headerSize > r.remaining() || r.remaining() < 6) {
        return fail("MIDI header is cut off");
    }
    if (headerSize != 6) {
        return fail("MIDI header has the wrong size");
    }
    // A second reader for the header fields leaves r at their start, which is why r itself is
    // moved past them below.
    ByteReader header(smf.subspan(r.position(), headerSize));
    result.info.format = header.u16be();
    int declaredTracks = header.u16be();
    std::uint16_t division = header.u16be();
    r.skip(headerSize);
    if (result.info.format > 1) {
        return fail("MIDI format " + std::to_string(result.info.format) + " is not supported");
    }
    if (division & 0x8000u) {
        return fail("SMPTE time division is not supported");
    }
    if (division == 0) {
        return fail("time division is 0");
    }
    if (declaredTracks > 255) {
        return fail("more than 255 tracks are not supported");
    }
    result.info.division = division;
    int found = 0;
    std::vector<TempoChange> tempos;
    // Stops at the declared number of tracks; bytes after the last of them are not looked at.
    while (found < declaredTracks && r.remaining() >= 8) {
        std::uint32_t id = r.u32be();
        std::uint32_t size = r.u32be();
        if (size > r.remaining()) {
            return fail("track " + std::to_string(found + 1) + " is cut off");
        }
        auto body = smf.subspan(r.position(), size);
        r.skip(size);
        if (id != bigFourCc("MTrk")) {
            // The format allows other chunks, but the synthesiser's reader does not.
            return fail("unknown chunk before track " + std::to_string(found + 1));
        }
        ++found;
        if (auto problem = checkTrack(body, result.info.lengthTicks, tempos)) {
            return fail("track " + std::to_string(found) + ": " + *problem);
        }
    }
    if (declaredTracks == 0 || found < declaredTracks) {
        return fail("expected " + std::to_string(declaredTracks) + " tracks, found " + std::to_string(found));
    }
    result.info.tracks = found;
    result.info.lengthMicroseconds = songMicroseconds(tempos, result.info.lengthTicks, division);
    // At 480 ticks per beat and the default tempo, 48 ticks last exactly 50000 microseconds and
    // pass, while 47 last 48958 and are refused.
    if (result.info.lengthMicroseconds < kMinSongMicroseconds) {
        return fail("song lasts under " + std::to_string(kMinSongMicroseconds / 1000) + " ms");
    }
    result.ok = true;
    return result;
}
} // namespace tonvex
