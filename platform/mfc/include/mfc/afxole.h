// The framework's OLE classes: data objects and sources, drag and drop.
#pragma once

#include "mfc/ole_data_object.h"
#include "mfc/ole_data_source.h"
#include "mfc/ole_drop_source.h"
#include "mfc/ole_drop_target.h"

// Initialises OLE for the calling thread once; later calls only answer TRUE. FALSE when the
// system refuses.
BOOL AfxOleInit();
// Closes what AfxOleInit opened on this thread.
void AfxOleTerm(BOOL bJustRevoke = FALSE);
