// A stand-in audio library for the binding's tests: only some of the exports, each recording
// its call so the test can read what arrived.
#include <cstdint>
#include <cstring>
#include <string>

namespace {
std::string g_calls;
}

extern "C" {
__attribute__((visibility("default"))) int32_t TonvexCreate()
{
    g_calls += "Create;";
    return 1;
}
__attribute__((visibility("default"))) void TonvexPlayMusic(const char* path)
{
    g_calls += std::string("PlayMusic ") + path + ";";
}
__attribute__((visibility("default"))) void TonvexPlaySoundEx(const char* path, int32_t volume, int32_t tempo,
                                                              int32_t balance)
{
    g_calls += std::string("PlaySoundEx ") + path + " " + std::to_string(volume) + " " + std::to_string(tempo) + " " +
               std::to_string(balance) + ";";
}
__attribute__((visibility("default"))) int32_t TonvexGetMusicPlaying()
{
    return 7;
}
// Not an export of the real library: lets the test read the calls.
__attribute__((visibility("default"))) const char* TonvexStubCalls()
{
    return g_calls.c_str();
}
}
