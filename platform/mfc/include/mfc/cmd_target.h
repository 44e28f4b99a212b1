// CCmdTarget: the base of every framework object that receives commands and messages.
#pragma once

#include "mfc/object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Shows the wait cursor while a long operation runs (counts nest).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();
};
