#include "mfc/bitmap_button.h"

#include "mfc/cstring.h"
#include "mfc/dc.h"
#include "win32/window_position.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

void CBitmapButton::DeleteAllImages() {
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
}

BOOL CBitmapButton::LoadBitmaps(LPCWSTR normal, LPCWSTR selected, LPCWSTR focus, LPCWSTR disabled) {
    DeleteAllImages();
    const auto named = [](LPCWSTR name) { return name && (IS_INTRESOURCE(name) || *name); };
    if (!named(normal) || !m_bitmap.LoadBitmap(normal)) return FALSE;
    BOOL all = TRUE;
    if (named(selected) && !m_bitmapSel.LoadBitmap(selected)) all = FALSE;
    if (named(focus) && !m_bitmapFocus.LoadBitmap(focus)) all = FALSE;
    if (named(disabled) && !m_bitmapDisabled.LoadBitmap(disabled)) all = FALSE;
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
    const auto name = [](UINT id) { return id ? MAKEINTRESOURCEW(id) : nullptr; };
    if (!normal) {
        DeleteAllImages();
        return FALSE;
    }
    return LoadBitmaps(name(normal), name(selected), name(focus), name(disabled));
}

void CBitmapButton::SizeToContent() {
    BITMAP info{};
    if (!m_hWnd || !m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&info)) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent) {
    if (!SubclassDlgItem(id, parent)) return FALSE;
    CString stem;
    GetWindowText(stem);
    if (stem.IsEmpty()) return FALSE;
    const CString normal = stem + u"U", selected = stem + u"D", focus = stem + u"F", disabled = stem + u"X";
    // The three optional images may be missing; only the normal one decides.
    LoadBitmaps(normal, selected, focus, disabled);
    if (!m_bitmap.GetSafeHandle()) return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    CBitmap* image = &m_bitmap;
    const UINT state = dis->itemState;
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        image = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        image = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        image = &m_bitmapDisabled;
    if (!image->GetSafeHandle()) return;

    CDC* dc = CDC::FromHandle(dis->hDC);
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(image);
    if (old) {
        const CRect rect(dis->rcItem);
        dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
}
