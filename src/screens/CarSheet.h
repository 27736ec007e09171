#pragma once

#include <string>

namespace CEGUI
{
class Window;
}
class HandlingFigures;

// The garage's card for the car on show: its name and four bars (speed, acceleration, grip,
// weight) from the handling benchmark's figures, drawn over the top right of the garage.
class CarSheet
{
public:
    static const char* const kBarNames[4]; // "Speed", "Acceleration", "Grip", "Weight"

    // Builds the windows under the garage's root window (once, when its layout is loaded).
    void build(CEGUI::Window* root);
    // Shows a car: its display name and its bars; without figures for it the bars are hidden.
    void show(const std::string& displayName, const std::string& vehicleName, const HandlingFigures& figures);

    // What is shown, for tests and logs: the name and each bar's fill, 0..1 (-1 while hidden).
    const std::string& shownName() const { return mShownName; }
    float              shownBar(int i) const { return mShownBars[i]; }

private:
    CEGUI::Window* mName = nullptr;                  // the car's display name
    CEGUI::Window* mBars[4] = {};                    // progress bars in kBarNames order
    CEGUI::Window* mLabels[4] = {};                  // their captions
    std::string    mShownName;                       // last name shown
    float          mShownBars[4] = {-1, -1, -1, -1}; // last fills shown
};
