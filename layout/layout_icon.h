// An element that draws an icon resource of the host's modules at a size the host chooses.
// Each element holds its own icon; a copy holds its own copy of it.
#pragma once

#include "layout/concrete_element.h"
#include "win32/base_types.h"

class QV_CLayoutIcon : public QV_CConcreteElement {
public:
    // Loaded at `size` from the module that holds the icon resource `id`; an icon that
    // cannot be loaded leaves an element that measures its size and draws nothing.
    QV_CLayoutIcon(UINT id, CSize size);
    QV_CLayoutIcon(const QV_CLayoutIcon& other);
    QV_CLayoutIcon& operator=(const QV_CLayoutIcon& other);
    ~QV_CLayoutIcon() override;

    // Its size, visible or not.
    CSize RecalcSize() override;
    CRect GetObjectRect() override;
    // Moves the icon to the rectangle's corner; the size stays.
    void SetObjectRect(CRect rect) override;

    HICON GetIcon() const { return m_hIcon; }

    // The icon resource `id` at `size` from the module that holds it; null when there is none.
    static HICON LoadLayoutIcon(UINT id, CSize size);

protected:
    void OnDraw(CDC* dc) override;

    CSize m_Size;
    HICON m_hIcon;
    CPoint m_Position;
};
