// The framework's multithreading classes.
#pragma once

#include "mfc/sync_objects.h"
