/*
 * Translates the settings records into the option structs that the display update and stepping
 * work with. Check and choice values become booleans, and list positions counted from 0 become
 * panel and column numbers counted from 1. A position of -1 thus becomes 0, which the display
 * computation leaves out as outside its range.
 */
#include "fare/display_options.h"

namespace fare {

namespace {

bool on(settings::Check check)
{
    return check == settings::CheckOn;
}

bool chosen(settings::Choice choice)
{
    // Every value but NotChosen counts as chosen, whereas on() accepts CheckOn alone.
    return choice != settings::NotChosen;
}

// List entries 0..69 stand for the panels 1..70, 0..149 for the columns.
InfoDigit infoDigit(settings::Check show, settings::ListIndex panel)
{
    return {on(show), panel + 1};
}

TicketDateMode dateMode(const settings::SeiriPrevInfo &p)
{
    // The order decides when both are chosen: EachPrint wins. With neither chosen, the fixed date
    // is used.
    if (chosen(p.DateEachPrint))
        return TicketDateMode::EachPrint;
    if (chosen(p.DateAtRouteSet))
        return TicketDateMode::AtRouteSet;
    return TicketDateMode::Fixed;
}

} // namespace

DisplayOptions displayOptions(const settings::Settings &s)
{
    const settings::DegitInfo &d = s.degitInfo;
    DisplayOptions o;
    o.stopOrder = infoDigit(d.ShowStopOrder, d.StopOrderPanel);
    o.stopOrderFromZero = on(d.StopOrderFromZero);
    o.seiriNo = infoDigit(d.ShowSeiriNo, d.SeiriNoPanel);
    o.routeNo = infoDigit(d.ShowRouteNo, d.RouteNoPanel);
    o.dataColumn = infoDigit(d.ShowDataColumn, d.DataColumnPanel);
    o.dataColumnNo = d.DataColumnNo + 1;
    o.dateMode = dateMode(s.seiriPrevInfo);
    o.fixedDate = s.seiriPrevInfo.FixedDate;
    o.tsugiwaMode = s.chimeiInfo.TsugiwaMode;
    o.usePreview = on(s.seiriPrevInfo.UseSeiriPrev);
    o.previewPluginPath = s.seiriPrevInfo.SeiriPlgPath;
    return o;
}

StepSoundOptions stepSoundOptions(const settings::SoundInfo &sound)
{
    StepSoundOptions o;
    o.byColumn = chosen(sound.StepSoundByColumn);
    o.column = sound.StepSoundColumn + 1;
    o.always = sound.StepSound;
    o.byValue[0] = sound.StepSound1;
    o.byValue[1] = sound.StepSound2;
    o.byValue[2] = sound.StepSound3;
    o.sync = chosen(sound.StepSoundSync);
    return o;
}

} // namespace fare
