#include "foundation/shared_memory.h"

#include <algorithm>
#include <cstring>

#include "mfc/exceptions.h"
#include "mfc/sync_objects.h"
#include "win32/com_guid.h"
#include "win32/file_mapping.h"

namespace {

CString NewGuidName() {
    GUID guid;
    WCHAR text[39];
    if (CoCreateGuid(&guid) != S_OK || StringFromGUID2(guid, text, 39) == 0) return CString();
    return CString(text);
}

bool IsHandle(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

}  // namespace

AF_CSharedMemory::AF_CSharedMemory(UINT size, const CString& name) {
    if (!Create(size, name)) AfxThrowMemoryException();
}

AF_CSharedMemory::AF_CSharedMemory(const CString& name) {
    if (!AttachToExisting(name)) AfxThrowMemoryException();
}

AF_CSharedMemory::~AF_CSharedMemory() { Delete(); }

bool AF_CSharedMemory::Create(UINT size, const CString& name) {
    Delete();
    CString blockName = name.IsEmpty() ? NewGuidName() : name;
    if (blockName.IsEmpty()) return false;
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, blockName);
    const bool meFirst = GetLastError() != static_cast<DWORD>(ERROR_ALREADY_EXISTS);
    if (!IsHandle(mapping)) return false;
    m_bMeFirst = meFirst;
    if (!InitializeInternal(mapping, static_cast<int>(std::min<UINT>(size, 0x7FFFFFFF)), blockName)) {
        m_bMeFirst = false;
        return false;
    }
    return true;
}

bool AF_CSharedMemory::AttachToExisting(const CString& name) {
    Delete();
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
    m_bMeFirst = false;
    if (!IsHandle(mapping)) return false;
    return InitializeInternal(mapping, 0, name);
}

bool AF_CSharedMemory::InitializeInternal(HANDLE mapping, int size, const CString& name) {
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        return false;
    }
    MEMORY_BASIC_INFORMATION info{};
    const SIZE_T viewSize = VirtualQuery(view, &info, sizeof info) == sizeof info ? info.RegionSize : 0;
    // Opened, not owned: taking and releasing it here could drop a hold the caller has.
    auto* mutex = new CMutex(FALSE, c_szMutexName);
    if (!mutex->m_hObject || viewSize == 0) {
        delete mutex;
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        return false;
    }
    m_nViewSize = static_cast<UINT>(std::min<SIZE_T>(viewSize, 0xFFFFFFFFu));
    m_nSize = std::min<UINT>(static_cast<UINT>(std::max(size, 0)), m_nViewSize);
    m_strName = name;
    m_pMutex = mutex;
    m_hMapping = mapping;
    m_pView = view;
    return true;
}

bool AF_CSharedMemory::Delete() {
    m_nSize = 0;
    m_nViewSize = 0;
    m_strName.Empty();
    delete m_pMutex;
    m_pMutex = nullptr;
    if (m_pView) UnmapViewOfFile(m_pView);
    m_pView = nullptr;
    if (IsHandle(m_hMapping)) CloseHandle(m_hMapping);
    m_hMapping = nullptr;
    m_bMeFirst = false;
    return true;
}

bool AF_CSharedMemory::Read(void* buffer, DWORD count, DWORD offset, DWORD* done) {
    if (done) *done = 0;
    if (!m_pView || offset >= m_nSize) return false;
    const DWORD n = std::min<DWORD>(count, m_nSize - offset);
    if (n && !buffer) return false;
    if (n) std::memcpy(buffer, static_cast<const BYTE*>(m_pView) + offset, n);
    if (done) *done = n;
    return true;
}

bool AF_CSharedMemory::Write(const void* data, DWORD count, DWORD offset, DWORD* done) {
    if (done) *done = 0;
    if (!m_pView || offset >= m_nSize) return false;
    const DWORD n = std::min<DWORD>(count, m_nSize - offset);
    if (n && !data) return false;
    if (n) std::memcpy(static_cast<BYTE*>(m_pView) + offset, data, n);
    if (done) *done = n;
    return true;
}

bool AF_CSharedMemory::Lock() { return m_pMutex && m_pMutex->Lock(); }

bool AF_CSharedMemory::Unlock() { return m_pMutex && m_pMutex->Unlock(); }

void AF_CSharedMemory::SetSize(UINT size) { m_nSize = std::min(size, m_nViewSize); }
