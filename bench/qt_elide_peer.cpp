// The Qt side of the truncating path combo box's peer benchmark, on Qt's offscreen platform.
#include "qt_elide_peer.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

namespace {

// Copies the UTF-16 units, so the QString does not depend on the source string afterwards.
QString ToQ(const std::u16string& s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

}  // namespace

// The two lists run in parallel: entry i of shown is the latest cut of entry i of full.
struct ElidedPaths::Impl {
    QStringList full;
    QStringList shown;
    QFont font;
};

ElidedPaths::ElidedPaths(const std::vector<std::u16string>& paths, int pixelSize) : impl_(std::make_unique<Impl>()) {
    qt_peer::OffscreenApp();
    // Impl is built before the application here, so its font is replaced once QApplication can
    // supply the default.
    impl_->font = QApplication::font();
    impl_->font.setPixelSize(pixelSize);
    impl_->full.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::u16string& p : paths) impl_->full.push_back(ToQ(p));
    // Gives shown its full length, which ElideAll relies on when it assigns by index.
    impl_->shown = impl_->full;
}

ElidedPaths::~ElidedPaths() = default;

int ElidedPaths::ElideAll(int width) {
    const QFontMetrics metrics(impl_->font);
    int changed = 0;
    for (qsizetype i = 0; i < impl_->full.size(); ++i) {
        // Each cut starts from the full path, so a wider width after a narrow one brings
        // characters back.
        impl_->shown[i] = metrics.elidedText(impl_->full[i], Qt::ElideMiddle, width);
        if (impl_->shown[i].size() != impl_->full[i].size()) ++changed;
    }
    return changed;
}

int ElidedPaths::FindExact(const std::u16string& text) const {
    const QString wanted = ToQ(text);
    // Searching the full paths keeps the result independent of earlier elisions.
    for (qsizetype i = 0; i < impl_->full.size(); ++i)
        if (impl_->full[i].compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace qt_peer
