/*
 * Creates the card's windows once and refills them for each car. show() first records the name and
 * fills, then copies them to the windows if build() has run, so the record is right even without a
 * GUI.
 */
#include "screens/CarSheet.h"

#include "driving/HandlingFigures.h"

#include <CEGUI/WindowManager.h>
#include <CEGUI/widgets/ProgressBar.h>

#include <cstdio>

// The order must match fills in show(); the window names are made from these strings too.
const char* const CarSheet::kBarNames[4] = {"Speed", "Acceleration", "Grip", "Weight"};

namespace
{
// The columns end at 0.62 + 0.14 + 0.2 = 0.96 of the width, which leaves a 0.04 margin on the
// right.
const float kLeft = 0.62f;  // of the screen width
const float kTop = 0.05f;   // of the screen height
const float kRow = 0.055f;  // one bar's row
const float kLabel = 0.14f; // caption width
const float kBar = 0.2f;    // bar width

CEGUI::Window* make(CEGUI::Window* root, const char* type, const std::string& name, float x, float y, float w,
                    float h)
{
    CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(type, name);
    window->setPosition(CEGUI::UVector2(CEGUI::UDim(x, 0), CEGUI::UDim(y, 0)));
    window->setSize(CEGUI::USize(CEGUI::UDim(w, 0), CEGUI::UDim(h, 0)));
    // Lets the mouse reach whatever lies under the card.
    window->setMousePassThroughEnabled(true);
    root->addChild(window);
    return window;
}
} // namespace

void CarSheet::build(CEGUI::Window* root)
{
    mName = make(root, "TaharezLook/Label", "CarName", kLeft, kTop, kLabel + kBar, kRow);
    mName->setProperty("Font", "DejaVuSans-14");
    for (int i = 0; i < 4; ++i)
    {
        // Row 0 belongs to the name, so Speed starts at 0.105 and Weight at 0.27.
        const float y = kTop + kRow * float(i + 1);
        mLabels[i] =
            make(root, "TaharezLook/Label", std::string(kBarNames[i]) + "Label", kLeft, y, kLabel, kRow);
        mLabels[i]->setProperty("Font", "DejaVuSans-12");
        mLabels[i]->setProperty("HorzFormatting", "RightAligned");
        mLabels[i]->setText(std::string(kBarNames[i]) + " ");
        // The 0.012 inset and the 0.024 taken off the height centre a bar 0.031 high in its row.
        mBars[i] = make(root, "TaharezLook/ProgressBar", std::string(kBarNames[i]) + "Bar", kLeft + kLabel,
                        y + 0.012f, kBar, kRow - 0.024f);
    }
}

void CarSheet::show(const std::string& displayName, const std::string& vehicleName,
                    const HandlingFigures& figures)
{
    mShownName = displayName.empty() ? vehicleName : displayName;
    const bool                  measured = figures.find(vehicleName) != nullptr;
    const HandlingFigures::Bars bars = figures.bars(vehicleName);
    const float                 fills[4] = {bars.speed, bars.acceleration, bars.grip, bars.weight};
    // -1 tells a car without figures from one whose measured fill is 0.
    for (int i = 0; i < 4; ++i)
        mShownBars[i] = measured ? fills[i] : -1.0f;
    if (!mName)
        return;
    mName->setText(mShownName);
    for (int i = 0; i < 4; ++i)
    {
        mLabels[i]->setVisible(measured);
        mBars[i]->setVisible(measured);
        if (measured)
            static_cast<CEGUI::ProgressBar*>(mBars[i])->setProgress(fills[i]);
    }
}
