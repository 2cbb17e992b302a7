# The browser's build, with Debian's emscripten: the game's folders, the drawing and the web host,
# linked into bloxen.js and bloxen.wasm; no SDL, no terminal, no libpng, no test. The font
# generator runs at build time, so it is built apart, for this machine.
include(ExternalProject)
ExternalProject_Add(native_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${CMAKE_BINARY_DIR}/native-tools
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/native-tools/fontgen)
add_executable(fontgen IMPORTED)
set_target_properties(fontgen PROPERTIES IMPORTED_LOCATION ${CMAKE_BINARY_DIR}/native-tools/fontgen)
add_dependencies(fontgen native_tools)

foreach(dir pc hosts/raster hosts/keys hosts/web engine display input ui scores screens game app)
  add_subdirectory(src/${dir})
endforeach()
