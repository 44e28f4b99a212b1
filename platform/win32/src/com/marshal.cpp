/*
 * Passes interface pointers through a stream within one process. CoMarshalInterface stores a
 * referenced object in a table and writes a fixed-size record naming its entry;
 * CoUnmarshalInterface and CoReleaseMarshalData read such a record and look the entry up through
 * ReadRecord. One mutex guards the table, and references taken out of entries are collected under
 * it and released after it. The stream must stand at the start of the record when it is read, so a
 * caller seeks back after marshalling.
 */
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include "win32/com_marshal.h"
#include "win32/detail/platform_state.h"

namespace {

// The record: little-endian fields, 56 bytes.
constexpr std::uint32_t kMagic = 0x524D5651;  // "QVMR"
constexpr std::uint32_t kVersion = 1;
// Offsets: 0 magic, 4 version, 8 flags, 12 process id, 16 entry index, 20 zero, 24 tag (16 bytes),
// 40 interface id (16 bytes); 40 + 16 = 56.
constexpr std::size_t kRecordSize = 56;
constexpr std::uint32_t kMaxEntries = 1u << 20;

// The tag is drawn afresh for each marshalling, which tells a reused slot from the one an old
// record meant.
struct Entry {
    IUnknown* object = nullptr;  // holds one reference while the entry lives
    IID iid{};
    BYTE tag[16]{};
    DWORD flags = 0;
};

struct Table {
    std::mutex mutex;
    std::vector<Entry> entries;  // a free entry has no object
    std::mt19937_64 random{std::random_device{}()};
};
Table& Marshalled() {
    // Not destroyed at exit, so objects that go away during static destruction can still reach it.
    static auto* table = new Table;
    return *table;
}

void Put32(BYTE* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
std::uint32_t Get32(const BYTE* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
void PutGuid(BYTE* p, const GUID& g) {
    Put32(p, g.Data1);
    p[4] = static_cast<BYTE>(g.Data2);
    p[5] = static_cast<BYTE>(g.Data2 >> 8);
    p[6] = static_cast<BYTE>(g.Data3);
    p[7] = static_cast<BYTE>(g.Data3 >> 8);
    std::memcpy(p + 8, g.Data4, 8);
}
GUID GetGuid(const BYTE* p) {
    GUID g;
    g.Data1 = Get32(p);
    g.Data2 = static_cast<WORD>(p[4] | (p[5] << 8));
    g.Data3 = static_cast<WORD>(p[6] | (p[7] << 8));
    std::memcpy(g.Data4, p + 8, 8);
    return g;
}

bool KnownFlags(DWORD flags) {
    // The no-ping bit may accompany any of the three kinds; other bits make the flags unknown.
    const DWORD kind = flags & ~DWORD{MSHLFLAGS_NOPING};
    return kind == MSHLFLAGS_NORMAL || kind == MSHLFLAGS_TABLESTRONG || kind == MSHLFLAGS_TABLEWEAK;
}

// The released references are dropped outside the table's lock (a release may marshal again).
void ReleaseAll(std::vector<IUnknown*>& objects) {
    for (IUnknown* o : objects) o->Release();
    objects.clear();
}

// A platform reset forgets what the test left marshalled.
void ResetMarshalled() {
    std::vector<IUnknown*> objects;
    {
        Table& t = Marshalled();
        std::lock_guard lock(t.mutex);
        for (Entry& e : t.entries)
            if (e.object) objects.push_back(e.object);
        // Old records now fail in ReadRecord: their index is out of range or the tag differs.
        t.entries.clear();
    }
    ReleaseAll(objects);
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &ResetMarshalled);

// Reads and checks a record; the index of its live entry, or an error.
HRESULT ReadRecord(LPSTREAM stream, std::uint32_t& index, IID& iid) {
    if (!stream) return E_INVALIDARG;
    BYTE record[kRecordSize];
    ULONG got = 0;
    HRESULT hr = stream->Read(record, kRecordSize, &got);
    if (FAILED(hr)) return hr;
    if (got != kRecordSize) return STG_E_READFAULT;
    // Damaged records are told apart from well-formed ones whose entry is gone, which give
    // CO_E_OBJNOTCONNECTED.
    if (Get32(record) != kMagic || Get32(record + 4) != kVersion || !KnownFlags(Get32(record + 8)) ||
        Get32(record + 20) != 0)
        return RPC_E_INVALID_OBJREF;
    // A record from another process: there is nothing here to connect to.
    if (Get32(record + 12) != static_cast<std::uint32_t>(getpid())) return CO_E_OBJNOTCONNECTED;
    index = Get32(record + 16);
    iid = GetGuid(record + 40);
    // The caller must hold the table's mutex, and keep holding it while it uses the index.
    Table& t = Marshalled();
    if (index >= t.entries.size()) return CO_E_OBJNOTCONNECTED;
    const Entry& e = t.entries[index];
    // If slot 3 was freed and filled again, an old record with index 3 carries the former tag and
    // is refused.
    if (!e.object || std::memcmp(e.tag, record + 24, 16) != 0 || !IsEqualIID(e.iid, iid) ||
        e.flags != Get32(record + 8))
        return CO_E_OBJNOTCONNECTED;
    return S_OK;
}

}  // namespace

HRESULT CoMarshalInterface(LPSTREAM pStm, REFIID riid, LPUNKNOWN pUnk, DWORD dwDestContext, LPVOID, DWORD mshlflags) {
    if (!pStm || !pUnk) return E_INVALIDARG;
    if (dwDestContext != MSHCTX_LOCAL && dwDestContext != MSHCTX_NOSHAREDMEM && dwDestContext != MSHCTX_INPROC)
        return E_INVALIDARG;
    if (!KnownFlags(mshlflags)) return E_INVALIDARG;
    void* itf = nullptr;
    // The reference gained here passes to the table entry.
    HRESULT hr = pUnk->QueryInterface(riid, &itf);
    if (FAILED(hr) || !itf) return FAILED(hr) ? hr : E_NOINTERFACE;
    IUnknown* object = static_cast<IUnknown*>(itf);

    BYTE record[kRecordSize] = {};
    std::uint32_t index;
    {
        Table& t = Marshalled();
        std::lock_guard lock(t.mutex);
        // The first free slot is reused, so the table grows only when it has none.
        index = 0;
        while (index < t.entries.size() && t.entries[index].object) ++index;
        if (index == t.entries.size()) {
            if (index >= kMaxEntries) {
                object->Release();
                return E_OUTOFMEMORY;
            }
            t.entries.emplace_back();
        }
        Entry& e = t.entries[index];
        e.object = object;
        e.iid = riid;
        e.flags = mshlflags;
        for (int i = 0; i < 16; i += 8) {
            std::uint64_t r = t.random();
            std::memcpy(e.tag + i, &r, 8);
        }
        // Copied under the lock, because another thread's marshalling may grow the vector and move
        // the entries.
        std::memcpy(record + 24, e.tag, 16);
    }
    Put32(record, kMagic);
    Put32(record + 4, kVersion);
    Put32(record + 8, mshlflags);
    Put32(record + 12, static_cast<std::uint32_t>(getpid()));
    Put32(record + 16, index);
    PutGuid(record + 40, riid);

    ULONG written = 0;
    hr = pStm->Write(record, kRecordSize, &written);
    if (FAILED(hr) || written != kRecordSize) {
        // Nothing can name the entry: drop it again.
        Table& t = Marshalled();
        {
            std::lock_guard lock(t.mutex);
            t.entries[index] = Entry{};
        }
        object->Release();
        return FAILED(hr) ? hr : STG_E_MEDIUMFULL;
    }
    return S_OK;
}

HRESULT CoUnmarshalInterface(LPSTREAM pStm, REFIID riid, LPVOID* ppv) {
    if (!ppv) return E_INVALIDARG;
    *ppv = nullptr;
    IUnknown* object = nullptr;
    IID iid;
    std::vector<IUnknown*> dropped;
    {
        Table& t = Marshalled();
        std::lock_guard lock(t.mutex);
        std::uint32_t index;
        HRESULT hr = ReadRecord(pStm, index, iid);
        if (FAILED(hr)) return hr;
        Entry& e = t.entries[index];
        object = e.object;
        // A reference of its own keeps the object alive for the QueryInterface below, when the
        // lock is gone and another thread may release the entry.
        object->AddRef();
        // A normal record is good for one unmarshalling.
        if ((e.flags & ~DWORD{MSHLFLAGS_NOPING}) == MSHLFLAGS_NORMAL) {
            // The entry's reference moves to the list. Table entries stay for further
            // unmarshalling until CoReleaseMarshalData or a reset.
            dropped.push_back(e.object);
            e = Entry{};
        }
    }
    // IID_NULL asks for the interface that was marshalled. A normal record is used up even if this
    // call fails.
    HRESULT hr = object->QueryInterface(IsEqualIID(riid, IID_NULL) ? iid : riid, ppv);
    object->Release();
    ReleaseAll(dropped);
    return hr;
}

HRESULT CoReleaseMarshalData(LPSTREAM pStm) {
    std::vector<IUnknown*> dropped;
    {
        Table& t = Marshalled();
        std::lock_guard lock(t.mutex);
        std::uint32_t index;
        IID iid;
        HRESULT hr = ReadRecord(pStm, index, iid);
        if (FAILED(hr)) return hr;
        dropped.push_back(t.entries[index].object);
        // Ends an entry of any kind, so a second release of the same record gives
        // CO_E_OBJNOTCONNECTED.
        t.entries[index] = Entry{};
    }
    ReleaseAll(dropped);
    return S_OK;
}
