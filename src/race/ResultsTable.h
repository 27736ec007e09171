#pragma once

#include <string>
#include <vector>

// The table shown after a race: every car with its place, driver, car, race time and best lap.
// Cars that finished come first, in the order they crossed the line; cars still out when the
// race closed follow by the distance they covered.
class ResultsTable
{
public:
    struct Row
    {
        std::string driver;        // the name shown for the car
        std::string car;           // vehicle type
        float       raceTime = -1; // seconds from the start to the finish; < 0 not finished
        float       bestLap = -1;  // seconds; < 0 no lap completed
        float       progress = 0;  // metres covered, for the unfinished
        int         position = 0;  // 1 = winner, after rank
        bool        local = false; // the player's own car
    };

    // Sorts the rows and numbers their positions.
    static std::vector<Row> rank(std::vector<Row> rows);
    // "m:ss.hh" of a time, "--" for none.
    static std::string timeText(float seconds);
    // The texts of a row: position, driver, car, race time ("--" when not finished), best lap.
    static std::vector<std::string> cells(const Row& row);

    static const char* const kHeaders[5]; // "Pos", "Driver", "Car", "Race time", "Best lap"
};
