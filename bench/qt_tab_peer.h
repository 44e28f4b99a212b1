// Qt 6's QTabBar as the tab beam's peer: the same names in a 1,280-pixel bar that elides long
// texts and shows scroll buttons, filled, selected across, scrolled and painted the same ways.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qt_peer {

class TabBar {
public:
    TabBar();
    ~TabBar();
    void Clear();
    void Add(const std::u16string& name);
    // The bar lays its tabs out at once, as the beam does.
    void Layout();
    void Select(int index);
    int Count() const;
    // Paints the whole bar into an image of its size.
    void Render();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
