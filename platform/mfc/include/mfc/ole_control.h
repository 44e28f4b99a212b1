// Event sink maps: tables that route a contained control's events (by control id and
// dispatch id) to member functions, and the parameter type strings (VTS_*) they name.
//
// An event goes first to the parent's map, entries naming the control's id; when none takes
// it, to the map of the control's own framework object, whose entries match by dispatch id
// whatever id they name (a window only hears its own control there).
//
// The handler's parameters are read from the event's arguments by their types: IDispatch*,
// VARIANT* (a by-reference variant gives the variant it designates), VARIANT_BOOL*, long/LONG,
// BSTR; a handler returns void (taken) or BOOL (FALSE passes the event on).
#pragma once

#include <tuple>
#include <type_traits>

#include "mfc/wnd.h"
#include "win32/com_automation.h"

// Parameter type strings (one byte per parameter, as the original's).
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_PI4 "\x43"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_NONE ""

namespace mfc::detail {

using EventThunk = BOOL (*)(CCmdTarget* target, DISPPARAMS* params);

template <class T>
T EventArg(VARIANT& v) {
    VARIANT* d = (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) ? v.pvarVal : &v;
    if constexpr (std::is_same_v<T, VARIANT*>) {
        return d;
    } else if constexpr (std::is_same_v<T, IDispatch*>) {
        return d->vt == VT_DISPATCH ? d->pdispVal : nullptr;
    } else if constexpr (std::is_same_v<T, IUnknown*>) {
        return (d->vt == VT_UNKNOWN || d->vt == VT_DISPATCH) ? d->punkVal : nullptr;
    } else if constexpr (std::is_same_v<T, VARIANT_BOOL*>) {
        return d->vt == (VT_BYREF | VT_BOOL) ? d->pboolVal : nullptr;
    } else if constexpr (std::is_same_v<T, VARIANT_BOOL>) {
        return d->vt == VT_BOOL ? d->boolVal : VARIANT_FALSE;
    } else if constexpr (std::is_same_v<T, BSTR>) {
        return d->vt == VT_BSTR ? d->bstrVal : nullptr;
    } else if constexpr (std::is_integral_v<T>) {
        return d->vt == VT_I4 ? static_cast<T>(d->lVal) : (d->vt == VT_I2 ? static_cast<T>(d->iVal) : T{});
    } else {
        static_assert(sizeof(T) == 0, "an event parameter of this type is not read");
    }
}

template <class F>
struct EventHandler;
template <class C, class R, class... A>
struct EventHandler<R (C::*)(A...)> {
    using Class = C;
    static constexpr std::size_t count = sizeof...(A);
    template <R (C::*Pmf)(A...), std::size_t... I>
    static BOOL Call(CCmdTarget* target, DISPPARAMS* p, std::index_sequence<I...>) {
        // Arguments come last first.
        auto* self = static_cast<C*>(target);
        if constexpr (std::is_void_v<R>) {
            (self->*Pmf)(EventArg<A>(p->rgvarg[p->cArgs - 1 - I])...);
            return TRUE;
        } else {
            return (self->*Pmf)(EventArg<A>(p->rgvarg[p->cArgs - 1 - I])...) ? TRUE : FALSE;
        }
    }
};

template <auto Pmf>
BOOL EventCall(CCmdTarget* target, DISPPARAMS* params) {
    using H = EventHandler<decltype(Pmf)>;
    if (params == nullptr || params->cArgs != H::count) return FALSE;
    return H::template Call<Pmf>(target, params, std::make_index_sequence<H::count>{});
}

}  // namespace mfc::detail

struct AFX_EVENTSINKMAP_ENTRY {
    UINT nCtlID;
    DISPID dispid;
    const char* pbParams;
    mfc::detail::EventThunk pfn;  // null ends the table
};

struct AFX_EVENTSINKMAP {
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

#define DECLARE_EVENTSINK_MAP()                          \
protected:                                               \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                             \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                \
        using TheBaseClass = baseClass;                                                       \
        static const AFX_EVENTSINKMAP_ENTRY _eventEntries[] = {

#define END_EVENTSINK_MAP()                                                                           \
    {0, 0, nullptr, nullptr}                                                                          \
    }                                                                                                 \
    ;                                                                                                 \
    static const AFX_EVENTSINKMAP eventMap = {&TheBaseClass::GetThisEventSinkMap, &_eventEntries[0]}; \
    return &eventMap;                                                                                 \
    }

#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams) \
    {static_cast<UINT>(id), static_cast<DISPID>(dispid), vtsParams, &::mfc::detail::EventCall<pfnHandler>},

// Runs the first entry of the map chain matching; FALSE when none took the event.
// byId: match the control id too (the parent's map); otherwise only the dispatch id.
BOOL AfxDispatchControlEvent(CWnd* target, UINT nCtlID, DISPID dispid, DISPPARAMS* params, bool byId);
