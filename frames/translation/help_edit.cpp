/*
 * Catches F1 before the edit sees it and moves the focus to the control the owning viewer
 * monitors; under any other owner F1 passes on.
 */
#include "frames/translation/help_edit.h"

#include "frames/translation/translation_viewer.h"

QV_CHelpEdit::QV_CHelpEdit() = default;
QV_CHelpEdit::~QV_CHelpEdit() = default;

BOOL QV_CHelpEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        if (auto* viewer = dynamic_cast<AF_CTranslationViewer*>(GetOwner())) {
            if (CWnd* control = viewer->GetMonitoredControl()) ::SetFocus(control->GetSafeHwnd());
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}
