/*
 * Shows one bitmap out of a keyed set beside the window text and can alternate two of them on a
 * timer. One of the Initialize overloads fills the map, which owns its bitmaps, and Finish then
 * unlocks the display calls; before that they return without effect. ShowBitmap, ShowDefault,
 * Cycle and the timer only choose m_nCurrentKey and call Refresh, and OnPaint looks that key up
 * and draws it. Painting goes through an off-screen bitmap, so the window receives one finished
 * picture.
 */
#include "controls/indicators/led_marker_wnd.h"

#include "controls/indicators/bit_marker_wnd.h"
#include "mfc/extension_module.h"
#include "win32/icon_drawing.h"
#include "win32/resources.h"
#include "win32/timers.h"

namespace {
constexpr UINT_PTR kBlinkTimer = 1;
}

BEGIN_MESSAGE_MAP(AF_CLEDMarkerWnd, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

AF_CLEDMarkerWnd::AF_CLEDMarkerWnd()
    : m_bMultiLineText(FALSE),
      m_bBlinkPhase(FALSE),
      m_bInitialized(FALSE),
      m_nBitmapWidth(0),
      m_nBitmapHeight(0),
      m_mapBitmaps(10),
      m_nTimerId(0),
      m_nCurrentKey(0),
      m_nBlinkKey1(0),
      m_nBlinkKey2(0),
      m_nDefaultKey(0),
      m_crTransparent(0) {}

// The timer is killed here only while the window still exists.
AF_CLEDMarkerWnd::~AF_CLEDMarkerWnd() {
    DeleteAllBitmaps();
    if (m_nTimerId && m_hWnd && ::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, m_nTimerId);
    m_nTimerId = 0;
}

BOOL AF_CLEDMarkerWnd::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CStatic::Create(text, style, rect, parent, id);
}

// Deletes the bitmap objects while walking the map, whose entries stay in place until RemoveAll,
// so the position remains valid.
void AF_CLEDMarkerWnd::DeleteAllBitmaps() {
    POSITION pos = m_mapBitmaps.GetStartPosition();
    while (pos) {
        int key = 0;
        QV_CBitmap* bitmap = nullptr;
        m_mapBitmaps.GetNextAssoc(pos, key, bitmap);
        delete bitmap;
    }
    m_mapBitmaps.RemoveAll();
}

// ---- initialisation ---------------------------------------------------------------------------

void AF_CLEDMarkerWnd::AddBitmap(int key, QV_CBitmap* bitmap) {
    // This test has to come before SetAt: only the first bitmap sets the size, and later ones of
    // another size do not move the text.
    if (m_mapBitmaps.IsEmpty()) {
        BITMAP info{};
        bitmap->GetBitmap(&info);
        m_nBitmapWidth = info.bmWidth;
        m_nBitmapHeight = info.bmHeight;
    }
    // The map is the sole owner, so a bitmap replaced under the same key is deleted first.
    QV_CBitmap* previous = nullptr;
    if (m_mapBitmaps.Lookup(key, previous)) delete previous;
    m_mapBitmaps.SetAt(key, bitmap);
}

BOOL AF_CLEDMarkerWnd::Finish() {
    m_bInitialized = TRUE;
    ShowDefault();
    return TRUE;
}

BOOL AF_CLEDMarkerWnd::Initialize(const CMap<int, int, HBITMAP, HBITMAP>& bitmaps, COLORREF transparent,
                                  int defaultKey) {
    // A filled map marks an initialised marker. An empty source map also succeeds, but leaves this
    // test open for a later call.
    if (!m_mapBitmaps.IsEmpty()) return FALSE;
    m_nDefaultKey = m_nCurrentKey = defaultKey;
    m_crTransparent = transparent;
    POSITION pos = bitmaps.GetStartPosition();
    while (pos) {
        int key = 0;
        HBITMAP handle = nullptr;
        bitmaps.GetNextAssoc(pos, key, handle);
        auto* bitmap = new QV_CBitmap;
        // Once attached, the handle belongs to the marker, even if a later entry fails; handles
        // the loop has not reached are left untouched.
        if (!handle || !bitmap->Attach(handle)) {
            delete bitmap;
            // A half-filled map would refuse every later call: start again from nothing.
            DeleteAllBitmaps();
            return FALSE;
        }
        AddBitmap(key, bitmap);
    }
    return Finish();
}

BOOL AF_CLEDMarkerWnd::Initialize(const CMap<int, int, UINT, UINT>& ids, COLORREF transparent, int defaultKey) {
    if (!m_mapBitmaps.IsEmpty()) return FALSE;
    m_nDefaultKey = m_nCurrentKey = defaultKey;
    m_crTransparent = transparent;
    POSITION pos = ids.GetStartPosition();
    while (pos) {
        int key = 0;
        UINT id = 0;
        ids.GetNextAssoc(pos, key, id);
        // A resource number has 16 bits, so the upper half of the id is dropped before it is
        // turned into a name.
        LPCWSTR name = MAKEINTRESOURCEW(id & 0xFFFF);
        HBITMAP handle = ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
        auto* bitmap = new QV_CBitmap;
        if (!handle || !bitmap->Attach(handle)) {
            delete bitmap;
            DeleteAllBitmaps();
            return FALSE;
        }
        AddBitmap(key, bitmap);
    }
    return Finish();
}

BOOL AF_CLEDMarkerWnd::Initialize(CImageList& images, COLORREF transparent, int defaultKey) {
    if (!m_mapBitmaps.IsEmpty()) return FALSE;
    m_nDefaultKey = m_nCurrentKey = defaultKey;
    m_crTransparent = transparent;
    // Without a window yet, the screen's context serves as the model for the bitmaps.
    CWindowDC window(m_hWnd ? this : nullptr);
    const int count = images.GetImageCount();
    for (int index = 0; index < count; ++index) {
        IMAGEINFO info{};
        // ExtractIcon makes a new icon that has to be destroyed here, on the failure path as well
        // as after drawing.
        HICON icon = images.GetImageInfo(index, &info) ? images.ExtractIcon(index) : nullptr;
        const CRect cell(info.rcImage);
        auto* bitmap = new QV_CBitmap;
        if (!icon || !bitmap->CreateCompatibleBitmap(&window, cell.Width(), cell.Height())) {
            if (icon) ::DestroyIcon(icon);
            delete bitmap;
            DeleteAllBitmaps();
            return FALSE;
        }
        CDC memory;
        if (memory.CreateCompatibleDC(&window)) {
            CBitmap* old = memory.SelectObject(bitmap);
            // The brush fills the bitmap first, so the icon's transparent parts show the background.
            ::DrawIconEx(memory, 0, 0, icon, cell.Width(), cell.Height(), 0, BackgroundBrush(memory), DI_NORMAL);
            memory.SelectObject(old);
        }
        ::DestroyIcon(icon);
        AddBitmap(index, bitmap);
    }
    return Finish();
}

// Asks the parent just as a static control does when it paints. The parent may also change the
// text colour and background mode of `dc` while answering. The brush is not the caller's to
// delete.
HBRUSH AF_CLEDMarkerWnd::BackgroundBrush(HDC dc) {
    HBRUSH brush = nullptr;
    if (m_hWnd) {
        if (HWND parent = ::GetParent(m_hWnd))
            brush = reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                            reinterpret_cast<LPARAM>(m_hWnd)));
    }
    // No answer would leave the picture's pixels undefined: use the dialog face instead.
    return brush ? brush : ::GetSysColorBrush(COLOR_3DFACE);
}

// ---- showing and blinking ------------------------------------------------------------------

void AF_CLEDMarkerWnd::Refresh() {
    // Without a window only the state changes, and the first paint picks it up. With one,
    // UpdateWindow paints before the call returns.
    if (!m_hWnd) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

// The id is cleared even when there is no window, since IsCycling reads it.
void AF_CLEDMarkerWnd::StopTimer() {
    if (m_nTimerId && m_hWnd) ::KillTimer(m_hWnd, m_nTimerId);
    m_nTimerId = 0;
}

void AF_CLEDMarkerWnd::ShowDefault() {
    if (!m_bInitialized) return;
    m_nCurrentKey = m_nDefaultKey;
    StopTimer();
    Refresh();
}

void AF_CLEDMarkerWnd::ShowBitmap(int key) {
    if (!m_bInitialized) return;
    m_nCurrentKey = key;
    StopTimer();
    Refresh();
}

// With eBlinkNormal and the phase FALSE, key1 shows at 0 ms and again at 500, key2 at 1000 and
// key1 at 1500. If the phase was left TRUE by an earlier cycle, the first tick shows key2. Without
// a window, or when SetTimer fails, the id stays 0 and nothing blinks.
void AF_CLEDMarkerWnd::Cycle(int key1, int key2, BlinkSpeed speed) {
    if (!m_bInitialized) return;
    m_nBlinkKey1 = key1;
    m_nBlinkKey2 = key2;
    m_nCurrentKey = key1;
    Refresh();
    StopTimer();
    // The phase is left as it is: with it FALSE, the first tick shows key1 once more.
    if (m_hWnd) m_nTimerId = ::SetTimer(m_hWnd, kBlinkTimer, static_cast<UINT>(speed), nullptr);
}

// The picture stays on whichever key was showing last; the default does not come back by itself.
void AF_CLEDMarkerWnd::StopCycle() { StopTimer(); }

// The phase tells which key comes next: TRUE means key2.
void AF_CLEDMarkerWnd::DoCycle() {
    if (m_bBlinkPhase) {
        m_nCurrentKey = m_nBlinkKey2;
        m_bBlinkPhase = FALSE;
    } else {
        m_nCurrentKey = m_nBlinkKey1;
        m_bBlinkPhase = TRUE;
    }
    Refresh();
}

// Every timer of the window blinks, whatever its id.
void AF_CLEDMarkerWnd::OnTimer(UINT_PTR) {
    DoCycle();
    Default();
}

// ---- painting -------------------------------------------------------------------------------

void AF_CLEDMarkerWnd::OnPaint() {
    // The area must be validated even when nothing is drawn, or Windows would keep sending
    // WM_PAINT.
    if (!m_bInitialized) {
        ::ValidateRect(m_hWnd, nullptr);
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&dc) || !picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* oldPicture = memory.SelectObject(&picture);
    ::FillRect(memory, &client, BackgroundBrush(memory));
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font ? memory.SelectObject(font) : nullptr;
    // Set after the background brush was fetched, because the parent's answer may have changed
    // these settings on the same context.
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(::GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));

    QV_CBitmap* bitmap = nullptr;
    // A key that is not in the map draws no picture, only background and text.
    if (m_mapBitmaps.Lookup(m_nCurrentKey, bitmap) && bitmap)
        DrawTransparentBitmap(memory, *bitmap, 0, 0, m_crTransparent);

    CRect text = client;
    text.left += QvMarkerTextLeft(m_nBitmapWidth);
    CString caption;
    GetWindowText(caption);
    memory.DrawText(caption, &text, m_bMultiLineText ? (DT_WORDBREAK | DT_VCENTER) : (DT_SINGLELINE | DT_VCENTER));

    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // `picture` is destroyed before `memory`, so it has to be selected out first; a bitmap still
    // selected into a context cannot be deleted.
    if (oldFont) memory.SelectObject(oldFont);
    memory.SelectObject(oldPicture);
}

// For a transparent pixel, the background is ANDed with white and stays, the bitmap is ANDed with
// black and becomes 0, and the OR yields the background. For any other pixel the two masks swap
// roles and the OR yields the bitmap's colour.
void AF_CLEDMarkerWnd::DrawTransparentBitmap(CDC& dc, CBitmap& bitmap, int x, int y, COLORREF transparent) {
    BITMAP info{};
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info)) return;
    CDC image, save, back, object, work;
    if (!image.CreateCompatibleDC(&dc) || !save.CreateCompatibleDC(&dc) || !back.CreateCompatibleDC(&dc) ||
        !object.CreateCompatibleDC(&dc) || !work.CreateCompatibleDC(&dc))
        return;
    CBitmap* oldImage = image.SelectObject(&bitmap);
    // Selection fails when the bitmap is already selected into another context.
    if (!oldImage) return;
    image.SetMapMode(dc.GetMapMode());
    CPoint size(info.bmWidth, info.bmHeight);
    // The blits below work in logical units, so the pixel size is converted under the target's
    // mapping mode.
    image.DPtoLP(&size, 1);

    CBitmap backMask, objectMask, workBitmap, saveBitmap;
    backMask.CreateBitmap(size.x, size.y, 1, 1, nullptr);
    objectMask.CreateBitmap(size.x, size.y, 1, 1, nullptr);
    workBitmap.CreateCompatibleBitmap(&dc, size.x, size.y);
    saveBitmap.CreateCompatibleBitmap(&dc, size.x, size.y);
    CBitmap* oldBack = back.SelectObject(&backMask);
    CBitmap* oldObject = object.SelectObject(&objectMask);
    CBitmap* oldWork = work.SelectObject(&workBitmap);
    CBitmap* oldSave = save.SelectObject(&saveBitmap);

    // The masking below overwrites `image`, which is the caller's bitmap, so its pixels are kept
    // here and copied back at the end.
    save.BitBlt(0, 0, size.x, size.y, &image, 0, 0, SRCCOPY);
    // The mask: 1 where the bitmap has the transparent colour; its inverse beside it.
    const COLORREF oldBk = image.SetBkColor(transparent);
    // The blit into a one-bit bitmap does the comparison: GDI writes 1 for pixels equal to the
    // source's background colour and 0 for the rest.
    object.BitBlt(0, 0, size.x, size.y, &image, 0, 0, SRCCOPY);
    image.SetBkColor(oldBk);
    back.BitBlt(0, 0, size.x, size.y, &object, 0, 0, NOTSRCCOPY);
    // Background where transparent, bitmap elsewhere.
    work.BitBlt(0, 0, size.x, size.y, &dc, x, y, SRCCOPY);
    work.BitBlt(0, 0, size.x, size.y, &object, 0, 0, SRCAND);
    image.BitBlt(0, 0, size.x, size.y, &back, 0, 0, SRCAND);
    work.BitBlt(0, 0, size.x, size.y, &image, 0, 0, SRCPAINT);
    dc.BitBlt(x, y, size.x, size.y, &work, 0, 0, SRCCOPY);
    image.BitBlt(0, 0, size.x, size.y, &save, 0, 0, SRCCOPY);

    if (oldBack) back.SelectObject(oldBack);
    if (oldObject) object.SelectObject(oldObject);
    if (oldWork) work.SelectObject(oldWork);
    if (oldSave) save.SelectObject(oldSave);
    // Releases the caller's bitmap, so that the next paint can select it again.
    image.SelectObject(oldImage);
}
