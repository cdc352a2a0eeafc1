/*
 * Supplies the real clock as one shared instance that counts from its own construction.
 */
#include "runtime/platform/Clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock : public Clock {
public:
    uint32_t milliseconds() override
    {
        auto since = std::chrono::steady_clock::now() - m_start;
        // The cast wraps the count after 2^32 ms, about 49.7 days.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace

Clock& systemClock()
{
    // Built on the first call, even with several threads calling.
    static SystemClock clock;
    return clock;
}
