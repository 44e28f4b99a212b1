// Message filters: objects that listen to the messages of a window they are not the
// framework object of. Each window with listening filters has one chain, newest first,
// found through a process-wide map; the chain's shared procedure runs every filter's
// OnMessage before the window's own procedure and its AfterMessage after it.
#pragma once

#include "mfc/array.h"
#include "win32/base_types.h"
#include "win32/messages.h"

class QV_CMessageFilter;

class QV_CMessageFilterArray : public CArray<QV_CMessageFilter*, QV_CMessageFilter*> {
public:
    QV_CMessageFilterArray() = default;
    virtual ~QV_CMessageFilterArray();
};

class QV_CMessageFilter {
public:
    QV_CMessageFilter();
    // A copy holds the same window and procedure but stands in no chain.
    QV_CMessageFilter(const QV_CMessageFilter& other) = default;
    QV_CMessageFilter& operator=(const QV_CMessageFilter& other) = default;

    // Subclasses the window and puts this filter first in its chain. A filter listens to one
    // window at a time: call StopListening first.
    void ListenTo(HWND hWnd);
    // Leaves the chain. A procedure that subclassed the window after this filter stays in
    // place; messages it passes on still reach the procedure this filter saved.
    void StopListening();
    bool IsHooked() const { return m_pfnSaved != nullptr; }

protected:
    // Filters are destroyed as their own type.
    ~QV_CMessageFilter();

    // Nonzero: the message is consumed with that result.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Nonzero: the message's result becomes 1.
    virtual LRESULT AfterMessage(UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL Lookup(HWND hWnd, QV_CMessageFilterArray** chain);

    HWND m_hWnd = nullptr;
    WNDPROC m_pfnSaved = nullptr;

private:
    friend struct QvMessageFilterChains;
};
