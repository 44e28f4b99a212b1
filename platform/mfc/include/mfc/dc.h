// CDC: the framework's device-context object.
//
// m_hDC receives output and m_hAttribDC answers queries; both are the same handle here.
// A CDC made by CreateCompatibleDC or Attach is permanent (FromHandle finds it); FromHandle
// makes a temporary object for any other handle, deleted at the next idle time with the
// temporary window objects. The typed SelectObject overloads return the previously selected
// object as its wrapper, permanent if one is attached to the handle, temporary otherwise.
//
// As in the original, SetViewportOrg, SetMapMode, PtVisible, RectVisible, TextOut,
// ExtTextOut, TabbedTextOut, DrawText, DrawTextEx, GrayString and Escape are virtual (their
// pointer-and-length forms); the other overloads of these names call the virtual form.
#pragma once

#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "mfc/object.h"
#include "win32/gdi.h"
#include "win32/icon_drawing.h"
#include "win32/text_output.h"

class CPalette;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) {}
    // A context still attached is deleted.
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // ---- handle and lifetime --------------------------------------------------------------
    static CDC* FromHandle(HDC hdc);
    static void DeleteTempMap();
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int savedDC) { return ::RestoreDC(m_hDC, savedDC); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }
    // Set by the code that prints through the context (a printer context alone is not printing).
    BOOL IsPrinting() const { return m_bPrinting; }

    // ---- selected objects -----------------------------------------------------------------
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
    // A region is copied into the clip region: the result is the region type.
    int SelectObject(CRgn* rgn) {
        return static_cast<int>(reinterpret_cast<LONG_PTR>(::SelectObject(m_hDC, rgn ? rgn->m_hObject : nullptr)));
    }
    CGdiObject* SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(Select(object)); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    // The palette previously selected (its wrapper); null when the palette is not one.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const {
        return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
    }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const {
        return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
    }

    // ---- drawing state --------------------------------------------------------------------
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;

    // ---- coordinates (MM_TEXT: the origins are the whole mapping) -------------------------
    virtual int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hAttribDC, points, count); }
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
    // Sizes do not change under MM_TEXT.
    void LPtoDP(LPSIZE) const {}
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hAttribDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPSIZE) const {}

    // ---- clipping -------------------------------------------------------------------------
    // A null region removes the clip region.
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, RgnOf(rgn)); }
    int SelectClipRgn(CRgn* rgn, int mode) { return ::ExtSelectClipRgn(m_hDC, RgnOf(rgn), mode); }
    int IntersectClipRect(int left, int top, int right, int bottom) {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int IntersectClipRect(LPCRECT rect) { return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom) {
        return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
    }
    int ExcludeClipRect(LPCRECT rect) { return ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    virtual BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    // ---- lines and shapes -----------------------------------------------------------------
    // Returns the previous current position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) {
        return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
    }
    BOOL RoundRect(LPCRECT rect, POINT corner) {
        return ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(LPCRECT rect) { return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }

    // ---- rectangles -----------------------------------------------------------------------
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, BrushOf(brush)); }
    // Filled through ExtTextOut's opaque rectangle in the given colour; the background
    // colour is put back afterwards.
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, BrushOf(brush)); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    // A one-pixel frame: top and left in the first colour, right and bottom (with both
    // of their end pixels) in the second.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
    // The shared 8 x 8 brush of alternating pixels (dithered selections and drag frames).
    static CBrush* GetHalftoneBrush();

    // ---- icons and states -----------------------------------------------------------------
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT point, HICON icon) { return ::DrawIcon(m_hDC, point.x, point.y, icon); }
    BOOL DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr) {
        return State(point, size, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, flags | DST_BITMAP);
    }
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
        return DrawState(point, size, bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr, flags, BrushOf(brush));
    }
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr) {
        return State(point, size, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, flags | DST_ICON);
    }
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush) {
        return DrawState(point, size, icon, flags, BrushOf(brush));
    }
    // Text of `length` units (0: up to the NUL), with or without & prefixes.
    BOOL DrawState(CPoint point, CSize size, LPCWSTR text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   HBRUSH brush = nullptr) {
        return State(point, size, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(length),
                     flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
    }
    BOOL DrawState(CPoint point, CSize size, const CString& text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   HBRUSH brush = nullptr) {
        return DrawState(point, size, static_cast<LPCWSTR>(text), flags, prefixText,
                         length ? length : text.GetLength(), brush);
    }
    BOOL DrawState(CPoint point, CSize size, DRAWSTATEPROC output, LPARAM data, UINT flags, HBRUSH brush = nullptr) {
        return State(point, size, brush, output, data, 0, flags | DST_COMPLEX);
    }

    // ---- block transfers ------------------------------------------------------------------
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    // The source may be null for operations that do not read it.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, HdcOf(src), xSrc, ySrc, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, width, height, HdcOf(src), xSrc, ySrc, srcWidth, srcHeight, rop);
    }
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparent) {
        return ::TransparentBlt(m_hDC, x, y, width, height, HdcOf(src), xSrc, ySrc, srcWidth, srcHeight, transparent);
    }
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    BLENDFUNCTION blend) {
        return ::AlphaBlend(m_hDC, x, y, width, height, HdcOf(src), xSrc, ySrc, srcWidth, srcHeight, blend);
    }
    BOOL GradientFill(TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode) {
        return ::GradientFill(m_hDC, vertices, vertexCount, mesh, meshCount, mode);
    }
    BOOL ExtFloodFill(int x, int y, COLORREF colour, UINT type) { return ::ExtFloodFill(m_hDC, x, y, colour, type); }
    BOOL FloodFill(int x, int y, COLORREF colour) { return ::FloodFill(m_hDC, x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
    COLORREF SetPixel(POINT point, COLORREF colour) { return ::SetPixel(m_hDC, point.x, point.y, colour); }

    // ---- text -----------------------------------------------------------------------------
    virtual BOOL TextOut(int x, int y, LPCWSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, static_cast<LPCWSTR>(text), text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT length, LPINT dx) {
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text, length, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
        return ExtTextOut(x, y, options, rect, static_cast<LPCWSTR>(text), static_cast<UINT>(text.GetLength()), dx);
    }
    // Returns the extent of the drawn text.
    virtual CSize TabbedTextOut(int x, int y, LPCWSTR text, int length, int tabCount, LPINT tabStops, int tabOrigin) {
        return ExtentOf(static_cast<DWORD>(::TabbedTextOutW(m_hDC, x, y, text, length, tabCount, tabStops, tabOrigin)));
    }
    CSize TabbedTextOut(int x, int y, const CString& text, int tabCount, LPINT tabStops, int tabOrigin) {
        return TabbedTextOut(x, y, text, text.GetLength(), tabCount, tabStops, tabOrigin);
    }
    virtual int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) {
        return ::DrawTextW(m_hDC, text, length, rect, format);
    }
    // The string is not modified: DT_MODIFYSTRING is ignored for it.
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(static_cast<LPCWSTR>(text), text.GetLength(), rect, format & ~DT_MODIFYSTRING);
    }
    virtual int DrawTextEx(LPWSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
        return ::DrawTextExW(m_hDC, text, length, rect, format, params);
    }
    int DrawTextEx(const CString& text, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
    // Measured on the attribute context.
    CSize GetTextExtent(LPCWSTR text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // Measured on the output context.
    CSize GetOutputTextExtent(LPCWSTR text, int length) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetOutputTextExtent(text, text.GetLength()); }
    CSize GetTabbedTextExtent(LPCWSTR text, int length, int tabCount, LPINT tabStops) const {
        return ExtentOf(::GetTabbedTextExtentW(m_hAttribDC, text, length, tabCount, tabStops));
    }
    CSize GetTabbedTextExtent(const CString& text, int tabCount, LPINT tabStops) const {
        return GetTabbedTextExtent(text, text.GetLength(), tabCount, tabStops);
    }
    BOOL GetTextMetrics(LPTEXTMETRICW metrics) const { return ::GetTextMetricsW(m_hAttribDC, metrics); }
    int GetTextFace(int count, LPWSTR faceName) const { return ::GetTextFaceW(m_hAttribDC, count, faceName); }
    int GetTextFace(CString& faceName) const;
    BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const {
        return ::GetCharWidth32W(m_hAttribDC, first, last, widths);
    }
    // Greyed text through `output` (null: `data` is the text); a null brush greys in the
    // window-text colour.
    virtual BOOL GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y,
                            int width, int height) {
        return ::GrayStringW(m_hDC, BrushOf(brush), output, data, count, x, y, width, height);
    }

    // ---- device ---------------------------------------------------------------------------
    virtual int Escape(int escape, int count, LPCSTR input, LPVOID output) {
        return ::Escape(m_hDC, escape, count, input, output);
    }

    HDC m_hDC;
    HDC m_hAttribDC;
    BOOL m_bPrinting;

private:
    static HDC HdcOf(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }
    static HBRUSH BrushOf(const CBrush* brush) { return brush ? static_cast<HBRUSH>(*brush) : nullptr; }
    static HRGN RgnOf(const CRgn* rgn) { return rgn ? static_cast<HRGN>(*rgn) : nullptr; }
    // The width in the low word and the height in the high word.
    static CSize ExtentOf(DWORD extent) { return CSize(LOWORD(extent), HIWORD(extent)); }
    HGDIOBJ Select(const CGdiObject* object) { return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr); }
    BOOL State(CPoint point, CSize size, HBRUSH brush, DRAWSTATEPROC output, LPARAM data, WPARAM wData, UINT flags) {
        return ::DrawStateW(m_hDC, brush, output, data, wData, point.x, point.y, size.cx, size.cy, flags);
    }
};
