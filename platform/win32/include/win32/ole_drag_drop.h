// OLE drag and drop: windows register an IDropTarget, a source runs DoDragDrop with its data
// object and IDropSource. DoDragDrop is a modal loop that holds the capture: each move (or
// change of modifier keys) goes to the registered target under the pointer, or to its nearest
// registered ancestor, as DragEnter, DragOver or DragLeave; the source decides after each input
// whether to go on, drop or cancel. Timers and painting run meanwhile.
#pragma once

#include "win32/base_types.h"
#include "win32/com_base.h"
#include "win32/error_codes.h"
#include "win32/ole_data.h"

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

// The Alt key in the key states handed to sources and targets (the mouse-message flags
// MK_LBUTTON, MK_SHIFT, ... are the others).
inline constexpr DWORD MK_ALT = 0x0020;

// Defaults of the drag gestures: the time and distance after which a press becomes a drag,
// and the border in which dragging scrolls, with its delay and interval.
inline constexpr UINT DD_DEFDRAGDELAY = 200;
inline constexpr UINT DD_DEFDRAGMINDIST = 2;
inline constexpr UINT DD_DEFSCROLLINSET = 11;
inline constexpr UINT DD_DEFSCROLLDELAY = 50;
inline constexpr UINT DD_DEFSCROLLINTERVAL = 50;

inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
inline constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);
inline constexpr HRESULT E_UNSPEC = E_FAIL;

struct POINTL {
    LONG x;
    LONG y;
};

// {00000121-0000-0000-C000-000000000046}
inline constexpr IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {00000122-0000-0000-C000-000000000046}
inline constexpr IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IDropSource : IUnknown {
    // After each input: S_OK goes on, DRAGDROP_S_DROP drops, DRAGDROP_S_CANCEL (or a failure)
    // ends without a drop. fEscapePressed: Escape went down since the last call.
    virtual HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
    // The effect the target answered; DRAGDROP_S_USEDEFAULTCURSORS lets the loop set the cursor.
    virtual HRESULT GiveFeedback(DWORD dwEffect) = 0;

protected:
    ~IDropSource() = default;
};
using LPDROPSOURCE = IDropSource*;

// Points are screen coordinates; *pdwEffect comes in as the effects the source allows and goes
// out as the one the drop would have.
struct IDropTarget : IUnknown {
    virtual HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

protected:
    ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;

// Initialises COM's apartment (single-threaded) and OLE on this thread: S_OK the first time,
// S_FALSE after; each success needs its OleUninitialize. RPC_E_CHANGED_MODE when the thread's
// COM runs multithreaded.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();

// The window's target is kept (AddRef) until RevokeDragDrop (Release). E_INVALIDARG for a null
// target, DRAGDROP_E_INVALIDHWND for a window that does not exist, E_OUTOFMEMORY while OLE is
// not initialised on the thread, DRAGDROP_E_ALREADYREGISTERED for a second registration.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
// DRAGDROP_E_INVALIDHWND, DRAGDROP_E_NOTREGISTERED.
HRESULT RevokeDragDrop(HWND hwnd);

// Runs the drag until the source drops or cancels. A drop goes to the target under the pointer
// when its last answer was an effect other than DROPEFFECT_NONE: DRAGDROP_S_DROP with the
// effect Drop answered. A release where nothing would be dropped tells the target DragLeave
// and answers DRAGDROP_S_DROP with DROPEFFECT_NONE. A cancel answers DRAGDROP_S_CANCEL and
// leaves *pdwEffect alone. E_INVALIDARG for a null argument.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect);
