#pragma once

#include "runtime/platform/Exception.h"

#include <zlib.h>

#include <cstddef>
#include <vector>

// Deflate never expands data by more than this factor in reverse: a stream of n bytes inflates
// to at most about 1032 n bytes. Decoders use it to refuse sizes the data cannot hold before
// allocating for them.
inline constexpr long long kMaxInflateRatio = 1032;

// An inflation stream that is always ended, also when an exception passes.
class TVelinInflater {
public:
    TVelinInflater()
    {
        if (inflateInit(&m_stream) != Z_OK) {
            throw Exception("Zlib Error");
        }
    }
    ~TVelinInflater() { inflateEnd(&m_stream); }
    TVelinInflater(const TVelinInflater&) = delete;
    TVelinInflater& operator=(const TVelinInflater&) = delete;

    z_stream& Stream() { return m_stream; }

private:
    z_stream m_stream{};
};

// Deflates a whole buffer at zlib's default level with its zlib header and checksum; failure
// raises "Zlib Error".
std::vector<unsigned char> DeflateAll(const unsigned char* data, std::size_t size);
