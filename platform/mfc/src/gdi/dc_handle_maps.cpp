// The handle maps of the drawing objects: the permanent maps (device contexts and graphics
// objects attached to a wrapper) and the per-thread temporary objects FromHandle makes,
// deleted with the temporary window objects at idle time.
#include <mutex>
#include <unordered_map>

#include "mfc/dc.h"
#include "mfc/palette.h"
#include "mfc/thread_state.h"
#include "win32/detail/platform_state.h"

namespace {

template <class Handle, class Object>
struct PermanentMap {
    std::mutex mutex;
    std::unordered_map<Handle, Object*> map;

    // The first object attached to a handle keeps it (stock and system-colour brushes can
    // be attached to several wrappers).
    void Add(Handle h, Object* object) {
        std::lock_guard lock(mutex);
        map.emplace(h, object);
    }
    void Remove(Handle h, const Object* object) {
        std::lock_guard lock(mutex);
        auto it = map.find(h);
        if (it != map.end() && it->second == object) map.erase(it);
    }
    Object* Find(Handle h) {
        std::lock_guard lock(mutex);
        auto it = map.find(h);
        return it == map.end() ? nullptr : it->second;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        map.clear();
    }
};

PermanentMap<HDC, CDC>& PermanentDCs() {
    static PermanentMap<HDC, CDC> m;
    return m;
}
PermanentMap<HGDIOBJ, CGdiObject>& PermanentGdiObjects() {
    static PermanentMap<HGDIOBJ, CGdiObject> m;
    return m;
}

// A temporary object owns nothing: it is emptied before it is deleted.
void DeleteTemporaryDCs(mfc::detail::ThreadState& state) {
    auto objects = std::move(state.temporaryDCs);
    state.temporaryDCs.clear();
    for (auto& [hdc, dc] : objects) {
        dc->m_hDC = nullptr;
        dc->m_hAttribDC = nullptr;
        delete dc;
    }
}

void DeleteTemporaryGdiObjects(mfc::detail::ThreadState& state) {
    auto objects = std::move(state.temporaryGdiObjects);
    state.temporaryGdiObjects.clear();
    for (auto& [h, object] : objects) {
        object->m_hObject = nullptr;
        delete object;
    }
}

// The wrapper class a handle's object type calls for, so the typed FromHandle functions
// hand out objects of their own class.
CGdiObject* NewWrapperFor(HGDIOBJ h) {
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    case OBJ_PAL: return new CPalette;
    default: return new CGdiObject;
    }
}

template <class T>
T* TypedFromHandle(HGDIOBJ h) {
    return dynamic_cast<T*>(CGdiObject::FromHandle(h));
}

// The graphics objects are gone by the time the framework is reset (graphics reset first);
// wrappers left attached must not be found for new handles.
void ResetDrawingMaps() {
    PermanentDCs().Clear();
    PermanentGdiObjects().Clear();
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ResetDrawingMaps);

}  // namespace

namespace mfc::detail {

void DeleteTemporaryDrawingObjects(ThreadState& state) {
    DeleteTemporaryDCs(state);
    DeleteTemporaryGdiObjects(state);
}

}  // namespace mfc::detail

// ---- graphics objects -------------------------------------------------------------------

BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (!object || m_hObject) return FALSE;
    m_hObject = object;
    PermanentGdiObjects().Add(object, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) PermanentGdiObjects().Remove(h, this);
    m_hObject = nullptr;
    return h;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
    if (!object) return nullptr;
    if (CGdiObject* permanent = PermanentGdiObjects().Find(object)) return permanent;
    auto& temps = mfc::detail::CurrentThreadState().temporaryGdiObjects;
    if (auto it = temps.find(object); it != temps.end()) return it->second;
    CGdiObject* temp = NewWrapperFor(object);
    temp->m_hObject = object;
    temps.emplace(object, temp);
    return temp;
}

void CGdiObject::DeleteTempMap() { DeleteTemporaryGdiObjects(mfc::detail::CurrentThreadState()); }

CPen* CPen::FromHandle(HPEN pen) { return TypedFromHandle<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TypedFromHandle<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return TypedFromHandle<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TypedFromHandle<CBitmap>(bitmap); }
CRgn* CRgn::FromHandle(HRGN rgn) { return TypedFromHandle<CRgn>(rgn); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return TypedFromHandle<CPalette>(palette); }

// ---- device contexts --------------------------------------------------------------------

BOOL CDC::Attach(HDC hdc) {
    if (!hdc || m_hDC) return FALSE;
    m_hDC = hdc;
    m_hAttribDC = hdc;
    PermanentDCs().Add(hdc, this);
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h) PermanentDCs().Remove(h, this);
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return h;
}

CDC* CDC::FromHandle(HDC hdc) {
    if (!hdc) return nullptr;
    if (CDC* permanent = PermanentDCs().Find(hdc)) return permanent;
    auto& temps = mfc::detail::CurrentThreadState().temporaryDCs;
    if (auto it = temps.find(hdc); it != temps.end()) return it->second;
    auto* temp = new CDC;
    temp->m_hDC = hdc;
    temp->m_hAttribDC = hdc;
    temps.emplace(hdc, temp);
    return temp;
}

void CDC::DeleteTempMap() { DeleteTemporaryDCs(mfc::detail::CurrentThreadState()); }
