# The Windows build, cross-built from Linux: the game and dunmor-demo on Windows' own window, GL and dialog
# services, staged as the zip lays them out (bin, Levels, Models, Textures, Demos, README.txt), and the unit
# tests that need no Linux service. The models and textures are written by the Linux build's asset generator
# (DUNMOR_HOST_ASSETGEN), so both systems ship the same bytes.
set(DUNMOR_HOST_ASSETGEN "" CACHE FILEPATH "A Linux build's dunmor-assetgen, which writes the models and textures")
if(NOT EXISTS "${DUNMOR_HOST_ASSETGEN}")
  message(FATAL_ERROR "DUNMOR_HOST_ASSETGEN must name a Linux build's tools/dunmor-assetgen "
                      "(scripts/build-windows.sh builds one and sets it)")
endif()
set(DUNMOR_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the zip is written")

set(DUNMOR_STAGE ${CMAKE_BINARY_DIR}/stage)
add_subdirectory(src)
add_executable(dunmor src/app/main.cpp)
target_link_libraries(dunmor PRIVATE dunmor_app)
set_target_properties(dunmor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DUNMOR_STAGE}/bin)

add_subdirectory(support/processes)
add_subdirectory(support/writers)
add_subdirectory(support/demo)
add_subdirectory(support/timing)
add_subdirectory(support/pictures)
add_subdirectory(tools)
add_subdirectory(data)

# The player's note in the zip, with Windows line ends.
file(READ ${CMAKE_SOURCE_DIR}/data/windows/README.txt DUNMOR_WINDOWS_README)
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" DUNMOR_WINDOWS_README "${DUNMOR_WINDOWS_README}")
string(REPLACE "\n" "\r\n" DUNMOR_WINDOWS_README "${DUNMOR_WINDOWS_README}")
file(WRITE ${DUNMOR_STAGE}/README.txt "${DUNMOR_WINDOWS_README}")

if(DUNMOR_TESTS) # the unit tests, to run under Wine
  add_subdirectory(tests/windows)
endif()

set(DUNMOR_ZIP ${DUNMOR_DIST_DIR}/dunmor-${PROJECT_VERSION}-windows-x64.zip)
add_custom_target(zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DUNMOR_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${DUNMOR_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${DUNMOR_ZIP} --format=zip bin Levels Models Textures Demos README.txt
  WORKING_DIRECTORY ${DUNMOR_STAGE}
  DEPENDS dunmor dunmor-demo assets levels demos
  COMMENT "Packing ${DUNMOR_ZIP}")
