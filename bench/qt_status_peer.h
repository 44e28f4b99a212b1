// Qt 6's QStatusBar as the status bar's peer: the same panes as labels (texts and a row of
// small pixmaps), one tick updating the clock's text and stepping every animated pixmap, with
// the repaint of what changed.
#pragma once

#include <memory>

namespace qt_peer {

class StatusBar {
public:
    // `textPanes` labels with texts, a clock label and a row of `icons` 16 x 16 pixmaps.
    StatusBar(int textPanes, int icons);
    ~StatusBar();
    // The clock's text changes, every icon steps to its next pixmap, and the changed labels
    // are repainted.
    void Tick(int second);
    // The paint events the clock's label has had.
    int ClockPaints() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
