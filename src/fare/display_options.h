#pragma once
// The options of the display update and of stepping, read from the settings
// in force.

#include "fare/display_data.h"
#include "fare/stepping.h"
#include "settings/settings_records.h"

namespace fare {

DisplayOptions displayOptions(const settings::Settings &s);
StepSoundOptions stepSoundOptions(const settings::SoundInfo &sound);

} // namespace fare
