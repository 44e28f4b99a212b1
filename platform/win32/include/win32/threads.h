// Events and threads. Both are kernel objects: WaitForSingleObject waits on them (a thread
// is signalled when it ends) with time-outs on the platform clock, and their handles can be
// duplicated, so a handle kept by one party stays valid after another closes its own. There
// is no TerminateThread: a thread ends only by returning.
#pragma once

#include "win32/base_types.h"
#include "win32/handles.h"
#include "win32/synch.h"

inline constexpr DWORD STILL_ACTIVE = 0x00000103;
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// An unnamed event; a named one is refused (ERROR_NOT_SUPPORTED). A manual-reset event stays
// signalled until reset; an auto-reset one lets one wait through and resets itself.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES a, BOOL manual, BOOL initial, LPCWSTR name) {
    return CreateEventW(a, manual, initial, name);
}
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// Runs start(parameter) on a new thread; with CREATE_SUSPENDED it waits for ResumeThread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);
// The previous suspend count (1 for a suspended thread), or (DWORD)-1 for a bad handle.
DWORD ResumeThread(HANDLE hThread);
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
// STILL_ACTIVE while the thread runs, then what its start routine returned.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
DWORD GetThreadId(HANDLE hThread);
