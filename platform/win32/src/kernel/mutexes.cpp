#include <pthread.h>

#include <cerrno>
#include <ctime>

#include "win32/detail/clock.h"
#include "win32/detail/named_objects.h"
#include "win32/error_codes.h"
#include "win32/synch.h"

namespace win32::detail {
namespace {

class MutexHandle : public WaitableObject {
public:
    explicit MutexHandle(std::shared_ptr<NamedObject> object) : object_(std::move(object)) {}

    pthread_mutex_t* Lock() const { return &object_->Header()->mutex; }

    DWORD Acquired(int rc) {
        if (rc == EOWNERDEAD) {
            pthread_mutex_consistent(Lock());
            ++object_->held;
            return WAIT_ABANDONED;
        }
        if (rc == 0) {
            ++object_->held;
            return WAIT_OBJECT_0;
        }
        return rc == EBUSY || rc == ETIMEDOUT ? WAIT_TIMEOUT : WAIT_FAILED;
    }

    DWORD WaitFor(DWORD timeoutMs) override {
        if (timeoutMs == INFINITE) {
            int rc;
            while ((rc = pthread_mutex_lock(Lock())) == EINTR) {
            }
            return Result(Acquired(rc));
        }
        const std::uint64_t due = NowMs() + timeoutMs;
        for (;;) {
            DWORD r = Acquired(pthread_mutex_trylock(Lock()));
            if (r != WAIT_TIMEOUT) return Result(r);
            const std::uint64_t now = NowMs();
            if (now >= due) return WAIT_TIMEOUT;
            // The holder may be another process, which cannot wake us: wait in short real slices
            // and look at the platform clock (which a test may be moving) between them.
            const std::uint64_t slice = IsManual() ? 2 : std::min<std::uint64_t>(due - now, 5);
            timespec until;
            clock_gettime(CLOCK_REALTIME, &until);
            until.tv_nsec += static_cast<long>(slice * 1000000);
            until.tv_sec += until.tv_nsec / 1000000000;
            until.tv_nsec %= 1000000000;
            r = Acquired(pthread_mutex_timedlock(Lock(), &until));
            if (r != WAIT_TIMEOUT) return Result(r);
        }
    }

    BOOL Release() {
        if (pthread_mutex_unlock(Lock()) != 0) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        --object_->held;
        return TRUE;
    }

private:
    static DWORD Result(DWORD r) {
        if (r == WAIT_FAILED) SetLastError(ERROR_INVALID_HANDLE);
        return r;
    }
    std::shared_ptr<NamedObject> object_;
};

HANDLE Handle(const NamedObjectResult& r) {
    if (!r.object) {
        SetLastError(r.error);
        return nullptr;
    }
    HANDLE h = AddKernelObject(std::make_shared<MutexHandle>(r.object));
    if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR lpName) {
    NamedObjectResult r = CreateNamedObject(lpName, NamedKind::Mutex, 0, bInitialOwner != FALSE);
    HANDLE h = Handle(r);
    if (!h) return nullptr;
    SetLastError(r.existed ? ERROR_ALREADY_EXISTS : 0);
    return h;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR lpName) {
    if (!lpName || !lpName[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Handle(OpenNamedObject(lpName, NamedKind::Mutex));
}

BOOL ReleaseMutex(HANDLE hMutex) {
    auto mutex = GetKernelObject<MutexHandle>(hMutex);
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return mutex->Release();
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto object = GetKernelObject<WaitableObject>(hHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return object->WaitFor(dwMilliseconds);
}
