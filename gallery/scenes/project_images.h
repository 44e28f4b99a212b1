// Small pictures of the project's objects for the scenes' image lists, drawn in code.
#pragma once

#include "mfc/image_list.h"

namespace gallery {

enum ProjectImage { kControllerImage, kTaskImage, kProgramImage, kOpenProgramImage, kRoutineImage, kTagImage,
                    kDataTypeImage, kProjectImageCount };

// Fills the image list with the pictures above, 16 by 16, in that order.
bool MakeProjectImages(CImageList& images);

}  // namespace gallery
