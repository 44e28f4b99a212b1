#include "gallery/sample_project.h"

namespace gallery {

const Project& SampleProject() {
    static const Project project = [] {
        Project p;
        p.controller = u"Packaging_Line_3";
        Program conveyor{u"Conveyor",
                         {{u"MainRoutine", u"Ladder"}, {u"Jam_Detection", u"Ladder"}, {u"Speed_Ramp", u"Structured Text"}},
                         {{u"Motor_Run", u"BOOL", u"Conveyor motor contactor"},
                          {u"Belt_Speed", u"REAL", u"Belt speed in m/min"},
                          {u"Jam_Timer", u"TIMER", u"Delay before a jam is reported"},
                          {u"Carton_Count", u"DINT", u"Cartons since the last reset"}}};
        Program filler{u"Filler",
                       {{u"MainRoutine", u"Ladder"}, {u"Nozzle_Sequence", u"Sequential Function Chart"}},
                       {{u"Fill_Level", u"REAL", u"Measured fill level in percent"},
                        {u"Nozzle_Open", u"BOOL", u"Nozzle valve output"},
                        {u"Recipe", u"Recipe_Type", u"Active recipe"}}};
        Program alarms{u"Alarms", {{u"MainRoutine", u"Ladder"}}, {{u"Horn", u"BOOL", u"Alarm horn"}}};
        p.tasks = {{u"MainTask", u"Continuous", {conveyor, filler}},
                   {u"Safety_10ms", u"Periodic", {{u"Safety_Monitor", {{u"MainRoutine", u"Ladder"}}, {}}}},
                   {u"Alarm_Event", u"Event", {alarms}}};
        p.controllerTags = {{u"Line_Running", u"BOOL", u"The whole line is running"},
                            {u"Shift_Counter", u"DINT", u"Cartons this shift"},
                            {u"Line_Speed_SP", u"REAL", u"Line speed set point"},
                            {u"Recipes", u"Recipe_Type[10]", u"Stored recipes"}};
        p.dataTypes = {{u"Recipe_Type",
                        {{u"Name", u"STRING", u"Recipe name"},
                         {u"Fill_Volume", u"REAL", u"Volume per carton in ml"},
                         {u"Cap_Torque", u"REAL", u"Capping torque in Nm"}}}};
        p.languages = {u"English (United States)", u"Deutsch (Deutschland)", u"Français (France)"};
        return p;
    }();
    return project;
}

}  // namespace gallery
