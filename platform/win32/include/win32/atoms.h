// Atom tables: the global table and the process's local table, kept apart.
//
// String atoms are 0xC000-0xFFFF, compared without regard to case, keep the spelling first
// added and are reference counted. Integer atoms (MAKEINTATOM values and "#123" strings,
// 1-0xBFFF) stand for themselves and are never counted.
#pragma once

#include "win32/base_types.h"

inline constexpr ATOM MAXINTATOM = 0xC000;
inline constexpr ATOM INVALID_ATOM = 0;

ATOM GlobalAddAtomW(LPCWSTR string);
ATOM GlobalFindAtomW(LPCWSTR string);
// Returns 0 on success, the atom itself on failure.
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size);

ATOM AddAtomW(LPCWSTR string);
ATOM FindAtomW(LPCWSTR string);
ATOM DeleteAtom(ATOM atom);
UINT GetAtomNameW(ATOM atom, LPWSTR buffer, int size);

inline ATOM GlobalAddAtom(LPCWSTR string) { return GlobalAddAtomW(string); }
inline ATOM GlobalFindAtom(LPCWSTR string) { return GlobalFindAtomW(string); }
inline UINT GlobalGetAtomName(ATOM atom, LPWSTR buffer, int size) { return GlobalGetAtomNameW(atom, buffer, size); }
inline ATOM AddAtom(LPCWSTR string) { return AddAtomW(string); }
inline ATOM FindAtom(LPCWSTR string) { return FindAtomW(string); }
inline UINT GetAtomName(ATOM atom, LPWSTR buffer, int size) { return GetAtomNameW(atom, buffer, size); }
