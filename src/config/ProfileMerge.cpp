/*
 * Brings a player's stored tracks up to date with the shipped profile while keeping the lap times
 * the player has driven. updateFile loads both documents, merge puts a copy of each shipped track
 * in place of the one with the same key or appends it, and keepRecords first carries the old times
 * into that copy. Elements are found by position and first attribute, not by name, so a merged
 * profile must pass ProfileLayout before it is written to disk.
 */
#include "config/ProfileMerge.h"

#include "config/ProfileLayout.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const char* keyOf(const TiXmlElement* track)
{
    // A null track or one without attributes gets the key "", so findTrack can compare keys
    // without testing for null.
    const TiXmlAttribute* attribute = track ? track->FirstAttribute() : nullptr;
    return attribute ? attribute->Value() : "";
}

// The tracks: every element after the player and options elements.
TiXmlElement* firstTrack(TiXmlElement* root)
{
    TiXmlElement* options =
        root && root->FirstChildElement() ? root->FirstChildElement()->NextSiblingElement() : nullptr;
    return options ? options->NextSiblingElement() : nullptr;
}

// The index counts from 0, so in a track 0 is Title and 2 is LapRecord1; with too few children the
// result is null, which keepRecords tests.
TiXmlElement* child(TiXmlElement* element, int index)
{
    TiXmlElement* c = element ? element->FirstChildElement() : nullptr;
    for (int i = 0; i < index && c; ++i)
        c = c->NextSiblingElement();
    return c;
}

std::string printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    node.Accept(&printer);
    return printer.CStr();
}
} // namespace

TiXmlElement* ProfileMerge::findTrack(TiXmlElement* root, const char* key)
{
    for (TiXmlElement* track = firstTrack(root); track; track = track->NextSiblingElement())
        if (std::strcmp(keyOf(track), key) == 0)
            return track;
    return nullptr;
}

void ProfileMerge::keepRecords(const TiXmlElement* from, TiXmlElement* to)
{
    for (int lap = 0; lap < kRecordCount; ++lap)
    {
        TiXmlElement* mine = child(const_cast<TiXmlElement*>(from), kRecordFirst + lap);
        TiXmlElement* target = child(to, kRecordFirst + lap);
        // An empty record element gives no text, and the shipped time then stays in the copy.
        const char*   time = mine ? mine->GetText() : nullptr;
        if (!time || !target)
            continue;
        // Clear deletes the old text of the target only; `time` stays valid because it belongs to
        // the other track. The target owns the new text node once it is linked.
        target->Clear();
        target->LinkEndChild(new TiXmlText(time));
    }
}

bool ProfileMerge::merge(const TiXmlDocument& shipped, TiXmlDocument& player)
{
    TiXmlElement* playerRoot = player.RootElement();
    TiXmlElement* shippedRoot = const_cast<TiXmlDocument&>(shipped).RootElement();
    if (!playerRoot || !shippedRoot || !firstTrack(shippedRoot))
        return false;
    // Matching tracks are replaced even when they are equal, so a change shows only by comparing
    // the printed document before and after.
    const std::string before = printed(player);
    for (TiXmlElement* track = firstTrack(shippedRoot); track; track = track->NextSiblingElement())
    {
        TiXmlElement updated(*track);
        if (TiXmlElement* old = findTrack(playerRoot, keyOf(track)))
        {
            keepRecords(old, &updated);
            // ReplaceChild stores a clone and deletes `old`, so the records must be taken from it
            // first. Player tracks with a key the shipped profile lacks stay as they are.
            playerRoot->ReplaceChild(old, updated);
        }
        else
            playerRoot->InsertEndChild(updated);
    }
    return printed(player) != before;
}

namespace
{
bool saveThroughTemporary(const TiXmlDocument& document, const std::string& file)
{
    const std::string temporary = file + ".tmp";
    if (document.SaveFile(temporary.c_str()) && std::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}
} // namespace

ProfileMerge::Update ProfileMerge::updateFile(const std::string& shippedFile, const std::string& playerFile,
                                              bool copyWhenMissing)
{
    TiXmlDocument shipped(shippedFile.c_str()), player(playerFile.c_str());
    if (!shipped.LoadFile())
        return Update::Failed;
    if (!player.LoadFile())
    {
        // A file that is there but damaged is the player's own: the game reports it, nothing
        // writes over it.
        if (!copyWhenMissing || std::filesystem::exists(playerFile))
            return Update::Unchanged;
        std::error_code             error;
        const std::filesystem::path folder = std::filesystem::path(playerFile).parent_path();
        // A bare file name has no parent folder to create. The error code is not read: if the
        // folder can't be made, the save fails and gives Failed.
        if (!folder.empty())
            std::filesystem::create_directories(folder, error);
        return saveThroughTemporary(shipped, playerFile) ? Update::Copied : Update::Failed;
    }
    // A profile of another shape stays as it is, merged or not (the game refuses it by name).
    if (!merge(shipped, player) || !ProfileLayout::problem(player).empty())
        return Update::Unchanged;
    return saveThroughTemporary(player, playerFile) ? Update::Merged : Update::Failed;
}
