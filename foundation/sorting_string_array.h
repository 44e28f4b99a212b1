// The framework's string array with a sort by a caller's comparison.
#pragma once

#include "mfc/array.h"

class AF_CSortingStringArray : public CStringArray {
public:
    // Sorts the elements in place (the runtime library's qsort: not stable) by the comparison,
    // which answers <0, 0 or >0 as its first argument goes before, with or after the second.
    void Sort(int (*compare)(const CString*, const CString*));
    // Sorts by the ordinal comparison below.
    void Sort() { Sort(&Compare); }

private:
    // The case-sensitive ordinal comparison of the framework string.
    static int Compare(const CString* first, const CString* second);
};
