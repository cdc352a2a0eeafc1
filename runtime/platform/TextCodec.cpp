/*
 * Both directions fix the code page to Shift-JIS and leave the conversion to CodePage.
 */
#include "runtime/platform/TextCodec.h"

#include "runtime/platform/CodePage.h"

std::string Cp932ToUtf8(std::string_view cp932)
{
    return ToUtf8(cp932, CodePage::ShiftJis);
}

std::string Utf8ToCp932(std::string_view utf8)
{
    return FromUtf8(utf8, CodePage::ShiftJis);
}
