/*
 * Sets the strip's pixel sizes and makes CTabTitleField objects as its entries.
 */
#include "frames/headers/tab_title_bar.h"

CTabTitleBar::CTabTitleBar() : qv::TabTitleStrip({.grip = 3, .halfLine = 3, .textInset = 3}) {}

qv::TabTitleEntry* CTabTitleBar::NewItem(const CString& text, int tabPos) const {
    return new CTabTitleField(text, tabPos);
}
