// AF_CTabTitleBar: the header strip of the tabbed list box. Separators are hit within one
// pixel and a two-pixel line follows a drag. Separators on one position can be pulled apart:
// the direction of the drag picks the one that moves.
#pragma once

#include "controls/lists/tab_title_strip.h"

class AF_CTabTitleItem : public qv::TabTitleEntry {
public:
    using qv::TabTitleEntry::TabTitleEntry;
};

class AF_CTabTitleBar : public qv::TabTitleStrip {
public:
    AF_CTabTitleBar();

    void SetTabArray(CWordArray& tabs);

protected:
    qv::TabTitleEntry* NewItem(const CString& text, int tabPos) const override;
    void FollowDrag(CPoint point, const CRect& client) override;
};
