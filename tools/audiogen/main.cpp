// audiogen: synthesises the game's sound effects (WAV) and its two pieces of music (Ogg Vorbis) into Media/.
#include "CreditsTheme.h"
#include "SoundEffects.h"
#include "TitleTheme.h"

#include "mediakit/OggWriter.h"
#include "mediakit/WavWriter.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <string>

using namespace mediakit;

namespace
{

constexpr int   kRate         = 44100;
constexpr float kMusicQuality = 0.3f;

void writeSong(const std::string& path, const std::string& title, AudioBuffer (*render)(int))
{
    OggWriter::write(path, render(kRate), 2, kMusicQuality, title);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <Media folder>\n", argv[0]);
        return 2;
    }
    const std::string media = argv[1];
    const auto        start = std::chrono::steady_clock::now();
    try
    {
        // The two songs take most of the time and share nothing: render them side by side.
        auto title   = std::async(std::launch::async, writeSong, media + "/Music/bc01.ogg", "Zentravoxel Title",
                                  &TitleTheme::render);
        auto credits = std::async(std::launch::async, writeSong, media + "/Music/bc05.ogg", "Zentravoxel Credits",
                                  &CreditsTheme::render);
        WavWriter::write(media + "/Sound/click.wav", SoundEffects::click(kRate), 1);
        WavWriter::write(media + "/Sound/huaguo.wav", SoundEffects::whoosh(kRate), 1);
        WavWriter::write(media + "/Sound/shake.wav", SoundEffects::rumble(kRate), 1);
        WavWriter::write(media + "/Sound/system.wav", SoundEffects::chime(kRate), 1);
        title.get();
        credits.get();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "audiogen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("audiogen: sounds and music synthesised in %.2f s\n", seconds);
    return 0;
}
