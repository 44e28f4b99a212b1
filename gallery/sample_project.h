// The sample controller project the gallery shows in every control: a controller with its
// tasks, programs and routines, tags of several data types, user-defined types and the
// documentation languages.
#pragma once

#include <string>
#include <vector>

namespace gallery {

struct Tag {
    std::u16string name;
    std::u16string dataType;
    std::u16string description;
};

struct Routine {
    std::u16string name;
    std::u16string kind;  // "Ladder", "Structured Text", ...
};

struct Program {
    std::u16string name;
    std::vector<Routine> routines;
    std::vector<Tag> tags;
};

struct Task {
    std::u16string name;
    std::u16string kind;  // "Continuous", "Periodic", "Event"
    std::vector<Program> programs;
};

struct DataType {
    std::u16string name;
    std::vector<Tag> members;
};

struct Project {
    std::u16string controller;
    std::vector<Task> tasks;
    std::vector<Tag> controllerTags;
    std::vector<DataType> dataTypes;
    std::vector<std::u16string> languages;
};

// The same project every time, so scenes stay comparable between runs.
const Project& SampleProject();

}  // namespace gallery
