// The host services library: the controller object model and the free services.
#pragma once

#include "host/comments.h"
#include "host/controller.h"
#include "host/data_types.h"
#include "host/locale.h"
#include "host/object.h"
#include "host/services.h"
