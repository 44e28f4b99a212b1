// The gallery's own string table, as a host application has one beside the library's: the
// texts a scene hands to controls by string id. Ids from kFirstSceneString on, clear of the
// library's; set again for each scene (the platform's reset removes them).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win32/base_types.h"

namespace gallery {

inline constexpr UINT kFirstSceneString = 40000;

// Makes the texts the executable's string resources: id kFirstSceneString + i is texts[i].
void UseSceneStrings(const std::vector<std::u16string>& texts);

}  // namespace gallery
