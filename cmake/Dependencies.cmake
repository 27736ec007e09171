# Every outside library comes from a Debian package and is found through pkg-config.
# Imported targets keep their headers as system headers, so their warnings stay out of ours.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(X11 REQUIRED)
# The depth of field copies the scene's depth buffer with GL itself (postfx/SceneDepthCopy).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)

pkg_check_modules(OGRE REQUIRED IMPORTED_TARGET OGRE)
pkg_check_modules(OGRE_OVERLAY REQUIRED IMPORTED_TARGET OGRE-Overlay)
pkg_check_modules(CEGUI REQUIRED IMPORTED_TARGET CEGUI-0)
pkg_check_modules(CEGUI_OGRE REQUIRED IMPORTED_TARGET CEGUI-0-OGRE)
pkg_check_modules(CEGUI_NULL REQUIRED IMPORTED_TARGET CEGUI-0-NULL)
pkg_check_modules(OIS REQUIRED IMPORTED_TARGET OIS)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ALUT REQUIRED IMPORTED_TARGET freealut)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(ODE REQUIRED IMPORTED_TARGET ode)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
# Game controllers only: SDL makes no window here.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# libvorbisfile is opened at run time with dlopen; only its header is needed at build time.
find_path(VORBISFILE_INCLUDE_DIR vorbis/vorbisfile.h REQUIRED)

pkg_get_variable(OGRE_PLUGIN_DIR OGRE plugindir)

# OgreBites' pkg-config file wants SDL2; we only need its window-event pump.
add_library(OgreBitesWindowEvents INTERFACE)
target_include_directories(OgreBitesWindowEvents SYSTEM INTERFACE /usr/include/OGRE/Bites)
target_link_libraries(OgreBitesWindowEvents INTERFACE OgreBites PkgConfig::OGRE)

find_package(GTest REQUIRED)
