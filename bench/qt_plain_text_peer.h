// Qt 6's QPlainTextEdit wrapping at a fixed column, as the fixed-line edit's peer.
#pragma once

#include <memory>
#include <string>

namespace qt_peer {

class FixedColumnEdit {
public:
    FixedColumnEdit(const std::u16string& text, int column);
    ~FixedColumnEdit();
    // Types one character at the end and lays the changed text out again; the line count.
    int Type(char16_t ch);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
