// Qt 6's peer of the tab beam bar: a QSplitter holding a QTabBar that elides its texts and a
// QScrollBar, 1,280 pixels wide, its handle moved as the bar's splitter is.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qt_peer {

class SplitterBar {
public:
    explicit SplitterBar(const std::vector<std::u16string>& names);
    ~SplitterBar();
    // Puts the handle `x` pixels from the left: both children are laid out at once.
    void MoveHandle(int x);
    // Paints the tab bar into an image of its size: Qt elides its texts as it paints them.
    void RenderTabs();
    int TabBarWidth() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
