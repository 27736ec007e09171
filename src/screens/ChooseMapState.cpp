/*
 * Pages through a fixed list of tracks and makes the one on show the race's track straight away.
 * Left and Right change mCurrentTrack and call showTrack, which selects the track in the shared
 * PlayerProfile, writes its index to RaceSetup and then fills the windows. Entering the screen
 * runs showTrack too, while resuming does not. Pictures are made on demand, and mPicturesShown
 * remembers whose images have to be destroyed once another track has replaced them.
 */
#include "screens/ChooseMapState.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "platform/Console.h"
#include "render/GuiSystem.h"
#include "screens/MapSettingState.h"
#include "screens/TrackInfoText.h"

#include <CEGUI/FontManager.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/widgets/PushButton.h>

#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>

#include <exception>

ChooseMapState::ChooseMapState() : MenuScreen("ChooseMapState", "ChooseMap.layout", "ChooseMapBackPic")
{
    // The button captions are set larger than the GUI's default font.
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    // Fonts are shared by all screens, and the controls page asks for this one too, so whichever
    // is constructed first creates it.
    if (!fonts.isDefined("DejaVuSans-14"))
        fonts.createFromFile("DejaVuSans-14.font", GuiSystem::kResourceGroup);
    addPicture("ChooseMapBackPic", "ChooseMapBackPic.jpg");
    for (const char* face :
         {"ChooseMapArrowLeft", "ChooseMapArrowLeftLit", "ChooseMapArrowRight", "ChooseMapArrowRightLit"})
        addPicture(face, std::string(face) + ".png");
}

// The track list of the vehicle catalogue: index 0 is never shown.
const std::string& ChooseMapState::trackKey(int index)
{
    // Static storage lets trackKey return a reference. Entry 0 also answers for any index outside
    // 1..10.
    static const std::string kKeys[kTrackCount + 1] = {"",       "1_1002", "2_1005", "3_1008",
                                                       "4_1010", "5_1018", "6_1019", "7_1024",
                                                       "8_1025", "9_2002", "10_2003"};
    return index >= 1 && index <= kTrackCount ? kKeys[index] : kKeys[0];
}

int ChooseMapState::pageTrack(int current, int step)
{
    // From 10 a step of +1 gives 11 and wraps to 1; from 1 a step of -1 gives 0 and wraps to 10. A
    // longer step that passes an end lands on the opposite end, without carrying the remainder: 9
    // and +3 give 1.
    const int next = current + step;
    if (next < 1)
        return kTrackCount;
    if (next > kTrackCount)
        return 1;
    return next;
}

void ChooseMapState::addPicture(const std::string& imageName, const std::string& fileName) const
{
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExists(mGroup, fileName))
    {
        Console::print("ChooseMapState: no picture " + fileName + "\n");
        return;
    }
    try
    {
        // A failed load is caught here, so one bad picture does not keep the screen from opening.
        addImageFromFile(imageName, fileName);
    }
    catch (const std::exception&)
    {
        Console::print("ChooseMapState: unreadable picture " + fileName + "\n");
    }
}

void ChooseMapState::enter()
{
    // The menu is entered first because showTrack writes to the layout's windows.
    enterMenu();
    // Coming back shows the track highlighted last, and makes it the race's track again.
    showTrack(mCurrentTrack);
}

void ChooseMapState::exit()
{
    exitMenu();
}

// The track is not shown again: the screen comes back as it was left.
void ChooseMapState::resume()
{
    MenuScreen::resume();
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Screen resumed: ChooseMapState");
}

void ChooseMapState::subscribeEvents()
{
    subscribeClick("Back", &ChooseMapState::onBack);
    subscribeClick("Next", &ChooseMapState::onNext);
    subscribeClick("Right", &ChooseMapState::onRight);
    subscribeClick("Left", &ChooseMapState::onLeft);
}

void ChooseMapState::showTrack(int index)
{
    const std::string& key = trackKey(index);
    PlayerProfile&     profile = PlayerProfile::instance();
    // A key the profile lacks keeps the record of the track shown before.
    profile.selectTrack(key);
    // Has to follow selectTrack, since the text is formatted from the record that call leaves in
    // the profile.
    mInfoTexts[index] = TrackInfoText::format(profile.track);
    RaceSetup::instance().trackIndex = index;

    const std::string n = std::to_string(index);
    loadTrackPictures(index);
    showPicture("MapTrack", "road_preview_" + n);
    showPicture("MapPreview", "preview_" + n);
    // The old images go only after both windows have been given the new ones, so no window is left
    // pointing at a destroyed image. Going from 3 to 4 drops 3's pair; showing 3 again drops
    // nothing.
    if (mPicturesShown != index)
        dropTrackPictures(mPicturesShown);
    mPicturesShown = index;
    const std::string& text = mInfoTexts[index];
    // The cast picks the overload that decodes UTF-8; a plain char pointer would be read as one
    // character per byte.
    child("MapInfo")->setText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Track shown: " + n + " (" + key + ")");
}

// Only the shown track's two pictures are kept: the other eighteen would hold some 15 MB of
// textures through every race for a screen that is not on show.
void ChooseMapState::loadTrackPictures(int index) const
{
    const std::string n = std::to_string(index);
    addPicture("road_preview_" + n, "road_preview_" + n + ".png");
    addPicture("preview_" + n, "preview_" + n + ".png");
}

void ChooseMapState::dropTrackPictures(int index) const
{
    // Zero is the value before the first track is shown, when there is nothing to destroy.
    if (index < 1)
        return;
    const std::string n = std::to_string(index);
    removeImage("road_preview_" + n);
    removeImage("preview_" + n);
}

void ChooseMapState::showPicture(const std::string& window, const std::string& imageName) const
{
    // Asking the image manager covers both a missing file and one that failed to load, so
    // addPicture need not report either.
    const bool made = CEGUI::ImageManager::getSingleton().isDefined(imageName);
    child(window)->setProperty("Image", made ? imageName : "");
}

bool ChooseMapState::onBack(const CEGUI::EventArgs&)
{
    MyGame::instance().popState();
    return true;
}

bool ChooseMapState::onNext(const CEGUI::EventArgs&)
{
    // Nothing is handed over: showTrack has already put the track in RaceSetup.
    MyGame::instance().pushState(MapSettingState::instance());
    return true;
}

bool ChooseMapState::onRight(const CEGUI::EventArgs&)
{
    mCurrentTrack = pageTrack(mCurrentTrack, +1);
    showTrack(mCurrentTrack);
    return true;
}

bool ChooseMapState::onLeft(const CEGUI::EventArgs&)
{
    mCurrentTrack = pageTrack(mCurrentTrack, -1);
    showTrack(mCurrentTrack);
    return true;
}
