// Device-context state held for one scope: an object selected into a context and put back, a
// context's whole state saved and restored, a GDI object owned and deleted, a window's common
// context released, and a memory context holding a bitmap deleted. Each undoes exactly what it did, once, however the scope is left.
#pragma once

#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/window_dcs.h"

namespace qv {

// Selects an object into a context and selects the previous one back at the end of the scope.
// A null object selects nothing.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(dc && object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (m_old) ::SelectObject(m_dc, m_old);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Saves the whole state of a context (objects, colours, modes) and restores it at the end of
// the scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : m_dc(dc), m_saved(dc ? ::SaveDC(dc) : 0) {}
    ~SavedDC() {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// Owns a GDI object (pen, brush, font) and deletes it; select it through SelectedObject in a
// narrower scope, so it is never deleted while selected.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : m_handle(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (m_handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle = nullptr;
};

// A window's common context, released at the end of the scope.
class WindowDC {
public:
    explicit WindowDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ~WindowDC() {
        if (m_dc) ::ReleaseDC(m_window, m_dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

// A memory context compatible with `reference` that holds `bitmap` for the scope; at the end
// the context's own bitmap goes back in and the context is deleted.
class MemoryDC {
public:
    MemoryDC(HDC reference, HGDIOBJ bitmap) : m_dc(::CreateCompatibleDC(reference)) {
        if (m_dc) m_old = ::SelectObject(m_dc, bitmap);
    }
    ~MemoryDC() {
        if (!m_dc) return;
        if (m_old) ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

}  // namespace qv
