// Device escapes: the few that a printer page answers, and the query for them.
#include <cstring>

#include "internal.h"
#include "win32/device_context.h"

using namespace win32::detail;

int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output) {
    auto dc = GetDc(hdc);
    if (!dc) return SP_ERROR;
    Record(hdc, "Escape", {escape, inputSize});
    auto implemented = [&](int e) {
        return e == QUERYESCSUPPORT || (dc->printer && (e == GETPHYSPAGESIZE || e == GETPRINTINGOFFSET));
    };
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputSize < static_cast<int>(sizeof(int))) return SP_ERROR;
        int queried = 0;
        std::memcpy(&queried, input, sizeof(queried));
        return implemented(queried) ? 1 : 0;
    }
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET: {
        if (!implemented(escape)) return 0;
        if (!output) return SP_ERROR;
        const POINT p = escape == GETPHYSPAGESIZE ? POINT{dc->printerPage.cx, dc->printerPage.cy} : POINT{0, 0};
        std::memcpy(output, &p, sizeof(p));
        return 1;
    }
    default: return 0;
    }
}
