#pragma once

#include <string>

class GameSettings;

// The picture's quality preset, chosen in Options for weaker machines: what every render switch
// becomes at Low, Medium and High. High is the settings file as it stands (Zentravoxel.cfg, and
// the engine's own values where the file has no item), so a player who edits the file gets what
// it says; Medium and Low only turn an effect off or down from there, never on.
//
// A new switch is one member of Switches, one column of the level table in the .cpp and one line
// in apply().
class GraphicsQuality
{
public:
    enum class Level
    {
        Low,
        Medium,
        High
    };
    static constexpr int   kLevelCount = 3;
    static constexpr Level kDefault = Level::High; // a profile without a choice, or a damaged one

    // The render switches a race and the garage are set up with.
    struct Switches
    {
        bool  shadows = true;             // real-time texture shadows
        int   shadowMapSize = 1024;       // pixels a side of the shadow texture
        float shadowFarDistance = 100.0f; // metres from the camera that shadows reach
        bool  hdr = true;                 // HDR bloom
        bool  depthOfField = true;        // depth of field (its manager exists either way)
        float reflectionFrequency = 0.5f; // seconds between two cube-map refreshes; 0: once per race
        float rainShare = 1.0f;           // share of the weather's rain drops that fall

        bool operator==(const Switches& other) const;
    };

    // The settings file's render switches: what High gives.
    static Switches fromSettings(const GameSettings& settings);
    // What `level` makes of the settings file's switches.
    static Switches apply(Level level, const Switches& settings);

    // "Low", "Medium", "High": the Options list's entries and the profile's text.
    static const char* name(Level level);
    // The level named exactly `text`; false (level unchanged) for any other text.
    static bool parse(const std::string& text, Level& level);
    // "shadows 512 px to 60 m, bloom on, depth of field off, reflection every 2.0 s, rain 75 %",
    // for the log.
    static std::string describe(const Switches& switches);
};
