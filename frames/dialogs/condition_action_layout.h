// The arithmetic of the condition and action dialog's layout, free of windows: how many lines
// a text is estimated to take, where the label rows go, and how wide a text may grow.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "win32/base_types.h"
#include "win32/user_types.h"

namespace qv::dialogs {

// The words of a text, split at spaces; a run of spaces counts as one.
std::vector<CString> SplitWords(const CString& text);

// The lines a text of these word widths is estimated to take in `width`: every word is
// preceded by one space, and a word that would pass the width starts a new line at
// `start`. One line at least, also for a text without words.
int EstimateLineCount(const std::vector<int>& wordWidths, int spaceWidth, int width, int start);

// The tops of label rows from `firstTop` on: one line and one row gap apart, and one row gap
// more before a group label (the first label's own flag does not move it).
std::vector<int> LabelRowTops(int firstTop, int lineHeight, int rowGap, const std::vector<bool>& groupLabels);

// The widest a text may grow in the dialog: 35 % of the work area's width, at most 448 pixels.
int MaxTextWidth(const RECT& workArea);

// The work area of the monitor nearest the window; the whole screen without a monitor.
RECT WorkAreaNearWindow(HWND window);

}  // namespace qv::dialogs
