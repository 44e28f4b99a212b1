#include "qvtest/beep.h"

#include "win32/detail/beep_record.h"

namespace qvtest {

std::vector<UINT> Beeps() { return win32::detail::RecordedBeeps(); }
void ClearBeeps() { win32::detail::ClearRecordedBeeps(); }

}  // namespace qvtest
