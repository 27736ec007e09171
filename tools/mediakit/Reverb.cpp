/*
 * Adds room sound by running a mono mix of the input through two separate filter chains, one per
 * output side. In each chain parallel combs build the decaying tail and all-passes in series
 * thicken it. The delay lines belong to the object and are not cleared between renders, so a later
 * render starts with the earlier tail still in them.
 */
#include "mediakit/Reverb.h"

namespace mediakit
{

namespace
{

// Mutually prime delay lengths at 44.1 kHz; the right side is offset for stereo width.
const int kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllPassLengths[4] = {556, 441, 341, 225};
const int kStereoSpread = 23;

} // namespace

Reverb::Reverb(float roomSize, float damping, int sampleRate)
    : mFeedback(0.7f + 0.28f * roomSize), mDamping(damping * 0.4f)
{
    // Keeps delay times equal at other rates: 1116 samples become 558 at 22050 Hz.
    const double scale = sampleRate / 44100.0;
    for (int side = 0; side < 2; ++side)
    {
        auto& combs = side == 0 ? mCombsLeft : mCombsRight;
        auto& allPasses = side == 0 ? mAllPassesLeft : mAllPassesRight;
        for (int length : kCombLengths)
            combs.push_back(Comb{
                std::vector<float>(static_cast<std::size_t>((length + side * kStereoSpread) * scale)), 0, 0});
        for (int length : kAllPassLengths)
            allPasses.push_back(AllPass{
                std::vector<float>(static_cast<std::size_t>((length + side * kStereoSpread) * scale)), 0});
    }
}

float Reverb::processChannel(std::vector<Comb>& combs, std::vector<AllPass>& allPasses, float input)
{
    float out = 0.0f;
    for (Comb& c : combs)
    {
        // Read before the slot is overwritten, so the delay is the full length of the line.
        const float delayed = c.line[c.index];
        c.store = delayed * (1.0f - mDamping) + c.store * mDamping;
        c.line[c.index] = input + c.store * mFeedback;
        c.index = (c.index + 1) % c.line.size();
        out += delayed;
    }
    for (AllPass& a : allPasses)
    {
        const float delayed = a.line[a.index];
        // The line takes the stage's input, so this must come before out is replaced.
        a.line[a.index] = out + delayed * 0.5f;
        a.index = (a.index + 1) % a.line.size();
        out = delayed - out;
    }
    return out;
}

AudioBuffer Reverb::render(const AudioBuffer& send)
{
    // The output is as long as the send, so without looping a tail past the end is cut off. When
    // looping, the second pass overwrites the first.
    AudioBuffer wet(send.sampleRate(), send.frames(), send.looping());
    const int   passes = send.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < send.frames(); ++i)
        {
            // The small input gain keeps eight summed combs at about unity loudness.
            const float in = (send.left(i) + send.right(i)) * 0.015f;
            const float l = processChannel(mCombsLeft, mAllPassesLeft, in);
            const float r = processChannel(mCombsRight, mAllPassesRight, in);
            wet.left(i) = l;
            wet.right(i) = r;
        }
    return wet;
}

} // namespace mediakit
