#include "screens/ProfileNotice.h"

#include "config/PlayerProfile.h"
#include "screens/MyLittleHorn.h"
#include "screens/MyMessageBox.h"

namespace
{
const char* const kCaption = "ErrorInfo";
bool              sDamageShown = false;
} // namespace

bool ProfileNotice::saveInMenu()
{
    PlayerProfile& profile = PlayerProfile::instance();
    if (profile.save())
        return true;
    MyMessageBox::instance()->showNotice(profile.saveError(), kCaption);
    return false;
}

bool ProfileNotice::saveInRace()
{
    PlayerProfile& profile = PlayerProfile::instance();
    if (profile.save())
        return true;
    MyLittleHorn::instance()->showMessage(profile.saveError());
    return false;
}

void ProfileNotice::showDamageOnce()
{
    const PlayerProfile& profile = PlayerProfile::instance();
    if (sDamageShown || profile.damage().empty())
        return;
    sDamageShown = true;
    MyMessageBox::instance()->showNotice(profile.damage(), kCaption);
}
