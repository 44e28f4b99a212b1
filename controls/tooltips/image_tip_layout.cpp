/*
 * Computes sizes and positions for the image tip from plain numbers, with no state.
 * UsableAdjustedSize and HasWatermarkRoom hold the tests that the other functions share, so sizing
 * and painting agree on what counts as usable.
 */
#include "controls/tooltips/image_tip_layout.h"

#include <algorithm>

namespace qv {

// Text of 60 x 20 with a picture of 100 x 80 gives 110 x 110.
CSize ImageTipWindowSize(int cx, int cy, CSize image) {
    return CSize(std::max(cx, image.cx + kImageTipPadding), cy + image.cy + kImageTipPadding);
}

CRect KeepInsideWorkArea(const CRect& rect, const CRect& workArea) {
    CRect r = rect;
    if (r.bottom > workArea.bottom) r.OffsetRect(0, workArea.bottom - r.bottom);
    if (r.right > workArea.right) r.OffsetRect(workArea.right - r.right, 0);
    return r;
}

CSize UsableAdjustedSize(CSize adjusted, CSize own) {
    // A resize to nothing (or to a negative size) would lose the picture.
    return adjusted.cx > 0 && adjusted.cy > 0 ? adjusted : own;
}

CSize WatermarkRoom(CSize adjusted, CSize own) {
    const CSize usable = UsableAdjustedSize(adjusted, own);
    const CSize room(usable.cx - own.cx, usable.cy - own.cy);
    return HasWatermarkRoom(room) ? room : CSize(0, 0);
}

bool HasWatermarkRoom(CSize room) { return room.cx > 0 && room.cy >= 0; }

CRect ImageTipImageRect(const CRect& client, int topMargin, int textHeight, int lineHeight, CSize image, CSize room) {
    if (!HasWatermarkRoom(room)) room = CSize(0, 0);
    const int x = (client.left + client.right) / 2 - image.cx / 2;
    const int y = client.top + topMargin + textHeight + lineHeight / 2;
    return CRect(x, y, x + image.cx - room.cx, y + image.cy - room.cy);
}

CPoint WatermarkOrigin(const CRect& client, CSize watermark) {
    return CPoint(std::max(0, static_cast<int>(client.right - watermark.cx)),
                  std::max(0, static_cast<int>(client.bottom - watermark.cy)));
}

}  // namespace qv
