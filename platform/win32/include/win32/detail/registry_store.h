// Persistence and reset of the in-memory registry, for tests and for hosts that keep
// their registry between runs.
//
// The text form is UTF-8, one key per section in the manner of a registry export:
//
//   QvRegistry 1
//
//   [HKEY_CURRENT_USER\Software\Maker\Tool]
//   @="default value"
//   "Name"="text with \"quotes\", \\ and \n"
//   "Count"=dword:0000000a
//   "Big"=qword:0000000100000000
//   "Path"=expand:"%TEMP%\\x"
//   "List"=multi:"one","two"
//   "Blob"=hex:00,01,ff
//   "Odd"=hex(1):41,00,42
//
// Strings hold exactly the stored units: a string form is written only when the data is
// a whole number of units with the terminator(s) the form implies; any other data is
// written byte for byte as hex(type). Volatile keys are not written. Lines starting with
// ';' are comments; long hex lists continue on the next line after a trailing backslash.
#pragma once

#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

// Back to the default content: the roots, HKEY_CURRENT_USER\Software,
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes and HKEY_CURRENT_USER\Control Panel\Desktop with
// WheelScrollLines = "3". Every open key handle becomes invalid.
void ResetRegistry();

// The whole registry in the text form.
std::string RegistryToText();

// Replaces the whole registry with the content of the text. Keys still open from before
// report ERROR_KEY_DELETED afterwards. On failure (ERROR_NOT_REGISTRY_FILE without the
// header line, ERROR_REGISTRY_CORRUPT for anything malformed) nothing changes.
LONG RegistryFromText(std::string_view text);

// The same through a file of the host's file system (a real path, not a platform path).
// Failing to open, read or write gives ERROR_REGISTRY_IO_FAILED (the file is then
// left as it was, or the registry untouched).
LONG SaveRegistryFile(const std::string& realPath);
LONG LoadRegistryFile(const std::string& realPath);

}  // namespace win32::detail
