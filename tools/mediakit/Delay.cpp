/*
 * Builds the echoes with two circular buffers that feed each other: the mono sum of the send
 * enters the left one, and each buffer's darkened output is written into the opposite one.
 */
#include "mediakit/Delay.h"

#include <vector>

namespace mediakit
{

Delay::Delay(double leftSeconds, double rightSeconds, float feedback, float damping)
    : mLeftSeconds(leftSeconds), mRightSeconds(rightSeconds), mFeedback(feedback), mDamping(damping)
{
}

AudioBuffer Delay::render(const AudioBuffer& send) const
{
    AudioBuffer        wet(send.sampleRate(), send.frames(), send.looping());
    const std::size_t  lengthL = static_cast<std::size_t>(mLeftSeconds * send.sampleRate());
    const std::size_t  lengthR = static_cast<std::size_t>(mRightSeconds * send.sampleRate());
    // A delay shorter than one frame still gets one slot, which keeps the modulo below from
    // dividing by zero.
    std::vector<float> lineL(lengthL > 0 ? lengthL : 1), lineR(lengthR > 0 ? lengthR : 1);
    std::size_t        iL = 0, iR = 0;
    float              toneL = 0.0f, toneR = 0.0f;
    // The lines and tone states carry over into the second pass, which overwrites the first pass's
    // output, so the loop's start holds echoes from its end.
    const int          passes = send.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < send.frames(); ++i)
        {
            const float outL = lineL[iL], outR = lineR[iR];
            toneL = outL * (1.0f - mDamping) + toneL * mDamping;
            toneR = outR * (1.0f - mDamping) + toneR * mDamping;
            // Ping-pong: the mono input enters on the left, each echo crosses to the other side.
            const float in = (send.left(i) + send.right(i)) * 0.5f;
            lineL[iL] = in + toneR * mFeedback;
            lineR[iR] = toneL * mFeedback;
            iL = (iL + 1) % lineL.size();
            iR = (iR + 1) % lineR.size();
            wet.left(i) = outL;
            wet.right(i) = outR;
        }
    return wet;
}

} // namespace mediakit
