#include <filesystem>
#include <fstream>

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
    std::string index =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>QvLib gallery</title>\n"
        "<style>body{font-family:sans-serif;margin:2em}figure{display:inline-block;margin:1em;vertical-align:top}"
        "img{border:1px solid #888;image-rendering:pixelated}</style></head><body>\n<h1>QvLib gallery</h1>\n";
    bool ok = true;
    for (const Scene& scene : Scenes()) {
        std::string file = scene.name + ".png";
        std::string path = (std::filesystem::path(directory) / file).string();
        if (!qvtest::WritePng(RenderScene(scene), path)) {
            ok = false;
            continue;
        }
        if (written) written->push_back(path);
        index += "<figure><h2>" + Escape(scene.title) + "</h2><img src=\"" + Escape(file) + "\" alt=\"" +
                 Escape(scene.title) + "\"><figcaption>" + Escape(scene.description) + "</figcaption></figure>\n";
    }
    index += "</body></html>\n";
    std::string indexPath = (std::filesystem::path(directory) / "index.html").string();
    std::ofstream out(indexPath, std::ios::binary);
    out << index;
    if (!out) return false;
    if (written) written->push_back(indexPath);
    return ok;
}

}  // namespace gallery
