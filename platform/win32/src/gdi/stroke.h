// Stroking lines with a pen: cosmetic styled lines and wide lines.
#pragma once

#include "internal.h"

namespace win32::detail {

class Stroker {
public:
    Stroker(DrawTarget& t, const PenData& pen);
    // A segment in surface coordinates; its last pixel is not drawn (cosmetic pens). The
    // style pattern continues from the previous segment.
    void Segment(POINT a, POINT b);
    bool Null() const { return null_; }
    bool Wide() const { return width_ > 1; }

private:
    DrawTarget& t_;
    bool null_ = false;
    int width_ = 0;
    DWORD color_ = 0;
    DWORD back_ = 0;
    bool opaque_ = false;
    int rop2_ = R2_COPYPEN;
    const int* style_ = nullptr;
    int styleCount_ = 0;
    int styleLength_ = 0;
    int position_ = 0;
};

}  // namespace win32::detail
