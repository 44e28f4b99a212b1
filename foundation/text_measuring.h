// Relating a text to its drawn width in a device context, and cleaning texts of units that
// must not reach a single-line display. Widths are logical units of the context's attribute
// DC; positions are 16-bit unit indexes.
#pragma once

#include "foundation/operand_text.h"
#include "mfc/cstring.h"
#include "mfc/dc.h"
#include "mfc/geometry.h"
#include "mfc/wnd.h"
#include "win32/base_types.h"

struct QvTextJustificationEnum {
    enum QvTextJustification : int {
        eLeft = 0,
        eCentered = 1,
        eRight = 2,
    };
};

extern "C" {
// The index of the character under point->x in the window's client DC (no font selected);
// -1 for a null window, an empty text or a point beyond the text.
int QvGetCharIndexFromPoint(CWnd* window, POINT* point, CString* text);
// The same, measured in dc.
int QvGetCharIndexFromPointWithDC(CDC* dc, POINT* point, CString* text);
// Drops every character (with its combining marks) whose first unit is not ASCII; the new length.
int QvRemoveNonAscii(CString& text);
}

// How many characters of the text, from the left or from the right, fit in width; -1 for a
// null context or an empty text.
int QvGetCharCountForWidth(const CDC* dc, int width, const CString& text, BOOL fromLeft);

// Shortens the text with "..." so that it fits the window's client width in the window's
// font, keeping its head (keepLeft) or its tail; TRUE when it was shortened.
BOOL QvTruncateToFitWindow(CWnd* window, CString* text, BOOL keepLeft);

// The operand under point in the line `shown` of `text` drawn in rect; index receives the
// operand's start in text (-1 when there is none). With wrapLength >= 0 and lineIndex > 0 the
// text is taken as wrapped at wrapLength and shown as its line lineIndex.
CString QvGetOperandTextTokenUnderPoint(const CDC* dc, const CPoint& point, CRect rect,
                                        QvTextJustificationEnum::QvTextJustification justification,
                                        const CString& text, const CString& shown, int& index,
                                        eTokenOptions option, int wrapLength, int lineIndex);

// Removes the units of cleanse from text, turning one into a blank where words would run
// together, and keeps the selection [start, end] on the same characters. Cleanse units inside
// the selection stay. The blank must not be in cleanse.
void QvCleanseString(CString& text, int& start, int& end, const CString& cleanse, const CString& separators);
