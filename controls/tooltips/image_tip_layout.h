// The arithmetic of the image tooltip: how large the tip grows for its image, how it is kept
// inside the work area, the room left for the safety watermark and where image and watermark
// go. Plain functions, so they can be checked without windows.
#pragma once

#include "mfc/geometry.h"

namespace qv {

// Space around the image inside the tip, both directions together.
inline constexpr int kImageTipPadding = 10;

// The window size of a tip whose control sized it to cx x cy for its text: at least as wide as
// the image with its padding, and taller by the image with its padding.
CSize ImageTipWindowSize(int cx, int cy, CSize image);

// The rectangle moved up by the amount its bottom passes the work area's bottom and left by the
// amount its right passes the work area's right; its size does not change.
CRect KeepInsideWorkArea(const CRect& rect, const CRect& workArea);

// The size the image is resized to: the provider's adjusted size, or the image's own size when
// the adjusted one is not positive.
CSize UsableAdjustedSize(CSize adjusted, CSize own);

// The room the watermark gets beside the image: what the adjustment added, when it added width
// and took no height away; none otherwise.
CSize WatermarkRoom(CSize adjusted, CSize own);
bool HasWatermarkRoom(CSize room);

// Where the image is drawn in the client area, below h pixels of text: centred, half a text
// line below the text, as large as the resized image less the watermark room.
CRect ImageTipImageRect(const CRect& client, int topMargin, int textHeight, int lineHeight, CSize image, CSize room);

// The watermark's top-left corner: the client area's bottom-right corner, never above or left
// of the client area's origin.
CPoint WatermarkOrigin(const CRect& client, CSize watermark);

}  // namespace qv
