#pragma once

#include <cstdint>
#include <string>

// Times the steps of a long piece of work (loading a race): each mark closes a step, and the
// text lists them, "track 312 ms, scene 40 ms", for the log.
class StepClock
{
public:
    StepClock();
    // The game's own start-up clock, started by the first call (at the start of main).
    static StepClock& startup();
    // Starts again from now, with no steps.
    void restart();
    // Closes the step that began at the last mark (or the start) under `name`.
    void mark(const char* name);
    // Milliseconds since the start.
    double elapsedMs() const;
    // The steps so far, "name 12 ms, other 3 ms".
    const std::string& text() const { return mText; }

private:
    std::int64_t mStart = 0;    // PerformanceClock count at the start
    std::int64_t mLastMark = 0; // PerformanceClock count at the last mark
    std::string  mText;         // the closed steps
};
