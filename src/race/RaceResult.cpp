/*
 * Turns a finish time into the verdict, the record flag and the two texts of the result box; the
 * version for races with opponents starts from the plain one and then lets the finishing order
 * overrule it.
 */
#include "race/RaceResult.h"

RaceResult RaceResult::decide(float time, float limit, float record)
{
    RaceResult result;
    result.won = time < limit;
    if (!result.won)
    {
        result.title = "Sorry";
        result.message = "You lose,do better at next time!";
        return result;
    }
    result.title = "Congratulation";
    result.newRecord = time < record;
    result.message = result.newRecord ? "You win and succeed to break the record in circles!"
                                      : "You win,but you fail to break the record in circles!";
    return result;
}

RaceResult RaceResult::decideAgainst(bool first, float time, float limit, float record)
{
    RaceResult result = decide(time, limit, record);
    if (!first)
    {
        result.won = false;
        result.newRecord = false;
        result.title = "Sorry";
        result.message = "You lose,do better at next time!";
        return result;
    }
    result.won = true;
    result.title = "Congratulation";
    // Both tests are needed, because first place wins even over the limit: with limit 90 and
    // record 100, a time of 95 wins but sets no record.
    result.newRecord = time < limit && time < record;
    result.message = result.newRecord ? "You win and succeed to break the record in circles!"
                                      : "You win,but you fail to break the record in circles!";
    return result;
}
