/*
 * Draws an HTML text into an off-screen image a screenful at a time: QTextDocument lays it out to
 * the width, then each pass clears the image, shifts the painter up by s * height and draws that
 * band.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdlib>

#include "browser_peers.h"

#include "qt_offscreen_app.h"

namespace browser_peer {

int QtRenderAndScroll(const std::string& html, int width, int height, int screens) {
    qt_peer::OffscreenApp();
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
