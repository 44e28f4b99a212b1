// Marshalling interface pointers into streams. A marshal record names an entry of this process's
// table of marshalled objects with a random tag; there is no channel between processes, so a
// record unmarshals only in the process that wrote it (elsewhere CO_E_OBJNOTCONNECTED).
#pragma once

#include "win32/com_stream.h"

inline constexpr HRESULT CO_E_OBJNOTCONNECTED = static_cast<HRESULT>(0x800401FDu);
inline constexpr HRESULT RPC_E_INVALID_OBJREF = static_cast<HRESULT>(0x8001011Du);

enum MSHCTX : DWORD {
    MSHCTX_LOCAL = 0,
    MSHCTX_NOSHAREDMEM = 1,
    MSHCTX_DIFFERENTMACHINE = 2,
    MSHCTX_INPROC = 3,
    MSHCTX_CROSSCTX = 4,
};
enum MSHLFLAGS : DWORD {
    MSHLFLAGS_NORMAL = 0,
    MSHLFLAGS_TABLESTRONG = 1,
    MSHLFLAGS_TABLEWEAK = 2,
    MSHLFLAGS_NOPING = 4,
};

// Writes the record of riid on pUnk at the stream's position. The table holds a reference until
// the record is unmarshalled (MSHLFLAGS_NORMAL) or released with CoReleaseMarshalData.
HRESULT CoMarshalInterface(LPSTREAM pStm, REFIID riid, LPUNKNOWN pUnk, DWORD dwDestContext, LPVOID pvDestContext,
                           DWORD mshlflags);
// Reads a record and gives the interface riid of its object (IID_NULL: the interface marshalled).
HRESULT CoUnmarshalInterface(LPSTREAM pStm, REFIID riid, LPVOID* ppv);
// Reads a record and drops its table entry.
HRESULT CoReleaseMarshalData(LPSTREAM pStm);
