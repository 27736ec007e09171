#pragma once

#include <string>
#include <vector>

// The HUD's ranking: every car of the race with how far it has got, sorted best first, with
// the texts of its row. For three seconds the rows show each car's distance, for the next three
// its time gap to the local player, and so on.
class RankBoard
{
public:
    static constexpr float kRowHeight = 0.04f;        // overlay units between two rows
    static constexpr float kFirstRowTop = 0.0237567f; // top of the first row in the list panel
    static constexpr float kMetresPerSecond = 110.0f; // progress turned into a time gap

    struct Entry
    {
        std::string name;            // car name; the first car added is the local player's
        float       progress = 0.0f; // distance covered, metres
        std::string label;           // rank, a space and the shown name, after refresh
        std::string course;          // distance or gap text, after refresh
    };

    // Adds a car; names are unique within a race.
    void addCar(const std::string& name);
    // Stores a car's progress; false (nothing changes) for a name that is not on the board.
    bool setProgress(const std::string& name, float progress);
    // Sorts the cars, finds the local player's rank and fills every row's texts. In a network
    // race the names end in the car index, which the board does not show.
    void refresh(float raceTime, bool multiplayer);

    const std::vector<Entry>& entries() const { return mEntries; }
    const std::string&        localName() const { return mLocalName; }
    int                       carCount() const { return static_cast<int>(mEntries.size()); }
    int                       localRank() const { return mLocalRank; }
    float                     localProgress() const { return mLocalProgress; }

    // Top of the row of rank g (1 = first) in the list panel, overlay units.
    static float rowTop(int rank) { return (rank - 1) * kRowHeight + kFirstRowTop; }
    // Whole seconds 3..5 of every six show time gaps, 0..2 distances.
    static bool showsGaps(float raceTime);
    // "% 5dm" of the progress in whole metres.
    static std::string distanceText(float progress);
    // The gap of a car ahead ("+05:23") or behind ("--02:10"), from the difference of progress
    // in metres; a minute or more either way reads "----:----".
    static std::string gapText(float progressDifference);
    // Race clock "mm:ss:hh" (minutes, seconds, hundredths).
    static std::string clockText(float seconds);

private:
    std::vector<Entry> mEntries;              // sorted best first after a refresh
    std::string        mLocalName;            // the local player's car name
    int                mLocalRank = 1;        // 1 = leading
    float              mLocalProgress = 0.0f; // metres
};
