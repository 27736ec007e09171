# cmake -DGAME_DIR=<build/game> -DOUT=<folder> -P TakeScreenshots.cmake
# The AppStream screenshots: the demonstration played once on a private Xvfb, its pictures cut
# to the 1024 x 768 game window. Kept in OUT; taken again only when one is missing.
set(shots demo_2_main_menu demo_3_garage demo_4_countdown demo_5_race)
set(missing FALSE)
foreach(s ${shots})
  if(NOT EXISTS ${OUT}/${s}.png)
    set(missing TRUE)
  endif()
endforeach()
if(NOT missing)
  return()
endif()
message(STATUS "Taking the screenshots with the demonstration (a minute or two)")
# The game's own --demo: it saves the pictures where the demonstration always has, in Media/ScreenShot.
set(raw ${GAME_DIR}/Media/ScreenShot)
file(GLOB old ${raw}/demo_*.png)
if(old)
  file(REMOVE ${old})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ZV_DEMO_PRIVATE_X=1 LP_NUM_THREADS=2 ${GAME_DIR}/Zentravoxel --demo
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The demonstration did not finish (status ${status}):\n${output}")
endif()
file(MAKE_DIRECTORY ${OUT})
foreach(s ${shots})
  execute_process(COMMAND convert ${raw}/${s}.png -gravity center -crop 1024x768+0+0 +repage ${OUT}/${s}.png
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not cut ${raw}/${s}.png")
  endif()
endforeach()
