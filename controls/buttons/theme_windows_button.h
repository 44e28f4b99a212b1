// A windows button drawn as a part of the visual style's "WINDOW" class while a style is
// active, hot under the pointer, and as the classic frame control otherwise. The theme is
// opened once, when the button is created or subclassed.
#pragma once

#include "controls/buttons/windows_button.h"
#include "foundation/theme_util.h"

class AF_CThemeWindowsButton : public AF_CWindowsButton {
public:
    AF_CThemeWindowsButton() = default;
    AF_CThemeWindowsButton(int partId, UINT frameType, UINT frameState);
    ~AF_CThemeWindowsButton() override;

    void SetPartID(int partId) { m_nPartID = partId; }

    using AF_CWindowsButton::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id) override;
    // Takes over the dialog's item `id` (an owner-drawn button) with the given look.
    virtual BOOL SubclassDlgItem(UINT partId, int frameType, int frameState, UINT id, CWnd* parent);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // Disabled, then focused or under the pointer (hot), then selected (pressed), else normal:
    // a pressed button under the pointer is drawn hot.
    int TranslateDrawStateToThemeState(LPDRAWITEMSTRUCT drawItem);

    int m_nPartID = 0;
    AF_CThemeUtil m_themeUtil;
};
