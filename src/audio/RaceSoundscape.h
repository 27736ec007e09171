#pragma once

#include "audio/CarSoundEmitter.h"
#include "audio/CarSoundInput.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <AL/al.h>

#include <map>
#include <memory>
#include <string>

class SoundBank;

// Everything a race sounds like: a CarSoundEmitter on every car (cars that appear get one,
// cars that go lose theirs), the listener on the camera with the speed of sound for the
// Doppler shift, and the countdown beeps and the finish heard from nowhere in particular. All at
// the player's effects volume. Without a sound device it does nothing.
class RaceSoundscape
{
public:
    static constexpr float kSpeedOfSound = 250.0f; // units per second (a unit is about 1.4 m)

    // Takes the sound manager's bank and effects volume; stops the menus' music (races have
    // none) until the soundscape goes.
    RaceSoundscape();
    // For benchmarks: a bank of one's own (null: no device) and an effects volume, 0..1.
    RaceSoundscape(SoundBank* bank, float volume);
    ~RaceSoundscape();
    RaceSoundscape(const RaceSoundscape&) = delete;
    RaceSoundscape& operator=(const RaceSoundscape&) = delete;

    bool active() const { return mBank != nullptr; }

    // The camera this frame (the listener): where it is, how it faces, dt since the last frame.
    void setListener(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, float dt);
    // One car this frame; vehicleType picks its engine the first time the car is seen.
    void updateCar(const std::string& name, const std::string& vehicleType, const CarSoundInput& input,
                   float dt);
    // After the frame's cars: the emitters of cars not updated this frame go.
    void endFrame();

    // A paused race holds its sounds (the exit question); they go on where they were.
    void setPaused(bool paused);

    // The countdown's beep (go: the higher beep of the start) and the finish.
    void playCountdown(bool go);
    void playFinish();

    size_t                 carCount() const { return mCars.size(); }
    const CarSoundEmitter* car(const std::string& name) const;

private:
    struct Car
    {
        std::unique_ptr<CarSoundEmitter> emitter;
        bool                             seen = false; // updated this frame
    };

    void playInterface(ALuint buffer, float gain);

    SoundBank*                 mBank = nullptr; // null: no device
    float                      mVolume = 1.0f;  // the player's effects volume, 0..1
    std::map<std::string, Car> mCars;           // by car name
    ALuint                     mInterface = 0;  // beeps and finish, at the listener
    Ogre::Vector3              mListenerPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3              mListenerVelocity = Ogre::Vector3::ZERO; // smoothed, units per second
    bool                       mHasListener = false;
    bool                       mOwnsMusic = false; // the menus' music comes back at the end
};
