#pragma once
// Today's day of the year (1 to 366, local time), which the daily-login gate
// compares with the stored day of the last claim. Tests pin it.
#include <optional>

class Calendar {
public:
    static int dayOfYear();
    // A fixed day in place of the clock; nullopt goes back to the clock.
    static void setDayOfYearForTest(std::optional<int> day);
};
