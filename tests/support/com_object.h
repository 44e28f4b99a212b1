// A small COM object for tests: one interface of its own beside IUnknown, and a reference count
// a test can read.
#pragma once

#include <atomic>

#include "win32/com_base.h"

// {6B2C1F70-3E4D-4A8B-9C1D-2E3F4A5B6C7D}
inline constexpr IID IID_ITestValue = {0x6B2C1F70, 0x3E4D, 0x4A8B, {0x9C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B, 0x6C, 0x7D}};

struct ITestValue : IUnknown {
    virtual int Value() = 0;

protected:
    ~ITestValue() = default;
};

class TestValueObject final : public ITestValue {
public:
    explicit TestValueObject(int value) : value_(value) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITestValue)) {
            *object = static_cast<ITestValue*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    // The object is the test's (on its stack): it is never deleted here.
    ULONG Release() override { return --refs_; }
    int Value() override { return value_; }

    ULONG Refs() const { return refs_; }

private:
    int value_;
    std::atomic<ULONG> refs_{1};
};
