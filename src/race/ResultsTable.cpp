/*
 * Orders the cars of a race, numbers them by their place in that order and turns a row into
 * display strings.
 */
#include "race/ResultsTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const ResultsTable::kHeaders[5] = {"Pos", "Driver", "Car", "Race time", "Best lap"};

std::vector<ResultsTable::Row> ResultsTable::rank(std::vector<Row> rows)
{
    // Stable, so cars with equal times or equal progress keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b)
                     {
                         const bool aDone = a.raceTime >= 0, bDone = b.raceTime >= 0;
                         if (aDone != bDone)
                             return aDone;
                         return aDone ? a.raceTime < b.raceTime : a.progress > b.progress;
                     });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].position = static_cast<int>(i) + 1;
    return rows;
}

std::string ResultsTable::timeText(float seconds)
{
    // Written as a negation so that NaN gives "--" too.
    if (!(seconds >= 0))
        return "--";
    // Rounded to whole hundredths before splitting, so 59.999 s becomes 6000 and shows as 1:00.00,
    // not 0:60.00.
    const int hundredths = static_cast<int>(std::lround(seconds * 100.0f));
    char      text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

std::vector<std::string> ResultsTable::cells(const Row& row)
{
    return {std::to_string(row.position), row.driver, row.car, timeText(row.raceTime), timeText(row.bestLap)};
}
