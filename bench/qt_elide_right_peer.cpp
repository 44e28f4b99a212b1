// The Qt side of the shortening benchmark, on Qt's offscreen platform.
#include "qt_elide_right_peer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>

namespace qt_peer {
namespace {

// The platform variable must be set before the constructor, which reads it. argc and argv are
// static because QGuiApplication keeps referring to them for its whole life.
QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "bench_list_ctrl_ex";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

}  // namespace

std::size_t ElideAll(const std::vector<std::u16string>& texts, int width) {
    App();
    // Font and metrics are built on the first call and reused; App() has to run before them, since
    // font metrics need the GUI application.
    static QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    static QFontMetrics metrics(font);
    std::size_t total = 0;
    for (const std::u16string& t : texts) {
        const QString text = QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
        // Counts UTF-16 units, including the ellipsis of a shortened text.
        total += static_cast<std::size_t>(metrics.elidedText(text, Qt::ElideRight, width).size());
    }
    return total;
}

}  // namespace qt_peer
