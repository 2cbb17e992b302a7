# The window host is a module of its own, which the programs load only when they open a window, so
# that the terminal and headless paths map no SDL, X11 or sound library. What both sides agree on:
#   BLOXEN_WINDOW_MODULE_NAME   its file name, beside the programs in the build tree
#   BLOXEN_WINDOW_MODULE_DIR    where it is installed, relative to the programs' folder
#                               (cmake/InstallDirs.cmake)
#   BLOXEN_WINDOW_MODULE_BUILD  the build of the interfaces between them: a program loads only a
#                               module built against the same ones
set(BLOXEN_WINDOW_MODULE_NAME "bloxen-window.so")
set(BLOXEN_WINDOW_MODULE_DIR ${BLOXEN_MODULEDIR_FROM_GAMESDIR})

set(interface_headers src/pc/host.h src/pc/video.h src/pc/types.h src/hosts/sdl/window_host.h)
set(interface_text "${PROJECT_VERSION} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${BLOXEN_SANITIZE}")
foreach(header ${interface_headers})
  file(READ ${PROJECT_SOURCE_DIR}/${header} text)
  string(APPEND interface_text "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${header})
endforeach()
string(SHA256 interface_hash "${interface_text}")
string(SUBSTRING ${interface_hash} 0 16 interface_hash)
set(BLOXEN_WINDOW_MODULE_BUILD "${PROJECT_VERSION}-${interface_hash}")
