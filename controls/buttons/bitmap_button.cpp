#include "controls/buttons/bitmap_button.h"

#include <algorithm>

#include "foundation/bitmap.h"
#include "mfc/extension_module.h"
#include "mfc/image_list.h"
#include "win32/dialog_codes.h"
#include "win32/drawing.h"
#include "win32/icon_drawing.h"
#include "win32/resources.h"

namespace {

HBITMAP LoadMapped(HINSTANCE module, LPCWSTR name) {
    return static_cast<HBITMAP>(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

CSize SizeOf(const CBitmap& bitmap) {
    BITMAP info{};
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info)) return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

}  // namespace

BEGIN_MESSAGE_MAP(QV_CBitmapButton, CBitmapButton)
ON_WM_GETDLGCODE()
ON_MESSAGE(BM_SETSTYLE, &QV_CBitmapButton::OnSetStyle)
END_MESSAGE_MAP()

QV_CBitmapButton::QV_CBitmapButton() : m_pParentWnd(nullptr), m_nFillPoints(0), m_nDrawMode(1), m_bDefault(FALSE) {}

BOOL QV_CBitmapButton::SetFillPoint(CPoint pt) {
    if (m_nFillPoints >= 10) return FALSE;
    m_ptFill[m_nFillPoints++] = pt;
    return TRUE;
}

// ---- loading ----------------------------------------------------------------------------------

BOOL QV_CBitmapButton::LoadBitmapsGivenInstance(HINSTANCE module, UINT normal, UINT selected, UINT focus,
                                                UINT disabled) {
    DeleteAllImages();
    if (!m_bitmap.Attach(LoadMapped(module, MAKEINTRESOURCEW(normal)))) return FALSE;
    BOOL result = TRUE;
    if (selected && !m_bitmapSel.Attach(LoadMapped(module, MAKEINTRESOURCEW(selected)))) result = FALSE;
    if (focus && !m_bitmapFocus.Attach(LoadMapped(module, MAKEINTRESOURCEW(focus)))) result = FALSE;
    if (disabled && !m_bitmapDisabled.Attach(LoadMapped(module, MAKEINTRESOURCEW(disabled)))) return FALSE;
    return result;
}

BOOL QV_CBitmapButton::LoadBitmapsGivenInstance(HINSTANCE module, const CString& normal, const CString& selected,
                                                const CString& focus, const CString& disabled) {
    DeleteAllImages();
    if (!m_bitmap.Attach(LoadMapped(module, normal))) return FALSE;
    BOOL result = TRUE;
    if (!m_bitmapSel.Attach(LoadMapped(module, selected))) result = FALSE;
    if (!m_bitmapFocus.Attach(LoadMapped(module, focus))) result = FALSE;
    if (!m_bitmapDisabled.Attach(LoadMapped(module, disabled))) return FALSE;
    return result;
}

BOOL QV_CBitmapButton::LoadBitmapsFindingInstance(UINT normal, UINT selected, UINT focus, UINT disabled) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(normal), RT_BITMAP);
    return LoadBitmapsGivenInstance(module, normal, selected, focus, disabled);
}

BOOL QV_CBitmapButton::LoadOEMBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled) {
    DeleteAllImages();
    const struct {
        UINT id;
        CBitmap* image;
    } order[] = {{normal, &m_bitmap}, {selected, &m_bitmapSel}, {focus, &m_bitmapFocus}, {disabled, &m_bitmapDisabled}};
    for (const auto& entry : order) {
        if (entry.id && !entry.image->Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(entry.id)))) return FALSE;
    }
    return TRUE;
}

BOOL QV_CBitmapButton::AutoLoadNoSize(UINT id, CWnd* parent) {
    if (!SubclassDlgItem(id, parent)) return FALSE;
    CString stem;
    GetWindowText(stem);
    LoadBitmaps(stem + u"U", stem + u"D", stem + u"F", stem + u"X");
    return m_bitmap.GetSafeHandle() != nullptr;
}

BOOL QV_CBitmapButton::LoadAllBitmapsFromModel(UINT bitmapId) {
    // Rebuilding over images made before would leak them.
    DeleteAllImages();
    CreateBitmapWithState(bitmapId, DFCS_BUTTONPUSH, false, m_bitmap);
    CreateBitmapWithState(bitmapId, DFCS_BUTTONPUSH, true, m_bitmapFocus);
    CreateBitmapWithState(bitmapId, DFCS_BUTTONPUSH | DFCS_PUSHED, false, m_bitmapSel);
    CreateBitmapWithState(bitmapId, DFCS_BUTTONPUSH | DFCS_INACTIVE, false, m_bitmapDisabled);
    return TRUE;
}

// ---- colours ---------------------------------------------------------------------------------

void QV_CBitmapButton::ConformBitmapColorTable() {
    if (m_bitmap.GetSafeHandle()) ConvertBitmap(m_bitmap, TRUE);
    if (m_bitmapFocus.GetSafeHandle()) ConvertBitmap(m_bitmapFocus, TRUE);
    if (m_bitmapSel.GetSafeHandle()) ConvertBitmap(m_bitmapSel, TRUE);
    if (m_bitmapDisabled.GetSafeHandle()) ConvertBitmap(m_bitmapDisabled, FALSE);
}

void QV_CBitmapButton::ConvertBitmap(CBitmap& image, BOOL centreToBlack) {
    QV_CBitmap temporary;
    temporary.Attach(image.Detach());
    const CSize size = SizeOf(temporary);
    if (!temporary.GetSafeHandle() || size.cx <= 0 || size.cy <= 0 || temporary.ConvertBitmapToCurrentColorMap()) {
        image.Attach(temporary.Detach());
        return;
    }
    // Deeper images have no colour table: their regions are refilled instead.
    CClientDC desktop(CWnd::GetDesktopWindow());
    CDC memory;
    if (memory.CreateCompatibleDC(&desktop)) {
        CBitmap* old = memory.SelectObject(&temporary);
        const auto fill = [&](int colourIndex, COLORREF seed, std::initializer_list<CPoint> points) {
            CBrush brush(::GetSysColor(colourIndex));
            CBrush* previous = memory.SelectObject(&brush);
            for (const CPoint& pt : points) memory.ExtFloodFill(pt.x, pt.y, seed, FLOODFILLSURFACE);
            memory.SelectObject(previous);
        };
        fill(COLOR_3DHILIGHT, RGB(255, 255, 255), {CPoint(0, 0), CPoint(1, 1)});
        if (centreToBlack) {
            CBrush black(RGB(0, 0, 0));
            CBrush* previous = memory.SelectObject(&black);
            memory.ExtFloodFill(size.cx / 2, size.cy / 2, RGB(128, 128, 128), FLOODFILLSURFACE);
            memory.SelectObject(previous);
        }
        fill(COLOR_3DSHADOW, RGB(128, 128, 128), {CPoint(0, 0)});
        {
            CBrush face(::GetSysColor(COLOR_3DFACE));
            CBrush* previous = memory.SelectObject(&face);
            memory.ExtFloodFill(2, 2, RGB(192, 192, 192), FLOODFILLSURFACE);
            for (int i = 0; i < m_nFillPoints; ++i)
                memory.ExtFloodFill(m_ptFill[i].x, m_ptFill[i].y, RGB(192, 192, 192), FLOODFILLSURFACE);
            memory.SelectObject(previous);
        }
        memory.SelectObject(old);
    }
    image.Attach(temporary.Detach());
}

void QV_CBitmapButton::CreateBitmapWithState(UINT bitmapId, UINT frameState, bool focus, CBitmap& out) {
    QV_CBitmap source;
    source.LoadBitmapImage(static_cast<int>(bitmapId));
    const CSize size = SizeOf(source);
    const int w = size.cx, h = size.cy;

    CRect rect(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&rect);
    rect.right = std::max<LONG>(rect.right, w + 6);
    rect.bottom = std::max<LONG>(rect.bottom, h + 6);

    CClientDC desktop(CWnd::GetDesktopWindow());
    out.DeleteObject();
    if (!out.CreateCompatibleBitmap(&desktop, rect.Width(), rect.Height())) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&desktop)) return;
    CBitmap* old = memory.SelectObject(&out);
    memory.DrawFrameControl(&rect, DFC_BUTTON, frameState);

    const int offset = (frameState & DFCS_BUTTONPUSH) ? 3 : 0;
    if (source.GetSafeHandle() && w > 0 && h > 0) {
        if (frameState & DFCS_INACTIVE) {
            // The light grey was mapped to the face colour on loading: that is what stays clear,
            // so only the glyph is embossed (0xC0C0C0 itself matches only a grey face).
            CImageList images;
            if (images.Create(w, 16, ILC_COLOR32 | ILC_MASK, 1, 1)) {
                images.Add(&source, ::GetSysColor(COLOR_3DFACE));
                if (HICON icon = images.ExtractIcon(0)) {
                    memory.DrawState(CPoint(offset, offset), CSize(w, h), icon, DST_ICON | DSS_DISABLED,
                                     static_cast<HBRUSH>(nullptr));
                    ::DestroyIcon(icon);
                }
            }
        } else {
            CDC image;
            if (image.CreateCompatibleDC(&desktop)) {
                CBitmap* previous = image.SelectObject(&source);
                memory.BitBlt(offset, offset, w, h, &image, 0, 0, SRCCOPY);
                image.SelectObject(previous);
            }
        }
    }
    if (focus) {
        CRect inner = rect;
        inner.InflateRect(-(rect.Width() / 4), -(rect.Height() / 4));
        memory.DrawFocusRect(&inner);
    }
    memory.SelectObject(old);
}

// ---- messages -------------------------------------------------------------------------------

UINT QV_CBitmapButton::OnGetDlgCode() {
    const UINT code = static_cast<UINT>(Default());
    return code | static_cast<UINT>(m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT QV_CBitmapButton::OnSetStyle(WPARAM style, LPARAM redraw) {
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) m_bDefault = static_cast<BOOL>(style);
    return DefWindowProc(BM_SETSTYLE, style | BS_OWNERDRAW, redraw);
}

// ---- drawing --------------------------------------------------------------------------------

CBitmap* QV_CBitmapButton::ImageForState(UINT state) {
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle()) return &m_bitmapSel;
    if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle()) return &m_bitmapFocus;
    if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle()) return &m_bitmapDisabled;
    return &m_bitmap;
}

void QV_CBitmapButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    CBitmap* image = ImageForState(dis->itemState);
    CDC* dc = CDC::FromHandle(dis->hDC);
    CDC memory;
    if (!image->GetSafeHandle() || !memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(image);
    if (!old) return;

    CRect rect(dis->rcItem);
    if (m_bDefault) rect.InflateRect(-1, -1);
    const CSize size = SizeOf(m_bitmap);
    if (m_nDrawMode == 1) {
        dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
    } else {
        dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
        if (m_nDrawMode == 2) {
            rect.left += size.cx + 2;
            CString text;
            GetWindowText(text);
            dc->DrawText(text, &rect, DT_VCENTER | DT_NOCLIP);
        }
    }
    if (m_bDefault) {
        rect.InflateRect(1, 1);
        CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&rect);
        if (oldPen) dc->SelectObject(oldPen);
        if (oldBrush) dc->SelectObject(oldBrush);
    }
    memory.SelectObject(old);
}

void QV_CBitmapTextButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    CBitmap* image = ImageForState(dis->itemState);
    const bool emboss = (dis->itemState & ODS_DISABLED) && !m_bitmapDisabled.GetSafeHandle();
    CDC* dc = CDC::FromHandle(dis->hDC);
    CDC memory;
    if (!image->GetSafeHandle() || !memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(image);
    if (!old) return;

    CRect rect(dis->rcItem);
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    dc->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (selected ? DFCS_PUSHED : 0));
    if (selected) {
        rect.left += 2;
        rect.top += 2;
    }
    const CSize size = SizeOf(m_bitmap);
    if (m_nDrawMode == 1) {
        dc->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
    } else if (emboss) {
        // Embossed through an icon whose face-coloured background is clear: embossing the
        // bitmap itself would raise its whole background as one block.
        memory.SelectObject(old);
        old = nullptr;
        QV_CBitmap normal;
        normal.Attach(m_bitmap.Detach());
        HICON icon = normal.CreateIconFromBitmap(::GetSysColor(COLOR_3DFACE));
        m_bitmap.Attach(normal.Detach());
        if (icon) {
            const CSize shown(std::min<LONG>(size.cx, rect.Width()), std::min<LONG>(size.cy, rect.Height()));
            dc->DrawState(rect.TopLeft(), shown, icon, DST_ICON | DSS_DISABLED, static_cast<HBRUSH>(nullptr));
            ::DestroyIcon(icon);
        }
    } else {
        dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    }
    if (m_nDrawMode == 2) {
        rect.left += size.cx + 2;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        HGDIOBJ oldFont = font ? dc->SelectObject(font) : nullptr;
        CString text;
        GetWindowText(text);
        dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        if (dis->itemState & ODS_FOCUS) {
            rect.right -= 2;
            dc->DrawFocusRect(&rect);
        }
        if (oldFont) dc->SelectObject(oldFont);
        dc->SetBkMode(oldMode);
    }
    if (old) memory.SelectObject(old);
}
