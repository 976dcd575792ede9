# The Windows build, cross-built from Linux: the game, dunmor-demo and dunmor-bench on Windows' own window,
# GL and dialog services, staged as the zip lays them out (bin, Levels, Models, Textures, Demos, README.txt),
# and the unit tests that need no Linux service. The models and textures are written by the Linux build's
# asset generator (DUNMOR_HOST_ASSETGEN), so both systems ship the same bytes.
set(DUNMOR_HOST_ASSETGEN "" CACHE FILEPATH "A Linux build's dunmor-assetgen, which writes the models and textures")
if(NOT EXISTS "${DUNMOR_HOST_ASSETGEN}")
  message(FATAL_ERROR "DUNMOR_HOST_ASSETGEN must name a Linux build's tools/dunmor-assetgen "
                      "(scripts/build-windows.sh builds one and sets it)")
endif()
set(DUNMOR_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the zip is written")

include(${CMAKE_SOURCE_DIR}/cmake/HeaderLibraries.cmake)

set(DUNMOR_STAGE ${CMAKE_BINARY_DIR}/stage)
enable_language(RC)
add_subdirectory(src)
add_executable(dunmor src/app/main.cpp)
target_link_libraries(dunmor PRIVATE dunmor_app)
set_target_properties(dunmor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DUNMOR_STAGE}/bin)

add_subdirectory(support/processes)
add_subdirectory(support/writers)
add_subdirectory(support/demo)
add_subdirectory(support/options)
add_subdirectory(support/timing)
add_subdirectory(support/pictures)
add_subdirectory(support/results)
add_subdirectory(tools)
add_subdirectory(data)
add_subdirectory(bench)

# The player's note in the zip, with Windows line ends.
file(READ ${CMAKE_SOURCE_DIR}/data/windows/README.txt DUNMOR_WINDOWS_README)
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" DUNMOR_WINDOWS_README "${DUNMOR_WINDOWS_README}")
string(REPLACE "\n" "\r\n" DUNMOR_WINDOWS_README "${DUNMOR_WINDOWS_README}")
file(WRITE ${DUNMOR_STAGE}/README.txt "${DUNMOR_WINDOWS_README}")

# The game's icon: the hero and a monster cut square out of the picture the README shows, as the Debian
# package cuts its icons, in the sizes Windows shows (title bar, task bar, Explorer's lists and tiles).
find_program(DUNMOR_FFMPEG ffmpeg)
if(NOT DUNMOR_FFMPEG)
  message(FATAL_ERROR "ffmpeg is missing: install the Debian package ffmpeg (scripts/setup.sh windows); it makes "
                      "the programs' icon out of a picture of the game")
endif()
set(DUNMOR_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(DUNMOR_ICON ${DUNMOR_RESOURCES}/dunmor.ico)
include(${CMAKE_SOURCE_DIR}/cmake/GameIcon.cmake)
add_custom_command(
  OUTPUT ${DUNMOR_ICON}
  COMMAND ${DUNMOR_FFMPEG} -loglevel error -y -i ${DUNMOR_ICON_PICTURE} -filter_complex
          "${DUNMOR_ICON_SQUARE},format=rgba,split=4[a][b][c][d];[a]scale=16:16:flags=lanczos[s16];[b]scale=32:32:flags=lanczos[s32];[c]scale=48:48:flags=lanczos[s48];[d]scale=256:256:flags=lanczos[s256]"
          -map [s16] -map [s32] -map [s48] -map [s256] -c:v png -frames:v 1 -f ico ${DUNMOR_ICON}
  DEPENDS ${DUNMOR_ICON_PICTURE}
  COMMENT "Making the programs' icon"
  VERBATIM)
add_custom_target(windows-icon DEPENDS ${DUNMOR_ICON})

# Gives an executable the icon, version information from the project's version and the manifest
# (data/windows/Program.rc.in and Program.manifest.in), described for Explorer and the task manager.
function(dunmor_windows_resources target description)
  set(DUNMOR_PROGRAM ${target})
  set(DUNMOR_PROGRAM_DESCRIPTION ${description})
  set(DUNMOR_MANIFEST ${DUNMOR_RESOURCES}/${target}.manifest)
  set(resources ${DUNMOR_RESOURCES}/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/Program.manifest.in ${DUNMOR_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/Program.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  set_source_files_properties(${resources} TARGET_DIRECTORY ${target} PROPERTIES
                              OBJECT_DEPENDS "${DUNMOR_ICON};${DUNMOR_MANIFEST}")
  add_dependencies(${target} windows-icon)
endfunction()

# The programs the zip's bin folder and the installer hold, one line each: with their resources, and
# stripped in a release build (the static runtimes bring megabytes of debug information).
set(DUNMOR_WINDOWS_PROGRAMS)
function(dunmor_windows_program target description)
  dunmor_windows_resources(${target} ${description})
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  set(DUNMOR_WINDOWS_PROGRAMS ${DUNMOR_WINDOWS_PROGRAMS} ${target} PARENT_SCOPE)
endfunction()
dunmor_windows_program(dunmor "Dunmor")
dunmor_windows_program(dunmor-demo "Dunmor demo tool: records, replays and times games")
dunmor_windows_program(dunmor-bench "Dunmor bench: compares the ways of sending animated geometry to OpenGL")

if(DUNMOR_TESTS) # the unit tests, to run under Wine
  add_subdirectory(tests/windows)
  dunmor_windows_resources(dunmor_unit_tests "Dunmor unit tests")
endif()

# What the zip and the installer hold, from the stage.
set(DUNMOR_WINDOWS_CONTENTS bin Levels Models Textures Demos README.txt)
set(DUNMOR_ZIP ${DUNMOR_DIST_DIR}/dunmor-${PROJECT_VERSION}-windows-x64.zip)
add_custom_target(zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DUNMOR_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DUNMOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${DUNMOR_ZIP} --format=zip ${DUNMOR_WINDOWS_CONTENTS}
  WORKING_DIRECTORY ${DUNMOR_STAGE}
  DEPENDS ${DUNMOR_WINDOWS_PROGRAMS} assets levels demos
  COMMENT "Packing ${DUNMOR_ZIP}")

# The installer (data/windows/Installer.nsi), made with Debian's NSIS from the same files.
find_program(DUNMOR_MAKENSIS makensis)
if(NOT DUNMOR_MAKENSIS)
  message(FATAL_ERROR "makensis is missing: install the Debian package nsis (scripts/setup.sh windows); it makes "
                      "the installer")
endif()
set(DUNMOR_INSTALLER ${DUNMOR_DIST_DIR}/dunmor-${PROJECT_VERSION}-windows-x64-setup.exe)
set(INSTALLER_LISTS ${CMAKE_BINARY_DIR}/installer)
add_custom_target(installer
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${DUNMOR_STAGE} "-DCONTENTS=${DUNMOR_WINDOWS_CONTENTS}"
          -DINSTALL=${INSTALLER_LISTS}/install.nsh -DUNINSTALL=${INSTALLER_LISTS}/uninstall.nsh
          -P ${CMAKE_SOURCE_DIR}/cmake/InstallerFiles.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DUNMOR_DIST_DIR}
  COMMAND ${DUNMOR_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DOUTFILE=${DUNMOR_INSTALLER}
          -DICON=${DUNMOR_ICON} -DINSTALL_FILES=${INSTALLER_LISTS}/install.nsh
          -DUNINSTALL_FILES=${INSTALLER_LISTS}/uninstall.nsh ${CMAKE_SOURCE_DIR}/data/windows/Installer.nsi
  COMMENT "Making ${DUNMOR_INSTALLER}"
  VERBATIM)
add_dependencies(installer zip)
