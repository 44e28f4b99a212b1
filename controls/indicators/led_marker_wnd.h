// A static that shows one of any number of keyed bitmaps (LED states), drawn with one colour
// transparent, followed by its window text; it can blink between two keys on a timer.
#pragma once

#include "foundation/bitmap.h"
#include "mfc/afxwin.h"
#include "mfc/image_list.h"
#include "mfc/map.h"

class AF_CLEDMarkerWnd : public CStatic {
public:
    // The blink period in milliseconds.
    enum BlinkSpeed { eBlinkFast = 250, eBlinkNormal = 500, eBlinkSlow = 1000 };

    AF_CLEDMarkerWnd();
    ~AF_CLEDMarkerWnd() override;
    AF_CLEDMarkerWnd(const AF_CLEDMarkerWnd&) = delete;
    AF_CLEDMarkerWnd& operator=(const AF_CLEDMarkerWnd&) = delete;

    using CStatic::Create;
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    // Each takes over the bitmaps it makes or is given. FALSE when already initialised, or
    // when a bitmap is missing: then every bitmap added by the call is deleted again and the
    // marker stays uninitialised.
    BOOL Initialize(const CMap<int, int, HBITMAP, HBITMAP>& bitmaps, COLORREF transparent, int defaultKey);
    BOOL Initialize(const CMap<int, int, UINT, UINT>& ids, COLORREF transparent, int defaultKey);
    // One bitmap per image, keyed by its index, drawn on the parent's static background.
    BOOL Initialize(CImageList& images, COLORREF transparent, int defaultKey);
    BOOL IsInitialized() const { return m_bInitialized; }

    void ShowDefault();
    void ShowBitmap(int key);
    // Alternates key1 and key2 every period; shows key1 at once.
    void Cycle(int key1, int key2, BlinkSpeed speed);
    void StopCycle();
    void PermitMultiLineText(BOOL permit) { m_bMultiLineText = permit; }

    int GetCurrentKey() const { return m_nCurrentKey; }
    BOOL IsCycling() const { return m_nTimerId != 0; }

    // `bitmap` drawn at (x, y) except its pixels of the transparent colour, through a mask
    // (five memory contexts compatible with dc); the bitmap is left as it was.
    static void DrawTransparentBitmap(CDC& dc, CBitmap& bitmap, int x, int y, COLORREF transparent);

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);

    void DoCycle();
    void Refresh();
    void StopTimer();
    void DeleteAllBitmaps();
    // Stores a bitmap; the first one sets the size.
    void AddBitmap(int key, QV_CBitmap* bitmap);
    // Marks the marker initialised and shows the default key.
    BOOL Finish();
    // The parent's WM_CTLCOLORSTATIC brush, or the face colour's when it answers none.
    HBRUSH BackgroundBrush(HDC dc);

    BOOL m_bMultiLineText;
    BOOL m_bBlinkPhase;
    BOOL m_bInitialized;
    int m_nBitmapWidth;
    int m_nBitmapHeight;
    CMap<int, int, QV_CBitmap*, QV_CBitmap*> m_mapBitmaps;
    UINT_PTR m_nTimerId;
    int m_nCurrentKey;
    int m_nBlinkKey1;
    int m_nBlinkKey2;
    int m_nDefaultKey;
    COLORREF m_crTransparent;

    DECLARE_MESSAGE_MAP()
};
