/*
 * Keeps the race's cars in order of distance and turns their figures into the texts of the
 * ranking. Progress is stored by name, and a refresh then sorts, finds the local player and writes
 * the rows, so texts and ranks are only as fresh as the last refresh.
 */
#include "race/RankBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void RankBoard::addCar(const std::string& name)
{
    // Kept as a name, not an index, because sorting moves the entries.
    if (mEntries.empty())
        mLocalName = name;
    Entry entry;
    entry.name = name;
    mEntries.push_back(entry);
}

bool RankBoard::setProgress(const std::string& name, float progress)
{
    for (Entry& entry : mEntries)
        if (entry.name == name)
        {
            entry.progress = progress;
            return true;
        }
    return false;
}

void RankBoard::refresh(float raceTime, bool multiplayer)
{
    // Stable: cars on the same distance keep the order in which they were added.
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.progress > b.progress; });
    // Must finish before the rows are written, as every gap is measured from mLocalProgress.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].name == mLocalName)
        {
            mLocalRank = static_cast<int>(i) + 1;
            mLocalProgress = mEntries[i].progress;
        }

    const bool gaps = showsGaps(raceTime);
    for (size_t i = 0; i < mEntries.size(); ++i)
    {
        Entry&      entry = mEntries[i];
        std::string shown = entry.name;
        // Drops one character: "Anna2" shows as "Anna". Calling pop_back on an empty string is
        // undefined, hence the test.
        if (multiplayer && !shown.empty())
            shown.pop_back();
        entry.label = std::to_string(i + 1) + " " + shown;
        entry.course = gaps ? gapText(entry.progress - mLocalProgress) : distanceText(entry.progress);
    }
}

bool RankBoard::showsGaps(float raceTime)
{
    // At 10.5 s, 10 % 6 is 4: gaps. At 13 s it is 1: distances.
    return static_cast<int>(raceTime) % 6 >= 3;
}

std::string RankBoard::distanceText(float progress)
{
    char text[24];
    std::snprintf(text, sizeof text, "% 5dm", static_cast<int>(progress));
    return text;
}

std::string RankBoard::gapText(float progressDifference)
{
    const float t = progressDifference / kMetresPerSecond;
    // Written as a negation so that NaN also ends here.
    if (!(t > -60.0f && t < 60.0f))
        return "----:----";
    const float s = std::fabs(t);
    const int   seconds = static_cast<int>(s) % 60;
    const int   hundredths = static_cast<int>((s - std::floor(s)) * 100.0f);
    char        text[16];
    // -275 m is -2.5 s and reads "--02:50".
    std::snprintf(text, sizeof text, t > 0.0f ? "+%02d:%02d" : "--%02d:%02d", seconds, hundredths);
    return text;
}

std::string RankBoard::clockText(float seconds)
{
    // Negative times read as zero; 75.5 s gives "01:15:50".
    const float t = std::max(0.0f, seconds);
    const int   whole = static_cast<int>(t);
    const int   hundredths = static_cast<int>((t - whole) * 100.0f);
    char        text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 60, whole % 60, hundredths);
    return text;
}
