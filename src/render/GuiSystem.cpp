/*
 * Starts CEGUI once, on the OGRE window or on a renderer that draws nothing, then loads the same
 * skin for both. The two factories share one instance, so whichever is called first decides the
 * kind and later calls return it unchanged. The render window must be set before the first
 * instance() call, which dereferences it. Layouts and cursor changes then go to CEGUI's default
 * context.
 */
#include "render/GuiSystem.h"

#include "render/GuiLog.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>

#include <OgreRenderWindow.h>

#include <clocale>

const char* const   GuiSystem::kResourceGroup = "RS_CommonRes";
GuiSystem*          GuiSystem::sInstance = nullptr;
Ogre::RenderWindow* GuiSystem::sWindow = nullptr;

GuiSystem& GuiSystem::instance()
{
    if (!sInstance)
        sInstance = new GuiSystem();
    return *sInstance;
}

GuiSystem& GuiSystem::createHeadless(const std::string& resourceFolder)
{
    if (!sInstance)
        sInstance = new GuiSystem(resourceFolder);
    return *sInstance;
}

GuiSystem::GuiSystem()
{
    // GUI files are parsed the C way; the X keyboard set-up may have adopted the user's locale.
    std::setlocale(LC_ALL, "C");
    // Must precede the bootstrap: CEGUI creates a default logger of its own when it finds none.
    GuiLog::install();
    mRenderer = &CEGUI::OgreRenderer::bootstrapSystem(*sWindow);
    mSystem = CEGUI::System::getSingletonPtr();
    loadSkin();
}

GuiSystem::GuiSystem(const std::string& resourceFolder)
{
    mRenderer = &CEGUI::NullRenderer::bootstrapSystem();
    mSystem = CEGUI::System::getSingletonPtr();
    // The cast relies on the null renderer's bootstrap installing CEGUI's default provider, which
    // needs a folder for each group; the other constructor reads through OGRE's groups.
    auto* files = static_cast<CEGUI::DefaultResourceProvider*>(mSystem->getResourceProvider());
    files->setResourceGroupDirectory(kResourceGroup, resourceFolder);
    loadSkin();
}

void GuiSystem::loadSkin()
{
    CEGUI::Logger::getSingleton().setLoggingLevel(CEGUI::Errors);

    // Schemes, imagesets, fonts, looks and layouts all come from the shared group.
    CEGUI::Scheme::setDefaultResourceGroup(kResourceGroup);
    // These defaults come before the scheme, because files it pulls in without naming a group are
    // looked up through them.
    CEGUI::ImageManager::setImagesetDefaultResourceGroup(kResourceGroup);
    CEGUI::Font::setDefaultResourceGroup(kResourceGroup);
    CEGUI::WidgetLookManager::setDefaultResourceGroup(kResourceGroup);
    CEGUI::WindowManager::setDefaultResourceGroup(kResourceGroup);
    CEGUI::SchemeManager::getSingleton().createFromFile("TaharezLook.scheme", kResourceGroup);
    for (const char* font : {"DejaVuSans-10.font", "DejaVuSans-12.font", "DejaVuSans-14.font"})
        CEGUI::FontManager::getSingleton().createFromFile(font, kResourceGroup);
    // The font is chosen by name, so it must have been created by the loop above.
    context().setDefaultFont("DejaVuSans-12");
}

CEGUI::GUIContext& GuiSystem::context() const
{
    return mSystem->getDefaultGUIContext();
}

CEGUI::Window* GuiSystem::loadLayout(const std::string& fileName)
{
    CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile(fileName, kResourceGroup);
    setSheet(root);
    return root;
}

void GuiSystem::setSheet(CEGUI::Window* sheet)
{
    // The previous sheet is only replaced, not destroyed, so switching back to it remains
    // possible.
    mSheet = sheet;
    context().setRootWindow(sheet);
}

void GuiSystem::setMouseCursor(const std::string& imageName)
{
    context().getMouseCursor().setDefaultImage("TaharezLook/" + imageName);
}

void GuiSystem::setDisplaySize(int width, int height)
{
    mSystem->notifyDisplaySizeChanged(CEGUI::Sizef(float(width), float(height)));
}

void GuiSystem::showMouseCursor(bool visible)
{
    if (sInstance)
        sInstance->context().getMouseCursor().setVisible(visible);
}

void GuiSystem::injectTimePulse(float seconds)
{
    if (!sInstance)
        return;
    // The system and its context each take their own time pulse; feeding only the system would
    // leave the windows' timers standing still.
    sInstance->mSystem->injectTimePulse(seconds);
    sInstance->context().injectTimePulse(seconds);
}
