# The icon in the hicolor theme's sizes, drawn at build time: build/icons/bloxen-SIZE.png.
set(BLOXEN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(BLOXEN_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${BLOXEN_ICON_SIZES})
  list(APPEND icon_files ${BLOXEN_ICON_DIR}/bloxen-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BLOXEN_ICON_DIR}
  COMMAND icongen ${BLOXEN_ICON_DIR} ${BLOXEN_ICON_SIZES}
  DEPENDS icongen
  COMMENT "Drawing the icon")
add_custom_target(icons ALL DEPENDS ${icon_files})
