# The Debian package, built by CPack from the install rules:
#   cpack --config <build>/CPackConfig.cmake   (tools/package.sh does it all)
# gives mirune_<version>_<arch>.deb. Library dependencies come from
# dpkg-shlibdeps; the data and services the program only opens at run time
# are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Mirune developers")
set(CPACK_PACKAGE_CONTACT "Mirune developers <mirune@mirune.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fare display board simulator of a Japanese route bus")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mirune shows the fare display board of a Japanese route bus on the desktop:\n\
seventy seven-segment fare panels, one for each numbered ticket, and a\n\
dot-matrix line with the name of the next stop, driven stop by stop from\n\
route files, with sounds and spoken announcements. mirune-route turns route\n\
files into CSV and back and imports GTFS-JP timetables.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIRUNE_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The stop-name line's faces, the General MIDI SoundFont behind
# /usr/share/sounds/sf2/default-GM.sf2, Qt's speech plug-in for
# speech-dispatcher, and Qt's own Japanese texts for the standard buttons and
# dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, timgm6mb-soundfont | sf2-soundfont-gm, qt6-speech-speechd-plugin, qt6-translations-l10n")
# The sound, video and barcode libraries, opened on first use and so not seen by
# dpkg-shlibdeps (cmake/MiruneLazyLibraries.cmake).
foreach(package IN LISTS MIRUNE_LAZY_PACKAGES)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${package}")
endforeach()
# The program runs without them: Open JTalk with its dictionary (the voice
# Mei speaks through it; without it the announcements fall back to the
# speech service), the speech service and a voice for it (the voices the
# user configured), and xdg-open, through which the options dialog opens the
# data folders in the file manager.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "open-jtalk, open-jtalk-mecab-naist-jdic, speech-dispatcher, speech-dispatcher-espeak-ng, xdg-utils")
include(CPack)
