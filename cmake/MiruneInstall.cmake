# The install layout, shared by the install rules and by src/paths, which
# finds the data relative to the executable the same way:
#   <prefix>/bin/mirune, <prefix>/bin/mirune-route, ...
#   <prefix>/share/mirune/<folder>    the shipped data, one folder per kind
# In the build tree the same folders sit next to the executables, in
# MIRUNE_DATA_BUILD_DIR.
include(GNUInstallDirs)
set(MIRUNE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/mirune)
set(MIRUNE_DATA_BUILD_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# The desktop's name for the program: its menu entry, icon and AppStream
# component.
set(MIRUNE_APP_ID org.mirune.Mirune)
set(MIRUNE_HOMEPAGE_URL "https://mirune.org/" CACHE STRING "Project home page, named in the AppStream data")
set(MIRUNE_SCREENSHOT_URL "https://mirune.org/screenshots/board.png" CACHE STRING
    "The board's screenshot (docs/board.png, published), named in the AppStream data")

# mirune_install_programs(target...): programs for users, into <prefix>/bin.
# The AppStream data lists them (data/desktop).
function(mirune_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY MIRUNE_INSTALLED_PROGRAMS ${ARGN})
endfunction()

# mirune_install_data_folder(folder): installs what the build put into
# MIRUNE_DATA_BUILD_DIR/<folder> into <prefix>/share/mirune/<folder>.
function(mirune_install_data_folder folder)
  install(DIRECTORY ${MIRUNE_DATA_BUILD_DIR}/${folder} DESTINATION ${MIRUNE_INSTALL_DATADIR})
endfunction()
