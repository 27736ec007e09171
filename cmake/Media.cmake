# zv_add_media_generator(<name> SOURCES <src...> [LIBS <lib...>] [ARGS <arg...>])
# Builds the generator <name> and runs it at build time with the Media directory as its
# first argument. The generator must be deterministic: same bytes every build.
# It reruns only when the generator itself was rebuilt.
function(zv_add_media_generator name)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${G_SOURCES})
  target_link_libraries(${name} PRIVATE ${G_LIBS})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_MEDIA_DIR}
    COMMAND $<TARGET_FILE:${name}> ${ZV_MEDIA_DIR} ${G_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Generating media with ${name}")
  add_custom_target(${name}_run ALL DEPENDS ${stamp})
  # Hand-written media is laid out first, so generators may read it.
  if(TARGET zv_media_copy)
    add_dependencies(${name}_run zv_media_copy)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZV_MEDIA_TARGETS ${name}_run)
endfunction()
