// The sample project as the host services hold it: a controller with its data types, its tags
// as documented components and its documentation languages, for controls that ask the host.
#pragma once

#include "gallery/sample_project.h"
#include "host/host_services.h"

namespace gallery {

// Fills the host services with the project and returns its controller, which the host model
// holds until the platform is reset (the pointer is borrowed). The atomic data types of the
// controller come first, then the project's own; LINT and LREAL are not supported by this
// controller. Descriptions are in English, some also in German; French is a language of the
// project without content. The current documentation language is English.
JmController* FillHostModel(const Project& project = SampleProject());

}  // namespace gallery
