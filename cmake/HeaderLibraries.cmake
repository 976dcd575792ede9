# Header-only libraries from Debian, as INTERFACE targets that both the Linux and the Windows build link:
#   dunmor_cli11  command lines of the tools and the bench (libcli11-dev, <CLI/CLI.hpp>)
#   dunmor_json   JSON files (nlohmann-json3-dev, <nlohmann/json.hpp>)
# The headers are installed for the host under /usr/include, which must not be on the cross compiler's
# include path (its C library headers would shadow mingw-w64's). So each library's folder is linked into an
# include folder of the build tree of its own, and that folder is all a target adds.
include_guard(GLOBAL)
set(DUNMOR_HEADER_LIBRARIES ${CMAKE_BINARY_DIR}/header-libraries)

# dunmor_header_library(TARGET FOLDER HEADER PACKAGE): TARGET gives #include <FOLDER/HEADER>.
function(dunmor_header_library target folder header package)
  find_path(DUNMOR_${target}_ROOT NAMES ${folder}/${header} PATHS /usr/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT DUNMOR_${target}_ROOT)
    message(FATAL_ERROR "${folder}/${header} not found: install the Debian package ${package} "
                        "(scripts/setup.sh play)")
  endif()
  set(include ${DUNMOR_HEADER_LIBRARIES}/${target})
  file(MAKE_DIRECTORY ${include})
  file(REMOVE ${include}/${folder}) # a link left by an earlier configuration, perhaps to another place
  file(CREATE_LINK ${DUNMOR_${target}_ROOT}/${folder} ${include}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${include})
endfunction()

dunmor_header_library(dunmor_cli11 CLI CLI.hpp libcli11-dev)
dunmor_header_library(dunmor_json nlohmann json.hpp nlohmann-json3-dev)
