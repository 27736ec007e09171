#include "config/PlayerProfile.h"

#include "app/GameError.h"
#include "platform/GamePaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

const char* const PlayerProfile::kFileName = "Media/RaceOption/PlayerScript.xml";
PlayerProfile*    PlayerProfile::sInstance = nullptr;

namespace
{
const int kModeWidths[]  = {800, 960, 1024, 1088, 1152, 1280, 1280, 1280, 1280, 1280};
const int kModeHeights[] = {600, 600, 768, 612, 864, 720, 768, 800, 960, 1024};

TiXmlElement* firstElement(TiXmlNode* node)
{
    return node ? node->FirstChildElement() : nullptr;
}

TiXmlElement* nextElement(TiXmlElement* element)
{
    return element ? element->NextSiblingElement() : nullptr;
}

// The element after `element`, `steps` elements on.
TiXmlElement* elementAfter(TiXmlElement* element, int steps)
{
    for (int i = 0; i < steps && element; ++i)
        element = nextElement(element);
    return element;
}

const char* firstAttributeValue(const TiXmlElement* element)
{
    const TiXmlAttribute* attribute = element ? element->FirstAttribute() : nullptr;
    return attribute ? attribute->Value() : "";
}

// The first attributes of an element, in document order, as numbers.
void attributeNumbers(const TiXmlElement* element, float* out, int count)
{
    const TiXmlAttribute* attribute = element ? element->FirstAttribute() : nullptr;
    for (int i = 0; i < count; ++i, attribute = attribute ? attribute->Next() : nullptr)
        out[i] = attribute ? static_cast<float>(std::atof(attribute->Value())) : 0.0f;
}

// An element's value is its first child, when that is a text node.
std::string text(const TiXmlElement* element)
{
    const TiXmlNode* child = element ? element->FirstChild() : nullptr;
    const TiXmlText* t     = child ? child->ToText() : nullptr;
    return t ? t->Value() : "";
}

void setText(TiXmlElement* element, const std::string& value)
{
    if (!element)
        return;
    TiXmlNode* child = element->FirstChild();
    if (child && child->ToText())
        child->SetValue(value.c_str());
    else if (child)
        element->InsertBeforeChild(child, TiXmlText(value.c_str()));
    else
        element->LinkEndChild(new TiXmlText(value.c_str()));
}

std::string formatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

std::string formatInt(int value)
{
    return std::to_string(value);
}
} // namespace

PlayerProfile& PlayerProfile::instance()
{
    if (!sInstance)
        sInstance = new PlayerProfile(GamePaths::instance().profileFile());
    return *sInstance;
}

void PlayerProfile::destroyInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

PlayerProfile::PlayerProfile(const std::string& fileName) : mFileName(fileName), mDocument(fileName.c_str())
{
    for (int mode = 0; mode < 10; ++mode)
    {
        videoModeWidths[mode]  = kModeWidths[mode];
        videoModeHeights[mode] = kModeHeights[mode];
    }
    if (!mDocument.LoadFile())
        throw GameError("Can not find player script file!");
    name = firstAttributeValue(playerElement());
    readOptions();
}

PlayerProfile::~PlayerProfile()
{
    save();
}

TiXmlElement* PlayerProfile::playerElement() const
{
    return firstElement(const_cast<TiXmlDocument&>(mDocument).RootElement());
}

TiXmlElement* PlayerProfile::optionsElement() const
{
    return nextElement(playerElement());
}

void PlayerProfile::readOptions()
{
    TiXmlElement* option = firstElement(optionsElement());
    vsync       = text(option);
    gamma       = text(option = nextElement(option));
    fullScreen  = text(option = nextElement(option)) == "Yes";
    width       = std::atoi(text(option = nextElement(option)).c_str());
    height      = std::atoi(text(option = nextElement(option)).c_str());
    fsaa        = text(option = nextElement(option));
    raceAlpha   = static_cast<float>(std::atof(text(option = nextElement(option)).c_str()));
    musicOn     = text(option = nextElement(option)) == "Yes";
    musicVolume = static_cast<float>(std::atof(text(option = nextElement(option)).c_str()));
}

bool PlayerProfile::selectTrack(std::string key)
{
    bool          found        = false;
    TiXmlElement* trackElement = optionsElement();
    for (int i = 0; i < kTrackCount; ++i)
    {
        trackElement = nextElement(trackElement);
        if (!trackElement)
            break;
        // Keep walking: a later element with the same key is read over the first.
        if (key == firstAttributeValue(trackElement))
        {
            track.trackKey = key;
            readTrack(trackElement);
            found = true;
        }
    }
    return found;
}

void PlayerProfile::readTrack(TiXmlElement* trackElement)
{
    TiXmlElement* field = firstElement(trackElement);
    track.title         = text(field);
    track.targetLapTime = static_cast<float>(std::atof(text(field = nextElement(field)).c_str()));
    for (float& record : track.lapRecords)
        record = static_cast<float>(std::atof(text(field = nextElement(field)).c_str()));
    for (int slot = 0; slot < kStartSlots; ++slot)
    {
        field                  = nextElement(field);
        TiXmlElement* position = firstElement(field);
        float         p[3], q[4];
        attributeNumbers(position, p, 3);
        attributeNumbers(nextElement(position), q, 4); // stored x, y, z, w
        track.startPositions[slot]    = Ogre::Vector3(p[0], p[1], p[2]);
        track.startOrientations[slot] = Ogre::Quaternion(q[3], q[0], q[1], q[2]);
    }
    track.length      = std::atoi(text(field = nextElement(field)).c_str());
    track.description = text(nextElement(field));
}

void PlayerProfile::overrideFullScreen(bool on)
{
    if (mFullScreenOverride < 0)
        mStoredFullScreen = fullScreen;
    mFullScreenOverride = on ? 1 : 0;
    fullScreen          = on;
}

void PlayerProfile::storeOptions()
{
    // Still in the mode the command line asked for: the file keeps its own choice.
    const bool overridden       = mFullScreenOverride >= 0 && fullScreen == (mFullScreenOverride == 1);
    const bool storedFullScreen = overridden ? mStoredFullScreen : fullScreen;
    if (TiXmlElement* player = playerElement())
        player->SetAttribute("Name", name.c_str());
    const std::string values[] = {vsync,
                                  gamma,
                                  storedFullScreen ? "Yes" : "No",
                                  formatInt(width),
                                  formatInt(height),
                                  fsaa,
                                  formatFloat(raceAlpha),
                                  musicOn ? "Yes" : "No",
                                  formatFloat(musicVolume)};
    TiXmlElement* option = firstElement(optionsElement());
    for (const std::string& value : values)
    {
        setText(option, value);
        option = nextElement(option);
    }
}

bool PlayerProfile::setLapRecord(int lapCount, float seconds)
{
    if (lapCount < 1 || lapCount > kLapCounts)
        return false;
    bool          replaced     = false;
    TiXmlElement* trackElement = optionsElement();
    for (int i = 0; i < kTrackCount; ++i)
    {
        trackElement = nextElement(trackElement);
        if (!trackElement || track.trackKey != firstAttributeValue(trackElement))
            continue;
        // title, target lap time, then the records for 1..7 laps
        TiXmlElement* record = elementAfter(firstElement(trackElement), 1 + lapCount);
        if (!record)
            continue;
        setText(record, formatFloat(seconds));
        track.lapRecords[lapCount - 1] = seconds;
        replaced                        = true;
    }
    return replaced;
}

bool PlayerProfile::save() const
{
    const std::string temporary = mFileName + ".tmp";
    FILE*             file      = std::fopen(temporary.c_str(), "w");
    bool              written   = file && mDocument.SaveFile(file);
    written = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && written;
    if (file)
        written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), mFileName.c_str()) == 0)
        return true;
    std::fprintf(stderr, "Could not save the player profile %s: %s\n", mFileName.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}
