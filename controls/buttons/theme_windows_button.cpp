#include "controls/buttons/theme_windows_button.h"

#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/rect_functions.h"
#include "win32/uxtheme.h"

namespace {
constexpr const WCHAR* kThemeClass = u"WINDOW";
}

AF_CThemeWindowsButton::AF_CThemeWindowsButton(int partId, UINT frameType, UINT frameState)
    : AF_CWindowsButton(frameType, frameState), m_nPartID(partId) {}

AF_CThemeWindowsButton::~AF_CThemeWindowsButton() { m_themeUtil.CloseThemeData(); }

BOOL AF_CThemeWindowsButton::Create(const RECT& rect, CWnd* parent, UINT id) {
    if (!AF_CWindowsButton::Create(rect, parent, id)) return FALSE;
    // Without a style there is no theme to open: the button then draws the classic look.
    m_themeUtil.OpenThemeData(m_hWnd, kThemeClass);
    return TRUE;
}

BOOL AF_CThemeWindowsButton::SubclassDlgItem(UINT partId, int frameType, int frameState, UINT id, CWnd* parent) {
    if (!CWnd::SubclassDlgItem(id, parent)) return FALSE;
    m_nFrameState = static_cast<UINT>(frameState);
    m_nPartID = static_cast<int>(partId);
    m_nFrameType = static_cast<UINT>(frameType);
    SetupMouseTracking();
    m_themeUtil.OpenThemeData(m_hWnd, kThemeClass);
    return TRUE;
}

void AF_CThemeWindowsButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem) return;
    if (!m_themeUtil.IsThemeActive()) {
        AF_CWindowsButton::DrawItem(drawItem);
        return;
    }
    RECT client{};
    GetClientRect(&client);
    // A style switched on after the button was made has no open theme here (nor has a part
    // the style lacks): the classic frame control stands in rather than nothing at all.
    if (!m_themeUtil.DrawThemePart(drawItem->hDC, m_nPartID, TranslateDrawStateToThemeState(drawItem), &client))
        AF_CWindowsButton::DrawItem(drawItem);
}

int AF_CThemeWindowsButton::TranslateDrawStateToThemeState(LPDRAWITEMSTRUCT drawItem) {
    const UINT state = drawItem->itemState;
    if (state & (ODS_GRAYED | ODS_DISABLED)) return CBS_DISABLED;
    if (state & ODS_FOCUS) return CBS_HOT;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    RECT client{};
    GetClientRect(&client);
    if (::PtInRect(&client, cursor)) return CBS_HOT;
    if (state & ODS_SELECTED) return CBS_PUSHED;
    return CBS_NORMAL;
}
