#pragma once

#include "core/Singleton.h"
#include "screens/MenuScreen.h"

#include <map>
#include <string>

// Track selection: Left/Right page through the ten tracks, each shown with its aerial view,
// its circuit outline and its information text; the track shown is the race's track at once.
// Next leads to the race setup, Back to the screen below.
class ChooseMapState : public MenuScreen
{
public:
    static ChooseMapState* instance() { return Singleton<ChooseMapState>::instance(); }

    static const int kTrackCount = 10; // tracks 1..10

    void enter() override;
    void exit() override;
    void resume() override;

    // The track `step` places after `current` (-1 for Left, +1 for Right), wrapping 1 <-> 10.
    static int pageTrack(int current, int step);
    // The key of track `index` (1..10) in the game's track list; "" outside it.
    static const std::string& trackKey(int index);

    int currentTrack() const { return mCurrentTrack; }

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<ChooseMapState>;
    ChooseMapState();
    ~ChooseMapState() = default;

    // Adds the image made from a picture of the screen's group; a missing or unreadable
    // picture only leaves the image undefined (its window then shows nothing).
    void addPicture(const std::string& imageName, const std::string& fileName) const;
    // Loads the track's record, shows its pictures and text and makes it the race's track.
    void showTrack(int index);
    // Makes the images of track `index`'s aerial view and outline, or destroys them again.
    void loadTrackPictures(int index) const;
    void dropTrackPictures(int index) const;
    // Shows the image in the window, or nothing when the image was not made.
    void showPicture(const std::string& window, const std::string& imageName) const;

    bool onBack(const CEGUI::EventArgs&);
    bool onNext(const CEGUI::EventArgs&);
    bool onRight(const CEGUI::EventArgs&);
    bool onLeft(const CEGUI::EventArgs&);

    std::map<int, std::string> mInfoTexts;         // the information text last made for each track
    int                        mCurrentTrack = 1;  // the highlighted track, 1..10
    int                        mPicturesShown = 0; // the track whose pictures are made, 0: none
};
