# Manual pages, made at build time by help2man from each program's --help and
# --version (so they never drift from the program), compressed as Debian
# wants them and installed into <prefix>/share/man/man1.
#
# mirune_add_man_page(program "summary"): the one line a program needs (see
# man/CMakeLists.txt); summary is the page's NAME line.
find_program(MIRUNE_HELP2MAN help2man)
find_program(MIRUNE_GZIP gzip)
set(MIRUNE_MAN_PAGES OFF)
if(MIRUNE_HELP2MAN AND MIRUNE_GZIP)
  set(MIRUNE_MAN_PAGES ON)
  add_custom_target(man_pages ALL)
else()
  message(STATUS "help2man or gzip not found: no manual pages")
endif()

function(mirune_add_man_page program summary)
  if(NOT MIRUNE_MAN_PAGES)
    return()
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}.1)
  # The NAME line, in UTF-8 (help2man would take a --name argument for Latin-1).
  set(name_section ${CMAKE_CURRENT_BINARY_DIR}/${program}.h2m)
  file(CONFIGURE OUTPUT ${name_section} CONTENT "[NAME]\n${program} \\- ${summary}\n")
  # Run by name from the build's bin folder, without a display and in a
  # UTF-8 locale, as a user's terminal runs it; in the sanitizer build
  # without the leak check, which has nothing to do with the page.
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
            --modify PATH=path_list_prepend:$<TARGET_FILE_DIR:${program}>
            ${MIRUNE_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --include=${name_section}
            --output=${page} ${program}
    COMMAND ${MIRUNE_GZIP} -9nf ${page}
    DEPENDS ${program} ${name_section}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  add_custom_target(man_${program} DEPENDS ${page}.gz)
  add_dependencies(man_pages man_${program})
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
