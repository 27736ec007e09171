#pragma once

#include "audio/EngineSoundModel.h"

#include <AL/al.h>

#include <map>
#include <string>

// The race's sound buffers, loaded from "Media/Sound/" on first use and kept until the sound
// device closes, and the engine table "engines.xml": which loop each car plays and how its
// engine revs. A missing file gives buffer 0, which plays as silence.
class SoundBank
{
public:
    static const char* const kEngineTable; // "engines.xml"

    struct Engine
    {
        std::string              file;   // loop in the sound folder
        EngineSoundModel::Params params; // its idle and limiter pitches
    };

    explicit SoundBank(const std::string& directory);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // The buffer of a file of the sound folder, loaded once.
    ALuint buffer(const std::string& file);
    // The engine of a car of the catalogue; the "default" engine for a car without its own.
    const Engine& engine(const std::string& car);

    // Reads an engine table; a missing or broken file gives an empty table.
    static std::map<std::string, Engine> readEngineTable(const std::string& path);

private:
    std::string                   mDirectory; // ends with '/'
    std::map<std::string, ALuint> mBuffers;   // by file name
    std::map<std::string, Engine> mEngines;   // by car name
    bool                          mEnginesRead = false;
    Engine                        mFallback; // used when the table has no "default"
};
