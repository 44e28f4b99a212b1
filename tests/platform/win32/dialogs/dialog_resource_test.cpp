// Dialogs from RT_DIALOG resources: read within the resource's own size, so a template cut
// short is refused even when the bytes of the next resource follow it in the image.
#include <gtest/gtest.h>

#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "win32/resources.h"

namespace {

using namespace dialog_test;

void Entry(Writer& w, WORD type, WORD name, const std::vector<BYTE>& data) {
    w.U32(static_cast<DWORD>(data.size()));
    w.U32(32);
    w.U16(0xFFFF), w.U16(type), w.U16(0xFFFF), w.U16(name);
    w.U32(0), w.U16(0x1030), w.U16(0x0409), w.U32(0), w.U32(0);
    w.bytes.insert(w.bytes.end(), data.begin(), data.end());
    w.Align4();
}

class DialogResourceTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Template t;
        t.items = {{WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, {}, kEdit, u"x"},
                   {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 11, {}, kEdit, u"y"}};
        std::vector<BYTE> whole = Build(t);
        // The same template cut inside its last item; a whole one follows it in the image.
        std::vector<BYTE> cut(whole.begin(), whole.end() - 6);
        Writer w;
        Entry(w, 0, 0, {});
        Entry(w, 5, 100, whole);
        Entry(w, 5, 101, cut);
        Entry(w, 5, 102, whole);
        image_ = w.bytes;
        qvtest::SetHostResources(image_.data(), image_.size());
    }
    std::vector<BYTE> image_;
};

TEST_F(DialogResourceTest, ResourceTemplatesAreReadWithinTheirSize) {
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(100), nullptr, &RecordingDlgProc, 0);
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(GetDlgItem(dlg, 11), nullptr);
    DestroyWindow(dlg);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(101), nullptr, &RecordingDlgProc, 0), nullptr);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(999), nullptr, &RecordingDlgProc, 0), nullptr);
}

TEST_F(DialogResourceTest, DialogBoxParamRunsTheResourceDialogModally) {
    qvtest::RespondToModalDialogs([](HWND dlg) { EndDialog(dlg, 5); });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(100), nullptr, &RecordingDlgProc, 0), 5);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(101), nullptr, &RecordingDlgProc, 0), -1);
}

}  // namespace
