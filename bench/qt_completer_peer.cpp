// The Qt side of the drop-down dialog's peer benchmarks, on Qt's offscreen platform.
#include "qt_completer_peer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QWindow>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

// Members are destroyed in reverse order, so the completer goes before the model and the line edit
// it is attached to.
struct Completer::Impl {
    QLineEdit edit;
    QStringListModel model;
    QCompleter completer;
};

Completer::Completer(const std::vector<std::u16string>& names) {
    // A widget cannot be built without a QApplication, so this call comes before Impl and its
    // QLineEdit exist.
    qt_peer::OffscreenApp();
    impl_ = std::make_unique<Impl>();
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& n : names) list << QString::fromUtf16(n.data(), static_cast<qsizetype>(n.size()));
    // This order must agree with the CaseInsensitivelySortedModel setting below: QCompleter then
    // searches by bisection and could miss names in a list sorted otherwise.
    list.sort(Qt::CaseInsensitive);
    impl_->model.setStringList(list);
    impl_->completer.setModel(&impl_->model);
    impl_->completer.setCaseSensitivity(Qt::CaseInsensitive);
    impl_->completer.setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    impl_->completer.setCompletionMode(QCompleter::PopupCompletion);
    impl_->edit.setCompleter(&impl_->completer);
    impl_->edit.resize(180, 21);
    impl_->edit.show();
    // Waits for the platform to expose the window, giving up after 1000 rounds of at most about 10
    // ms each.
    for (int i = 0; i < 1000 && !(impl_->edit.windowHandle() && impl_->edit.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

Completer::~Completer() = default;

void Completer::ShowPopup() {
    // An empty prefix matches every name, so the popup gets the whole model.
    impl_->completer.setCompletionPrefix(QString());
    impl_->completer.complete(QRect(0, 0, 180, 21));
    QAbstractItemView* popup = impl_->completer.popup();
    QCoreApplication::processEvents();
    popup->repaint();
    popup->hide();
}

int Completer::Complete(const char16_t* prefix, int length) {
    impl_->completer.setCompletionPrefix(QString::fromUtf16(prefix, length));
    // The length is that of the whole completed name, prefix included: if "Valve" is the first
    // match for "va", the result is 5.
    return static_cast<int>(impl_->completer.currentCompletion().size());
}

}  // namespace qt_peer
