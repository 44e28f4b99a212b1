// The framework's per-thread state: the window being created, the message being handled,
// the message the pump retrieved, and the temporary window, device-context, graphics and
// menu objects made by FromHandle.
#pragma once

#include <unordered_map>
#include <vector>

#include "win32/user_types.h"

class CDC;
class CGdiObject;
class CMenu;
class CWnd;

namespace mfc::detail {

struct ThreadState {
    // The object CWnd::CreateEx is creating; attached by the creation hook before the
    // window's first message.
    CWnd* pWndInit = nullptr;
    // The creation hooks set by AfxHookWindowCreate, innermost last.
    std::vector<HHOOK> creationHooks;
    // The message the innermost framework window procedure is handling.
    MSG lastSentMsg{};
    // What IsIdleMessage compares mouse moves with.
    POINT ptCursorLast{};
    UINT nMsgLast = 0;
    // Objects made by CWnd::FromHandle for windows without a permanent object; deleted at idle.
    std::unordered_map<HWND, CWnd*> temporaryWindows;
    // Made by CDC::FromHandle and CGdiObject::FromHandle; deleted with the windows.
    std::unordered_map<HDC, CDC*> temporaryDCs;
    std::unordered_map<HGDIOBJ, CGdiObject*> temporaryGdiObjects;
    // Made by CMenu::FromHandle; deleted with the windows.
    std::unordered_map<HMENU, CMenu*> temporaryMenus;
    int tempMapLock = 0;

    ThreadState() = default;
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
};

ThreadState& CurrentThreadState();

// Deletes the temporary device-context and graphics objects (never their handles).
void DeleteTemporaryDrawingObjects(ThreadState& state);
// Deletes the temporary menu objects (never their menus).
void DeleteTemporaryMenus(ThreadState& state);

}  // namespace mfc::detail

// Keeps temporary objects alive across a section; AfxUnlockTempMaps deletes them when the
// last lock goes (and bDeleteTemps), returning TRUE when it did.
void AfxLockTempMaps();
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
