// audiogen: synthesises the game's sound effects (WAV) and its two pieces of music (Ogg Vorbis) into Media/.
#include "CreditsTheme.h"
#include "SoundEffects.h"
#include "TitleTheme.h"

#include "artkit/GeneratorMain.h"

#include "mediakit/OggWriter.h"
#include "mediakit/WavWriter.h"

#include <future>
#include <string>

using namespace mediakit;

namespace
{

constexpr int   kRate = 44100;
constexpr float kMusicQuality = 0.3f;

void writeSong(const std::string& path, const std::string& title, AudioBuffer (*render)(int))
{
    OggWriter::write(path, render(kRate), 2, kMusicQuality, title);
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
            title.get();
            credits.get();
        });
}
