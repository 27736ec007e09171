/*
 * Saves the player profile and turns a failed save or a damaged profile file into a notice:
 * PlayerProfile supplies the text, its file path is cut to the bare file name, and the result is
 * logged, then shown in a message box or as a race message.
 */
#include "screens/ProfileNotice.h"

#include "config/PlayerProfile.h"
#include "screens/MyLittleHorn.h"
#include "screens/MyMessageBox.h"

#include <OgreLogManager.h>

namespace
{
const char* const kCaption = "ErrorInfo";
bool              sDamageShown = false;

// The notice names the file without its folder: the box has room for about four lines.
std::string noticeText(const std::string& text)
{
    const std::string& path = PlayerProfile::instance().fileName();
    const size_t       at = text.find(path);
    const size_t       folder = path.find_last_of('/');
    if (at == std::string::npos || folder == std::string::npos)
        return text;
    // With the path "/save/profile.cfg", the text "Cannot write /save/profile.cfg!" becomes
    // "Cannot write profile.cfg!". Only the first occurrence is shortened.
    return text.substr(0, at) + path.substr(folder + 1) + text.substr(at + path.size());
}

std::string shown(const std::string& text)
{
    const std::string notice = noticeText(text);
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Profile notice: " + notice);
    return notice;
}
} // namespace

bool ProfileNotice::saveInMenu()
{
    PlayerProfile& profile = PlayerProfile::instance();
    if (profile.save())
        return true;
    MyMessageBox::instance()->showNotice(shown(profile.saveError()), kCaption);
    return false;
}

bool ProfileNotice::saveInRace()
{
    PlayerProfile& profile = PlayerProfile::instance();
    if (profile.save())
        return true;
    MyLittleHorn::instance()->showMessage(shown(profile.saveError()));
    return false;
}

void ProfileNotice::showDamageOnce()
{
    const PlayerProfile& profile = PlayerProfile::instance();
    if (sDamageShown || profile.damage().empty())
        return;
    // Set only when there is damage to show, so earlier calls that found none do not use up the
    // one notice.
    sDamageShown = true;
    MyMessageBox::instance()->showNotice(shown(profile.damage()), kCaption);
}
