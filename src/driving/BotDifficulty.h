#pragma once

#include <string>

// The race setup's difficulty as the bots' pace: the share of their best speeds they aim for.
// Measured on every track (driving_pace_report): "Easy" laps slower than a new keyboard player
// beats the target time, "Difficult" is the bot at its best, "Medium" between.
class BotDifficulty
{
public:
    static constexpr float kEasy = 0.66f;
    static constexpr float kMedium = 0.86f;
    static constexpr float kDifficult = 1.0f;

    // "Easy", "Medium" or "Difficult"; any other text is taken as "Medium".
    static float pace(const std::string& level);
};
