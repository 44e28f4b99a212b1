// The framework's window layer: geometry, message maps, command targets, device contexts,
// windows, menus and the application and thread objects.
#pragma once

#include "mfc/afxres.h"
#include "mfc/button.h"
#include "mfc/cmd_target.h"
#include "mfc/combo_box.h"
#include "mfc/control_bar.h"
#include "mfc/dc.h"
#include "mfc/dialog.h"
#include "mfc/edit.h"
#include "mfc/frame_wnd.h"
#include "mfc/geometry.h"
#include "mfc/menu.h"
#include "mfc/message_map.h"
#include "mfc/scroll_bar.h"
#include "mfc/static.h"
#include "mfc/thread_state.h"
#include "mfc/tooltip_ctrl.h"
#include "mfc/win_app.h"
#include "mfc/window_dc.h"
#include "mfc/wnd.h"
