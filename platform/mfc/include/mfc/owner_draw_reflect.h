// Owner-draw messages reflected to a control's own virtual functions. A control class with
// DrawItem, MeasureItem, CompareItem and DeleteItem members (CListBox, a combo box class)
// calls this from its OnChildNotify, so that the messages its window sends its parent are
// answered by the control object when the parent's default handler reflects them.
#pragma once

#include "win32/messages.h"
#include "win32/owner_draw.h"

namespace mfc::detail {

// TRUE when the message was one of the four and the control has answered it (into *result
// for WM_COMPAREITEM, whose answer is the order).
template <class Control>
BOOL ReflectOwnerDraw(Control& control, UINT message, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_DRAWITEM: control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_DELETEITEM: control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: {
        const int order = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (result) *result = order;
        return TRUE;
    }
    default: return FALSE;
    }
    if (result) *result = TRUE;
    return TRUE;
}

}  // namespace mfc::detail
