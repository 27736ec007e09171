/*
 * Maps a difficulty name, matched with exact case, to a pace.
 */
#include "driving/BotDifficulty.h"

float BotDifficulty::pace(const std::string& level)
{
    if (level == "Easy")
        return kEasy;
    if (level == "Difficult")
        return kDifficult;
    return kMedium;
}
