// The graphics device interface.
#pragma once

#include "win32/base_types.h"
#include "win32/bitmaps.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/error_codes.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/raster_ops.h"
#include "win32/regions.h"
