// CBitmapButton: an owner-drawn push button that shows one of four bitmaps by its state:
// normal (required), selected (pressed), focused and disabled.
#pragma once

#include "mfc/button.h"
#include "mfc/gdi_objects.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;
    ~CBitmapButton() override = default;

    // Deletes the four images, then loads the named ones through the framework's resource
    // search; a null or empty name leaves that image empty. FALSE when the normal image does
    // not load (nothing else is loaded then) or another named image fails.
    BOOL LoadBitmaps(LPCWSTR normal, LPCWSTR selected = nullptr, LPCWSTR focus = nullptr, LPCWSTR disabled = nullptr);
    // The same by resource id; id 0 leaves that image empty.
    BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focus = 0, UINT disabled = 0);
    // Resizes the button to the normal image (position and z-order kept).
    void SizeToContent();
    // Subclasses the dialog item and loads caption + "U", "D", "F" and "X"; then sizes the
    // button to the normal image. TRUE when the item was subclassed and the normal image loaded.
    BOOL AutoLoad(UINT id, CWnd* parent);

    // Copies the image for the state (selected, else focus, else disabled, else normal; each
    // only when it exists) onto the item rectangle from its top-left corner.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void DeleteAllImages();

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
