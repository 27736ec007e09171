/*
 * Keeps the player's profile as a live XML document and copies parts of it into plain fields. The
 * constructor loads and checks the document, then reads the name and options; selectTrack() later
 * fills the one track record. Changes go back in two steps: storeOptions() and setLapRecord()
 * alter the document in memory, and save(), which the destructor also calls, writes it to disk. A
 * changed option field that storeOptions() has not copied is therefore lost at exit. When the
 * player's file is damaged the document holds the shipped profile instead, and save() refuses to
 * write it.
 */
#include "config/PlayerProfile.h"

#include "config/CheckedNumber.h"
#include "config/ProfileLayout.h"
#include "core/GameError.h"
#include "platform/GamePaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

const char* const PlayerProfile::kFileName = "Media/RaceOption/PlayerScript.xml";
const char* const PlayerProfile::kShippedFileName =
    "RaceOption/ShippedPlayerScript.xml"; // in the media folder
const char* const PlayerProfile::kEffectsVolumeAttribute = "EffectsVolume";
const char* const PlayerProfile::kQualityAttribute = "Quality";
PlayerProfile*    PlayerProfile::sInstance = nullptr;

namespace
{
// Entry i of both arrays makes one video mode: mode 3 is 1088 x 612. Widths repeat (1280 stands
// five times), so a mode is identified by its index and not by its width. The constructor copies
// ten entries, so both arrays and that loop change together.
const int kModeWidths[] = {800, 960, 1024, 1088, 1152, 1280, 1280, 1280, 1280, 1280};
const int kModeHeights[] = {600, 600, 768, 612, 864, 720, 768, 800, 960, 1024};

// Window sizes a window system takes (X refuses 0 and sizes past 32767, GL drivers refuse
// framebuffers past 8192 or 16384; below the smallest video mode the menus do not fit). Out of
// range is clamped, a text without a number gives the first video mode.
const CheckedNumber::Range kWidthRange{320.0, 8192.0, 800.0};
const CheckedNumber::Range kHeightRange{240.0, 8192.0, 600.0};
const CheckedNumber::Range kRaceAlphaRange{0.0, 1.2, 0.9}; // the options store slider + 0.2
const CheckedNumber::Range kVolumeRange{0.0, 1.0, 0.8};
const CheckedNumber::Range kEffectsRange{0.0, 1.0, PlayerProfile::kDefaultEffectsVolume};
// Track numbers were checked with the layout; these ranges only mirror it.
const CheckedNumber::Range kTimeRange{0.0, 1.0e6, 0.0};   // seconds
const CheckedNumber::Range kLengthRange{0.0, 1.0e6, 0.0}; // metres
// Used for positions and orientations alike, so it is far wider than the 1.5 the layout check
// allows a quaternion component.
const CheckedNumber::Range kAxisRange{-1.0e5, 1.0e5, 0.0};

// Null in gives null out, here and in the next helpers, so a walk past the last element ends in
// empty texts instead of a crash.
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

// The name and the track keys are read this way: whatever the first attribute is called, its value
// counts. Without an element or attribute the result is "", never null, so it can be compared with
// a std::string.
const char* firstAttributeValue(const TiXmlElement* element)
{
    const TiXmlAttribute* attribute = element ? element->FirstAttribute() : nullptr;
    return attribute ? attribute->Value() : "";
}

// The first attributes of an element, in document order, as numbers.
void attributeNumbers(const TiXmlElement* element, float* out, int count, const std::string& where)
{
    // Attribute names are ignored; ProfileLayout has already made sure that they stand in the
    // expected order. A missing attribute is parsed as an empty text.
    const TiXmlAttribute* attribute = element ? element->FirstAttribute() : nullptr;
    for (int i = 0; i < count; ++i, attribute = attribute ? attribute->Next() : nullptr)
        out[i] =
            static_cast<float>(CheckedNumber::parse(attribute ? attribute->Value() : "", kAxisRange, where));
}

// An element's value is its first child, when that is a text node.
std::string text(const TiXmlElement* element)
{
    // Only the first child counts: an element that starts with an XML comment or another element
    // reads as "", as does an empty one.
    const TiXmlNode* child = element ? element->FirstChild() : nullptr;
    const TiXmlText* t = child ? child->ToText() : nullptr;
    return t ? t->Value() : "";
}

void setText(TiXmlElement* element, const std::string& value)
{
    if (!element)
        return;
    // Keeps the text as the first child, where text() looks for it. An existing text is
    // overwritten; before any other first child a copy of the new text is inserted; an empty
    // element gets a new node, which LinkEndChild takes ownership of.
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
    // The largest float prints as 39 digits, a point and six decimals, so 64 bytes hold any value.
    // 0.8 becomes "0.800000".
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
    // Created on first use. If the constructor throws, sInstance stays null and the next call
    // tries again.
    if (!sInstance)
    {
        // The laid-out copy of the shipped profile; an installed game's own shipped profile
        // stands apart from the player's, so it serves as well.
        const GamePaths& paths = GamePaths::instance();
        std::string      shipped = paths.mediaDir() + "/" + kShippedFileName;
        struct stat      info;
        // In a portable game the path stays on the media folder even if nothing is there; load()
        // then finds no usable fallback and throws if the player's file is damaged.
        if (stat(shipped.c_str(), &info) != 0 && !paths.portable())
            shipped = paths.shippedProfileFile();
        sInstance = new PlayerProfile(paths.profileFile(), shipped);
    }
    return *sInstance;
}

void PlayerProfile::destroyInstance()
{
    // The destructor saves, so this is the last moment for changes to reach the disk. Clearing the
    // pointer lets a later instance() load the file afresh.
    delete sInstance;
    sInstance = nullptr;
}

PlayerProfile::PlayerProfile(const std::string& fileName, const std::string& shippedFileName)
    : mFileName(fileName), mDocument(fileName.c_str())
{
    for (int mode = 0; mode < 10; ++mode)
    {
        videoModeWidths[mode] = kModeWidths[mode];
        videoModeHeights[mode] = kModeHeights[mode];
    }
    // The order matters: load() puts a checked document in place, and the name and options are
    // then read from it by position.
    load(shippedFileName);
    name = firstAttributeValue(playerElement());
    readOptions();
}

void PlayerProfile::load(const std::string& shippedFileName)
{
    struct stat info;
    // Tested apart from damage so that a missing file is reported as such. The shipped profile
    // does not stand in for a missing one.
    if (stat(mFileName.c_str(), &info) != 0)
        throw GameError("Can not find player script file! (" + mFileName + ": " + std::strerror(errno) + ")");
    // Checking also loads: when this returns "", mDocument already holds the player's profile.
    const std::string damage = damageOf(mDocument);
    if (damage.empty())
        return;
    const std::string error = "Player script file is damaged! (" + damage + ")";
    TiXmlDocument     shipped(shippedFileName.c_str());
    // The fallback passes the same checks as the player's file. If it fails them, the error thrown
    // still describes the player's file, not the shipped one.
    if (shippedFileName.empty() || !damageOf(shipped).empty())
        throw GameError(error);
    // The document now carries the shipped file's name, but mFileName still names the player's
    // file. The text in mDamage is what makes save() refuse, so the damaged file is not
    // overwritten.
    mDocument = shipped;
    mDamage = error + " The shipped one is used; nothing is saved.";
    CheckedNumber::log(mDamage);
}

std::string PlayerProfile::damageOf(TiXmlDocument& document) const
{
    const std::string file = document.Value();
    // LoadFile() without an argument reads the file named by the document's value, which the
    // constructor of TiXmlDocument has set.
    if (!document.LoadFile())
        return CheckedNumber::parsePlace(file, document.ErrorRow(), document.ErrorDesc());
    const std::string layout = ProfileLayout::problem(document);
    return layout.empty() ? layout : file + ": " + layout;
}

PlayerProfile::~PlayerProfile()
{
    save();
}

TiXmlElement* PlayerProfile::playerElement() const
{
    // The cast is needed because TinyXML gives only const elements from a const document, while
    // callers such as storeOptions() change what they get.
    return firstElement(const_cast<TiXmlDocument&>(mDocument).RootElement());
}

TiXmlElement* PlayerProfile::optionsElement() const
{
    // The options are the second child of the root, right after the player. The tracks follow as
    // the next siblings, which is why the track loops start from this element.
    return nextElement(playerElement());
}

void PlayerProfile::readOptions()
{
    TiXmlElement* option = firstElement(optionsElement());
    vsync = text(option);
    // From here each line steps one element on and reads it, so the order of these statements is
    // the file's order. Adding, dropping or moving one shifts every value after it; storeOptions()
    // and ProfileLayout::kOptionNames must keep the same order.
    gamma = text(option = nextElement(option));
    fullScreen = text(option = nextElement(option)) == "Yes";
    width = CheckedNumber::parseInt(text(option = nextElement(option)).c_str(), kWidthRange, place("Width"));
    height =
        CheckedNumber::parseInt(text(option = nextElement(option)).c_str(), kHeightRange, place("Height"));
    fsaa = text(option = nextElement(option));
    raceAlpha = number(text(option = nextElement(option)), kRaceAlphaRange, place("RaceAlpha"));
    musicOn = text(option = nextElement(option)) == "Yes";
    musicVolume = number(text(option = nextElement(option)), kVolumeRange, place("MusicVolume"));
    // The volume is an attribute, so it takes no place in the walk above. The default is set first
    // because the attribute may be absent.
    effectsVolume = kDefaultEffectsVolume;
    if (const TiXmlElement* options = optionsElement())
        if (const char* effects = options->Attribute(kEffectsVolumeAttribute))
            effectsVolume = number(effects, kEffectsRange, place(kEffectsVolumeAttribute));
    readQuality();
}

void PlayerProfile::readQuality()
{
    // Set before parsing, since parse() leaves the level alone when it fails. A missing attribute
    // gives the default silently; an unknown text, such as "high" in lower case, is also logged.
    quality = GraphicsQuality::kDefault;
    const TiXmlElement* options = optionsElement();
    const char*         text = options ? options->Attribute(kQualityAttribute) : nullptr;
    if (text && !GraphicsQuality::parse(text, quality))
        CheckedNumber::log(place(kQualityAttribute) + ": \"" + text + "\" is not Low, Medium or High; " +
                           GraphicsQuality::name(GraphicsQuality::kDefault) + " is used");
}

bool PlayerProfile::selectTrack(std::string key)
{
    bool          found = false;
    TiXmlElement* trackElement = optionsElement();
    for (int i = 0; i < kTrackCount; ++i)
    {
        trackElement = nextElement(trackElement);
        if (!trackElement)
            break;
        // Keep walking: a later element with the same key is read over the first.
        if (key == firstAttributeValue(trackElement))
        {
            // Set before readTrack(), which names the track by this key in its log lines.
            track.trackKey = key;
            readTrack(trackElement);
            found = true;
        }
    }
    return found;
}

void PlayerProfile::readTrack(TiXmlElement* trackElement)
{
    const std::string where = place("Track " + track.trackKey);
    TiXmlElement*     field = firstElement(trackElement);
    track.title = text(field);
    track.targetLapTime = number(text(field = nextElement(field)), kTimeRange, where);
    // Seven records follow the target time, the one for n laps at index n - 1.
    for (float& record : track.lapRecords)
        record = number(text(field = nextElement(field)), kTimeRange, where);
    for (int slot = 0; slot < kStartSlots; ++slot)
    {
        field = nextElement(field);
        TiXmlElement* position = firstElement(field);
        float         p[3], q[4];
        attributeNumbers(position, p, 3, where);
        attributeNumbers(nextElement(position), q, 4, where); // stored x, y, z, w
        track.startPositions[slot] = Ogre::Vector3(p[0], p[1], p[2]);
        // The file stores w last, but Ogre's constructor takes it first.
        Ogre::Quaternion turn(q[3], q[0], q[1], q[2]);
        turn.normalise(); // the layout check refused any far from unit length
        track.startOrientations[slot] = turn;
    }
    track.length = CheckedNumber::parseInt(text(field = nextElement(field)).c_str(), kLengthRange, where);
    track.description = text(nextElement(field));
}

void PlayerProfile::overrideFullScreen(bool on)
{
    // Only the first override remembers the file's choice; a second call would otherwise store the
    // overridden mode as if it came from the file.
    if (mFullScreenOverride < 0)
        mStoredFullScreen = fullScreen;
    mFullScreenOverride = on ? 1 : 0;
    fullScreen = on;
}

std::string PlayerProfile::place(const std::string& item) const
{
    return mFileName + ": " + item;
}

float PlayerProfile::number(const std::string& text, const CheckedNumber::Range& range,
                            const std::string& where)
{
    return static_cast<float>(CheckedNumber::parse(text.c_str(), range, where));
}

void PlayerProfile::storeOptions()
{
    // Still in the mode the command line asked for: the file keeps its own choice.
    const bool overridden = mFullScreenOverride >= 0 && fullScreen == (mFullScreenOverride == 1);
    // Example: the file says "Yes" and the command line asks for a window. While fullScreen stays
    // false, "Yes" is written back; once the options screen sets it to true, the field no longer
    // matches the override and is itself written.
    const bool storedFullScreen = overridden ? mStoredFullScreen : fullScreen;
    if (TiXmlElement* player = playerElement())
        player->SetAttribute("Name", name.c_str());
    // In the order of the option elements, since the loop below pairs values and elements by
    // position alone.
    const std::string values[] = {vsync,
                                  gamma,
                                  storedFullScreen ? "Yes" : "No",
                                  formatInt(width),
                                  formatInt(height),
                                  fsaa,
                                  formatFloat(raceAlpha),
                                  musicOn ? "Yes" : "No",
                                  formatFloat(musicVolume)};
    if (TiXmlElement* options = optionsElement())
    {
        options->SetAttribute(kEffectsVolumeAttribute, formatFloat(effectsVolume).c_str());
        options->SetAttribute(kQualityAttribute, GraphicsQuality::name(quality));
    }
    TiXmlElement* option = firstElement(optionsElement());
    for (const std::string& value : values)
    {
        setText(option, value);
        option = nextElement(option);
    }
}

// Replaces the record without comparing times, so the caller decides whether the new one is
// better. False when lapCount is out of range or no track has the selected key.
bool PlayerProfile::setLapRecord(int lapCount, float seconds)
{
    if (lapCount < 1 || lapCount > kLapCounts)
        return false;
    bool          replaced = false;
    TiXmlElement* trackElement = optionsElement();
    for (int i = 0; i < kTrackCount; ++i)
    {
        trackElement = nextElement(trackElement);
        // Does not stop at the first match: selectTrack() reads the last element with a key, so
        // every element with that key gets the record. After the end of the list trackElement
        // stays null and the remaining rounds do nothing.
        if (!trackElement || track.trackKey != firstAttributeValue(trackElement))
            continue;
        // title, target lap time, then the records for 1..7 laps
        TiXmlElement* record = elementAfter(firstElement(trackElement), 1 + lapCount);
        if (!record)
            continue;
        setText(record, formatFloat(seconds));
        track.lapRecords[lapCount - 1] = seconds;
        replaced = true;
    }
    return replaced;
}

bool PlayerProfile::save() const
{
    if (!mDamage.empty())
    {
        mSaveError = "Could not save the player profile (" + mFileName + " is damaged and kept as it is)";
        CheckedNumber::log(mSaveError);
        return false;
    }
    // Beside the real file, so that the rename stays within one file system and replaces the old
    // profile in one step.
    const std::string temporary = mFileName + ".tmp";
    FILE*             file = std::fopen(temporary.c_str(), "w");
    bool              written = file && mDocument.SaveFile(file);
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file. `written` stands last so that an earlier failure does not skip the flush,
    // and is still kept.
    written = file && std::fflush(file) == 0 && fsync(fileno(file)) == 0 && written;
    if (file)
        written = std::fclose(file) == 0 && written;
    // Reached only after the file is closed without error. If the rename fails, the old profile is
    // still in place and the temporary file is removed below.
    if (written && std::rename(temporary.c_str(), mFileName.c_str()) == 0)
        return true;
    mSaveError = "Could not save the player profile (" + mFileName + ": " + std::strerror(errno) + ")";
    CheckedNumber::log(mSaveError);
    std::remove(temporary.c_str());
    return false;
}
