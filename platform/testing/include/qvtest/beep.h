// The sounds MessageBeep was asked for (MB_OK, MB_ICONHAND, ..., MB_SIMPLEBEEP), in order;
// cleared at every reset.
#pragma once

#include <vector>

#include "win32/base_types.h"

namespace qvtest {

std::vector<UINT> Beeps();
void ClearBeeps();

}  // namespace qvtest
