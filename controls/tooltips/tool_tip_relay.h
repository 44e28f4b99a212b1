// The relay of a mouse message to a tooltip control, as the control expects it: sent to the
// window under the message's point, in that window's client coordinates.
#pragma once

#include "mfc/afxwin.h"

void QvRelayToolTipMessage(CToolTipCtrl* tooltip, MSG* message);
