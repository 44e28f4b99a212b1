// Selection and expansion of a tree view, with the notifications the parent receives around
// each change, and scrolling an item into view.
#include "tree_state.h"
#include "win32/painting.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {

// Changes the caret, drop highlight, expansion and top row, asking the parent before a new caret
// and telling it afterwards; expansion does the same when it notifies at all. Notify stamps the
// sender and sends WM_NOTIFY synchronously, and without a parent it returns 0, which counts as
// consent. The parent's code can thus run in the middle of a change, so handles are looked up
// again after it. Selecting an item reveals it through EnsureVisible, which opens collapsed
// ancestors with Expand, and a collapse may in turn call SelectCaret.
LRESULT Notify(State& s, UINT code, NMHDR* header) {
    header->hwndFrom = s.hwnd;
    header->idFrom = static_cast<UINT_PTR>(static_cast<UINT>(GetDlgCtrlID(s.hwnd)));
    header->code = code;
    HWND parent = GetParent(s.hwnd);
    if (!parent) return 0;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

void FillNotifyItem(const State& s, HTREEITEM h, TVITEMW& out) {
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    out.hItem = h;
    out.stateMask = 0xFFFF;
    // An unknown or null handle leaves state and lParam as the caller set them; the callers here
    // pass zeroed structures.
    if (const Item* item = s.Find(h)) {
        out.state = item->state;
        out.lParam = item->lParam;
    }
}

namespace {

bool Alive(const State& s) { return IsWindow(s.hwnd) != FALSE; }

void InvalidateItem(State& s, HTREEITEM h) {
    if (!s.redraw || !h) return;
    RECT r{};
    if (ItemRect(s, h, false, r)) InvalidateRect(s.hwnd, &r, TRUE);
}

// Expands every collapsed ancestor of `h`, as selecting or revealing an item does.
bool ExpandAncestors(State& s, HTREEITEM h) {
    bool expanded = false;
    std::vector<HTREEITEM> chain;
    for (const Item* i = s.Find(h); i && i->parent; i = s.Find(i->parent)) chain.push_back(i->parent);
    // The chain runs from the nearest parent up, so walking it backwards opens the outermost
    // first. It holds handles, looked up again one by one, because Expand may notify a parent that
    // deletes items.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Item* a = s.Find(*it);
        if (a && !(a->state & TVIS_EXPANDED)) {
            Expand(s, TVE_EXPAND, *it, false);
            expanded = true;
        }
    }
    return expanded;
}

bool IsAncestor(const State& s, HTREEITEM ancestor, HTREEITEM h) {
    for (const Item* i = s.Find(h); i && i->parent; i = s.Find(i->parent))
        if (i->parent == ancestor) return true;
    return false;
}

}  // namespace

BOOL SelectCaret(State& s, HTREEITEM h, UINT action) {
    if (h && !s.Find(h)) return FALSE;
    if (h == s.caret) {
        if (h) EnsureVisible(s, h);
        return TRUE;
    }
    const HTREEITEM old = s.caret;
    NMTREEVIEWW nm{};
    nm.action = action;
    FillNotifyItem(s, old, nm.itemOld);
    FillNotifyItem(s, h, nm.itemNew);
    if (Notify(s, TVN_SELCHANGINGW, &nm.hdr)) return FALSE;
    if (!Alive(s) || (h && !s.Find(h))) return FALSE;
    // s.caret is read again rather than old, because the TVN_SELCHANGINGW handler may have moved
    // the selection itself; the item now marked must lose the flag so that only one keeps it.
    if (Item* o = s.Find(s.caret)) o->state &= ~TVIS_SELECTED;
    InvalidateItem(s, s.caret);
    s.caret = h;
    if (Item* n = s.Find(h)) {
        n->state |= TVIS_SELECTED;
        EnsureVisible(s, h);
    }
    InvalidateItem(s, h);
    // Filled afresh so that the item states show the flags after the change.
    NMTREEVIEWW done{};
    done.action = action;
    FillNotifyItem(s, old, done.itemOld);
    FillNotifyItem(s, h, done.itemNew);
    Notify(s, TVN_SELCHANGEDW, &done.hdr);
    return TRUE;
}

BOOL SelectItem(State& s, UINT code, HTREEITEM h) {
    switch (code) {
    case TVGN_CARET: return SelectCaret(s, h, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
        if (h && !s.Find(h)) return FALSE;
        if (Item* o = s.Find(s.dropHilite)) o->state &= ~TVIS_DROPHILITED;
        InvalidateItem(s, s.dropHilite);
        s.dropHilite = h;
        if (Item* n = s.Find(h)) n->state |= TVIS_DROPHILITED;
        InvalidateItem(s, h);
        return TRUE;
    case TVGN_FIRSTVISIBLE: {
        if (!s.Find(h)) return FALSE;
        ExpandAncestors(s, h);
        EnsureRows(s);
        auto it = s.rowOf.find(h);
        if (it == s.rowOf.end()) return FALSE;
        SetTop(s, it->second);
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL Expand(State& s, UINT code, HTREEITEM h, bool byUser) {
    Item* item = s.Find(h);
    if (!item || !HasChildren(*item)) return FALSE;
    // TVE_TOGGLE is TVE_COLLAPSE and TVE_EXPAND combined, so the mask keeps the action and drops
    // flags: 0x8001, a collapse with TVE_COLLAPSERESET, gives 1.
    UINT action = code & TVE_TOGGLE;
    const bool expanded = (item->state & TVIS_EXPANDED) != 0;
    if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == TVE_EXPAND && expanded) return TRUE;
    if (action == TVE_COLLAPSE && !expanded && !(code & TVE_COLLAPSERESET)) return FALSE;
    if (action != TVE_EXPAND && action != TVE_COLLAPSE) return FALSE;

    // Messages tell the parent only until the item has been expanded once; the user always does.
    const bool notify = byUser || !(item->state & TVIS_EXPANDEDONCE);
    if (notify) {
        NMTREEVIEWW nm{};
        nm.action = action;
        FillNotifyItem(s, h, nm.itemNew);
        if (Notify(s, TVN_ITEMEXPANDINGW, &nm.hdr)) return FALSE;
        if (!Alive(s) || !(item = s.Find(h))) return FALSE;
    }
    if (action == TVE_EXPAND) {
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        item->state &= ~TVIS_EXPANDED;
        // A selection inside the collapsed subtree moves up to the collapsed item.
        if (s.caret && IsAncestor(s, h, s.caret)) SelectCaret(s, h, TVC_UNKNOWN);
        if (!Alive(s) || !(item = s.Find(h))) return FALSE;
        if (code & TVE_COLLAPSERESET) {
            // With this flag cleared, the next expansion notifies the parent again even when a
            // message asks for it.
            item->state &= ~TVIS_EXPANDEDONCE;
            while (item && item->first) {
                DeleteItem(s, item->first);
                item = s.Find(h);
            }
            if (!item) return FALSE;
        }
    }
    Changed(s);
    if (notify) {
        NMTREEVIEWW nm{};
        nm.action = action;
        FillNotifyItem(s, h, nm.itemNew);
        Notify(s, TVN_ITEMEXPANDEDW, &nm.hdr);
    }
    return TRUE;
}

BOOL EnsureVisible(State& s, HTREEITEM h) {
    if (!s.Find(h)) return FALSE;
    const bool expanded = ExpandAncestors(s, h);
    EnsureRows(s);
    auto it = s.rowOf.find(h);
    if (it == s.rowOf.end()) return FALSE;
    const int row = it->second;
    // At least 1, so that a window lower than one row still puts the item on top. An item below
    // the view scrolls just far enough to be the last full row: top 10, 5 visible and row 17 give
    // top 13.
    const int visible = std::max(1, FullRowsVisible(s));
    const int before = s.top;
    if (row < s.top)
        SetTop(s, row);
    else if (row >= s.top + visible)
        SetTop(s, row - visible + 1);
    // FALSE is also the answer when the item was already in view or an ancestor had to open.
    return (s.top != before && !expanded) ? TRUE : FALSE;
}

}  // namespace win32::detail::tree_view
