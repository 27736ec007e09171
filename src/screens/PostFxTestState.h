#pragma once

#include "core/Singleton.h"
#include "game/MyGameState.h"

#include <string>
#include <vector>

namespace Ogre
{
class ManualObject;
class SceneManager;
} // namespace Ogre
class MyRenderSystem;

// Developer test scene for the post-processing (chosen with ZV_POSTFX_SCENE, see MyGame::run): a
// hazy bright sky, a lamp against a dark wall and striped pillars from 5 to 200 units away, seen
// by a fixed camera whose line of sight meets a pillar 12 units out. It drives the render
// switches the way the garage and the race will:
//   H  enableHDR          E  enableDepthOfField      G  disableDepthOfField (the garage)
//   N  nitrous (held: the view widens; released: it narrows back)
//   R  the normal view (as leaving a race)   S  log the state   Esc  quit
// With ZV_POSTFX_SCENE=race it switches shadows, HDR and depth of field on at once, as a race
// does. Every switch logs a "PostFx state:" line; frame times are logged once (median of 300
// frames after a 2 s warm-up).
class PostFxTestState : public MyGameState
{
public:
    static PostFxTestState* instance() { return Singleton<PostFxTestState>::instance(); }
    // True when the environment asks for this scene instead of the intro.
    static bool requested();

    void enter() override;
    void exit() override;
    void pause() override {}
    void resume() override {}
    void frameStarted(float frameTime) override;
    void frameEnded(float frameTime) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool mouseMoved(const OIS::MouseEvent&) override { return true; }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }

    // The median of the values (the upper one of the middle two for an even count); 0 if none.
    static float median(std::vector<float> values);

private:
    friend class Singleton<PostFxTestState>;
    PostFxTestState() = default;
    ~PostFxTestState() = default;

    void        createMaterials();
    void        createScene();
    void        placeCamera();
    void        logState() const;
    void        recordFrameTime(float frameTime);
    std::string chainText() const;

    MyRenderSystem*     mRenderSystem = nullptr; // the game's render system
    Ogre::SceneManager* mSceneManager = nullptr; // the shared scene manager
    bool                mBoosting = false;       // N is held
    bool                mFirstFrame = true;      // the next frameEnded is the first one
    float               mElapsed = 0.0f;         // seconds since enter
    std::vector<float>  mFrameTimes;             // seconds, after the warm-up, until reported
    bool                mReported = false;       // the frame-time line was logged
};
