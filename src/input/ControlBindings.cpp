/*
 * Holds one Binding per DriveAction and translates between that table, its XML file and the keys
 * or buttons pressed. Loading starts from defaults() and overwrites only entries that parse, so
 * the table is complete whatever the file holds. instance() loads once and hands out the shared
 * object; setKey and setPad change it in memory, and only save() carries a change to disk. Lookups
 * scan in action order, so if a file gives one key to two actions, the earlier action wins.
 */
#include "input/ControlBindings.h"

#include "platform/GamePaths.h"

#include <OgreLogManager.h>
#include <tinyxml.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

const char* const ControlBindings::kFileName = "Controls.xml";

namespace
{
const int kHighestKey = 0xED; // OIS's largest key code (KC_MEDIASELECT)

void logLine(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
    else
        std::cerr << line << '\n';
}

// A key code attribute: false when present but not a key code.
bool readKey(const TiXmlElement* element, const char* name, int& key)
{
    // A missing attribute counts as success and leaves key untouched, so the caller's preset value
    // survives.
    const char* text = element->Attribute(name);
    if (!text)
        return true;
    char*      end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters such as "200x", and numbers outside 0..237. An
    // overflowing number comes back from strtol as its largest or smallest long, so the range test
    // catches it too.
    if (end == text || *end != '\0' || value < 0 || value > kHighestKey)
        return false;
    key = int(value);
    return true;
}
} // namespace

ControlBindings ControlBindings::defaults()
{
    ControlBindings b;
    auto            set = [&b](DriveAction action, int key, int altKey, PadButton pad) {
        b.mBindings[size_t(action)] = Binding{key, altKey, pad};
    };
    // OIS key codes: arrows 200/208/203/205, Space 57, Shifts 42/54, Ctrls 29/157, R 19, C 46, Escape 1.
    set(DriveAction::Throttle, 200, 0, PadButton::RightTrigger);
    set(DriveAction::Reverse, 208, 0, PadButton::LeftTrigger);
    set(DriveAction::SteerLeft, 203, 0, PadButton::DpadLeft);
    set(DriveAction::SteerRight, 205, 0, PadButton::DpadRight);
    set(DriveAction::Brake, 57, 0, PadButton::X);
    set(DriveAction::Handbrake, 42, 54, PadButton::A);
    set(DriveAction::Nitrous, 29, 157, PadButton::B);
    set(DriveAction::Reset, 19, 0, PadButton::Back);
    set(DriveAction::Camera, 46, 0, PadButton::Y);
    set(DriveAction::Pause, 1, 0, PadButton::Start);
    return b;
}

ControlBindings& ControlBindings::instance()
{
    // The file is read once, at the first call, so GamePaths must be able to name the profile by
    // then. Later edits to the file are not seen.
    static ControlBindings bindings = load(file());
    return bindings;
}

std::string ControlBindings::file()
{
    const std::string profile = GamePaths::instance().profileFile();
    const size_t      slash = profile.find_last_of('/');
    // The slash is kept: "saves/profile.xml" leads to "saves/Controls.xml". A profile path without
    // a slash gives the bare file name, relative to the working directory.
    return (slash == std::string::npos ? std::string() : profile.substr(0, slash + 1)) + kFileName;
}

ControlBindings ControlBindings::load(const std::string& path)
{
    ControlBindings bindings = defaults();
    // A missing file is the normal first run, so it returns without a log line.
    if (access(path.c_str(), F_OK) != 0)
        return bindings;
    TiXmlDocument       document(path.c_str());
    const TiXmlElement* root = document.LoadFile() ? document.RootElement() : nullptr;
    if (!root || std::strcmp(root->Value(), "Controls") != 0)
    {
        logLine("Controls: " + path + " cannot be read (" +
                (document.Error() ? std::string(document.ErrorDesc()) : std::string("no Controls element")) +
                "), the default keys and buttons are used");
        return bindings;
    }
    for (const TiXmlElement* e = root->FirstChildElement("Action"); e; e = e->NextSiblingElement("Action"))
    {
        const DriveAction action = DriveActions::fromFileName(e->Attribute("name"));
        if (action == DriveAction::Count)
            continue; // an action of another version of the game
        // Starts from the current binding, so attributes the entry leaves out keep their value.
        Binding     read = bindings.binding(action);
        const char* pad = e->Attribute("pad");
        if (pad)
            read.pad = PadButtons::fromFileName(pad);
        // The entry is taken whole or not at all: one bad key discards a good pad value as well.
        // An empty pad attribute is valid and means no button, which is what save writes for
        // PadButton::None; only a non-empty unknown name is an error.
        if (!readKey(e, "key", read.key) || !readKey(e, "key2", read.altKey) ||
            (pad && *pad && read.pad == PadButton::None))
        {
            logLine(std::string("Controls: the entry of ") + DriveActions::fileName(action) + " in " + path +
                    " cannot be read, its default is used");
            continue;
        }
        bindings.mBindings[size_t(action)] = read;
    }
    return bindings;
}

bool ControlBindings::save(const std::string& path) const
{
    TiXmlDocument document;
    // LinkEndChild hands ownership to the parent, so the nodes created with new here are freed
    // with the document.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement("Controls");
    root->SetAttribute("version", 1);
    for (int i = 0; i < int(DriveAction::Count); ++i)
    {
        auto* element = new TiXmlElement("Action");
        element->SetAttribute("name", DriveActions::fileName(DriveAction(i)));
        element->SetAttribute("key", mBindings[size_t(i)].key);
        element->SetAttribute("key2", mBindings[size_t(i)].altKey);
        element->SetAttribute("pad", PadButtons::fileName(mBindings[size_t(i)].pad));
        root->LinkEndChild(element);
    }
    document.LinkEndChild(root);

    const std::string temporary = path + ".tmp";
    FILE*             out = std::fopen(temporary.c_str(), "w");
    bool              written = out && document.SaveFile(out);
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file. The earlier result comes last in the condition so that flushing is tried
    // even after a failed write.
    written = out && std::fflush(out) == 0 && fsync(fileno(out)) == 0 && written;
    if (out)
        written = std::fclose(out) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    logLine("Controls: could not save " + path + ": " + std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
}

void ControlBindings::setKey(DriveAction action, int key)
{
    // Clearing runs before assigning, since the loop also visits the action being bound. Only the
    // matching slot of another action is emptied: giving 42 to Throttle leaves Handbrake with its
    // second key, 54. Key 0 simply unbinds the action.
    for (Binding& other : mBindings)
    {
        if (other.key == key)
            other.key = 0;
        if (other.altKey == key)
            other.altKey = 0;
    }
    mBindings[size_t(action)].key = key;
    mBindings[size_t(action)].altKey = 0;
}

void ControlBindings::setPad(DriveAction action, PadButton button)
{
    for (Binding& other : mBindings)
        if (other.pad == button)
            other.pad = PadButton::None;
    mBindings[size_t(action)].pad = button;
}

int ControlBindings::gameKeyFor(int key) const
{
    static const ControlBindings own = defaults();
    const DriveAction            action = actionForKey(key);
    // Second keys are folded into the first: with the defaults, 157 comes out as 29. If Throttle
    // is moved to key 30, 30 comes out as 200.
    if (action != DriveAction::Count)
        return own.binding(action).key;
    // Reached when the key drives nothing now. In the same example 200 is still a default key, so
    // it gives 0 and the old key stops working; a key unknown to both tables passes through.
    return own.actionForKey(key) == DriveAction::Count ? key : 0;
}

DriveAction ControlBindings::actionForKey(int key) const
{
    // Key 0 must be refused, because empty slots hold 0 and it would otherwise match the first
    // action lacking a second key.
    for (size_t i = 0; key != 0 && i < mBindings.size(); ++i)
        if (mBindings[i].key == key || mBindings[i].altKey == key)
            return DriveAction(i);
    return DriveAction::Count;
}

DriveAction ControlBindings::actionForPad(PadButton button) const
{
    for (size_t i = 0; button != PadButton::None && i < mBindings.size(); ++i)
        if (mBindings[i].pad == button)
            return DriveAction(i);
    return DriveAction::Count;
}
