// Qt 6's middle elision as the truncating path combo box's peer: the same paths cut to the
// same width by QFontMetrics::elidedText(Qt::ElideMiddle), and searched for without case.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qt_peer {

class ElidedPaths {
public:
    // The application's default font at the given pixel size.
    ElidedPaths(const std::vector<std::u16string>& paths, int pixelSize);
    ~ElidedPaths();
    // Every path cut again to the width; the number of texts that changed.
    int ElideAll(int width);
    // The first path equal to the text ignoring case, or -1.
    int FindExact(const std::u16string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
