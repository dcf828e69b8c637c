/*
 * Gives the pinned day if a test has set one, otherwise the local date from the system clock.
 */
#include "utils/Calendar.h"

#include <ctime>

namespace {
std::optional<int>& pinned() {
    static std::optional<int> day;
    return day;
}
} // namespace

int Calendar::dayOfYear() {
    if (pinned()) return *pinned();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_yday counts from 0, so 1 January gives 1.
    return local.tm_yday + 1;
}

void Calendar::setDayOfYearForTest(std::optional<int> day) { pinned() = day; }
