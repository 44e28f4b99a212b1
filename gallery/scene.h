// A gallery scene: one control or dialog shown with the sample project, rendered to pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qvtest/gdi.h"

namespace gallery {

struct Scene {
    std::string name;         // file name stem, e.g. "tree_list_box"
    std::string title;        // heading on the index page
    std::string description;  // what the scene shows
    std::function<qvtest::Image()> render;
};

// Every scene, in the order they were registered (scene files register themselves).
std::vector<Scene>& Scenes();

struct SceneRegistration {
    explicit SceneRegistration(Scene scene) { Scenes().push_back(std::move(scene)); }
};

// Renders one scene on a freshly reset platform.
qvtest::Image RenderScene(const Scene& scene);

// Renders every scene into `directory` as <name>.png plus index.html; the files written go
// to `written`. False when a file cannot be written.
bool WriteGallery(const std::string& directory, std::vector<std::string>* written);

}  // namespace gallery
