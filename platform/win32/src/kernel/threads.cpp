// Events and threads as waitable kernel objects. A wait blocks on a ClockCondition, so its
// time-out is measured on the platform clock (the manual clock, when a test installs one).
#include "win32/threads.h"

#include <memory>
#include <thread>

#include "win32/detail/clock.h"
#include "win32/detail/kernel_object.h"
#include "win32/detail/named_objects.h"
#include "win32/error_codes.h"
#include "win32/process_thread.h"

namespace win32::detail {
namespace {

std::uint64_t DueOf(DWORD timeoutMs) { return timeoutMs == INFINITE ? kNoDueTime : NowMs() + timeoutMs; }

class EventObject : public WaitableObject {
public:
    EventObject(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}

    DWORD WaitFor(DWORD timeoutMs) override {
        std::unique_lock lock(cond_.Mutex());
        if (!cond_.WaitUntil(lock, DueOf(timeoutMs), [&] { return signalled_; })) return WAIT_TIMEOUT;
        if (!manual_) signalled_ = false;
        return WAIT_OBJECT_0;
    }
    void Set(bool on) {
        std::lock_guard lock(cond_.Mutex());
        signalled_ = on;
        if (on) cond_.NotifyAll();
    }

private:
    ClockCondition cond_;
    const bool manual_;
    bool signalled_;
};

// Shared by every handle of the thread and by the running thread itself.
class ThreadObject : public WaitableObject {
public:
    DWORD WaitFor(DWORD timeoutMs) override {
        std::unique_lock lock(cond_.Mutex());
        return cond_.WaitUntil(lock, DueOf(timeoutMs), [&] { return ended_; }) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
    void End(DWORD code) {
        std::lock_guard lock(cond_.Mutex());
        exitCode_ = code;
        ended_ = true;
        cond_.NotifyAll();
    }
    DWORD ExitCode() {
        std::lock_guard lock(cond_.Mutex());
        return ended_ ? exitCode_ : STILL_ACTIVE;
    }
    // Lets a suspended thread start; the previous count.
    DWORD Resume() {
        std::lock_guard lock(cond_.Mutex());
        const DWORD previous = suspended_ ? 1 : 0;
        suspended_ = false;
        cond_.NotifyAll();
        return previous;
    }
    void AwaitStart() {
        std::unique_lock lock(cond_.Mutex());
        cond_.WaitUntil(lock, kNoDueTime, [&] { return !suspended_; });
    }
    void SetId(DWORD id) {
        std::lock_guard lock(cond_.Mutex());
        id_ = id;
        idKnown_ = true;
        cond_.NotifyAll();
    }
    DWORD Id() {
        std::unique_lock lock(cond_.Mutex());
        cond_.WaitUntil(lock, kNoDueTime, [&] { return idKnown_; });
        return id_;
    }
    bool suspended_ = false;

private:
    ClockCondition cond_;
    bool ended_ = false;
    bool idKnown_ = false;
    DWORD exitCode_ = 0;
    DWORD id_ = 0;
};

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName) {
    if (lpName && lpName[0]) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    HANDLE h = AddKernelObject(std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE));
    if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return h;
}

namespace {
BOOL SetEventState(HANDLE hEvent, bool on) {
    auto event = GetKernelObject<EventObject>(hEvent);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    event->Set(on);
    return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE hEvent) { return SetEventState(hEvent, true); }
BOOL ResetEvent(HANDLE hEvent) { return SetEventState(hEvent, false); }

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>();
    object->suspended_ = (dwCreationFlags & CREATE_SUSPENDED) != 0;
    HANDLE h = AddKernelObject(object);
    if (!h) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        // The thread holds its own reference: it outlives every handle if need be.
        std::thread([object, lpStartAddress, lpParameter] {
            object->SetId(GetCurrentThreadId());
            object->AwaitStart();
            const DWORD code = lpStartAddress(lpParameter);
            object->End(code);
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(h);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (lpThreadId) *lpThreadId = object->Id();
    return h;
}

DWORD ResumeThread(HANDLE hThread) {
    auto thread = GetKernelObject<ThreadObject>(hThread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    return thread->Resume();
}

BOOL SetThreadPriority(HANDLE hThread, int) {
    if (!GetKernelObject<ThreadObject>(hThread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    auto thread = GetKernelObject<ThreadObject>(hThread);
    if (!thread || !lpExitCode) {
        SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *lpExitCode = thread->ExitCode();
    return TRUE;
}

DWORD GetThreadId(HANDLE hThread) {
    auto thread = GetKernelObject<ThreadObject>(hThread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return thread->Id();
}
