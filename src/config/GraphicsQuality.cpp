#include "config/GraphicsQuality.h"

#include "config/GameSettings.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{
const float kNoLimit = std::numeric_limits<float>::max();
const float kOncePerRace = -1.0f; // the reflection is drawn at the start only

// How far each level takes the settings file's switches down. The costs behind it (2 cores,
// llvmpipe, 800 x 600): depth of field draws the whole scene a second time (at a quarter of the
// pixels), the shadows draw the casters into their map and add a texture look-up to every
// receiving surface, bloom adds full-window passes, and each
// reflection face is one more scene render at 128 px.
struct Limit
{
    const char* name;
    bool        shadows;             // false: off whatever the file says
    int         shadowMapSize;       // at most, pixels
    float       shadowFarDistance;   // at most, metres
    bool        hdr;                 // false: off
    bool        depthOfField;        // false: off
    float       reflectionFrequency; // at least this many seconds between refreshes; kOncePerRace
    float       rainShare;           // times the file's share
};

const Limit kLimits[GraphicsQuality::kLevelCount] = {
    // name      shadows  map   far       hdr    dof    reflection    rain
    {"Low", false, 512, 60.0f, false, false, kOncePerRace, 0.5f},
    {"Medium", true, 512, 70.0f, true, false, 2.0f, 0.75f},
    {"High", true, std::numeric_limits<int>::max(), kNoLimit, true, true, 0.0f, 1.0f},
};

const Limit& limitOf(GraphicsQuality::Level level)
{
    return kLimits[static_cast<int>(level)];
}

const char* onOff(bool on)
{
    return on ? "on" : "off";
}
} // namespace

bool GraphicsQuality::Switches::operator==(const Switches& other) const
{
    return shadows == other.shadows && shadowMapSize == other.shadowMapSize &&
           shadowFarDistance == other.shadowFarDistance && hdr == other.hdr &&
           depthOfField == other.depthOfField && reflectionFrequency == other.reflectionFrequency &&
           rainShare == other.rainShare;
}

GraphicsQuality::Switches GraphicsQuality::fromSettings(const GameSettings& settings)
{
    Switches switches; // the engine's own values for what the file does not name
    switches.shadows = settings.useRealtimeShadows;
    switches.hdr = settings.useHDR;
    switches.depthOfField = settings.useDepthOfField;
    switches.reflectionFrequency = settings.reflectionFrequency;
    return switches;
}

GraphicsQuality::Switches GraphicsQuality::apply(Level level, const Switches& settings)
{
    const Limit& limit = limitOf(level);
    Switches     out = settings;
    out.shadows = settings.shadows && limit.shadows;
    out.shadowMapSize = std::min(settings.shadowMapSize, limit.shadowMapSize);
    out.shadowFarDistance = std::min(settings.shadowFarDistance, limit.shadowFarDistance);
    out.hdr = settings.hdr && limit.hdr;
    out.depthOfField = settings.depthOfField && limit.depthOfField;
    // 0 (once per race) already is the fewest refreshes there are.
    if (limit.reflectionFrequency == kOncePerRace)
        out.reflectionFrequency = 0.0f;
    else if (settings.reflectionFrequency > 0.0f)
        out.reflectionFrequency = std::max(settings.reflectionFrequency, limit.reflectionFrequency);
    out.rainShare = settings.rainShare * limit.rainShare;
    return out;
}

const char* GraphicsQuality::name(Level level)
{
    return limitOf(level).name;
}

bool GraphicsQuality::parse(const std::string& text, Level& level)
{
    for (int i = 0; i < kLevelCount; ++i)
        if (text == kLimits[i].name)
        {
            level = static_cast<Level>(i);
            return true;
        }
    return false;
}

std::string GraphicsQuality::describe(const Switches& s)
{
    char shadows[48] = "shadows off";
    if (s.shadows)
        std::snprintf(shadows, sizeof shadows, "shadows %d px to %.0f m", s.shadowMapSize,
                      s.shadowFarDistance);
    char reflection[40] = "reflection once per race";
    if (s.reflectionFrequency > 0.0f)
        std::snprintf(reflection, sizeof reflection, "reflection every %.1f s", s.reflectionFrequency);
    char rest[96];
    std::snprintf(rest, sizeof rest, ", bloom %s, depth of field %s, %s, rain %.0f %%", onOff(s.hdr),
                  onOff(s.depthOfField), reflection, s.rainShare * 100.0f);
    return std::string(shadows) + rest;
}
