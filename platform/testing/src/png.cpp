#include "qvtest/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace qvtest {

bool WritePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                COLORREF c = image.At(x, y);
                row[3 * static_cast<std::size_t>(x)] = GetRValue(c);
                row[3 * static_cast<std::size_t>(x) + 1] = GetGValue(c);
                row[3 * static_cast<std::size_t>(x) + 2] = GetBValue(c);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    std::fclose(f);
    return ok;
}

bool WritePng(HDC hdc, const std::string& path) { return WritePng(CaptureDC(hdc), path); }
bool WritePng(HBITMAP bitmap, const std::string& path) { return WritePng(CaptureBitmap(bitmap), path); }

}  // namespace qvtest
