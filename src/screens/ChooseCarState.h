#pragma once

#include "core/Singleton.h"
#include "driving/HandlingFigures.h"
#include "render/RaceStateProgressBar.h"
#include "screens/CarSheet.h"
#include "screens/MenuScreen.h"

#include <OgreVector.h>

#include <functional>
#include <memory>

namespace Ogre
{
class SceneNode;
}

// The garage: the chosen car in a lit, textured room with a reflection cube map, Left/Right
// through the catalogue's cars, a camera walking around the car within limits, Start to race.
class ChooseCarState : public MenuScreen
{
public:
    static ChooseCarState* instance() { return Singleton<ChooseCarState>::instance(); }

    static constexpr int kCarCount = 8;

    void enter() override;
    void exit() override;
    void pause() override;
    void resume() override;
    void frameStarted(float frameTime) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    // This screen's groups load behind the loading bar; the arguments are not used.
    void loadResources(std::string, std::string, std::string, bool) override;

    // Builds the garage around the named car and makes it RaceSetup's car.
    void showCar(const std::string& vehicleName);
    // The neighbouring catalogue position, wrapping 1..8.
    static int      previousCar(int current) { return current == 1 ? kCarCount : current - 1; }
    static int      nextCar(int current) { return current == kCarCount ? 1 : current + 1; }
    int             currentCar() const { return mCurrentCar; }
    const CarSheet& sheet() const { return mSheet; }

    // What Start does in a network game (set by the LAN screens): hosting or joining.
    static void setNetworkStart(std::function<void()> start);

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<ChooseCarState>;
    ChooseCarState();
    ~ChooseCarState();

    enum MoveKey
    {
        MoveIn,
        MoveLeft,
        MoveRight,
        MoveOut,
        MoveUp,
        MoveDown,
        MoveKeyCount
    };
    static int moveKeyOf(OIS::KeyCode key);

    bool onBack(const CEGUI::EventArgs&);
    bool onStart(const CEGUI::EventArgs&);
    bool onLeft(const CEGUI::EventArgs&);
    bool onRight(const CEGUI::EventArgs&);
    void buildLight();
    void prepareCubeMap();
    void buildRoom();
    void releaseCamera();
    void keepCameraElevation(const Ogre::Vector3& position, const Ogre::Vector3& move);
    void keepCameraDistance(const Ogre::Vector3& position, const Ogre::Vector3& move);
    void frameCar();

    Ogre::SceneNode*     mCarBodyNode = nullptr;       // the car on show; the camera tracks it
    RaceStateProgressBar mProgressBar;                 // shown while the groups load
    bool                 mMoveKeys[MoveKeyCount] = {}; // camera keys held
    int                  mCurrentCar = 1;              // catalogue position of the car on show, 1..8
    float                mFramedDistance = 50.0f; // camera units from the car's centre that frame it whole
    CarSheet             mSheet;                  // the car's name and handling bars
    std::unique_ptr<HandlingFigures> mFigures;    // the benchmark's figures, read once
};
