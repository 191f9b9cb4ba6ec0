# The one version number: project(VERSION) in the top CMakeLists.txt. The
# programs read it from mirune_version.h (target mirune_version), the package
# and the AppStream data from PROJECT_VERSION.
set(MIRUNE_COPYRIGHT_YEARS 2026)
configure_file(${CMAKE_CURRENT_LIST_DIR}/mirune_version.h.in
               ${CMAKE_BINARY_DIR}/generated/mirune_version.h @ONLY)
add_library(mirune_version INTERFACE)
target_include_directories(mirune_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(mirune_version INTERFACE Qt6::Core)
