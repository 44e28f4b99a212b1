#include "gallery/scenes/project_images.h"

#include "win32/gdi.h"

namespace gallery {
namespace {

constexpr int kSize = 16;
constexpr COLORREF kMask = RGB(255, 0, 255);

void Box(HDC dc, int x, int y, int right, int bottom, COLORREF fill, COLORREF edge) {
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Rectangle(dc, x, y, right, bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Draw(HDC dc, int image) {
    const int x = image * kSize;
    switch (image) {
    case kControllerImage:  // a rack with two modules
        Box(dc, x + 1, 3, x + 15, 13, RGB(96, 96, 104), RGB(32, 32, 40));
        Box(dc, x + 3, 5, x + 7, 11, RGB(0, 120, 215), RGB(0, 60, 120));
        Box(dc, x + 9, 5, x + 13, 11, RGB(0, 160, 80), RGB(0, 80, 40));
        break;
    case kTaskImage: {  // a clock
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
        HGDIOBJ old = SelectObject(dc, brush);
        Ellipse(dc, x + 1, 1, x + 15, 15);
        SelectObject(dc, old);
        DeleteObject(brush);
        Line(dc, x + 8, 8, x + 8, 3, RGB(0, 0, 0));
        Line(dc, x + 8, 8, x + 12, 8, RGB(0, 0, 0));
        break;
    }
    case kProgramImage:
    case kOpenProgramImage:  // a folder, lighter when open
        Box(dc, x + 1, 3, x + 7, 6, RGB(230, 180, 60), RGB(150, 110, 20));
        Box(dc, x + 1, 5, x + 15, 14, image == kProgramImage ? RGB(240, 200, 80) : RGB(255, 230, 150),
            RGB(150, 110, 20));
        break;
    case kRoutineImage:  // a page of rungs
        Box(dc, x + 3, 1, x + 13, 15, RGB(255, 255, 255), RGB(80, 80, 80));
        for (int y = 4; y < 13; y += 3) Line(dc, x + 5, y, x + 11, y, RGB(0, 0, 160));
        break;
    case kTagImage:  // a tag label
        Box(dc, x + 2, 5, x + 14, 11, RGB(120, 200, 120), RGB(20, 100, 20));
        Line(dc, x + 4, 8, x + 6, 8, RGB(20, 100, 20));
        break;
    case kDataTypeImage:  // a structure
        Box(dc, x + 2, 2, x + 14, 14, RGB(200, 170, 230), RGB(90, 50, 130));
        Line(dc, x + 2, 6, x + 14, 6, RGB(90, 50, 130));
        Line(dc, x + 2, 10, x + 14, 10, RGB(90, 50, 130));
        break;
    default:
        break;
    }
}

}  // namespace

bool MakeProjectImages(CImageList& images) {
    if (!images.Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, kProjectImageCount, 1)) return false;
    HDC screen = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSize * kProjectImageCount;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP strip = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(screen, strip);
    HBRUSH mask = CreateSolidBrush(kMask);
    RECT all{0, 0, kSize * kProjectImageCount, kSize};
    FillRect(screen, &all, mask);
    DeleteObject(mask);
    for (int i = 0; i < kProjectImageCount; ++i) Draw(screen, i);
    SelectObject(screen, old);
    DeleteDC(screen);
    bool ok = ImageList_AddMasked(images.GetSafeHandle(), strip, kMask) == 0;
    DeleteObject(strip);
    return ok;
}

}  // namespace gallery
