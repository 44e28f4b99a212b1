// Qt 6's QCompleter as the drop-down dialog's peer: the same names in a sorted model, its
// popup shown and painted, and the completion of a prefix at each keystroke.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qt_peer {

class Completer {
public:
    explicit Completer(const std::vector<std::u16string>& names);
    ~Completer();
    // The popup listing every name shown, painted, and hidden again.
    void ShowPopup();
    // The first name the prefix begins, case-insensitively; its length, 0 when none.
    int Complete(const char16_t* prefix, int length);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt_peer
