# Installing the game (cmake --install build --prefix <dir>) and its Debian package (cpack -G DEB):
#   bin/zentravoxel, share/zentravoxel/ (Media/, the shipped settings and profile, the demonstration,
#   the screenshots), the desktop entry, hicolor icons, the AppStream metainfo and the man page.
# The installed game finds share/zentravoxel from its own path and keeps the player's files in the
# XDG folders (src/platform/GamePaths).
include(GNUInstallDirs)
include(${CMAKE_SOURCE_DIR}/cmake/BuildStamp.cmake)

set(ZV_APPSTREAM_ID "io.github.zentravoxel.Zentravoxel" CACHE STRING "AppStream component id")
set(ZV_HOMEPAGE "https://zentravoxel.github.io" CACHE STRING "The game's home page")
# AppStream wants screenshots as web addresses: where the installed screenshots are published.
set(ZV_SCREENSHOT_BASE_URL "${ZV_HOMEPAGE}/screenshots" CACHE STRING "Where the screenshots are published")

set(ZV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/zentravoxel)
set(ZV_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(zv_generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zentravoxel.metainfo.xml.in ${zv_generated}/${ZV_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zentravoxel.6.in ${zv_generated}/zentravoxel.6 @ONLY)

# The screenshots for the metainfo, taken once by the demonstration (also on demand).
set(zv_take_shots ${CMAKE_COMMAND} -DGAME_DIR=${ZV_GAME_DIR}
    -DOUT=${ZV_SCREENSHOT_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/TakeScreenshots.cmake)
add_custom_target(zv_screenshots COMMAND ${zv_take_shots} DEPENDS Zentravoxel zv_media
  COMMENT "Screenshots for the AppStream metainfo")

install(PROGRAMS $<TARGET_FILE:Zentravoxel> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zentravoxel)
# The laid-out media without the developer's own files: the profile comes from the source tree
# (build/game's holds the developer's name and records) and no screenshots or temporary files.
install(DIRECTORY ${ZV_GAME_DIR}/Media DESTINATION ${ZV_SHARE_DIR}
  PATTERN "ScreenShot/*" EXCLUDE
  PATTERN "RaceOption/PlayerScript.xml" EXCLUDE
  PATTERN "*.tmp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/media/Media/RaceOption/PlayerScript.xml DESTINATION ${ZV_SHARE_DIR}/Media/RaceOption)
install(FILES ${CMAKE_SOURCE_DIR}/media/Zentravoxel.cfg DESTINATION ${ZV_SHARE_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/demo/run-demo.sh DESTINATION ${ZV_SHARE_DIR}/demo)
install(FILES ${CMAKE_SOURCE_DIR}/tools/desktop/session.sh ${CMAKE_SOURCE_DIR}/tools/desktop/menu_walk.sh
  DESTINATION ${ZV_SHARE_DIR}/demo)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/zentravoxel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${ZV_MEDIA_DIR}/Icons/zentravoxel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zentravoxel.png)
endforeach()
install(FILES ${zv_generated}/${ZV_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zv_generated}/zentravoxel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
string(REPLACE ";" " " zv_take_shots_line "${zv_take_shots}")
install(CODE "execute_process(COMMAND ${zv_take_shots_line} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"No screenshots for the metainfo\")
  endif()")
install(DIRECTORY ${ZV_SCREENSHOT_DIR}/ DESTINATION ${ZV_SHARE_DIR}/screenshots FILES_MATCHING PATTERN "demo_*.png")

# The Debian package: zentravoxel_<version>_<arch>.deb, dependencies from the linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentravoxel)
set(CPACK_PACKAGE_VENDOR "The Zentravoxel developers")
set(CPACK_PACKAGE_CONTACT "The Zentravoxel developers <zentravoxel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arcade car racing on ten tracks, alone or on the LAN")
set(CPACK_PACKAGE_DESCRIPTION "Name yourself, pick one of ten tracks, the laps and the nitrous, choose one of eight
cars in the garage and race: a time trial against the track's target time and lap
records, or a LAN race of up to four players.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zentravoxel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZV_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time: Ogg Vorbis for the music (the game runs silent without it), Mesa's drivers,
# the pictures folder's name, and the demonstration's tools.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libvorbisfile3, libgl1-mesa-dri, xdg-user-dirs")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdotool, imagemagick, xvfb")
set(CPACK_STRIP_FILES ON)
include(CPack)
