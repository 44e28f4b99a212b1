// The framework's common-control classes.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/animate_ctrl.h"
#include "mfc/header_ctrl.h"
#include "mfc/image_list.h"
#include "mfc/progress_ctrl.h"
#include "mfc/status_bar.h"
#include "mfc/list_ctrl.h"
#include "mfc/spin_button_ctrl.h"
#include "mfc/tab_ctrl.h"
#include "mfc/tooltip_ctrl.h"
#include "mfc/tree_ctrl.h"
