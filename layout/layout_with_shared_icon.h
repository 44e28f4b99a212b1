// An icon element whose icons are loaded once per resource id into a process-wide cache that
// lives as long as any shared-icon element does. The cache is keyed by id alone: a later
// element of the same id and another size draws the icon loaded first, scaled.
#pragma once

#include "layout/concrete_element.h"
#include "mfc/map.h"
#include "win32/base_types.h"

class QV_CLayoutWithSharedIcon : public QV_CConcreteElement {
public:
    QV_CLayoutWithSharedIcon(UINT id, CSize size);
    // Copies count as elements of their own; they share the cached icon.
    QV_CLayoutWithSharedIcon(const QV_CLayoutWithSharedIcon& other);
    QV_CLayoutWithSharedIcon& operator=(const QV_CLayoutWithSharedIcon& other);
    // The last shared-icon element destroys every cached icon.
    ~QV_CLayoutWithSharedIcon() override;

    CSize RecalcSize() override;
    CRect GetObjectRect() override;
    void SetObjectRect(CRect rect) override;

protected:
    void OnDraw(CDC* dc) override;

    CSize m_Size;
    UINT m_nIconID;
    CPoint m_Position;

    static int c_nInstance;
    static CMap<UINT, UINT, HICON, HICON> c_IconMap;

private:
    static void Share(UINT id, CSize size);
};
