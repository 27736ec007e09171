// audiogen: synthesises the game's sound effects (WAV), the cars' engine loops with their table, and
// its two pieces of music (Ogg Vorbis) into Media/.
#include "CreditsTheme.h"
#include "EngineSounds.h"
#include "RaceEffects.h"
#include "SoundEffects.h"
#include "TitleTheme.h"

#include "artkit/GeneratorMain.h"

#include "mediakit/FileWriter.h"
#include "mediakit/OggWriter.h"
#include "mediakit/WavWriter.h"

#include <future>
#include <string>

using namespace mediakit;

namespace
{

constexpr int   kRate = 44100;
constexpr int   kRaceRate = 22050; // the race's loops and effects: small files, nothing above 11 kHz
constexpr float kMusicQuality = 0.3f;

void writeSong(const std::string& path, const std::string& title, AudioBuffer (*render)(int))
{
    OggWriter::write(path, render(kRate), 2, kMusicQuality, title);
}

void writeRaceSounds(const std::string& dir)
{
    for (const EngineSounds::Voice& voice : EngineSounds::voices())
        WavWriter::write(dir + "engine_" + voice.car + ".wav", EngineSounds::render(voice, kRaceRate), 1);
    const std::string table = EngineSounds::manifest();
    FileWriter::write(dir + "engines.xml", std::vector<std::uint8_t>(table.begin(), table.end()));
    WavWriter::write(dir + "squeal.wav", RaceEffects::squeal(kRaceRate), 1);
    WavWriter::write(dir + "grass.wav", RaceEffects::grass(kRaceRate), 1);
    WavWriter::write(dir + "impact.wav", RaceEffects::impact(kRaceRate), 1);
    WavWriter::write(dir + "nitrous.wav", RaceEffects::nitrous(kRaceRate), 1);
    WavWriter::write(dir + "beep.wav", RaceEffects::countdownBeep(kRaceRate), 1);
    WavWriter::write(dir + "beep_go.wav", RaceEffects::goBeep(kRaceRate), 1);
    WavWriter::write(dir + "finish.wav", RaceEffects::finish(kRaceRate), 1);
}

} // namespace

int main(int argc, char** argv)
{
    return GeneratorMain::run(
        argc, argv, "audiogen", "sounds and music synthesised",
        [](const std::string& media)
        {
            // The two songs take most of the time and share nothing: render them side by side.
            auto title = std::async(std::launch::async, writeSong, media + "/Music/bc01.ogg",
                                    "Zentravoxel Title", &TitleTheme::render);
            auto credits = std::async(std::launch::async, writeSong, media + "/Music/bc05.ogg",
                                      "Zentravoxel Credits", &CreditsTheme::render);
            WavWriter::write(media + "/Sound/click.wav", SoundEffects::click(kRate), 1);
            WavWriter::write(media + "/Sound/huaguo.wav", SoundEffects::whoosh(kRate), 1);
            WavWriter::write(media + "/Sound/shake.wav", SoundEffects::rumble(kRate), 1);
            WavWriter::write(media + "/Sound/system.wav", SoundEffects::chime(kRate), 1);
            writeRaceSounds(media + "/Sound/");
            title.get();
            credits.get();
        });
}
