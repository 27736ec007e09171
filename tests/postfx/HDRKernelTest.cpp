#include "postfx/HDRListener.h"
#include "postfx/ListenerFactoryLogic.h"

#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>

#include <gtest/gtest.h>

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
        if (Ogre::Root::getSingletonPtr())
            return;
        (new Ogre::LogManager())->createLog("postfx_tests.log", true, false, true);
        new Ogre::Root("", "", "");
    }

    // A technique holding texture definitions of the given names and square sizes.
    static Ogre::CompositionTechnique* technique(const std::vector<std::pair<std::string, int>>& textures)
    {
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
        sCompositors.push_back(compositor);
        return result;
    }

    static std::vector<Ogre::CompositorPtr> sCompositors;
};
std::vector<Ogre::CompositorPtr> HDRKernelTest::sCompositors;

const float* tap(const float* array, int i)
{
    return array + 4 * i;
}
} // namespace

TEST_F(HDRKernelTest, WeightsForDeviationTenAndTheirMirror)
{
    HDRListener listener(10.0f, 800, 600);
    listener.computeKernel(*technique({{"rt_bloom0", 128}}));
    const float expected[8] = {0.0398942f, 0.0496191f, 0.0488803f, 0.0476735f,
                               0.0460338f, 0.0440082f, 0.0416531f, 0.0390317f};
    float       sum = 0.0f;
    for (int i = 0; i < HDRListener::kSamples; ++i)
    {
        const float* w = tap(listener.weights(), i);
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
    listener.computeKernel(*technique({{"rt_scene", 0}, {"rt_bloom0", 128}, {"rt_bloom1", 128}}));
    EXPECT_EQ(128, listener.bloomSize());
    EXPECT_FLOAT_EQ(3.0f / 128, tap(listener.offsetsHorz(), 3)[0]);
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

TEST_F(HDRKernelTest, WithoutBloomTextureTheKernelStaysZero)
{
    HDRListener listener(10.0f, 800, 600);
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
    Ogre::CompositorInstance first(technique({{"rt_bloom0", 128}}), nullptr);
    Ogre::CompositorInstance second(technique({{"rt_bloom0", 128}}), nullptr);
    logic.compositorInstanceCreated(&first);
    logic.compositorInstanceCreated(&second);
    EXPECT_EQ(2, record.made);
    EXPECT_EQ(2u, logic.listenerCount());

    first._fireNotifyResourcesReleased(false);
    EXPECT_EQ(1, record.released);
    // OGRE destroys an instance by telling the logic first and releasing its resources after.
    logic.compositorInstanceDestroyed(&first);
    first._fireNotifyResourcesReleased(false);
    EXPECT_EQ(1, record.deleted);
    EXPECT_EQ(1, record.released);
    EXPECT_EQ(1u, logic.listenerCount());

    // An instance made anew gets a new listener.
    logic.compositorInstanceCreated(&first);
    EXPECT_EQ(3, record.made);
    logic.compositorInstanceDestroyed(&first);
    logic.compositorInstanceDestroyed(&second);
    EXPECT_EQ(3, record.deleted);
    EXPECT_EQ(0u, logic.listenerCount());
}
