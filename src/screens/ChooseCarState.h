#pragma once

#include "app/Singleton.h"
#include "screens/MenuScreen.h"

// The garage: the chosen car in its lit room, Left/Right through the catalogue, a walking
// camera, Start to race. (Being built: for now it only shows its layout-less screen and Back.)
class ChooseCarState : public MenuScreen
{
public:
    static ChooseCarState* instance() { return Singleton<ChooseCarState>::instance(); }

    void enter() override;
    void exit() override;

protected:
    void subscribeEvents() override {}

private:
    friend class Singleton<ChooseCarState>;
    ChooseCarState();
    ~ChooseCarState() = default;
};
