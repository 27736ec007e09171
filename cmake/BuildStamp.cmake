# The build stamp: ZV_GIT_HASH and ZV_GIT_DATE of the commit the build is configured from
# ("no git" and today when the sources are not a git checkout).
execute_process(COMMAND git rev-parse --short HEAD WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE ZV_GIT_HASH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git log -1 --format=%cd --date=short WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE ZV_GIT_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT ZV_GIT_HASH OR NOT ZV_GIT_DATE)
  set(ZV_GIT_HASH "no git")
  string(TIMESTAMP ZV_GIT_DATE "%Y-%m-%d" UTC)
endif()
