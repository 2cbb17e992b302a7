# Where `make install` and the package put things, under the prefix; known before the targets, since
# the programs find their modules from their own folder.
include(GNUInstallDirs)
set(BLOXEN_INSTALL_GAMESDIR games CACHE STRING "Folder of the programs, under the prefix")
# Modules that the programs load (the window host) go here, found from the program file's folder.
set(BLOXEN_INSTALL_MODULEDIR lib/bloxen CACHE STRING "Folder of the game's modules, under the prefix")
file(RELATIVE_PATH BLOXEN_MODULEDIR_FROM_GAMESDIR /prefix/${BLOXEN_INSTALL_GAMESDIR}
     /prefix/${BLOXEN_INSTALL_MODULEDIR})
