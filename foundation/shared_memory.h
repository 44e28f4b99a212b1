// A named block of memory backed by the paging file, which other processes open by its name,
// guarded by one named mutex that every such block of every process shares. Callers bracket
// their Read/Write sequences with Lock/Unlock.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

class CMutex;


class AF_CSharedMemory {
public:
    // The mutex every block shares.
    static constexpr const WCHAR* c_szMutexName = u"2A4F4F41-2FC1-11D2-8E53-006008A82731";

    AF_CSharedMemory() = default;
    // Create(size, name); throws the framework's memory exception when it fails.
    AF_CSharedMemory(UINT size, const CString& name);
    // AttachToExisting(name); the same exception when it fails.
    explicit AF_CSharedMemory(const CString& name);
    // One owner per view, mapping and mutex.
    AF_CSharedMemory(const AF_CSharedMemory&) = delete;
    AF_CSharedMemory& operator=(const AF_CSharedMemory&) = delete;
    virtual ~AF_CSharedMemory();

    // Makes the block (an empty name: a new braced GUID) or finds the one of that name, whose
    // real size is not compared with the size asked; the size Read and Write may reach is the
    // size asked, but never more than the view.
    bool Create(UINT size, const CString& name);
    // Opens an existing block; its size stays 0 until SetSize.
    bool AttachToExisting(const CString& name);
    // Releases everything; always true.
    bool Delete();

    // Copy min(count, size - offset) bytes; false with 0 done for an offset at or past the size.
    bool Read(void* buffer, DWORD count, DWORD offset, DWORD* done = nullptr);
    bool Write(const void* data, DWORD count, DWORD offset, DWORD* done = nullptr);

    // Take and release the shared mutex; false without a block or when the wait or release fails
    // (an abandoned mutex is taken all the same).
    bool Lock();
    bool Unlock();

    bool MeFirst() const { return m_bMeFirst; }
    CString GetName() const { return m_strName; }
    UINT GetSize() const { return m_nSize; }
    // Bounded by the view: a size past it is cut to the view's size.
    void SetSize(UINT size);
    // How many bytes the view holds (whole pages); 0 without a block.
    UINT GetViewSize() const { return m_nViewSize; }

protected:
    // Maps the view and opens the mutex (without taking it).
    bool InitializeInternal(HANDLE mapping, int size, const CString& name);

private:
    void* m_pView = nullptr;
    UINT m_nSize = 0;
    HANDLE m_hMapping = nullptr;
    CString m_strName;
    CMutex* m_pMutex = nullptr;
    bool m_bMeFirst = false;
    UINT m_nViewSize = 0;
};
