/*
 * Loads sound files and engine data on demand and keeps them for later calls. A lookup in the
 * engine table falls back from the car's own entry to "default" and then to the built-in loop. The
 * bank owns its buffers and deletes them in its destructor, so it must go while OpenAL is still
 * open.
 */
#include "audio/SoundBank.h"

#include <AL/alut.h>

#include <tinyxml.h>

const char* const SoundBank::kEngineTable = "engines.xml";

SoundBank::SoundBank(const std::string& directory) : mDirectory(directory)
{
    mFallback.file = "engine_default.wav";
}

SoundBank::~SoundBank()
{
    for (auto& named : mBuffers)
        if (named.second)
            alDeleteBuffers(1, &named.second);
}

ALuint SoundBank::buffer(const std::string& file)
{
    const auto found = mBuffers.find(file);
    if (found != mBuffers.end())
        return found->second;
    const std::string path = mDirectory + file;
    const ALuint      loaded = alutCreateBufferFromFile(path.c_str()); // 0 (silent) when missing
    // A failed load is kept as 0 too, so a missing file is tried once and not on each request.
    mBuffers[file] = loaded;
    return loaded;
}

std::map<std::string, SoundBank::Engine> SoundBank::readEngineTable(const std::string& path)
{
    std::map<std::string, Engine> table;
    TiXmlDocument                 document(path.c_str());
    if (!document.LoadFile() || !document.RootElement())
        return table;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement("Engine"); e;
         e = e->NextSiblingElement("Engine"))
    {
        const char* car = e->Attribute("car");
        const char* file = e->Attribute("file");
        double      reference = 0, idle = 0, limit = 0;
        // A missing or unreadable attribute leaves its zero, and the entry is still used.
        e->QueryDoubleAttribute("referenceRpm", &reference);
        e->QueryDoubleAttribute("idleRpm", &idle);
        e->QueryDoubleAttribute("limitRpm", &limit);
        if (!car || !file)
            continue;
        // A later entry for the same car replaces the earlier one.
        table[car] =
            Engine{file, EngineSoundModel::fromRpm(static_cast<float>(reference), static_cast<float>(idle),
                                                   static_cast<float>(limit))};
    }
    return table;
}

const SoundBank::Engine& SoundBank::engine(const std::string& car)
{
    if (!mEnginesRead)
    {
        mEngines = readEngineTable(mDirectory + kEngineTable);
        // Set even when the table came back empty, so a broken file is not read again. The map
        // stays unchanged from here on, which keeps returned references valid as long as the bank.
        mEnginesRead = true;
    }
    auto found = mEngines.find(car);
    if (found == mEngines.end())
        found = mEngines.find("default");
    return found == mEngines.end() ? mFallback : found->second;
}
