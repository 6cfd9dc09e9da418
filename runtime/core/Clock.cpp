#include "runtime/core/Clock.h"

#include <chrono>
#include <thread>

namespace rt {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::WaitUntil(double time) {
    double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace rt
