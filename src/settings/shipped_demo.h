#pragma once
// The demo that ships with the program, as settings: the fare and broadcast
// data folders on the demo routes and their announcements, and the demo
// sounds on route setting, keys, steps and announcements, and the plain
// numbered ticket in the preview. An installed
// Mirune starts from the desktop menu in the user's home, where no route file
// lies; until a settings file says otherwise, it runs the demo it ships.

#include "paths/file_locations.h"
#include "settings/settings_records.h"

namespace settings {

// settings with the shipped demo's folders, sounds and plug-in put in; a
// file the data folder does not hold leaves its setting as it was.
Settings withShippedDemo(Settings settings, const paths::FileLocations &where);

} // namespace settings
