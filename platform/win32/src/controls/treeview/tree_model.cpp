// The items of a tree view: insertion under a parent, deletion with the subtree, reading and
// changing an item, and the walks of TVM_GETNEXTITEM.
#include <algorithm>
#include <vector>

#include "tree_state.h"
#include "win32/kernel_strings.h"
#include "win32/painting.h"
#include "win32/windows_core.h"

namespace win32::detail::tree_view {

// Read from the window at each call, so a changed style counts from the next use on.
DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

// Callers may name the root either way; within the items, a root's parent is stored as null.
bool IsRootParent(HTREEITEM h) { return h == nullptr || h == TVI_ROOT; }

// A real child decides first. Otherwise the caller's own count does, so an item can show a button
// before its children have been inserted.
bool HasChildren(const Item& item) {
    if (item.first) return true;
    return item.childrenSet && item.children != 0;
}

int ItemCount(const State& s) { return static_cast<int>(s.items.size()); }

namespace {

// The longest text taken from a caller's pointer: a bound for a string without terminator.
constexpr std::size_t kMaxText = 0x10000;

std::u16string Bounded(LPCWSTR text) {
    // The value -1 is LPSTR_TEXTCALLBACKW, a marker and not an address. It must not be read
    // through, and it gives an empty text.
    if (!text || text == reinterpret_cast<LPCWSTR>(static_cast<LONG_PTR>(-1))) return {};
    std::size_t n = 0;
    while (n < kMaxText && text[n]) ++n;
    return std::u16string(text, n);
}

bool LessNoCase(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; }

// Returns a reference, so that Link and Unlink can change the end of a child list in the same way
// for a parent item and for the root. A non-null parent must exist, as the result of Find is used
// unchecked.
HTREEITEM& FirstOf(State& s, HTREEITEM parent) { return parent ? s.Find(parent)->first : s.firstRoot; }
HTREEITEM& LastOf(State& s, HTREEITEM parent) { return parent ? s.Find(parent)->last : s.lastRoot; }

// Links `h` under `parent` after `after` (null: first).
void Link(State& s, HTREEITEM parent, HTREEITEM after, HTREEITEM h) {
    Item& item = *s.Find(h);
    item.parent = parent;
    item.prev = after;
    HTREEITEM& first = FirstOf(s, parent);
    HTREEITEM& last = LastOf(s, parent);
    // Taken before `after` is pointed at the new item. Putting X after A in the list A, B gives X
    // the next item B, then A the next item X, then B the previous item X.
    item.next = after ? s.Find(after)->next : first;
    if (after)
        s.Find(after)->next = h;
    else
        first = h;
    if (item.next)
        s.Find(item.next)->prev = h;
    else
        last = h;
}

// Closes the gap among the siblings only. The item keeps its record, its own links and its
// children, which Remove deals with afterwards.
void Unlink(State& s, HTREEITEM h) {
    Item& item = *s.Find(h);
    if (item.prev)
        s.Find(item.prev)->next = item.next;
    else
        FirstOf(s, item.parent) = item.next;
    if (item.next)
        s.Find(item.next)->prev = item.prev;
    else
        LastOf(s, item.parent) = item.prev;
}

// Applies the fields the mask names.
void Apply(Item& item, const TVITEMW& in) {
    if (in.mask & TVIF_TEXT) item.text = Bounded(in.pszText);
    if (in.mask & TVIF_IMAGE) item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE) item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM) item.lParam = in.lParam;
    // `childrenSet` marks the count as the caller's, which HasChildren and GetItem tell apart from
    // an item nobody gave a count.
    if (in.mask & TVIF_CHILDREN) {
        item.children = in.cChildren;
        item.childrenSet = true;
    }
    if (in.mask & TVIF_STATE) {
        // Selection and expansion belong to the control; callers change them by message.
        const UINT mask = in.stateMask & ~(TVIS_SELECTED | TVIS_EXPANDEDONCE);
        // Bits outside the mask stay as they were. With state 0110, mask 0011 and new bits 0001
        // the result is 0101.
        item.state = (item.state & ~mask) | (in.state & mask);
    }
}

// Every item of the subtree, children before their parent.
void CollectPostOrder(State& s, HTREEITEM h, std::vector<HTREEITEM>& out) {
    // An item A with children B and C gives B, C, A. The recursion goes as deep as the subtree.
    for (HTREEITEM c = s.Find(h)->first; c; c = s.Find(c)->next) CollectPostOrder(s, c, out);
    out.push_back(h);
}

// Climbs from `h` through its parents until it meets `root` or runs out. `h` moves before `i` is
// looked up from it, and an item counts as part of its own subtree.
bool InSubtree(const State& s, HTREEITEM root, HTREEITEM h) {
    for (const Item* i = s.Find(h); h; h = i ? i->parent : nullptr, i = s.Find(h))
        if (h == root) return true;
    return false;
}

// Tells the parent, then forgets the items.
void Remove(State& s, const std::vector<HTREEITEM>& doomed) {
    // All notices go out before the first record is erased, so a handler can still read any doomed
    // item.
    for (HTREEITEM h : doomed) {
        // A handler may destroy the window or delete items itself, so both are checked again for
        // each handle.
        if (!IsWindow(s.hwnd) || !s.Find(h)) continue;
        NMTREEVIEWW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = h;
        nm.itemOld.lParam = s.Find(h)->lParam;
        Notify(s, TVN_DELETEITEMW, &nm.hdr);
    }
    for (HTREEITEM h : doomed) {
        // The tip, caret and drop highlight let go of the handle before its record disappears, so
        // none of them names a missing item.
        ForgetTip(s, h);
        if (s.caret == h) s.caret = nullptr;
        if (s.dropHilite == h) s.dropHilite = nullptr;
        s.items.erase(h);
    }
}

}  // namespace

HTREEITEM InsertItem(State& s, const TVINSERTSTRUCTW* insert) {
    if (!insert) return nullptr;
    HTREEITEM parent = IsRootParent(insert->hParent) ? nullptr : insert->hParent;
    Item* parentItem = parent ? s.Find(parent) : nullptr;
    if (parent && !parentItem) return nullptr;

    // Handles are numbers from a rising counter, not addresses. The handle of a deleted item is
    // therefore not given to the next one, and Find can tell that it is stale.
    const HTREEITEM h = reinterpret_cast<HTREEITEM>(s.nextHandle++);
    Item item;
    item.level = parentItem ? parentItem->level + 1 : 0;
    TVITEMW in = insert->item;
    in.mask &= ~TVIF_HANDLE;
    Apply(item, in);
    // The record must be stored before sorting and linking, as both reach it through its handle.
    s.items.emplace(h, std::move(item));

    // The default place is the end of the parent's list; the cases below move it only when they
    // have a reason.
    HTREEITEM after = LastOf(s, parent);
    HTREEITEM where = insert->hInsertAfter;
    if (where == TVI_FIRST) {
        after = nullptr;
    } else if (where == TVI_SORT) {
        after = nullptr;
        const std::u16string& text = s.Find(h)->text;
        // Stops at the first sibling that sorts after the new text, which expects siblings already
        // in order. Equal texts are passed over, so "pear" goes behind an existing "Pear". If the
        // first sibling already sorts later, `after` stays null and the item comes first.
        for (HTREEITEM c = FirstOf(s, parent); c; c = s.Find(c)->next) {
            if (LessNoCase(text, s.Find(c)->text)) break;
            after = c;
        }
    } else if (where != TVI_LAST && where != nullptr && where != TVI_ROOT) {
        // A sibling of another parent (or none) places the item last, as the original does.
        const Item* sibling = s.Find(where);
        if (sibling && sibling->parent == parent) after = where;
    }
    Link(s, parent, after, h);
    Changed(s);
    return h;
}

BOOL DeleteItem(State& s, HTREEITEM item) {
    if (IsRootParent(item)) {
        std::vector<HTREEITEM> doomed;
        for (HTREEITEM r = s.firstRoot; r; r = s.Find(r)->next) CollectPostOrder(s, r, doomed);
        // With everything going there is no heir to select, so the caret is simply cleared.
        s.caret = nullptr;
        Remove(s, doomed);
        // Remove erases records without unlinking them, so the ends of the root list are reset
        // here.
        s.firstRoot = s.lastRoot = nullptr;
        s.items.clear();
        s.top = 0;
        Changed(s);
        return TRUE;
    }
    if (!s.Find(item)) return FALSE;
    // The selection leaves the subtree first: to the next sibling, else the previous, else the parent.
    if (s.caret && InSubtree(s, item, s.caret)) {
        const Item& dying = *s.Find(item);
        // With siblings A, B, C, deleting B selects C and deleting C selects B. An only child
        // passes the selection to its parent, which is null for a root.
        HTREEITEM heir = dying.next ? dying.next : dying.prev ? dying.prev : dying.parent;
        SelectCaret(s, heir, TVC_UNKNOWN);
        // The window or the item may be gone once SelectCaret returns, and then nothing is left to
        // do.
        if (!IsWindow(s.hwnd) || !s.Find(item)) return TRUE;
        // If the selection did not move out, it is dropped here.
        if (s.caret && InSubtree(s, item, s.caret)) s.caret = nullptr;
    }
    std::vector<HTREEITEM> doomed;
    CollectPostOrder(s, item, doomed);
    // Only the top of the subtree is unlinked. Its descendants all go with it, so the links among
    // them need no repair.
    Unlink(s, item);
    Remove(s, doomed);
    Changed(s);
    return TRUE;
}

BOOL GetItem(State& s, TVITEMW* out) {
    if (!out) return FALSE;
    const Item* item = s.Find(out->hItem);
    if (!item) return FALSE;
    if (out->mask & TVIF_TEXT) {
        if (out->pszText && out->cchTextMax > 0) {
            // One unit is kept for the terminator: a `cchTextMax` of 5 takes at most 4 characters,
            // and longer text is cut.
            const std::size_t room = static_cast<std::size_t>(out->cchTextMax) - 1;
            const std::size_t n = std::min(room, item->text.size());
            std::copy_n(item->text.data(), n, out->pszText);
            out->pszText[n] = 0;
        }
    }
    if (out->mask & TVIF_IMAGE) out->iImage = item->image;
    if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
    if (out->mask & TVIF_PARAM) out->lParam = item->lParam;
    // A count set by the caller is given back even if it differs from the real children; without
    // one the answer is 1 or 0.
    if (out->mask & TVIF_CHILDREN) out->cChildren = item->childrenSet ? item->children : (item->first ? 1 : 0);
    if (out->mask & TVIF_STATE) out->state = item->state & out->stateMask;
    return TRUE;
}

BOOL SetItem(State& s, const TVITEMW* in) {
    if (!in) return FALSE;
    Item* item = s.Find(in->hItem);
    if (!item) return FALSE;
    const UINT expandedBefore = item->state & TVIS_EXPANDED;
    Apply(*item, *in);
    // Expansion is the one change here that alters which rows exist. Everything else needs only a
    // repaint.
    if ((item->state & TVIS_EXPANDED) != expandedBefore)
        Changed(s);
    else
        InvalidateRect(s.hwnd, nullptr, TRUE);
    return TRUE;
}

HTREEITEM NextItem(State& s, UINT code, HTREEITEM h) {
    // These codes need no starting item, so they are answered before `h` is looked up. A child
    // request for the root belongs here too, since the root has no record.
    switch (code) {
    case TVGN_ROOT: return s.firstRoot;
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.dropHilite;
    case TVGN_FIRSTVISIBLE:
        EnsureRows(s);
        return s.top < static_cast<int>(s.rows.size()) ? s.rows[static_cast<std::size_t>(s.top)] : nullptr;
    // This is the last row that expansion shows, which may lie below the window's bottom edge.
    case TVGN_LASTVISIBLE: EnsureRows(s); return s.rows.empty() ? nullptr : s.rows.back();
    case TVGN_CHILD:
        if (IsRootParent(h)) return s.firstRoot;
        break;
    default: break;
    }
    const Item* item = s.Find(h);
    if (!item) return nullptr;
    switch (code) {
    case TVGN_NEXT: return item->next;
    case TVGN_PREVIOUS: return item->prev;
    case TVGN_PARENT: return item->parent;
    case TVGN_CHILD: return item->first;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        EnsureRows(s);
        auto it = s.rowOf.find(h);
        // An item hidden under a collapsed ancestor has no row, so it has no visible neighbour
        // either.
        if (it == s.rowOf.end()) return nullptr;
        const int row = it->second + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        if (row < 0 || row >= static_cast<int>(s.rows.size())) return nullptr;
        return s.rows[static_cast<std::size_t>(row)];
    }
    default: return nullptr;
    }
}

}  // namespace win32::detail::tree_view
