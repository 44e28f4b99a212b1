/*
 * Scans the text once from left to right, cutting at each tab.
 */
#include "controls/trees/tree_columns.h"

namespace qv::detail {

std::vector<CString> SplitAtTabs(const CString& text, bool keepEmptyFirst) {
    std::vector<CString> columns;
    int start = 0;
    for (;;) {
        int tab = text.Find(u'\t', start);
        CString column = tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
        // With the flag, "\t\tb" gives "" and "b": the second empty part finds columns filled.
        if (!column.IsEmpty() || (keepEmptyFirst && columns.empty())) columns.push_back(column);
        if (tab < 0) break;
        start = tab + 1;
    }
    return columns;
}

}  // namespace qv::detail
