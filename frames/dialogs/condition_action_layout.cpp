/*
 * Does the arithmetic of a dialog layout without keeping state. The words from SplitWords are
 * measured by the caller, EstimateLineCount wraps those widths, and the work area found for a
 * window bounds how wide a text may become.
 */
#include "frames/dialogs/condition_action_layout.h"

#include <algorithm>

#include "win32/monitors.h"
#include "win32/system_metrics.h"

namespace qv::dialogs {

std::vector<CString> SplitWords(const CString& text) {
    std::vector<CString> words;
    const int length = text.GetLength();
    int i = 0;
    while (i < length) {
        while (i < length && text[i] == u' ') ++i;
        const int begin = i;
        while (i < length && text[i] != u' ') ++i;
        if (i > begin) words.push_back(text.Mid(begin, i - begin));
    }
    return words;
}

// Widths 40, 40, 40 with space 5, width 100 and start 0 take x to 45, then 90; 90 + 40 passes 100,
// so one break gives 2 lines.
int EstimateLineCount(const std::vector<int>& wordWidths, int spaceWidth, int width, int start) {
    int breaks = 0;
    int x = start;
    for (int word : wordWidths) {
        if (x + word > width) {
            ++breaks;
            x = start + spaceWidth + word;
        } else {
            x += spaceWidth + word;
        }
    }
    return breaks + 1;
}

std::vector<int> LabelRowTops(int firstTop, int lineHeight, int rowGap, const std::vector<bool>& groupLabels) {
    std::vector<int> tops;
    tops.reserve(groupLabels.size());
    int top = firstTop;
    for (std::size_t i = 0; i < groupLabels.size(); ++i) {
        if (i > 0) {
            top += lineHeight + rowGap;
            // With firstTop 10, lineHeight 9, rowGap 3 and flags true, false, true the tops are
            // 10, 22 and 37.
            if (groupLabels[i]) top += rowGap;
        }
        tops.push_back(top);
    }
    return tops;
}

int MaxTextWidth(const RECT& workArea) {
    const int width = static_cast<int>((workArea.right - workArea.left) * 0.35);
    return std::min(width, 448);
}

RECT WorkAreaNearWindow(HWND window) {
    RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) {
        MONITORINFO info{};
        // GetMonitorInfoW fails unless cbSize is set first; on failure the full screen rectangle
        // stays.
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(monitor, &info)) work = info.rcWork;
    }
    return work;
}

}  // namespace qv::dialogs
