#include "runtime/velin/VelinBmp.h"

// FIXME: the reader and writer follow in the next commit; until then every BMP is refused.
TVelinBitmap LoadBmpFromBytes(std::span<const std::uint8_t>)
{
    throw EInvalidGraphic("Invalid BMP Image");
}

TVelinBitmap LoadBmpResource(std::span<const std::uint8_t>)
{
    throw EInvalidGraphic("Invalid BMP Image");
}

std::vector<std::uint8_t> SaveBmpToBytes(const TVelinBitmap&)
{
    throw EInvalidGraphic("Invalid BMP Image");
}
