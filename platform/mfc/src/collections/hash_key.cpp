#include "mfc/map.h"

namespace {

template <class UNIT>
UINT HashText(const UNIT* key) {
    UINT hash = 0;
    if (!key) return hash;
    // Units are added as the integer they promote to, so narrow text hashes with the
    // sign of char, as the framework's string maps always did.
    for (; *key; ++key) hash = (hash << 5) + hash + static_cast<UINT>(*key);
    return hash;
}

}  // namespace

template <>
UINT HashKey<LPCWSTR>(LPCWSTR key) {
    return HashText(key);
}

template <>
UINT HashKey<LPCSTR>(LPCSTR key) {
    return HashText(key);
}
