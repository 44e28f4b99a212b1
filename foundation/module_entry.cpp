// Registers the library with the platform's module registry when the system loader maps it.
//
// This file is linked last, so the object below is built after every other static object
// of the library (and destroyed before them): DllMain sees a fully constructed library at
// attach and a still complete one at detach.
#include <cstddef>

#include "foundation/library.h"
#include "foundation/operand_text.h"
#include "foundation/screen_util.h"
#include "foundation/text_measuring.h"
#include "foundation/trace_dump.h"
#include "win32/detail/module_registry.h"

extern const unsigned char qvlib_resources[];
extern const std::size_t qvlib_resources_size;

namespace {

template <typename F>
FARPROC Export(F* f) {
    return reinterpret_cast<FARPROC>(f);
}

class LibraryRegistration {
public:
    LibraryRegistration() {
        win32::detail::ModuleDescription d;
        d.fileName = u"C:\\Program Files\\Env\\Bin\\qvlib.dll";
        d.resources = qvlib_resources;
        d.resourcesSize = qvlib_resources_size;
        d.exports = {
            {"QvLibInitialize", Export(&QvLibInitialize)},
            {"QvGetInstanceHandle", Export(&QvGetInstanceHandle)},
            {"QvGetTraceDump", Export(&QvGetTraceDump)},
            {"QvAdjustRectToFitScreen", Export(&QvAdjustRectToFitScreen)},
            {"QvIsNumeric", Export(&QvIsNumeric)},
            {"QvGetDecimalValueFromString", Export(&QvGetDecimalValueFromString)},
            {"QvMakeFloatIfNeeded", Export(&QvMakeFloatIfNeeded)},
            {"QvFindOneOf", Export(&QvFindOneOf)},
            {"QvFindTagTokenWithinOperand", Export(&QvFindTagTokenWithinOperand)},
            {"QvIsPossibleExpression", Export(&QvIsPossibleExpression)},
            {"QvToStrWithCommas", Export(&QvToStrWithCommas)},
            {"ConvertOctStringToDec", Export(&ConvertOctStringToDec)},
            {"QvConvertNeutralTextStringToDunmoreString", Export(&QvConvertNeutralTextStringToDunmoreString)},
            {"QvConvertNeutralTextStringFromDunmoreString", Export(&QvConvertNeutralTextStringFromDunmoreString)},
            {"QvGetCharIndexFromPoint", Export(&QvGetCharIndexFromPoint)},
            {"QvGetCharIndexFromPointWithDC", Export(&QvGetCharIndexFromPointWithDC)},
            {"QvRemoveNonAscii", Export(&QvRemoveNonAscii)},
        };
        d.entry = &DllMain;
        module_ = win32::detail::RegisterLoadedModule(d);
    }
    ~LibraryRegistration() { win32::detail::UnregisterLoadedModule(module_); }
    LibraryRegistration(const LibraryRegistration&) = delete;
    LibraryRegistration& operator=(const LibraryRegistration&) = delete;

private:
    HMODULE module_ = nullptr;
};

LibraryRegistration g_registration;

}  // namespace
