#pragma once

// Wall-clock time of day in UTC, used to name screenshots.
struct TimeOfDay
{
    int day;         // day of the month, 1..31
    int hour;        // 0..23
    int minute;      // 0..59
    int second;      // 0..59
    int millisecond; // 0..999

    static TimeOfDay nowUtc();
};
