// qvgallery [OUTPUT_DIR]: renders every scene headless into OUTPUT_DIR (default
// build/gallery) as PNG files and an index page.
#include <cstdio>
#include <string>
#include <vector>

#include "gallery/scene.h"

int main(int argc, char** argv) {
    std::string directory = argc > 1 ? argv[1] : "build/gallery";
    std::vector<std::string> written;
    bool ok = gallery::WriteGallery(directory, &written);
    for (const std::string& path : written) std::printf("%s\n", path.c_str());
    if (!ok) std::fprintf(stderr, "qvgallery: some scenes could not be written\n");
    return ok ? 0 : 1;
}
