/*
 * Checks the blur kernel that HDRListener computes from the size of a bloom texture, and the
 * lifetime of the listeners that a ListenerFactoryLogic hands out. The kernel tests build a
 * compositor technique in memory, pass it to computeKernel and then read the weight and offset
 * arrays: tap 0 is the centre, taps 1 to 7 lie on one side and 8 to 14 mirror them. The lifetime
 * test calls the logic's created and destroyed hooks by hand and counts what its listeners
 * receive. The tests share one OGRE root, which must exist before a compositor can be created.
 */
#include "postfx/HDRListener.h"
#include "postfx/ListenerFactoryLogic.h"

#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <utility>
#include <vector>

namespace
{
// OGRE without a render system: enough for compositor scripts' objects, nothing is drawn.
class HDRKernelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Root is a singleton, so one that another suite in the same program has already made is
        // used as it is.
        if (Ogre::Root::getSingletonPtr())
            return;
        (new Ogre::LogManager())->createLog("postfx_tests.log", true, false, true);
        // Root would open a log of its own if there were no LogManager yet, so the one above, with
        // its file output suppressed, has to come first.
        new Ogre::Root("", "", "");
    }

    // A technique holding texture definitions of the given names and square sizes.
    static Ogre::CompositionTechnique* technique(const std::vector<std::pair<std::string, int>>& textures)
    {
        // The manager refuses a second compositor of the same name, so the counter runs on across
        // the tests: KernelTest0, KernelTest1 and so on.
        static int          count = 0;
        Ogre::CompositorPtr compositor = Ogre::CompositorManager::getSingleton().create(
            "KernelTest" + std::to_string(count++), Ogre::RGN_DEFAULT);
        Ogre::CompositionTechnique* result = compositor->createTechnique();
        for (const auto& texture : textures)
        {
            Ogre::CompositionTechnique::TextureDefinition* def =
                result->createTextureDefinition(texture.first);
            def->width = def->height = Ogre::uint32(texture.second);
        }
        // The caller gets a bare pointer to a technique that its compositor owns, so the list
        // keeps the compositor referenced after the return.
        sCompositors.push_back(compositor);
        return result;
    }

    static std::vector<Ogre::CompositorPtr> sCompositors;
};
std::vector<Ogre::CompositorPtr> HDRKernelTest::sCompositors;

// The arrays hold four floats to a tap, so tap 3 starts at float 12.
const float* tap(const float* array, int i)
{
    return array + 4 * i;
}
} // namespace

TEST_F(HDRKernelTest, WeightsForDeviationTenAndTheirMirror)
{
    HDRListener listener(10.0f, 800, 600);
    listener.computeKernel(*technique({{"rt_bloom0", 128}}));
    // The centre is the Gaussian density for deviation 10 at distance 0, 1 / (10 * sqrt(2 * pi)) =
    // 0.0398942. The others are 1.25 times the density at their distance: at 1 texel 1.25 *
    // 0.0398942 * exp(-1 / 200) = 0.0496191, which is why tap 1 outweighs the centre.
    const float expected[8] = {0.0398942f, 0.0496191f, 0.0488803f, 0.0476735f,
                               0.0460338f, 0.0440082f, 0.0416531f, 0.0390317f};
    float       sum = 0.0f;
    for (int i = 0; i < HDRListener::kSamples; ++i)
    {
        const float* w = tap(listener.weights(), i);
        // The mirrored taps repeat the weights of 1 to 7: i = 8 reads expected[1], i = 14 reads
        // expected[7].
        const float  e = expected[i <= 7 ? i : i - 7];
        SCOPED_TRACE(i);
        EXPECT_NEAR(e, w[0], 1e-7);
        EXPECT_EQ(w[0], w[1]);
        EXPECT_EQ(w[0], w[2]);
        EXPECT_EQ(1.0f, w[3]);
        sum += w[0];
    }
    // The glow is darker than the bright parts it comes from.
    EXPECT_NEAR(0.674f, sum, 1e-3);
}

TEST_F(HDRKernelTest, OffsetsAreTexelStepsMirroredForA128PixelBloomTexture)
{
    HDRListener listener(10.0f, 800, 600);
    // rt_scene comes first with size 0, so taking the size from the first definition would fail
    // here.
    listener.computeKernel(*technique({{"rt_scene", 0}, {"rt_bloom0", 128}, {"rt_bloom1", 128}}));
    EXPECT_EQ(128, listener.bloomSize());
    EXPECT_FLOAT_EQ(3.0f / 128, tap(listener.offsetsHorz(), 3)[0]);
    // Tap 10 is the mirror of tap 3 (10 - 7): three texels away, on the other side.
    EXPECT_FLOAT_EQ(-3.0f / 128, tap(listener.offsetsHorz(), 10)[0]);
    EXPECT_FLOAT_EQ(7.0f / 128, tap(listener.offsetsVert(), 7)[1]);
    EXPECT_FLOAT_EQ(-7.0f / 128, tap(listener.offsetsVert(), 14)[1]);
    for (int i = 0; i < HDRListener::kSamples; ++i)
    {
        SCOPED_TRACE(i);
        const float* h = tap(listener.offsetsHorz(), i);
        const float* v = tap(listener.offsetsVert(), i);
        EXPECT_EQ(0.0f, h[1]);
        EXPECT_EQ(0.0f, v[0]);
        for (int k : {2, 3})
        {
            EXPECT_EQ(0.0f, h[k]);
            EXPECT_EQ(0.0f, v[k]);
        }
    }
    EXPECT_EQ(0.0f, tap(listener.offsetsHorz(), 0)[0]);
    EXPECT_EQ(0.0f, tap(listener.offsetsVert(), 0)[1]);
}

// A filtered read at a fractional offset weights the texels either side of it by how near it
// lies: spreading each filtered tap back onto texels must give the fifteen texel taps.
TEST_F(HDRKernelTest, FilteredTapsSpreadBackOntoTheTexelKernel)
{
    HDRListener listener(10.0f, 800, 600);
    listener.computeKernel(*technique({{"rt_bloom0", 128}}));
    const float texel = 1.0f / 128;
    float       spread[2][8] = {}; // per side, texels 0 to 7 away
    for (int i = 0; i < HDRListener::kFilteredTaps; ++i)
    {
        SCOPED_TRACE(i);
        const float  w = tap(listener.filteredWeights(), i)[0];
        const float  x = tap(listener.filteredOffsetsHorz(), i)[0] / texel;
        const float  y = tap(listener.filteredOffsetsVert(), i)[1] / texel;
        const float* h = tap(listener.filteredOffsetsHorz(), i);
        const float* v = tap(listener.filteredOffsetsVert(), i);
        EXPECT_EQ(x, y);
        EXPECT_EQ(0.0f, h[1] + h[2] + h[3] + v[0] + v[2] + v[3]);
        EXPECT_EQ(1.0f, tap(listener.filteredWeights(), i)[3]);
        const int   side = x < 0.0f ? 1 : 0;
        const float at = std::fabs(x);
        const int   below = int(std::floor(at));
        // Stops the test before a tap further out than 7 texels could index past the eight slots.
        ASSERT_LE(at, 7.0f);
        // A tap at 1.25 texels gives 0.75 of its weight to texel 1 and 0.25 to texel 2. One at
        // exactly 7 has no remainder, and the condition below keeps it from writing slot 8.
        spread[side][below] += w * (1.0f - (at - float(below)));
        if (below < 7)
            spread[side][below + 1] += w * (at - float(below));
    }
    // The centre tap lands on texel 0 of the first side.
    EXPECT_NEAR(tap(listener.weights(), 0)[0], spread[0][0], 1e-6);
    // A tap between the centre and the first texel of the negative side would leave a share here,
    // which the loop below, starting at 1, would miss.
    EXPECT_EQ(0.0f, spread[1][0]);
    float sum = spread[0][0];
    for (int d = 1; d <= 7; ++d)
        for (int side : {0, 1})
        {
            // The number in the trace holds both indexes: 13 is texel 3 on the negative side.
            SCOPED_TRACE(d + 10 * side);
            EXPECT_NEAR(tap(listener.weights(), d)[0], spread[side][d], 1e-6);
            sum += spread[side][d];
        }
    EXPECT_NEAR(0.674f, sum, 1e-3);
}

TEST_F(HDRKernelTest, WithoutBloomTextureTheKernelStaysZero)
{
    HDRListener listener(10.0f, 800, 600);
    // A texture called rt_bloom must not be taken for rt_bloom0, even with a usable size.
    listener.computeKernel(*technique({{"rt_scene", 0}, {"rt_bloom", 128}}));
    EXPECT_EQ(0, listener.bloomSize());
    for (const float* array : {listener.weights(), listener.offsetsHorz(), listener.offsetsVert()})
        for (int i = 0; i < 4 * HDRListener::kSamples; ++i)
            EXPECT_EQ(0.0f, array[i]) << i;
}

namespace
{
// Counts what reaches the listeners of a logic, through a record that outlives them.
struct Record
{
    int made = 0;
    int deleted = 0;
    int released = 0;
};

class CountingListener : public Ogre::CompositorInstance::Listener
{
public:
    explicit CountingListener(Record& record) : mRecord(record) { ++mRecord.made; }
    ~CountingListener() override { ++mRecord.deleted; }
    void notifyResourcesReleased(bool) override { ++mRecord.released; }

private:
    Record& mRecord;
};

class CountingLogic : public ListenerFactoryLogic
{
public:
    explicit CountingLogic(Record& record) : mRecord(record) {}

protected:
    Ogre::CompositorInstance::Listener* createListener(Ogre::CompositorInstance*) override
    {
        // The logic takes over the new listener and has to delete it, which the deleted count in
        // the test checks.
        return new CountingListener(mRecord);
    }

private:
    Record& mRecord;
};
} // namespace

TEST_F(HDRKernelTest, LogicGivesEachInstanceItsOwnListenerAndTakesItOffBeforeDeleting)
{
    Record                   record;
    CountingLogic            logic(record);
    // These techniques name no compositor logic, so constructing the instances notifies none and
    // the test makes those calls itself.
    Ogre::CompositorInstance first(technique({{"rt_bloom0", 128}}), nullptr);
    Ogre::CompositorInstance second(technique({{"rt_bloom0", 128}}), nullptr);
    logic.compositorInstanceCreated(&first);
    logic.compositorInstanceCreated(&second);
    EXPECT_EQ(2, record.made);
    EXPECT_EQ(2u, logic.listenerCount());

    // Both instances have a listener by now, so a count of 1 shows that the event on first does
    // not reach the listener of second.
    first._fireNotifyResourcesReleased(false);
    EXPECT_EQ(1, record.released);
    // OGRE destroys an instance by telling the logic first and releasing its resources after.
    logic.compositorInstanceDestroyed(&first);
    // Had the logic deleted the listener without removing it from the instance, this would call a
    // deleted object.
    first._fireNotifyResourcesReleased(false);
    EXPECT_EQ(1, record.deleted);
    EXPECT_EQ(1, record.released);
    EXPECT_EQ(1u, logic.listenerCount());

    // An instance made anew gets a new listener.
    logic.compositorInstanceCreated(&first);
    // The same instance address is registered again, so the logic must have dropped its old entry
    // for it.
    EXPECT_EQ(3, record.made);
    logic.compositorInstanceDestroyed(&first);
    logic.compositorInstanceDestroyed(&second);
    EXPECT_EQ(3, record.deleted);
    EXPECT_EQ(0u, logic.listenerCount());
}
