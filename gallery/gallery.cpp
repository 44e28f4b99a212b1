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
    // gallery can be looked over at once and each pixel still be seen. The grid's columns are
    // narrow; a scene spans as many as its picture, padding and the space after it need, so
    // scenes of different widths pack side by side.
    constexpr int kTrack = 8;     // width of one grid column
    constexpr int kPadding = 12;  // inside a scene's frame
    constexpr int kSpace = 24;    // between scenes
    std::string figures;
    bool ok = true;
    for (const Scene& scene : Scenes()) {
        std::string file = scene.name + ".png";
        std::string path = (std::filesystem::path(directory) / file).string();
        qvtest::Image image = RenderScene(scene);
        if (!qvtest::WritePng(image, path)) {
            ok = false;
            continue;
        }
        if (written) written->push_back(path);
        const int width = 2 * image.width, height = 2 * image.height;
        const int span = (width + 2 * kPadding + 2 + kSpace + kTrack - 1) / kTrack;
        figures += "<figure style=\"grid-column:span " + std::to_string(span) + "\"><h2>" + Escape(scene.title) +
                   "</h2><img src=\"" + Escape(file) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                   std::to_string(height) + "\" alt=\"" + Escape(scene.title) + "\"><figcaption>" +
                   Escape(scene.description) + "</figcaption></figure>\n";
    }
    const std::string track = std::to_string(kTrack), padding = std::to_string(kPadding),
                      space = std::to_string(kSpace);
    std::string index =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>QvLib gallery</title>\n<style>\n"
        "body{font-family:sans-serif;margin:24px;background:#eee}\n"
        ".scenes{display:grid;grid-template-columns:repeat(auto-fill," + track + "px);row-gap:" + space +
        "px;grid-auto-flow:row dense;align-items:start}\n"
        "figure{margin:0 " + space + "px 0 0;padding:" + padding + "px;background:#fff;border:1px solid #bbb}\n"
        "figure h2{font-size:15px;margin:0 0 8px}\n"
        "figcaption{font-size:13px;color:#444;margin-top:8px}\n"
        "img{display:block;image-rendering:pixelated}\n"
        "</style></head><body>\n<h1>QvLib gallery</h1>\n<div class=\"scenes\">\n" +
        figures + "</div>\n</body></html>\n";
    std::string indexPath = (std::filesystem::path(directory) / "index.html").string();
    std::ofstream out(indexPath, std::ios::binary);
    out << index;
    if (!out) return false;
    if (written) written->push_back(indexPath);
    return ok;
}

}  // namespace gallery
