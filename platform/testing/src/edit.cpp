#include "qvtest/edit.h"

namespace qvtest {

void RespondToEditContextMenu(EditContextMenuResponder responder) {
    win32::detail::SetEditContextMenuResponder(std::move(responder));
}

}  // namespace qvtest
