/*
 * Runs the options page as a round trip between PlayerProfile and the CEGUI widgets. Entering with
 * a fresh layout fills the widgets from the profile; from then on the widgets alone hold the
 * player's changes, and moving a bar only rewrites its label. OK copies the widgets back, applies
 * the sound settings, saves, and switches the window if its real mode or size differs from the
 * profile. Most lists are read back by their text, the window size by the id of the selected
 * entry, so the fill and store steps must agree on both.
 */
#include "screens/RaceOptionState.h"

#include "audio/SoundManager.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "platform/GameWindow.h"
#include "platform/ScreenMetrics.h"
#include "render/GuiSystem.h"
#include "screens/ControlsState.h"
#include "screens/MyMessageBox.h"
#include "screens/ProfileNotice.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>

#include <algorithm>
#include <cstdio>

// Xlib last: its macros (None, Bool, Status...) would clash with the GUI's and OGRE's names.
#include <X11/Xlib.h>

const char* const RaceOptionState::kRestartNotice = "Some option will work after restart game!";

namespace
{
const char* const kImageset = "RaceOptionImageset";
const char* const kSelectBrush = "RaceOptionImageset/RaceOptionSelect";
const char* const kNameEdit = "PlayerName/Edit";
const char* const kFsaaChoose = "Options/FSAAChoose";
const char* const kFullScreen = "Options/FullScreenChoose";
const char* const kVSyncChoose = "Options/VSyncChoose";
const char* const kGammaChoose = "Options/GammaChoose";
const char* const kVideoMode = "Options/VideoModeChoose";
const char* const kMusicChoose = "Music/MusicChoose";
const char* const kMusicBar = "Music/MusicScroollBar";
const char* const kMusicLabel = "Music/MusicVolume";
const char* const kEffectsBar = "Music/EffectsScroollBar";
const char* const kEffectsLabel = "Music/EffectsVolume";
const char* const kRaceAlphaBar = "RaceAlphaScroollBar";
const char* const kRaceAlphaText = "RaceStateAlphaText";
const char* const kQualityChoose = "Options/QualityChoose";
const float       kRaceAlphaBase = 0.2f; // the race alpha bar shows race alpha minus this

const char* yesNo(bool value)
{
    return value ? "Yes" : "No";
}

// The X window is resized by hand: OGRE's GL window on X only records a new size for a
// top-level window. Centred on the screen, as at start.
void resizeXWindow(Ogre::RenderWindow* window, int width, int height)
{
    // Both start at zero, and if either is still zero after the queries the window is left where
    // it is.
    Display*      display = nullptr;
    unsigned long id = 0;
    window->getCustomAttribute("XDISPLAY", &display);
    window->getCustomAttribute("WINDOW", &id);
    if (!display || !id)
        return;
    const ScreenMetrics&        screen = ScreenMetrics::instance();
    // The centre is worked out from the whole screen's size, so a window that changes size also
    // moves.
    const GameWindow::Placement place = GameWindow::centre(width, height, screen.width, screen.height);
    XMoveResizeWindow(display, static_cast<Window>(id), place.left, place.top,
                      static_cast<unsigned>(place.width), static_cast<unsigned>(place.height));
    // Sends the request and waits until the X server has handled it. False keeps the events
    // already queued for whoever reads them later.
    XSync(display, False);
}
} // namespace

RaceOptionState::RaceOptionState()
    : MenuScreen("RaceOption", "RaceOption.layout", std::string(kImageset) + "/RaceOptionBack")
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // One image stands for the whole imageset: if the select brush is known, the file has been
    // loaded and is not read again.
    if (!images.isDefined(kSelectBrush))
        images.loadImageset("RaceOption.imageset", mGroup);
    // The headings and the note use the skin's larger and smaller faces.
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    for (const char* font : {"DejaVuSans-10", "DejaVuSans-14"})
        if (!fonts.isDefined(font))
            fonts.createFromFile(std::string(font) + ".font", GuiSystem::kResourceGroup);
}

// Builds the list in the order of the given values. For example "0", "2", "4", "8", "8 [Quality]"
// becomes "0", "1", "2", "4", "8". Without a "2" among the values no "1" is added.
std::vector<std::string> RaceOptionState::fsaaEntries(const std::vector<std::string>& values)
{
    std::vector<std::string> entries;
    auto                     add = [&entries](const std::string& text)
    {
        // A linear search keeps the first position of a text and drops later copies, so a "1"
        // already listed is not added again before "2".
        if (std::find(entries.begin(), entries.end(), text) == entries.end())
            entries.push_back(text);
    };
    for (const std::string& value : values)
    {
        if (value == "8 [Quality]")
            continue;
        if (value == "2")
            add("1");
        add(value);
    }
    return entries;
}

std::vector<RaceOptionState::VideoMode> RaceOptionState::videoModes(const PlayerProfile& profile,
                                                                    int screenWidth, int screenHeight)
{
    // Widths and heights sit in two maps under the same mode number. A mode is listed only when
    // both maps have it and neither side exceeds the screen; a size equal to the screen's still
    // fits.
    std::vector<VideoMode> modes;
    for (const auto& [mode, width] : profile.videoModeWidths)
    {
        const auto height = profile.videoModeHeights.find(mode);
        if (height == profile.videoModeHeights.end() || width > screenWidth || height->second > screenHeight)
            continue;
        // Two ints of at most 11 characters each, the 5 characters between them and the terminator
        // need 28 bytes, so 32 hold any pair.
        char text[32];
        std::snprintf(text, sizeof text, "%d  X  %d", width, height->second);
        modes.push_back({text, mode});
    }
    return modes;
}

void RaceOptionState::enter()
{
    // Read before enterMenu(), after which the widgets exist. Filling only a fresh layout keeps
    // edits made before a page was pushed over this one, and avoids appending every list entry a
    // second time.
    const bool fresh = !mRootWindow;
    enterMenu();
    if (fresh)
        fillFromProfile();
}

void RaceOptionState::exit()
{
    exitMenu();
    // The bars belong to the layout, so the pointers are dropped here and fetched again by
    // subscribeEvents() when the page is next built.
    mMusicBar = nullptr;
    mEffectsBar = nullptr;
    mRaceAlphaBar = nullptr;
}

void RaceOptionState::subscribeEvents()
{
    using PB = CEGUI::PushButton;
    subscribe("OK", PB::EventClicked, &RaceOptionState::onOk);
    subscribe("Cancel", PB::EventClicked, &RaceOptionState::onCancel);
    subscribe("Controls", PB::EventClicked, &RaceOptionState::onControls);
    // Each bar's pointer is stored before its values are first set, because the handlers use the
    // pointers without a null check.
    mMusicBar = static_cast<CEGUI::Scrollbar*>(child(kMusicBar));
    mRaceAlphaBar = static_cast<CEGUI::Scrollbar*>(child(kRaceAlphaBar));
    subscribe(kMusicBar, CEGUI::Scrollbar::EventScrollPositionChanged, &RaceOptionState::onMusicMoved);
    mEffectsBar = static_cast<CEGUI::Scrollbar*>(child(kEffectsBar));
    subscribe(kEffectsBar, CEGUI::Scrollbar::EventScrollPositionChanged, &RaceOptionState::onEffectsMoved);
    subscribe(kRaceAlphaBar, CEGUI::Scrollbar::EventScrollPositionChanged,
              &RaceOptionState::onRaceAlphaMoved);
}

CEGUI::Combobox* RaceOptionState::combo(const std::string& path) const
{
    return static_cast<CEGUI::Combobox*>(child(path));
}

void RaceOptionState::fillFromProfile()
{
    const PlayerProfile& profile = PlayerProfile::instance();
    // The lists are filled by appending, so this must run once per loaded layout. It also needs
    // the bar pointers that subscribeEvents() stores.
    child(kNameEdit)->setText(profile.name);
    fillFsaa(profile.fsaa);
    // Full screen and music are bools in the profile and pass through yesNo(); vsync and gamma are
    // kept there as text and go in unchanged.
    fillYesNo(kFullScreen, yesNo(profile.fullScreen));
    fillYesNo(kVSyncChoose, profile.vsync);
    fillYesNo(kGammaChoose, profile.gamma);
    fillVideoModes();
    fillYesNo(kMusicChoose, yesNo(profile.musicOn));
    fillQuality(profile.quality);

    // The bars' handlers are subscribed already, so positioning them writes their labels.
    mMusicBar->setDocumentSize(1.0f);
    // CEGUI limits a scroll position to what the document size allows, so the size is set first on
    // each bar.
    mMusicBar->setScrollPosition(profile.musicVolume);
    mEffectsBar->setDocumentSize(1.0f);
    mEffectsBar->setScrollPosition(profile.effectsVolume);
    mRaceAlphaBar->setDocumentSize(0.8f);
    // The bar starts at 0 where race alpha is 0.2: an alpha of 0.7 puts it at 0.5, and
    // storeIntoProfile() adds the 0.2 back.
    mRaceAlphaBar->setScrollPosition(profile.raceAlpha - kRaceAlphaBase);
}

namespace
{
CEGUI::ListboxTextItem* makeEntry(const std::string& text, unsigned id)
{
    // The last argument lets the list delete the item when it is removed, so callers hand the
    // pointer to addItem() and never delete it themselves.
    auto* item = new CEGUI::ListboxTextItem(text, id, nullptr, false, true);
    item->setSelectionBrushImage(kSelectBrush);
    // White, so the highlight shows its own colours.
    item->setSelectionColours(CEGUI::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    return item;
}
} // namespace

void RaceOptionState::fillFsaa(const std::string& current)
{
    CEGUI::Combobox*               box = combo(kFsaaChoose);
    const std::vector<std::string> entries = fsaaEntries(renderSystemFsaaValues());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The id is only the position in the list. storeIntoProfile() reads the box's text, so
        // setting the text is enough to show the current value and no entry is selected.
        box->addItem(makeEntry(entries[i], static_cast<unsigned>(i)));
        // A text that matches no entry leaves the layout's own text showing.
        if (entries[i] == current)
            box->setText(entries[i]);
    }
    box->setAutoSizeListHeightToContent(true);
}

void RaceOptionState::fillYesNo(const std::string& path, const std::string& current)
{
    CEGUI::Combobox* box = combo(path);
    box->addItem(makeEntry("Yes", 0));
    box->addItem(makeEntry("No", 1));
    box->setAutoSizeListHeightToContent(true);
    // Stored later by comparing or copying this text, so the words must stay exactly "Yes" and
    // "No", as yesNo() writes them.
    box->setText(current);
}

void RaceOptionState::fillQuality(GraphicsQuality::Level current)
{
    CEGUI::Combobox* box = combo(kQualityChoose);
    // Levels are walked as the numbers 0 to kLevelCount - 1, which relies on the enum having no
    // gaps. The names shown here are the ones GraphicsQuality::parse() gets back on OK.
    for (int i = 0; i < GraphicsQuality::kLevelCount; ++i)
        box->addItem(makeEntry(GraphicsQuality::name(static_cast<GraphicsQuality::Level>(i)),
                               static_cast<unsigned>(i)));
    box->setAutoSizeListHeightToContent(true);
    box->setText(GraphicsQuality::name(current));
}

void RaceOptionState::fillVideoModes()
{
    const PlayerProfile& profile = PlayerProfile::instance();
    const ScreenMetrics& screen = ScreenMetrics::instance();
    CEGUI::Combobox*     box = combo(kVideoMode);
    for (const VideoMode& mode : videoModes(profile, screen.width, screen.height))
    {
        // The id carries the mode number, not the row, since modes too large for the screen are
        // left out and rows and modes need not match. storeIntoProfile() uses it as the key for
        // both size maps.
        CEGUI::ListboxTextItem* item = makeEntry(mode.text, static_cast<unsigned>(mode.mode));
        box->addItem(item);
        // at() cannot throw here, because videoModes() returns only modes found in both maps.
        if (profile.videoModeWidths.at(mode.mode) == profile.width &&
            profile.videoModeHeights.at(mode.mode) == profile.height)
        {
            // Selected as well as shown, since the size is read back from the selected item. If
            // the profile's size matches no mode, nothing is selected and OK keeps that size
            // unless the player picks one.
            box->setItemSelectState(item, true);
            box->setText(mode.text);
        }
    }
    box->setAutoSizeListHeightToContent(true);
}

std::vector<std::string> RaceOptionState::renderSystemFsaaValues()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    // With no render system, or one without an FSAA option, the result is empty: the list gets no
    // entries and the layout's text stays in the box.
    if (!root || !root->getRenderSystem())
        return {};
    // A copy of the render system's options, as they stand now.
    const Ogre::ConfigOptionMap options = root->getRenderSystem()->getConfigOptions();
    const auto                  fsaa = options.find("FSAA");
    if (fsaa == options.end())
        return {};
    return std::vector<std::string>(fsaa->second.possibleValues.begin(), fsaa->second.possibleValues.end());
}

void RaceOptionState::storeIntoProfile()
{
    // The order matters: the profile must hold the new values before the sound manager,
    // storeOptions() and the save make use of them.
    PlayerProfile& profile = PlayerProfile::instance();
    profile.name = child(kNameEdit)->getText().c_str();
    // Called after the name is set, so that the race setup takes the new name and not the old one.
    RaceSetup::instance().takeProfileName();
    profile.fsaa = combo(kFsaaChoose)->getText().c_str();
    profile.fullScreen = combo(kFullScreen)->getText() == "Yes";
    profile.vsync = combo(kVSyncChoose)->getText().c_str();
    profile.gamma = combo(kGammaChoose)->getText().c_str();
    // Without a selected entry the width and height stay as they were, so a size outside the mode
    // table survives pressing OK.
    if (const CEGUI::ListboxItem* size = combo(kVideoMode)->getSelectedItem())
    {
        const int mode = static_cast<int>(size->getID());
        profile.width = profile.videoModeWidths.at(mode);
        profile.height = profile.videoModeHeights.at(mode);
    }
    profile.musicOn = combo(kMusicChoose)->getText() == "Yes";
    profile.musicVolume = mMusicBar->getScrollPosition();
    profile.effectsVolume = mEffectsBar->getScrollPosition();
    // The sound manager gets the volumes only here; moving a bar changes its label and nothing
    // that is heard.
    SoundManager::instance().setEffectsVolume(profile.effectsVolume);
    SoundManager::instance().setMusicVolume(profile.musicVolume);
    SoundManager::instance().playMenuMusic(); // music switched on or off here takes effect now
    // Undoes the shift made when the bar was filled: a bar at 0 stores 0.2, a bar at 0.8 stores
    // 1.0.
    profile.raceAlpha = mRaceAlphaBar->getScrollPosition() + kRaceAlphaBase;
    GraphicsQuality::parse(combo(kQualityChoose)->getText().c_str(), profile.quality); // the next race's
    profile.storeOptions();
    // The result is not needed: a failure shows its own notice, and the new values stay in the
    // profile in memory.
    ProfileNotice::saveInMenu(); // now, not only at exit
}

void RaceOptionState::switchWindowMode()
{
    const PlayerProfile& profile = PlayerProfile::instance();
    MyRenderSystem&      render = MyGame::instance().renderSystem();
    Ogre::RenderWindow*  window = render.renderWindow();
    // Taken before setFullscreen(), because updateInputMode() needs both the old and the new mode.
    const bool           oldFullScreen = window->isFullScreen();
    window->setFullscreen(profile.fullScreen, static_cast<unsigned>(profile.width),
                          static_cast<unsigned>(profile.height));
    // Without a window manager that knows full screen the window stays windowed: it still
    // takes the new size.
    if (!window->isFullScreen())
    {
        // The first call tells OGRE the new size, the second changes the X window itself; both are
        // needed for the picture and the window to agree.
        window->resize(static_cast<unsigned>(profile.width), static_cast<unsigned>(profile.height));
        resizeXWindow(window, profile.width, profile.height);
    }
    // The devices follow the mode the window really is in.
    MyGame::instance().updateInputMode(window->isFullScreen(), oldFullScreen);
    // Uses the size the window reports, not the one asked for, so the GUI fits even when the
    // switch gave something else.
    GuiSystem::instance().setDisplaySize(static_cast<int>(window->getWidth()),
                                         static_cast<int>(window->getHeight()));
    // A new shape needs a new aspect ratio or the picture is stretched: 1280 x 720 gives about
    // 1.78, 1024 x 768 about 1.33. This comes after the resize so that the viewport's size is the
    // new one.
    if (Ogre::Viewport* viewport = render.viewport())
        render.camera()->setAspectRatio(Ogre::Real(viewport->getActualWidth()) /
                                        Ogre::Real(viewport->getActualHeight()));
    Ogre::LogManager::getSingleton().logMessage("Window mode: " + std::to_string(window->getWidth()) + " x " +
                                                std::to_string(window->getHeight()) +
                                                (window->isFullScreen() ? ", full screen" : ", windowed"));
}

bool RaceOptionState::onOk(const CEGUI::EventArgs&)
{
    // Comes first, since both the comparison below and switchWindowMode() read the wanted mode and
    // size from the profile.
    storeIntoProfile();
    const PlayerProfile&      profile = PlayerProfile::instance();
    const Ogre::RenderWindow* window = MyGame::instance().renderSystem().renderWindow();
    // Compares with the real window rather than the old profile, so pressing OK without a change
    // in mode or size leaves the window alone. Without a window the options are still stored.
    if (window && (window->isFullScreen() != profile.fullScreen ||
                   static_cast<int>(window->getWidth()) != profile.width ||
                   static_cast<int>(window->getHeight()) != profile.height))
        switchWindowMode();
    // The box is given the GUI's sheet as its parent, not this page's window, as the page is
    // popped in the next statement.
    MyMessageBox::instance()->showModal(GuiSystem::instance().sheet(), kRestartNotice, "Remind", "OK");
    MyGame::instance().popState();
    return true;
}

bool RaceOptionState::onCancel(const CEGUI::EventArgs&)
{
    // There is nothing to undo: until OK, the changes are only in the widgets.
    MyGame::instance().popState();
    return true;
}

// The widgets keep what was changed here meanwhile: the page is pushed over this one.
bool RaceOptionState::onControls(const CEGUI::EventArgs&)
{
    MyGame::instance().pushState(ControlsState::instance());
    return true;
}

bool RaceOptionState::onMusicMoved(const CEGUI::EventArgs&)
{
    // "Music Volume : " is 15 characters and a volume such as 0.50 adds 4, which with the
    // terminator fills the 20 bytes exactly. A longer label needs a larger buffer, or snprintf()
    // cuts the text.
    char text[20];
    std::snprintf(text, sizeof text, "Music Volume : %.2f", mMusicBar->getScrollPosition());
    child(kMusicLabel)->setText(text);
    return true;
}

bool RaceOptionState::onEffectsMoved(const CEGUI::EventArgs&)
{
    char text[20];
    // Runs for a dragged bar and also when fillFromProfile() places it, so the label needs no
    // setting of its own.
    std::snprintf(text, sizeof text, "Effects : %.2f", mEffectsBar->getScrollPosition());
    child(kEffectsLabel)->setText(text);
    return true;
}

bool RaceOptionState::onRaceAlphaMoved(const CEGUI::EventArgs&)
{
    // The player sees the real race alpha, not the bar's position: a bar at 0.5 reads "Racing
    // Alpha : 0.70". That is 19 characters, the most this buffer holds.
    char text[20];
    std::snprintf(text, sizeof text, "Racing Alpha : %.2f",
                  mRaceAlphaBar->getScrollPosition() + kRaceAlphaBase);
    child(kRaceAlphaText)->setText(text);
    return true;
}
