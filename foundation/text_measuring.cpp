#include "foundation/text_measuring.h"

#include "foundation/word_wrap.h"
#include "mfc/window_dc.h"
#include "win32/text_output.h"
#include "win32/user.h"

namespace {

int WidthOf(const CDC& dc, LPCWSTR text, int length) {
    SIZE size{};
    if (length <= 0 || !::GetTextExtentPoint32W(dc.m_hAttribDC, text, length, &size)) return 0;
    return size.cx;
}

bool Contains(const CString& set, WCHAR c) { return set.Find(c) >= 0; }

// Marks that combine with the character before them, as the system's character stepping
// counts them: they travel with that character.
bool IsCombiningMark(WCHAR c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The first unit of the character after the one starting at i.
int NextCharacter(const CString& text, int i) {
    const int length = text.GetLength();
    int next = i + 1;
    while (next < length && IsCombiningMark(text[next])) ++next;
    return next;
}

// Where the first drawn character of shown lies relative to the point, by justification.
int RelativeX(const CDC& dc, const CPoint& point, const CRect& rect, int justification, const CString& shown) {
    const int w = WidthOf(dc, shown.GetString(), shown.GetLength());
    const int r = rect.Width();
    switch (justification) {
    case QvTextJustificationEnum::eCentered:
        return w < r ? point.x - rect.left - (r / 2 - w / 2) : point.x - rect.left;
    case QvTextJustificationEnum::eRight:
        return w < r ? point.x - (rect.right - w) : point.x - rect.left + w - r - (w - r) / 2;
    default:
        return point.x - rect.left;
    }
}

// A sign directly before the run of units that leads to a number at index belongs to it.
CString WithLeadingSign(const CString& text, int index, const CString& token) {
    static const CString kRunDelimiters(u"-+/()\"[].<>=*");
    int runStart = QvFindOneOf(index - 1, text, FALSE, kRunDelimiters);
    if (runStart <= 0) return token;
    const WCHAR sign = text[runStart - 1];
    if (sign != u'+' && sign != u'-') return token;
    return text.Mid(runStart - 1, index + token.GetLength() - (runStart - 1));
}

}  // namespace

extern "C" int QvGetCharIndexFromPointWithDC(CDC* dc, POINT* point, CString* text) {
    if (!dc || !point || !text || text->IsEmpty()) return -1;
    const int length = text->GetLength();
    for (int k = 1; k <= length; ++k)
        if (point->x <= WidthOf(*dc, text->GetString(), k)) return k - 1;
    return -1;
}

extern "C" int QvGetCharIndexFromPoint(CWnd* window, POINT* point, CString* text) {
    if (!window || !text || text->IsEmpty()) return -1;
    CClientDC dc(window);
    return QvGetCharIndexFromPointWithDC(&dc, point, text);
}

int QvGetCharCountForWidth(const CDC* dc, int width, const CString& text, BOOL fromLeft) {
    if (!dc || text.IsEmpty()) return -1;
    const int length = text.GetLength();
    for (int k = 1; k <= length; ++k) {
        LPCWSTR first = fromLeft ? text.GetString() : text.GetString() + (length - k);
        if (WidthOf(*dc, first, k) > width) return k - 1;
    }
    return length;
}

BOOL QvTruncateToFitWindow(CWnd* window, CString* text, BOOL keepLeft) {
    if (!window || !text) return FALSE;
    CClientDC dc(window);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(window->SendMessage(WM_GETFONT));
    const HGDIOBJ oldFont = font ? dc.SelectObject(font) : nullptr;
    const CString ellipsis(u"...");
    const int ellipsisWidth = WidthOf(dc, ellipsis.GetString(), ellipsis.GetLength());
    const int textWidth = WidthOf(dc, text->GetString(), text->GetLength());
    CRect client;
    window->GetClientRect(&client);
    BOOL shortened = FALSE;
    if (textWidth > client.Width()) {
        int n = QvGetCharCountForWidth(&dc, client.Width() - ellipsisWidth, *text, keepLeft);
        if (n < 0) n = 0;
        *text = keepLeft ? text->Left(n) + ellipsis : ellipsis + text->Right(n);
        shortened = TRUE;
    }
    if (oldFont) dc.SelectObject(oldFont);
    return shortened;
}

CString QvGetOperandTextTokenUnderPoint(const CDC* dc, const CPoint& point, CRect rect,
                                        QvTextJustificationEnum::QvTextJustification justification,
                                        const CString& text, const CString& shown, int& index,
                                        eTokenOptions option, int wrapLength, int lineIndex) {
    index = -1;
    if (!dc) return CString();
    const int dy = point.y - rect.top;
    if (dy < 0) return CString();

    int offset = 0;
    if (wrapLength >= 0 && lineIndex > 0) {
        const QV_CWordWrappedString wrapped(text, wrapLength);
        // A line the wrapped text does not have shows nothing of it.
        if (lineIndex >= wrapped.GetNumLines()) return CString();
        for (int line = 0; line < lineIndex; ++line) offset += wrapped.GetLine(line).GetLength();
    }

    const int x = RelativeX(*dc, point, rect, justification, shown);
    if (x < 0) return CString();

    POINT relative{x, dy};
    CString line(shown);
    const int i = QvGetCharIndexFromPointWithDC(const_cast<CDC*>(dc), &relative, &line);
    index = i;
    if (i == -1) return CString();

    index = i + offset;
    CString token;
    QvGetOneTagOperandFromText(text, index, token, option);

    while (index != 0) {
        CString rest = text.Mid(index);
        rest.Trim();
        if (rest.Find(token.GetString()) == 0) break;
        --index;
    }

    if (QvIsNumeric(token, TRUE) && index > 0) token = WithLeadingSign(text, index, token);
    return token;
}

extern "C" int QvRemoveNonAscii(CString& text) {
    CString result;
    for (int i = 0; i < text.GetLength();) {
        const int next = NextCharacter(text, i);
        if (text[i] < 0x80) result += text.Mid(i, next - i);
        i = next;
    }
    text = result;
    return text.GetLength();
}

void QvCleanseString(CString& text, int& start, int& end, const CString& cleanse, const CString& separators) {
    CString result;
    int segment = 0;
    bool afterSeparator = false;
    int newStart = start;
    int newEnd = end;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        const bool isSeparator = Contains(separators, c);
        const bool isCleanse = Contains(cleanse, c);
        if (isSeparator)
            afterSeparator = true;
        else if (!isCleanse)
            afterSeparator = false;
        if (!isCleanse || isSeparator) continue;
        if (i >= start && i <= end) continue;  // the selection keeps what it covers

        const bool isLast = i == text.GetLength() - 1;
        if (!isLast && !Contains(cleanse, text[i + 1]) && !afterSeparator) {
            // Keeps the words on both sides apart; the blank is looked at again and stays.
            text.SetAt(i, u' ');
            --i;
            continue;
        }
        // The segment before the removed unit is kept whole, even when it begins with a cleanse
        // unit that stayed: dropping it would lose text.
        result += text.Mid(segment, i - segment);
        if (i < start) {
            --newStart;
            --newEnd;
        }
        segment = i + 1;
    }
    result += text.Mid(segment);
    text = result;
    start = newStart;
    end = newEnd;
}
