#pragma once

// Tells the player in the game, not only on the console, when the profile could not be saved
// (a full disk, a read-only folder) or the profile file was set aside as damaged.
class ProfileNotice
{
public:
    // Saves the profile; a failure is shown in a message box over the menu. False on failure.
    static bool saveInMenu();
    // Saves the profile; a failure is shown as a race notice. False on failure.
    static bool saveInRace();
    // Once per run: why the player's profile file is not used (nothing when it is).
    static void showDamageOnce();
};
