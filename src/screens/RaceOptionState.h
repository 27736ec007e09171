#pragma once

#include "config/GraphicsQuality.h"
#include "core/Singleton.h"
#include "screens/MenuScreen.h"

#include <string>
#include <vector>

namespace CEGUI
{
class Combobox;
class Scrollbar;
} // namespace CEGUI
class PlayerProfile;

// The options: the player's name, the window's anti-aliasing, full screen, vertical sync,
// gamma and size, the music switch and volume, the effects volume, the race display's
// transparency and the picture's quality (from the next race on). OK stores everything in the profile,
// switches full screen or size at once, tells the player that some options wait for a restart, and returns;
// Cancel returns storing nothing.
class RaceOptionState : public MenuScreen
{
public:
    static RaceOptionState* instance() { return Singleton<RaceOptionState>::instance(); }

    static const char* const kRestartNotice; // "Some option will work after restart game!"

    // One entry of the window size list: its text and its number in the profile's mode table.
    struct VideoMode
    {
        std::string text; // "%d  X  %d"
        int         mode; // key of the profile's video mode maps
    };

    // The anti-aliasing entries for the render system's FSAA values: "1" goes before "2",
    // "8 [Quality]" is left out, and no text is listed twice.
    static std::vector<std::string> fsaaEntries(const std::vector<std::string>& values);
    // The profile's video modes that fit a screen of the given size, in mode order.
    static std::vector<VideoMode> videoModes(const PlayerProfile& profile, int screenWidth, int screenHeight);

    void enter() override;
    void exit() override;
    void frameStarted(float) override {}

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<RaceOptionState>;
    RaceOptionState();
    ~RaceOptionState() = default;

    // Fills the freshly loaded widgets from the profile.
    void fillFromProfile();
    void fillFsaa(const std::string& current);
    void fillYesNo(const std::string& path, const std::string& current);
    void fillVideoModes();
    void fillQuality(GraphicsQuality::Level current);
    // Copies the widgets into the profile (the window size only when a size entry is selected).
    void storeIntoProfile();
    // Full screen and size take effect at once: the window, the input devices and the GUI.
    void switchWindowMode();

    bool onOk(const CEGUI::EventArgs&);
    bool onCancel(const CEGUI::EventArgs&);
    bool onControls(const CEGUI::EventArgs&);
    bool onMusicMoved(const CEGUI::EventArgs&);
    bool onEffectsMoved(const CEGUI::EventArgs&);
    bool onRaceAlphaMoved(const CEGUI::EventArgs&);

    CEGUI::Combobox* combo(const std::string& path) const;
    // The render system's FSAA values; none without a render system.
    static std::vector<std::string> renderSystemFsaaValues();

    CEGUI::Scrollbar* mRaceAlphaBar = nullptr; // "RaceAlphaScroollBar": race alpha - 0.2, 0..0.8
    CEGUI::Scrollbar* mMusicBar = nullptr;     // "Music/MusicScroollBar": music volume, 0..1
    CEGUI::Scrollbar* mEffectsBar = nullptr;   // "Music/EffectsScroollBar": effects volume, 0..1
};
