// A tooltip over a tree combo box that names the selected language three ways: its display
// name, its culture name and, when different, its native name. The tip follows the mouse
// and disappears while the selection changes until the mouse moves again.
#pragma once

#include <algorithm>
#include <memory>

#include "frames/translation/doc_lang_list_loader.h"
#include "mfc/afxcmn.h"
#include "mfc/tooltip_ctrl.h"
#include "win32/user.h"

// The tip text for a language display name: the name, then on a second line the culture
// name and, when the native name differs, two blanks and the native name in brackets. At
// most `limit` units, never ending inside a surrogate pair.
CString QvLanguageTipText(const CString& displayText, int limit = 499);

template <class T, class Base>
class QV_SLanguageTooltipSupport : public Base {
public:
    static constexpr int kBufferUnits = 502;
    static constexpr int kTipLimit = 499;

    QV_SLanguageTooltipSupport() : m_text(std::make_unique<WCHAR[]>(kBufferUnits)) { m_text[0] = 0; }
    ~QV_SLanguageTooltipSupport() override { delete m_pToolTip; }
    QV_SLanguageTooltipSupport(const QV_SLanguageTooltipSupport&) = delete;
    QV_SLanguageTooltipSupport& operator=(const QV_SLanguageTooltipSupport&) = delete;

    virtual BOOL GetToolTipText(NMHDR* header, LRESULT* result) {
        if (result) *result = 0;
        if (!header || !m_pToolTip || header->hwndFrom != m_pToolTip->GetSafeHwnd() || m_nTipState == -1) return FALSE;
        const CString tip = QvLanguageTipText(this->GetCurSelDisplayText(), kTipLimit);
        const int n = std::min(tip.GetLength(), kTipLimit);
        for (int i = 0; i < n; ++i) m_text[i] = tip[i];
        m_text[n] = 0;
        if (header->code == TTN_NEEDTEXTA) {
            // The narrow form carries its own buffer: the text as far as it fits.
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
            int i = 0;
            for (; i < n && i < 79; ++i) info->szText[i] = m_text[i] < 0x80 ? static_cast<char>(m_text[i]) : '?';
            info->szText[i] = 0;
            info->lpszText = info->szText;
        } else {
            reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = m_text.get();
        }
        if (result) *result = 1;
        ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* msg) override {
        if (m_pToolTip && ::IsWindow(m_pToolTip->GetSafeHwnd())) {
            const UINT m = msg->message;
            const bool tracked =
                m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP;
            const bool buttonDown =
                (::GetKeyState(VK_LBUTTON) | ::GetKeyState(VK_RBUTTON) | ::GetKeyState(VK_MBUTTON)) & 0x8000;
            if (!tracked || buttonDown) {
                m_pToolTip->RelayEvent(msg);
            } else {
                m_nTipState = 0;
                const CString text = this->GetCurSelDisplayText();
                if (text != m_lastText) {
                    m_pToolTip->RelayEvent(msg);
                    m_pToolTip->Activate(FALSE);
                    m_pToolTip->DelTool(this, 0);
                } else {
                    if (m_pToolTip->GetToolCount() == 0) AddTool();
                    m_pToolTip->Activate(TRUE);
                    Raise();
                    m_pToolTip->RelayEvent(msg);
                }
                m_lastText = text;
            }
        } else {
            if (!m_pToolTip) m_pToolTip = new CToolTipCtrl;
            if (this->GetSafeHwnd() && m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
                m_pToolTip->SetMaxTipWidth(32767);
                m_pToolTip->SetDelayTime(TTDT_AUTOPOP, 32767);
                m_pToolTip->SetDelayTime(TTDT_INITIAL, 200);
                m_pToolTip->SetDelayTime(TTDT_RESHOW, 200);
                AddTool();
                Raise();
            }
        }
        return Base::PreTranslateMessage(msg);
    }

    CToolTipCtrl* GetLanguageToolTip() const { return m_pToolTip; }
    int GetTipState() const { return m_nTipState; }

protected:
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nTipState = -1;
    std::unique_ptr<WCHAR[]> m_text;
    CString m_lastText;

private:
    void AddTool() { m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW, nullptr, 0); }
    void Raise() {
        ::SetWindowPos(m_pToolTip->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
};
