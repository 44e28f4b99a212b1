// Trace output for an outside trace window.
//
// Each text the dump context writes is handed to the trace window ("MfxTraceWindow") as a
// global atom with the registered message "*WM_TRACE_MSG"; the trace program is started when
// its window is missing, and the text goes to the debugger output when there is still none.
#pragma once

#include "mfc/dump_context.h"
#include "mfc/file.h"

class Qv_CDumpFile : public CFile {
public:
    Qv_CDumpFile() = default;
    ~Qv_CDumpFile() override = default;

    // The data is a NUL-terminated UTF-16 text; the count is only tested for zero.
    void Write(const void* data, UINT count) override;

    void ConnectToAfxDump() {}
    void DisconnectFromAfxDump() {}
    BOOL ConnectedToAfxDump() { return FALSE; }
};

extern "C" {
// The trace output's dump context, made on first use and kept until the library unloads.
CDumpContext* QvGetTraceDump();
}

// Deletes the trace dump context and file, if they were made (called at unload).
void QvReleaseTraceDump();
