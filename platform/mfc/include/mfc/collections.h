// The framework's collection classes: arrays, lists and maps, template and non-template.
#pragma once

#include "mfc/array.h"
#include "mfc/list.h"
#include "mfc/map.h"
