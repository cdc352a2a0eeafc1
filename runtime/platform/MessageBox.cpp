/*
 * Converts text of mixed encoding to UTF-8 by walking its bytes: ASCII and UTF-8 sequences pass
 * through, the rest is converted one character at a time. ShowMessageBox logs the result before
 * calling the handler, so the message is on standard error even while a box waits.
 */
#include "runtime/platform/MessageBox.h"

#include "runtime/platform/CodePage.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<MessageBoxHandler> g_handler{nullptr};

size_t utf8SequenceLength(std::string_view text, size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

// UTF-8 is tried first, so game bytes that also form a sequence, such as C3 A9, stay as they are.
std::string messageTextToUtf8(std::string_view mixed)
{
    std::string out;
    size_t i = 0;
    while (i < mixed.size()) {
        unsigned char c = static_cast<unsigned char>(mixed[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t sequence = utf8SequenceLength(mixed, i)) {
            out.append(mixed.substr(i, sequence));
            i += sequence;
        } else {
            size_t character = CharacterLength(mixed, i);
            out += ToUtf8(mixed.substr(i, character), GameCodePage());
            i += character;
        }
    }
    return out;
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    g_handler.store(handler);
}

void ShowMessageBox(std::string_view caption, std::string_view text)
{
    std::string utf8 = messageTextToUtf8(text);
    // Only this copy is flattened; the handler gets the text with its line breaks.
    std::string line = utf8;
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // One load serves both the test and the call, so a concurrent change cannot null the pointer
    // in between.
    if (MessageBoxHandler handler = g_handler.load()) {
        handler(messageTextToUtf8(caption), utf8);
    }
}
