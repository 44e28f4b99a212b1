// The Qt side of the fixed-line edit's benchmark, on Qt's offscreen platform.
#include "qt_plain_text_peer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

struct FixedColumnEdit::Impl {
    QPlainTextEdit edit;
};

FixedColumnEdit::FixedColumnEdit(const std::u16string& text, int column) {
    qt_peer::OffscreenApp();
    impl_ = std::make_unique<Impl>();
    // QPlainTextEdit wraps at its width only: a monospaced font and a viewport exactly that
    // many characters wide make the column.
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::Monospace);
    impl_->edit.setFont(font);
    impl_->edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    impl_->edit.setWordWrapMode(QTextOption::WordWrap);
    impl_->edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * column +
                      2 * static_cast<int>(impl_->edit.document()->documentMargin()) + 2 * impl_->edit.frameWidth() + 1;
    impl_->edit.resize(width, 600);
    impl_->edit.setPlainText(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
    impl_->edit.show();
}

FixedColumnEdit::~FixedColumnEdit() = default;

int FixedColumnEdit::Type(char16_t ch) {
    QTextCursor cursor = impl_->edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(QChar(ch)));
    impl_->edit.setTextCursor(cursor);
    QTextDocument* doc = impl_->edit.document();
    // Lay the changed block out now, as the edit would before painting.
    (void)doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    return doc->lastBlock().layout() ? doc->lastBlock().layout()->lineCount() : 0;
}

}  // namespace qt_peer
