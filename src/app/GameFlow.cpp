#include "app/GameFlow.h"

#include "app/LanEventRouter.h"
#include "game/MyGame.h"
#include "race/SinglePlayerPlayState.h"
#include "race/TrackPreparation.h"
#include "screens/IntroState.h"
#include "screens/MainMenuState.h"
#include "screens/PostFxTestState.h"

MyGameState* GameFlow::firstScreen()
{
    // A developer or an end-to-end test may ask for the post-processing test scene instead.
    if (PostFxTestState::requested())
        return PostFxTestState::instance();
    return IntroState::instance();
}

void GameFlow::networkScreensOpened()
{
    LanEventRouter::install();
}

void GameFlow::startSinglePlayerRace()
{
    MyGame::instance().pushState(SinglePlayerPlayState::instance());
}

void GameFlow::leaveRace()
{
    MyGame::instance().changeState(MainMenuState::instance());
}

void GameFlow::garageIdle()
{
    // A slice small enough for the garage to stay smooth; a few seconds in the garage load a track.
    TrackPreparation::instance().step(TrackPreparation::chosenTrack(), kGarageSliceMs);
}
