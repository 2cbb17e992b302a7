# Where `make install` and the package put things, under the prefix; known before the targets, since
# the programs find their modules from their own folder.
include(GNUInstallDirs)
include(cmake/InstallDirOption.cmake)
bloxen_install_dir(BLOXEN_INSTALL_GAMESDIR games "Folder of the programs, under the prefix")
# Modules that the programs load (the window host) go here, found from the program file's folder:
# private and built for one architecture, so in the multiarch library folder where the compiler
# has one, as Debian keeps them (and out of the folders that ld.so searches).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(module_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/bloxen)
else()
  set(module_dir lib/bloxen)
endif()
# lib/bloxen was the default before the multiarch folder.
bloxen_install_dir(BLOXEN_INSTALL_MODULEDIR ${module_dir}
                   "Folder of the game's modules, under the prefix" lib/bloxen)
file(RELATIVE_PATH BLOXEN_MODULEDIR_FROM_GAMESDIR /prefix/${BLOXEN_INSTALL_GAMESDIR}
     /prefix/${BLOXEN_INSTALL_MODULEDIR})
