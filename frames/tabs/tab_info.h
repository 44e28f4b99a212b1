// One tab of a tab beam: its width, its text in full and as two lines, its mark, the caller's
// data object, menu and bitmap.
#pragma once

#include "foundation/bitmap.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "win32/base_types.h"

class Qv_CTabBeam;

class Qv_CTabInfo : public CObject {
public:
    Qv_CTabInfo();
    // Copies every field: the copy refers to the same data object, menu and bitmap, so only one
    // of the two may keep ownership of them.
    Qv_CTabInfo(const Qv_CTabInfo& other);
    Qv_CTabInfo& operator=(const Qv_CTabInfo&) = delete;
    ~Qv_CTabInfo() override;

    // Full text := text; the lines are the parts before and after its first "\n".
    void SetText(const CString& text);
    // The characters of a text without its marks ("..." counts 3 less, "*" 1 less).
    static int GetNumChars(const CString& text);
    // The larger count of the two lines.
    int GetNumChars() const;

    int m_nWidth;
    CString m_strFirstLine;
    CString m_strSecondLine;
    CString m_strFullText;
    BOOL m_bMarked;
    CObject* m_pData;
    BOOL m_bOwnsData;
    HMENU m_hMenu;
    QV_CBitmap m_bitmap;

private:
    friend class Qv_CTabBeam;
    // What the beam keeps to avoid measuring full texts again: the widths of the full lines in
    // the fonts of one font generation of the beam (0: none measured).
    struct Measured {
        unsigned generation = 0;
        int firstNormal = -1;
        int firstBold = -1;
        int second = -1;
    };
    Measured m_measured;
    // The lines may differ from the full text's, or the width from its measure.
    bool m_bDirty = true;
    // The lines are those of the full text (not shortened since SetText).
    bool m_bLinesFromFull = true;
};
