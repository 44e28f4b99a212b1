// The licence agreement run modally with the test as the user: its controls following a
// resize, the grip enlarging it, the question naming the application, Yes and No, and the
// dialog that cannot find its module.
#include "frames/dialogs/software_license_agreement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/library.h"
#include "mfc/extension_module.h"
#include "qvtest/dialogs.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "support/bitmap_resources.h"
#include "support/cstring_print.h"
#include "win32/detail/icon_object.h"
#include "support/platform_test.h"

namespace {

// Each test opens the agreement modally and acts as the user from a callback, which has to end the
// dialog by a command before DoModal can return. Run builds a fresh dialog, waits until its
// opening messages are done and then calls the callback. The last test bypasses Run, because there
// the dialog fails before any callback could act. The static helpers turn window positions into
// rectangles, so that expectations can be written as offsets from the opening layout.
class AgreementTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // COM is initialised on this thread before the library and the application, and TearDown
        // releases it only after the application is gone.
        CoInitialize(nullptr);
        ASSERT_EQ(QvLibInitialize(), 0);
        app = std::make_unique<CWinApp>(u"Workbench");
        qvtest::TakeUnansweredModalLoops();
    }
    void TearDown() override {
        app.reset();
        CoUninitialize();
        PlatformTest::TearDown();
    }
    INT_PTR Run(std::function<void(HWND)> user) {
        // Registered before DoModal, which blocks until the dialog ends. Capturing by reference
        // works because the callback runs inside this call.
        qvtest::RespondToModalDialogs([&](HWND hwnd) {
            qvtest::PumpUntilIdle();
            user(hwnd);
        });
        AF_CSoftwareLicenseAgreement dialog;
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
        return result;
    }
    static CRect ChildRect(HWND dialog, int id) {
        // Starts in screen coordinates. MapWindowPoints with a null source and a count of 2 then
        // converts both corners into the dialog's client coordinates.
        CRect r;
        ::GetWindowRect(::GetDlgItem(dialog, id), &r);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    static CRect WindowRect(HWND hwnd) {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        return r;
    }
    // Shifts the rectangle by (dx, dy) and then widens and heightens it by (dw, dh), leaving the
    // new upper-left corner in place. With (0, 50, 100, 0) a control drops by 50 and gains 100 in
    // width.
    static CRect Moved(CRect r, int dx, int dy, int dw, int dh) {
        return CRect(r.left + dx, r.top + dy, r.right + dx + dw, r.bottom + dy + dh);
    }
    std::unique_ptr<CWinApp> app;
};

TEST_F(AgreementTest, ItsControlsFollowTheDialogAndTheQuestionNamesTheApplication) {
    const INT_PTR result = Run([&](HWND hwnd) {
        WCHAR title[64] = {};
        ::GetWindowTextW(hwnd, title, 64);
        EXPECT_EQ(CString(title), CString(u"Software License Agreement"));
        WCHAR question[300] = {};
        ::GetDlgItemTextW(hwnd, IDC_LICENSE_QUESTION, question, 300);
        // Find gives -1 when the text is absent, so 0 or more means found. "Workbench" is the name
        // given to CWinApp in SetUp, which shows that the name is filled in at run time.
        EXPECT_TRUE(CString(question).Find(u"If you select No, Workbench will close") >= 0)
            << ::testing::PrintToString(CString(question));
        // The document took the placeholder's place, with its id, shown and enabled.
        HWND document = ::GetDlgItem(hwnd, IDC_LICENSE_DOCUMENT);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(::IsWindowVisible(document));
        const CRect yes = ChildRect(hwnd, IDOK), no = ChildRect(hwnd, IDCANCEL),
                    icon = ChildRect(hwnd, IDC_LICENSE_ICON), intro = ChildRect(hwnd, IDC_LICENSE_INTRO),
                    ask = ChildRect(hwnd, IDC_LICENSE_QUESTION), doc = ChildRect(hwnd, IDC_LICENSE_DOCUMENT);
        CRect w = WindowRect(hwnd);
        ::SetWindowPos(hwnd, nullptr, 0, 0, w.Width() + 100, w.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
        // The document takes the whole growth of 100 by 50. What stands below it, the question and
        // both buttons, drops by the same 50, so nothing comes to overlap. The buttons keep their
        // distance from the right edge, and the texts widen instead.
        EXPECT_EQ(ChildRect(hwnd, IDOK), Moved(yes, 100, 50, 0, 0));
        EXPECT_EQ(ChildRect(hwnd, IDCANCEL), Moved(no, 100, 50, 0, 0));
        EXPECT_EQ(ChildRect(hwnd, IDC_LICENSE_ICON), icon);
        EXPECT_EQ(ChildRect(hwnd, IDC_LICENSE_INTRO), Moved(intro, 0, 0, 100, 0));
        EXPECT_EQ(ChildRect(hwnd, IDC_LICENSE_QUESTION), Moved(ask, 0, 50, 100, 0));
        EXPECT_EQ(ChildRect(hwnd, IDC_LICENSE_DOCUMENT), Moved(doc, 0, 0, 100, 50));
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(AgreementTest, TheGripEnlargesItAndNoGivesCancel) {
    // Kept outside the callback because they are compared after the dialog has closed.
    CRect first, grown;
    const INT_PTR result = Run([&](HWND hwnd) {
        first = WindowRect(hwnd);
        CRect client;
        ::GetClientRect(hwnd, &client);
        // Right and bottom are exclusive, so this is one pixel in from the last one. It is
        // converted to screen coordinates below, as the pointer functions use those.
        POINT corner{client.right - 2, client.bottom - 2};
        ::ClientToScreen(hwnd, &corner);
        // The gesture must be waiting before the button goes down, because the press enters a
        // sizing loop that reads its moves from there.
        qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(corner.x + 120, corner.y + 80).Release());
        qvtest::MovePointer(corner.x, corner.y);
        qvtest::PumpUntilIdle();
        // Over the grip the pointer shows the diagonal sizing cursor.
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZENWSE));
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        grown = WindowRect(hwnd);
        // Counted from the first corner, while the press now happens 120 further right and 80
        // further down. The drag is thus (-420, -380), far past the opening size.
        qvtest::QueueDragGesture(qvtest::DragGesture().MoveTo(corner.x - 300, corner.y - 300).Release());
        CRect now;
        ::GetClientRect(hwnd, &now);
        // The dialog has grown, so the grip must be located again. The old point would miss it.
        POINT c2{now.right - 2, now.bottom - 2};
        ::ClientToScreen(hwnd, &c2);
        qvtest::MovePointer(c2.x, c2.y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        EXPECT_EQ(WindowRect(hwnd), first);  // never smaller than it opened
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDCANCEL)));
    });
    EXPECT_EQ(qvtest::TakeUnansweredDragLoops(), 0);
    EXPECT_EQ(grown, CRect(first.left, first.top, first.right + 120, first.bottom + 80));
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(AgreementTest, TheIconStaticShowsTheApplicationsSecondIcon) {
    constexpr DWORD kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
    const testres::Bytes red = testres::IconImage(kRed), blue = testres::IconImage(kBlue);
    // Type 3 is an icon image and type 14 an icon group, which refers to its image by id. Group
    // 100 leads to image 1, red, and group 200 to image 2, blue, so the colour shown tells which
    // group was loaded.
    testres::BitmapResources icons;
    icons.AddOfType(3, 1, red)
        .AddOfType(3, 2, blue)
        .AddOfType(14, 100, testres::IconGroup(1, static_cast<DWORD>(red.size())))
        .AddOfType(14, 200, testres::IconGroup(2, static_cast<DWORD>(blue.size())))
        .Install();
    // Zero is neither colour, so a missing icon cannot pass for the right one.
    DWORD shown = 0;
    Run([&](HWND hwnd) {
        HICON icon = reinterpret_cast<HICON>(::SendDlgItemMessageW(hwnd, IDC_LICENSE_ICON, STM_GETICON, 0, 0));
        auto object = win32::detail::GetIconObject(icon);
        shown = object ? object->Pixel(5, 5) : 0;
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDCANCEL)));
    });
    EXPECT_EQ(shown, kBlue);
}

TEST_F(AgreementTest, WithoutTheApplicationsModuleItEndsWithZero) {
    // The resource handle is global state. It is put back straight after DoModal, before any
    // check, so that a failing assertion cannot leave the false handle to later tests.
    const HINSTANCE saved = AfxGetResourceHandle();
    // A made-up handle that matches no loaded module, which makes the module lookup fail.
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(static_cast<LONG_PTR>(0x7654320)));
    std::vector<qvtest::MessageBoxView> shown;
    // The failure is reported in a message box, which is itself modal and needs an answer for
    // DoModal to return.
    qvtest::RespondToMessageBoxes([&](const qvtest::MessageBoxView& box) {
        shown.push_back(box);
        return IDOK;
    });
    AF_CSoftwareLicenseAgreement dialog;
    const INT_PTR result = dialog.DoModal();
    AfxSetResourceHandle(saved);
    // Zero differs from both IDOK and IDCANCEL, so a caller can tell a failed start from a
    // refusal.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(qvtest::TakeUnansweredModalLoops(), 0);
    // Stops the test unless exactly one box appeared, as the lines below read the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Failed to initialize");
    EXPECT_EQ(shown[0].buttons, std::vector<int>{IDOK});
}

}  // namespace
