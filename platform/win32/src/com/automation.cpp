/*
 * Implements the automation value types, BSTR strings, one-dimensional safe arrays and variants,
 * together with a registry that creates COM objects by class id. The value types lean on each
 * other: arrays copy and free their elements through the string and variant functions, while
 * variants clear and copy arrays through the array functions. Values are copied deeply, except
 * that interface pointers are shared by reference count. The registry is one list behind one
 * mutex, which registration, lookup and the reset of temporary classes all take.
 */
#include "win32/com_automation.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "win32/detail/com_classes.h"
#include "win32/detail/name_fold.h"
#include "win32/detail/platform_state.h"

namespace win32::detail {
bool ComInitializedOnThread();
}

// ---- BSTR ------------------------------------------------------------------------------------
namespace {
// The byte length sits in the four bytes before the text.
BSTR AllocBytes(const void* data, UINT bytes) {
    // Three characters need 4 bytes of length, 6 of text and 2 of terminator, 12 in all. The
    // caller gets a pointer 4 bytes into the block.
    auto* block = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(UINT) + bytes + sizeof(OLECHAR)));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &bytes, sizeof(UINT));
    // Without source data the text is zeroed, so a caller can allocate a string by length and fill
    // it in afterwards.
    if (data != nullptr) std::memcpy(block + sizeof(UINT), data, bytes);
    else std::memset(block + sizeof(UINT), 0, bytes);
    std::memset(block + sizeof(UINT) + bytes, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + sizeof(UINT));
}
}  // namespace

BSTR SysAllocString(LPCOLESTR text) {
    // Null stays null, whereas an empty string gives a real BSTR of length 0.
    if (text == nullptr) return nullptr;
    UINT n = 0;
    while (text[n] != 0) ++n;
    return SysAllocStringLen(text, n);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The limit keeps the byte count at or below 0x7FFFFFFE, so the multiplication cannot wrap in
    // a UINT.
    if (length > 0x3FFFFFFFu) return nullptr;
    return AllocBytes(text, length * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* data, UINT byteLength) {
    if (byteLength > 0x7FFFFFFFu) return nullptr;
    return AllocBytes(data, byteLength);
}

void SysFreeString(BSTR text) {
    // The allocation starts at the length prefix, so that address is the one to free, not the text
    // pointer.
    if (text != nullptr) CoTaskMemFree(reinterpret_cast<BYTE*>(text) - sizeof(UINT));
}

UINT SysStringByteLen(BSTR text) {
    if (text == nullptr) return 0;
    UINT bytes;
    // The length comes from the prefix and not from a search for a terminator, so zeros inside the
    // text are counted.
    std::memcpy(&bytes, reinterpret_cast<BYTE*>(text) - sizeof(UINT), sizeof(UINT));
    return bytes;
}

// An odd byte length rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

// ---- safe arrays -------------------------------------------------------------------------------
namespace {
// These flags are set by ElementSize. The functions that clear, read and write elements branch on
// them rather than on the element type.
constexpr USHORT FADF_BSTR = 0x0100;
constexpr USHORT FADF_UNKNOWN = 0x0200;
constexpr USHORT FADF_DISPATCH = 0x0400;
constexpr USHORT FADF_VARIANT = 0x0800;

// The element type is kept beside the descriptor, as the original keeps it before it.
struct ArrayBlock {
    VARTYPE vt;
    SAFEARRAY array;
};

// Returns 0 for a type that arrays cannot hold, which SafeArrayCreate turns into a null result.
// The features stay 0 for plain values that can be copied byte by byte.
ULONG ElementSize(VARTYPE vt, USHORT* features) {
    *features = 0;
    switch (vt) {
    case VT_UI1:
    case VT_I1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return 4;
    case VT_BSTR: *features = FADF_BSTR; return sizeof(BSTR);
    case VT_UNKNOWN: *features = FADF_UNKNOWN; return sizeof(IUnknown*);
    case VT_DISPATCH: *features = FADF_DISPATCH; return sizeof(IDispatch*);
    case VT_VARIANT: *features = FADF_VARIANT; return sizeof(VARIANT);
    default: return 0;
    }
}

ArrayBlock* BlockOf(SAFEARRAY* a) {
    // Works only for descriptors embedded in an ArrayBlock, as SafeArrayCreate makes them. For any
    // other SAFEARRAY the computed address would be meaningless.
    return reinterpret_cast<ArrayBlock*>(reinterpret_cast<BYTE*>(a) - offsetof(ArrayBlock, array));
}

// Releases what the element holds. String and interface slots keep their old pointer, so the
// storage must be discarded or overwritten afterwards.
void ClearElement(SAFEARRAY* a, void* p) {
    if (a->fFeatures & FADF_BSTR) SysFreeString(*static_cast<BSTR*>(p));
    else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        if (auto* u = *static_cast<IUnknown**>(p)) u->Release();
    } else if (a->fFeatures & FADF_VARIANT) VariantClear(static_cast<VARIANT*>(p));
}

BYTE* ElementAt(SAFEARRAY* a, LONG* indices) {
    if (a == nullptr || indices == nullptr || a->cDims != 1) return nullptr;
    // The subtraction is done in 64 bits so that extreme indices cannot overflow. With lower bound
    // 5 and 4-byte elements, index 7 gives offset 2 and so byte 8.
    const LONGLONG offset = static_cast<LONGLONG>(indices[0]) - a->rgsabound[0].lLbound;
    if (offset < 0 || offset >= static_cast<LONGLONG>(a->rgsabound[0].cElements)) return nullptr;
    return static_cast<BYTE*>(a->pvData) + offset * a->cbElements;
}
}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* bounds) {
    if (cDims != 1 || bounds == nullptr) return nullptr;
    USHORT features = 0;
    const ULONG size = ElementSize(vt, &features);
    if (size == 0) return nullptr;
    // The 64-bit product keeps the limit check honest: 0x40000000 elements of 4 bytes would wrap
    // to 0 in 32 bits.
    const ULONGLONG bytes = static_cast<ULONGLONG>(size) * bounds[0].cElements;
    if (bytes > 0x7FFFFFFFull) return nullptr;
    auto* block = static_cast<ArrayBlock*>(std::calloc(1, sizeof(ArrayBlock)));
    if (block == nullptr) return nullptr;
    block->vt = vt;
    SAFEARRAY* a = &block->array;
    a->cDims = 1;
    a->fFeatures = features;
    a->cbElements = size;
    a->rgsabound[0] = bounds[0];
    // Zeroed storage reads as null strings, null interfaces and VT_EMPTY variants, so slots never
    // written can be cleared or replaced like others. An empty array still asks for one byte,
    // because calloc may return null for zero bytes and that would look like a failure.
    a->pvData = std::calloc(1, bytes == 0 ? 1 : static_cast<size_t>(bytes));
    if (a->pvData == nullptr) {
        std::free(block);
        return nullptr;
    }
    return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
    SAFEARRAYBOUND bound{elements, lowerBound};
    return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
    if (a == nullptr) return S_OK;
    // A locked array is left untouched, since someone may still hold the pointer from
    // SafeArrayAccessData.
    if (a->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    // Elements are released while their storage still exists. For plain types ClearElement does
    // nothing.
    for (ULONG i = 0; i < a->rgsabound[0].cElements; ++i)
        ClearElement(a, static_cast<BYTE*>(a->pvData) + static_cast<size_t>(i) * a->cbElements);
    std::free(a->pvData);
    std::free(BlockOf(a));
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
    if (a == nullptr || data == nullptr) return E_INVALIDARG;
    // Each successful call needs its own SafeArrayUnaccessData, or the array can never be
    // destroyed.
    ++a->cLocks;
    *data = a->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) {
    if (a == nullptr) return E_INVALIDARG;
    // An unmatched call is refused, which keeps the lock count from wrapping below zero.
    if (a->cLocks == 0) return E_UNEXPECTED;
    --a->cLocks;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* bound) {
    if (a == nullptr || bound == nullptr) return E_INVALIDARG;
    // Dimensions count from 1, so with the single one supported here only dim 1 passes.
    if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
    *bound = a->rgsabound[0].lLbound;
    return S_OK;
}

// The upper bound is inclusive: lower bound 1 with 3 elements gives 3. An empty array gives one
// less than its lower bound, so a loop from lower to upper runs zero times.
HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* bound) {
    if (a == nullptr || bound == nullptr) return E_INVALIDARG;
    if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
    *bound = static_cast<LONG>(a->rgsabound[0].lLbound + static_cast<LONGLONG>(a->rgsabound[0].cElements) - 1);
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) { return a == nullptr ? 0 : a->cDims; }
UINT SafeArrayGetElemsize(SAFEARRAY* a) { return a == nullptr ? 0 : a->cbElements; }

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt) {
    if (a == nullptr || vt == nullptr) return E_INVALIDARG;
    *vt = BlockOf(a)->vt;
    return S_OK;
}

// The caller receives its own string copy, interface reference or variant copy, and has to release
// it. Plain values are copied as cbElements bytes.
HRESULT SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value) {
    if (a == nullptr || indices == nullptr || value == nullptr) return E_INVALIDARG;
    BYTE* p = ElementAt(a, indices);
    if (p == nullptr) return DISP_E_BADINDEX;
    if (a->fFeatures & FADF_BSTR) {
        BSTR s = *reinterpret_cast<BSTR*>(p);
        *static_cast<BSTR*>(value) = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
    } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown* u = *reinterpret_cast<IUnknown**>(p);
        if (u) u->AddRef();
        *static_cast<IUnknown**>(value) = u;
    } else if (a->fFeatures & FADF_VARIANT) {
        // VariantCopy clears its destination first, so the caller's memory must be made a valid
        // empty variant. Anything it held before is not released.
        VariantInit(static_cast<VARIANT*>(value));
        return VariantCopy(static_cast<VARIANT*>(value), reinterpret_cast<VARIANT*>(p));
    } else {
        std::memcpy(value, p, a->cbElements);
    }
    return S_OK;
}

// For strings and interfaces, value is the BSTR or interface pointer itself. For variants and
// plain types it points to the data. SafeArrayGetElement differs, as its value is always the
// address to write to.
HRESULT SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value) {
    if (a == nullptr || indices == nullptr) return E_INVALIDARG;
    BYTE* p = ElementAt(a, indices);
    if (p == nullptr) return DISP_E_BADINDEX;
    if (a->fFeatures & FADF_BSTR) {
        auto s = static_cast<BSTR>(value);
        // The copy is made before the old string is freed, so an element can be stored over
        // itself.
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        SysFreeString(*reinterpret_cast<BSTR*>(p));
        *reinterpret_cast<BSTR*>(p) = copy;
    } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        auto* u = static_cast<IUnknown*>(value);
        // Adding the reference before releasing the old one keeps an object alive when the same
        // pointer is put back.
        if (u) u->AddRef();
        if (auto* old = *reinterpret_cast<IUnknown**>(p)) old->Release();
        *reinterpret_cast<IUnknown**>(p) = u;
    } else if (a->fFeatures & FADF_VARIANT) {
        if (value == nullptr) return E_INVALIDARG;
        VARIANT copy;
        VariantInit(&copy);
        // The copy is finished before the slot is cleared, so a failure leaves the old element in
        // place.
        HRESULT hr = VariantCopy(&copy, static_cast<VARIANT*>(value));
        if (FAILED(hr)) return hr;
        VariantClear(reinterpret_cast<VARIANT*>(p));
        // The bytes move ownership into the slot, which is why the local copy is not cleared.
        std::memcpy(p, &copy, sizeof(VARIANT));
    } else {
        if (value == nullptr) return E_INVALIDARG;
        std::memcpy(p, value, a->cbElements);
    }
    return S_OK;
}

// ---- variants ----------------------------------------------------------------------------------
void VariantInit(VARIANT* v) {
    if (v == nullptr) return;
    std::memset(v, 0, sizeof(VARIANT));
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
    if (v == nullptr) return E_INVALIDARG;
    // A VT_BYREF variant only points at data held elsewhere, so nothing is released and just the
    // variant itself is reset.
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(v->parray);
            // A locked array makes the clear fail, and the variant keeps its array and type.
            if (FAILED(hr)) return hr;
        } else {
            switch (v->vt) {
            case VT_BSTR: SysFreeString(v->bstrVal); break;
            case VT_UNKNOWN:
            case VT_DISPATCH:
                // VT_DISPATCH is released through punkVal too, since IDispatch derives from
                // IUnknown.
                if (v->punkVal) v->punkVal->Release();
                break;
            case VT_EMPTY:
            case VT_NULL:
            case VT_I1:
            case VT_I2:
            case VT_I4:
            case VT_UI1:
            case VT_UI2:
            case VT_UI4:
            case VT_INT:
            case VT_UINT:
            case VT_BOOL:
            case VT_ERROR: break;
            default: return DISP_E_BADVARTYPE;
            }
        }
    }
    // The variant ends as VT_EMPTY, so clearing it a second time releases nothing.
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
    if (dest == nullptr || src == nullptr) return E_INVALIDARG;
    // Without this check, clearing the destination would destroy the source as well.
    if (dest == src) return S_OK;
    // The destination must already be a valid variant, because its old contents are released here.
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) return hr;
    // Starts as a bitwise copy, and the branches below replace or add a reference to what must not
    // be shared. The destination is written only at the end, so a failed allocation leaves it
    // VT_EMPTY.
    VARIANT copy = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            SAFEARRAY* a = src->parray;
            if (a != nullptr) {
                VARTYPE vt = VT_EMPTY;
                SafeArrayGetVartype(a, &vt);
                // The new array has the same element type and bounds but starts with no locks,
                // whatever the count on the source.
                SAFEARRAY* b = SafeArrayCreate(vt, 1, a->rgsabound);
                if (b == nullptr) return E_OUTOFMEMORY;
                for (ULONG i = 0; i < a->rgsabound[0].cElements; ++i) {
                    // SafeArrayPutElement expects a real index and not an offset: with lower bound
                    // 5 the first element is index 5.
                    LONG index = a->rgsabound[0].lLbound + static_cast<LONG>(i);
                    // Strings and interfaces are passed as the pointer stored in the slot, other
                    // types as the slot's address, to match what SafeArrayPutElement expects.
                    if (a->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH))
                        SafeArrayPutElement(b, &index, *reinterpret_cast<void**>(ElementAt(a, &index)));
                    else
                        SafeArrayPutElement(b, &index, ElementAt(a, &index));
                }
                copy.parray = b;
            }
        } else if (src->vt == VT_BSTR && src->bstrVal != nullptr) {
            // Copying by byte length preserves embedded zeros and an odd last byte, which a copy
            // by characters would lose.
            copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(src->bstrVal),
                                                 SysStringByteLen(src->bstrVal));
            if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
        } else if ((src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) && src->punkVal != nullptr) {
            // Both variants now hold the same object, and each will release it once when cleared.
            src->punkVal->AddRef();
        }
    }
    *dest = copy;
    return S_OK;
}

const VARIANT* VariantDereference(const VARIANT* v) {
    // Follows a single level of reference. In other cases, null included, the argument itself
    // comes back, and the result is never a new variant to clear.
    if (v != nullptr && v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal != nullptr) return v->pvarVal;
    return v;
}

// ---- the class registry ----------------------------------------------------------------------
namespace {
struct ComClass {
    CLSID clsid;
    std::u16string progId;  // folded
    win32::detail::ComCreateFunction create;
    bool temporary;
};

std::mutex& ClassLock() {
    // A function-local static exists from its first use, so classes can be registered while other
    // source files are still initializing their globals.
    static std::mutex m;
    return m;
}
std::vector<ComClass>& Classes() {
    static std::vector<ComClass> classes;
    return classes;
}

void Register(REFCLSID clsid, std::u16string_view progId, win32::detail::ComCreateFunction create, bool temporary) {
    std::lock_guard lock(ClassLock());
    auto& classes = Classes();
    // New classes go to the front and lookups take the first match, so the latest registration
    // wins. A temporary class can hide a permanent one with the same id, which shows again after
    // the reset.
    classes.insert(classes.begin(), ComClass{clsid, win32::detail::FoldName(progId), create, temporary});
}

void ResetTemporaryClasses() {
    std::lock_guard lock(ClassLock());
    std::erase_if(Classes(), [](const ComClass& c) { return c.temporary; });
}

win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Modules, &ResetTemporaryClasses);

// The caller must hold ClassLock for the lookup and for as long as it uses the pointer, since
// registering or resetting moves the elements.
const ComClass* FindClass(REFCLSID clsid) {
    for (const auto& c : Classes())
        if (IsEqualCLSID(c.clsid, clsid)) return &c;
    return nullptr;
}
}  // namespace

namespace win32::detail {
void RegisterComClass(REFCLSID clsid, std::u16string_view progId, ComCreateFunction create) {
    Register(clsid, progId, create, false);
}
void RegisterTemporaryComClass(REFCLSID clsid, std::u16string_view progId, ComCreateFunction create) {
    Register(clsid, progId, create, true);
}
}  // namespace win32::detail

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (!win32::detail::ComInitializedOnThread()) return CO_E_NOTINITIALIZED;
    win32::detail::ComCreateFunction create = nullptr;
    {
        // Only the function pointer is taken out under the lock. The create function runs after it
        // is released, so it may itself use the registry without deadlocking.
        std::lock_guard lock(ClassLock());
        const ComClass* c = FindClass(rclsid);
        if (c == nullptr) return REGDB_E_CLASSNOTREG;
        create = c->create;
    }
    // An unknown class is reported before this, so aggregation is refused only for registered
    // ones.
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    return create(riid, ppv);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
    if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
    // Registered names are stored folded, so the name asked for must be folded the same way before
    // comparing. If none matches, the output becomes CLSID_NULL.
    const std::u16string folded = win32::detail::FoldName(progId);
    std::lock_guard lock(ClassLock());
    for (const auto& c : Classes()) {
        if (c.progId == folded) {
            *clsid = c.clsid;
            return S_OK;
        }
    }
    *clsid = CLSID_NULL;
    return CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId) {
    if (progId == nullptr) return E_INVALIDARG;
    *progId = nullptr;
    std::lock_guard lock(ClassLock());
    const ComClass* c = FindClass(clsid);
    if (c == nullptr) return REGDB_E_CLASSNOTREG;
    // Allocated while the lock is held, because c points into the registry. The extra character is
    // the terminator, and the caller frees the text with CoTaskMemFree.
    auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc((c->progId.size() + 1) * sizeof(OLECHAR)));
    if (text == nullptr) return E_OUTOFMEMORY;
    std::memcpy(text, c->progId.c_str(), (c->progId.size() + 1) * sizeof(OLECHAR));
    *progId = text;
    return S_OK;
}

