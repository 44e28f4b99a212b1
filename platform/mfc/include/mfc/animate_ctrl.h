// CAnimateCtrl: the framework's object for an animation control.
#pragma once

#include "mfc/wnd.h"
#include "win32/animate.h"

class CAnimateCtrl : public CWnd {
    DECLARE_DYNAMIC(CAnimateCtrl)
public:
    CAnimateCtrl() = default;
    ~CAnimateCtrl() override = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The clip of the "AVI" resource, from the module that holds it among the application's
    // and its extension modules' resources.
    BOOL Open(LPCWSTR lpszName);
    BOOL Open(UINT nID) { return Open(MAKEINTRESOURCEW(nID)); }
    BOOL Close() { return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, 0)); }
    // Frames nFrom..nTo (-1: the last), nRep times (-1: until stopped).
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep) {
        return static_cast<BOOL>(
            SendMessage(ACM_PLAY, nRep, MAKELPARAM(static_cast<WORD>(nFrom), static_cast<WORD>(nTo))));
    }
    BOOL Stop() { return static_cast<BOOL>(SendMessage(ACM_STOP)); }
    BOOL Seek(UINT nTo) { return Play(nTo, nTo, 1); }
    BOOL IsPlaying() const { return static_cast<BOOL>(SendMessage(ACM_ISPLAYING)); }
};
