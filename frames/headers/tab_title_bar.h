// CTabTitleBar: the header strip of the host's frame windows. Separators are hit within two
// pixels and a six-pixel line follows a drag. A drag always moves the separator picked at the
// press.
#pragma once

#include "controls/lists/tab_title_strip.h"

// One field of the bar.
class CTabTitleField : public qv::TabTitleEntry {
public:
    using qv::TabTitleEntry::TabTitleEntry;
};

class CTabTitleBar : public qv::TabTitleStrip {
public:
    CTabTitleBar();

protected:
    qv::TabTitleEntry* NewItem(const CString& text, int tabPos) const override;
};
