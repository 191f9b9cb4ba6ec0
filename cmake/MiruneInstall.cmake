# The install layout, shared by the install rules and by src/paths, which
# finds the data relative to the executable the same way:
#   <prefix>/bin/mirune, <prefix>/bin/mirune-route, ...
#   <prefix>/share/mirune/<folder>    the shipped data, one folder per kind
# In the build tree the same folders sit next to the executables, in
# MIRUNE_DATA_BUILD_DIR.
include(GNUInstallDirs)
set(MIRUNE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/mirune)
set(MIRUNE_DATA_BUILD_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

# mirune_install_programs(target...): programs for users, into <prefix>/bin.
function(mirune_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# mirune_install_data_folder(folder): installs what the build put into
# MIRUNE_DATA_BUILD_DIR/<folder> into <prefix>/share/mirune/<folder>.
function(mirune_install_data_folder folder)
  install(DIRECTORY ${MIRUNE_DATA_BUILD_DIR}/${folder} DESTINATION ${MIRUNE_INSTALL_DATADIR})
endfunction()
