#pragma once

// When the race's reflection cube map is drawn again: every `frequency` seconds, or once per
// race when the frequency is 0. The time left over carries on into the next race.
//
// A timed refresh draws its six faces one a frame, so that the refresh does not stall a frame
// (six extra scene renders at once show as a hitch twice a second); the once-per-race drawing
// draws all six together before the race is under way.
class ReflectionTimer
{
public:
    static const int kFaces = 6;

    // The faces to draw this frame: faces first .. first + count - 1.
    struct Faces
    {
        int first = 0;
        int count = 0;
    };

    // Starts a race: with frequency 0 the next frame draws the faces once.
    void  startRace() { mPending = true; }
    Faces facesDue(float frequency, float frameTime);
    // True when a refresh is due this frame.
    bool  due(float frequency, float frameTime);
    float accumulated() const { return mAccumulated; }

private:
    float mAccumulated = 0.0f; // seconds since the last refresh was due, kept across races
    bool  mPending = true;     // frequency 0: not yet drawn this race
    bool  mWanted = false;     // a refresh fell due while one was still being drawn
    int   mNextFace = kFaces;  // the next face of the refresh being drawn; kFaces when none is
};
