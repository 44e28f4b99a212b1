#include "gallery/host_project.h"

#include <map>

#include "qvtest/host.h"

namespace gallery {
namespace {

struct AtomicType {
    const char16_t* name;
    bool supported;
};

constexpr AtomicType kAtomicTypes[] = {
    {u"BOOL", true},  {u"SINT", true},  {u"INT", true},     {u"DINT", true},    {u"LINT", false},
    {u"REAL", true},  {u"LREAL", false}, {u"STRING", true}, {u"TIMER", true},   {u"COUNTER", true},
    {u"CONTROL", true}, {u"MESSAGE", true}, {u"PID", true}, {u"DWORD", true},
};

// German descriptions of some of the sample tags; the others are documented in English only.
const std::map<std::u16string, std::u16string>& GermanDescriptions() {
    static const std::map<std::u16string, std::u16string> german = {
        {u"Motor_Run", u"Sch\u00FCtz des F\u00F6rderbandmotors"},
        {u"Belt_Speed", u"Bandgeschwindigkeit in m/min"},
        {u"Carton_Count", u"Kartons seit dem letzten R\u00FCcksetzen"},
        {u"Line_Running", u"Die ganze Linie l\u00E4uft"},
        {u"Horn", u"Alarmhupe"},
    };
    return german;
}

void AddTag(JmController* controller, const Tag& tag, const JmLocale& english, const JmLocale& german) {
    JmComponent* component = qvtest::host::AddComponent(controller, tag.name.c_str());
    qvtest::host::SetDescription(component, english, tag.description.c_str());
    auto it = GermanDescriptions().find(tag.name);
    if (it != GermanDescriptions().end()) {
        qvtest::host::SetDescription(component, german, it->second.c_str());
    }
}

}  // namespace

JmController* FillHostModel(const Project& project) {
    const JmLocale english(u"en-US");
    const JmLocale german(u"de-DE");
    const JmLocale french(u"fr-FR");

    JmController* controller = qvtest::host::AddController(project.controller.c_str());
    qvtest::host::SetProjectDefaultLocale(controller, english);
    qvtest::host::AddProjectLocale(controller, german);
    qvtest::host::AddProjectLocale(controller, french);
    qvtest::host::SetCurrentLocale(controller, english);
    qvtest::host::SetDescription(controller, english, u"Packaging line 3, filler and conveyor");

    for (const AtomicType& t : kAtomicTypes) {
        qvtest::host::AddDataType(controller, t.name, t.supported);
    }
    for (const DataType& t : project.dataTypes) {
        qvtest::host::AddDataType(controller, t.name.c_str(), true);
    }
    for (const Tag& tag : project.controllerTags) {
        AddTag(controller, tag, english, german);
    }
    for (const Task& task : project.tasks) {
        for (const Program& program : task.programs) {
            for (const Tag& tag : program.tags) {
                AddTag(controller, tag, english, german);
            }
        }
    }
    return controller;
}

}  // namespace gallery
