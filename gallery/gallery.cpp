#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "gallery/scene.h"
#include "qvtest/png.h"
#include "qvtest/reset.h"

namespace gallery {

std::vector<Scene>& Scenes() {
    static std::vector<Scene> scenes;
    return scenes;
}

qvtest::Image RenderScene(const Scene& scene) {
    qvtest::ResetPlatform();
    qvtest::Image image = scene.render();
    qvtest::ResetPlatform();
    return image;
}

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

bool WriteGallery(const std::string& directory, std::vector<std::string>* written) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // A grid of every scene at twice its size, pixels kept square and sharp, so the whole
    // gallery can be looked over at once and each pixel still be seen. A column is as wide as
    // the narrowest scene; a wider scene spans as many columns as it needs.
    struct Shown {
        const Scene* scene;
        int width;
        int height;
    };
    std::vector<Shown> shown;
    bool ok = true;
    for (const Scene& scene : Scenes()) {
        std::string path = (std::filesystem::path(directory) / (scene.name + ".png")).string();
        qvtest::Image image = RenderScene(scene);
        if (!qvtest::WritePng(image, path)) {
            ok = false;
            continue;
        }
        if (written) written->push_back(path);
        shown.push_back({&scene, 2 * image.width, 2 * image.height});
    }
    int column = 0;
    for (const Shown& s : shown) column = column ? std::min(column, s.width) : s.width;
    std::string index =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>QvLib gallery</title>\n<style>\n"
        "body{font-family:sans-serif;margin:1.5em;background:#eee}\n"
        ".scenes{display:grid;grid-template-columns:repeat(auto-fill,calc(" +
        std::to_string(column) +
        "px + 1.5em + 2px));gap:1.5em;grid-auto-flow:row dense;align-items:start}\n"
        "figure{margin:0;padding:.75em;background:#fff;border:1px solid #ccc}\n"
        "figure h2{font-size:1em;margin:0 0 .5em}\n"
        "figcaption{font-size:.85em;color:#444;margin-top:.5em}\n"
        "img{display:block;image-rendering:pixelated}\n"
        "</style></head><body>\n<h1>QvLib gallery</h1>\n<div class=\"scenes\">\n";
    for (const Shown& s : shown) {
        int span = column ? (s.width + column - 1) / column : 1;
        index += span > 1 ? "<figure style=\"grid-column:span " + std::to_string(span) + "\">" : "<figure>";
        index += "<h2>" + Escape(s.scene->title) + "</h2><img src=\"" + Escape(s.scene->name + ".png") +
                 "\" width=\"" + std::to_string(s.width) + "\" height=\"" + std::to_string(s.height) + "\" alt=\"" +
                 Escape(s.scene->title) + "\"><figcaption>" + Escape(s.scene->description) + "</figcaption></figure>\n";
    }
    index += "</div>\n</body></html>\n";
    std::string indexPath = (std::filesystem::path(directory) / "index.html").string();
    std::ofstream out(indexPath, std::ios::binary);
    out << index;
    if (!out) return false;
    if (written) written->push_back(indexPath);
    return ok;
}

}  // namespace gallery
