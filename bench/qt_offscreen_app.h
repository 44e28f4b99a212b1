// The Qt peers' one application for the process, headless: the platform is chosen before the
// application exists.
#pragma once

#include <QApplication>

#include <cstdlib>

namespace qt_peer {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "qvlib_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace qt_peer
