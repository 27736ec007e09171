#pragma once

#include <string>

// The start countdown: the pictures "StartGame3.png", 2, 1 and 0 for one second each, every one
// zooming out from the middle during the first 0.4 s of its second.
class StartCountdown
{
public:
    static constexpr float kLength = 4.0f; // seconds from the first picture to the start
    static constexpr float kEnd = 0.0001f; // the countdown is over below this

    // One frame of dt seconds; false (and nothing changes) once the countdown is over.
    bool advance(float dt);

    bool  running() const { return mRemaining >= kEnd; }
    float remaining() const { return mRemaining; }
    // The picture for the current second.
    const std::string& picture() const { return mPicture; }
    // How far the picture's texture coordinates are pulled in from each edge (0 to 0.4): the
    // panel shows (inset, inset) to (1 - inset, 1 - inset); 0 shows the whole picture.
    float inset() const { return mInset; }

private:
    float       mRemaining = kLength; // seconds left
    std::string mPicture;             // empty before the first frame
    float       mInset = 0.0f;        // texture-coordinate inset of this frame
};
