# Copies hand-written media into the game directory, newer files only.
# The player's profile is copied only when there is none yet: a rebuild never resets it.
set(profile "RaceOption/PlayerScript.xml")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/Media ${SOURCE_DIR}/Media/*)
foreach(f ${files})
  set(dst ${GAME_DIR}/Media/${f})
  if(f STREQUAL profile AND EXISTS ${dst})
    continue()
  endif()
  get_filename_component(dir ${dst} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SOURCE_DIR}/Media/${f} ${dst} ONLY_IF_DIFFERENT)
endforeach()
# The shipped profile, always current: the game falls back on it when the player's is damaged.
file(COPY_FILE ${SOURCE_DIR}/Media/${profile} ${GAME_DIR}/Media/RaceOption/ShippedPlayerScript.xml ONLY_IF_DIFFERENT)
file(MAKE_DIRECTORY ${GAME_DIR}/Media/CommonRes)
file(COPY_FILE ${SOURCE_DIR}/Zentravoxel.cfg ${GAME_DIR}/Zentravoxel.cfg ONLY_IF_DIFFERENT)

# The TaharezLook skin and its fonts, read from the shared GUI group.
set(skin
  schemes/TaharezLook.scheme imagesets/TaharezLook.imageset imagesets/TaharezLook.png
  looknfeel/TaharezLook.looknfeel fonts/DejaVuSans-10.font fonts/DejaVuSans-12.font
  fonts/DejaVuSans-14.font fonts/DejaVuSans.ttf)
foreach(f ${skin})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${CEGUI_DATA_DIR}/${f} ${GAME_DIR}/Media/CommonRes/${name} ONLY_IF_DIFFERENT)
endforeach()
# Overlay fonts from Debian's fonts-dejavu-core.
foreach(f DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(COPY_FILE /usr/share/fonts/truetype/dejavu/${f} ${GAME_DIR}/Media/CommonRes/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(d ScreenShot GameHud RaceCredit ParticleSystem Sound Music)
  file(MAKE_DIRECTORY ${GAME_DIR}/Media/${d})
endforeach()
