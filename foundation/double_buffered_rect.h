// A drawing context for flicker-free painting of one rectangle: its output is an off-screen
// bitmap of the rectangle's size, copied onto the target context in one blit when the
// object is destroyed. Built on the stack in a paint handler and drawn into like any context.
#pragma once

#include "mfc/dc.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "mfc/wnd.h"

class Qv_CDoubleBufferedRect : public CDC {
public:
    // `target` may be null: a client context of `wnd` is then made and owned.
    Qv_CDoubleBufferedRect(CRect rect, CWnd* wnd, CDC* target);
    ~Qv_CDoubleBufferedRect() override;
    Qv_CDoubleBufferedRect(const Qv_CDoubleBufferedRect&) = delete;
    Qv_CDoubleBufferedRect& operator=(const Qv_CDoubleBufferedRect&) = delete;

    // Drawing at the target's coordinates lands in the buffer (the state after construction).
    void UseAbsoluteCoordinates();
    // Drawing at (0, 0) lands at the buffer's top-left corner.
    void UseRelativeCoordinates();

    using CDC::PtVisible;
    using CDC::TextOut;
    using CDC::ExtTextOut;
    using CDC::TabbedTextOut;
    using CDC::DrawText;
    using CDC::DrawTextEx;
    BOOL PtVisible(int x, int y) const override;
    BOOL RectVisible(LPCRECT rect) const override;
    BOOL TextOut(int x, int y, LPCWSTR text, int length) override;
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length, LPINT dx) override;
    CSize TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabCount, LPINT tabStops, int tabOrigin) override;
    int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) override;
    int DrawTextEx(LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) override;
    BOOL GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y,
                    int width, int height) override;
    int Escape(int escape, int count, LPCSTR input, LPVOID output) override;

protected:
    CWnd* m_pWnd;
    CDC* m_pTargetDC;
    CBitmap m_bitmap;
    CBitmap m_oldBitmap;
    BOOL m_bOwnsTargetDC;
    CRect m_rect;
    CPoint m_ptOldWindowOrg;
};
