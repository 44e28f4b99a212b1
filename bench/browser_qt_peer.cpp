#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdlib>

#include "browser_peers.h"

namespace browser_peer {
namespace {
QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_browser";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}
}  // namespace

int QtRenderAndScroll(const std::string& html, int width, int height, int screens) {
    App();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    doc.setTextWidth(width);
    const int total = static_cast<int>(doc.size().height());
    QImage image(width, height, QImage::Format_RGB32);
    for (int s = 0; s < screens; ++s) {
        image.fill(Qt::white);
        QPainter p(&image);
        const int top = s * height;
        p.translate(0, -top);
        doc.drawContents(&p, QRectF(0, top, width, height));
    }
    return total;
}

}  // namespace browser_peer
