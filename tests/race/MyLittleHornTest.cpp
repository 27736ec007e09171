/*
 * Checks how a message on the info overlay appears, holds, fades and gives way to a newer one.
 * Each test posts text with showMessage, steps time through update in small fixed frames, then
 * reads the result from the Ogre overlay, its text element and that element's material. The
 * overlay lives in Ogre's global managers and is shared by the tests, while the horn is made anew
 * for each. The last test lets the game's main loop do the updating instead.
 */
#include "screens/MyLittleHorn.h"

#include "game/MyGame.h"

#include "HeadlessOgre.h"

#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>

namespace
{
// The info overlay as the shared scripts define it, with a plain material for its text.
class MyLittleHornTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because getSingleton() only hands out a manager that already exists.
        HeadlessOgre::sceneManager();
        Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
        // Nothing here destroys the overlay, so later tests find the one built by the first;
        // creating the same names twice would throw.
        info = overlays.getByName("Overlay/Info");
        if (!info)
        {
            Ogre::MaterialPtr font =
                Ogre::MaterialManager::getSingleton().create("TestFont", Ogre::RGN_DEFAULT);
            // opacity() reads texture unit 0, so the plain material needs one.
            font->getTechnique(0)->getPass(0)->createTextureUnitState();
            info = overlays.create("Overlay/Info");
            auto panel =
                static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", "Info/Panel"));
            Ogre::OverlayElement* text = overlays.createOverlayElement("TextArea", "Info/Instruction");
            text->setMaterialName("TestFont");
            panel->addChild(text);
            info->add2D(panel);
        }
        text = overlays.getOverlayElement("Info/Instruction");
        horn = MyLittleHorn::instance();
    }
    void TearDown() override { Singleton<MyLittleHorn>::destroyInstance(); }

    // The manual opacity of the text's material (the alpha operation's second argument).
    float opacity() const
    {
        // Asks the element for its material on every call, since the horn swaps TestFont for its
        // own copy.
        const Ogre::LayerBlendModeEx& blend =
            text->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getAlphaBlendMode();
        // alphaArg2 is the opacity only while the blend multiplies the texture's alpha by a manual
        // value.
        EXPECT_EQ(Ogre::LBX_MODULATE, blend.operation);
        EXPECT_EQ(Ogre::LBS_TEXTURE, blend.source1);
        EXPECT_EQ(Ogre::LBS_MANUAL, blend.source2);
        return blend.alphaArg2;
    }
    void run(float seconds, float frame = 0.05f)
    {
        // The added half rounds to the nearest frame count: 3.1 / 0.05 gives 62 even if the float
        // quotient falls just short.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i)
            horn->update(frame);
    }

    Ogre::Overlay*        info = nullptr;
    Ogre::OverlayElement* text = nullptr;
    MyLittleHorn*         horn = nullptr;
};
} // namespace

TEST_F(MyLittleHornTest, ShowsForFourSecondsThenFadesOverTwo)
{
    horn->showMessage("Camera Mode: SpringFollow");
    EXPECT_FALSE(info->isVisible()); // from the next frame on
    run(1.0f);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ("Camera Mode: SpringFollow", text->getCaption().asUTF8());
    EXPECT_FLOAT_EQ(1.0f, opacity());
    EXPECT_NE("TestFont", text->getMaterial()->getName()); // fades its own copy of the font material

    // About 4.1 s in all, so the fade has just begun; the tolerance on the opacity below absorbs
    // that small lead.
    run(3.1f);
    EXPECT_TRUE(horn->isFading());
    EXPECT_TRUE(horn->messages().empty());
    run(1.0f);
    EXPECT_NEAR(0.5f, opacity(), 0.05f); // half way through the fade
    run(1.1f);
    EXPECT_FALSE(horn->isFading());
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ("", text->getCaption().asUTF8());
}

TEST_F(MyLittleHornTest, ANewMessageReplacesTheOneShownOrFading)
{
    horn->showMessage("Camera Mode: LinearFollow");
    run(1.0f);
    horn->showMessage("Camera Mode: Free"); // a second later
    ASSERT_EQ(1u, horn->messages().size());
    EXPECT_EQ("Camera Mode: Free", horn->messages().front());
    EXPECT_FALSE(info->isVisible());
    // 4.9 s after the first message, so a timer carried over from it would already be fading.
    run(3.9f); // the new one gets its full four seconds
    EXPECT_EQ("Camera Mode: Free", text->getCaption().asUTF8());
    EXPECT_FALSE(horn->isFading());
    run(0.2f);
    EXPECT_TRUE(horn->isFading());

    run(1.0f);
    horn->showMessage("Camera Mode: LinearFollow"); // during the fade: back to full strength
    EXPECT_FALSE(horn->isFading());
    EXPECT_FLOAT_EQ(1.0f, opacity());
    run(0.1f);
    EXPECT_EQ("Camera Mode: LinearFollow", text->getCaption().asUTF8());
    EXPECT_TRUE(info->isVisible());
}

TEST_F(MyLittleHornTest, IsAServiceOfTheGame)
{
    horn->showMessage("Camera Mode: Free");
    MyGame::instance().runFrame();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ("Camera Mode: Free", text->getCaption().asUTF8());
    Singleton<MyLittleHorn>::destroyInstance(); // off the list at the end of the process
    // Hidden by hand, so the overlay showing again would mean the frame still reached the horn.
    info->hide();
    MyGame::instance().runFrame();
    EXPECT_FALSE(info->isVisible());
    // TearDown destroys only the horn, so the game is removed here.
    MyGame::destroyInstance();
}
