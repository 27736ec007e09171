/*
 * Checks the audio format helpers of MusicPlayer as pure functions, then the player object itself.
 * The chunk size and the six-channel reordering need no player; the state, file name and volume
 * tests each make their own. The state test starts a thread through play() and ends it with
 * shutdown() before the player goes out of scope.
 */
#include "audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MusicFormatTest, ChunkIsAQuarterSecondOfWholeFrames)
{
    struct Case
    {
        int  channels;
        long rate;
        int  bytes;
    };
    // Bytes are rate * channels * 2 / 4, rounded down to a whole frame: 22050 Hz stereo gives
    // 22050, cut to 22048 for 4-byte frames. A 0 marks a channel count that gets no chunk.
    const Case cases[] = {{1, 44100, 22050 & ~1}, {1, 22051, 11024},  {2, 44100, 44100 & ~3},
                          {2, 22050, 22048},      {4, 44100, 88200},  {4, 11025, 22048},
                          {6, 44100, 132300},     {6, 48000, 144000}, {3, 44100, 0},
                          {8, 44100, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.bytes, MusicPlayer::chunkBytes(c.channels, c.rate)) << c.channels << " x " << c.rate;
        if (c.bytes)
        {
            EXPECT_EQ(0, c.bytes % (2 * c.channels));
        }
    }
}

TEST(MusicFormatTest, SixChannelFramesGoToOpenAlOrder)
{
    // Vorbis: FL, C, FR, RL, RR, LFE  ->  OpenAL: FL, FR, C, LFE, RL, RR
    std::vector<short> samples = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 7, 7};
    // Fourteen samples make two frames of six and two left over; the trailing 7, 7 must stay in
    // place.
    MusicPlayer::reorderSixChannels(samples.data(), samples.size());
    EXPECT_EQ((std::vector<short>{0, 2, 1, 5, 3, 4, 10, 12, 11, 15, 13, 14, 7, 7}), samples);
}

TEST(MusicFormatTest, RequestsWithoutAThreadOnlyChangeTheWord)
{
    MusicPlayer player;
    EXPECT_EQ(MusicState::NoThread, player.state());
    player.stop(); // nothing runs: stays NoThread
    EXPECT_EQ(MusicState::NoThread, player.state());
    EXPECT_STREQ("bc01.ogg", player.fileName());
    const std::string longName(80, 'x');
    player.play(longName.c_str()); // starts the thread; the name is cut to 59 characters
    EXPECT_EQ(59u, std::string(player.fileName()).size());
    player.shutdown();
    EXPECT_EQ(MusicState::NoThread, player.state());
}

TEST(MusicFormatTest, VolumeStaysBetweenSilenceAndFull)
{
    MusicPlayer player;
    EXPECT_FLOAT_EQ(1.0f, player.volume());
    player.setVolume(0.35f);
    EXPECT_FLOAT_EQ(0.35f, player.volume());
    player.setVolume(-2.0f);
    EXPECT_FLOAT_EQ(0.0f, player.volume());
    player.setVolume(7.0f);
    EXPECT_FLOAT_EQ(1.0f, player.volume());
}
