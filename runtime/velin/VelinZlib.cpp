#include "runtime/velin/VelinZlib.h"

#include <algorithm>

std::vector<unsigned char> DeflateAll(const unsigned char* data, std::size_t size)
{
    // The output buffer is twice the raw size (or zlib's own bound where that is more, for
    // tiny inputs), filled in one call.
    uLongf capacity = static_cast<uLongf>(std::max<std::size_t>(2 * size, compressBound(size)));
    std::vector<unsigned char> out(capacity);
    if (compress2(out.data(), &capacity, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw Exception("Zlib Error");
    }
    out.resize(capacity);
    return out;
}
