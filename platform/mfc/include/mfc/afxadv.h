// The framework's advanced classes: the recent-file list.
#pragma once

#include "mfc/recent_file_list.h"
