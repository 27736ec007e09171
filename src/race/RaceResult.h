#pragma once

#include <string>

// The single-player verdict: a win needs a time strictly below laps x target lap time; a win
// strictly below the stored record for those laps is a new record.
struct RaceResult
{
    bool        won = false;
    bool        newRecord = false;
    std::string title;   // "Congratulation" or "Sorry"
    std::string message; // the result box's text

    static RaceResult decide(float time, float limit, float record);
    // Against opponents the player wins by crossing the line first; the record keeps its rule
    // (a time below the target and below the stored record) and the texts stay the same.
    static RaceResult decideAgainst(bool first, float time, float limit, float record);
};
