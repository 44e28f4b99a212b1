// The translation viewer and what it is built from: the viewer above a tag's description edit,
// translucent as it opens and opaque with the German text once the mouse is over it; its
// language selector dropped with the three groups and the tip naming a language three ways;
// a tree list box of documentation languages; and a fading window at opacity 135 over the
// project tree.
#include <memory>

#include "controls/trees/tree_list_box.h"
#include "foundation/fading_window.h"
#include "frames/translation/doc_lang_list_loader.h"
#include "frames/translation/doc_lang_selector.h"
#include "frames/translation/translation_viewer.h"
#include "gallery/host_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "gallery/scenes/tree_scene.h"
#include "mfc/afxwin.h"
#include "mfc/image_list.h"
#include "qvtest/clock.h"
#include "qvtest/host.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "resource.h"
#include "win32/listbox.h"

namespace gallery {
namespace {

// The label above the edit takes 201, so the two children of the window have different ids.
constexpr int kEditId = 200;

// The tag editor: a label and the description edit of Motor_Run, with the viewer attached.
struct TagEditor {
    // The window is declared first, so as a member it is destroyed last, after the controls and
    // the viewer that depend on it.
    SceneWindow window;
    CStatic label;
    CEdit edit;
    std::unique_ptr<AF_CTranslationViewer> viewer;

    // Builds the form for one component that has an English and a German description. The edit's
    // text is set by hand to the English one, not read back from the model, so the two strings
    // must be kept alike. Returns the component.
    JmComponent* Open(int width, int height) {
        window.Open(u"Tag Properties - Motor_Run", width, height);
        JmController* controller = FillHostModel();
        JmComponent* motor = qvtest::host::AddComponent(controller, u"Motor_Run");
        qvtest::host::SetDescription(motor, JmLocale(u"en-US"), u"Conveyor motor contactor");
        qvtest::host::SetDescription(motor, JmLocale(u"de-DE"), u"Sch\u00FCtz des F\u00F6rderbandmotors");
        label.Create(u"Description:", WS_CHILD | WS_VISIBLE, CRect(12, 172, 82, 188), &window, 201);
        label.SetFont(CFont::FromHandle(window.DialogFont()));
        // At a width of 420 the edit runs from x = 84 to 408. It sits at y = 168, low in the form,
        // which leaves the space above it for the viewer.
        edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"Conveyor motor contactor", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                      CRect(84, 168, width - 12, 190), &window, kEditId);
        edit.SetFont(CFont::FromHandle(window.DialogFont()));
        viewer = std::make_unique<AF_CTranslationViewer>(AF_CTranslationViewer::AlignWidth);
        // The edit must already have a window, and the component its descriptions, because the
        // viewer is handed both here. The alignment repeats the one given to the constructor.
        viewer->Initialize(&edit, motor, AF_CTranslationViewer::AlignWidth, TRUE);
        return motor;
    }
    // Pumps pending messages first, so that a viewer opened by the focus change exists before
    // anything is drawn, then repaints synchronously and takes the picture.
    qvtest::Image Capture() {
        qvtest::PumpUntilIdle();
        ::RedrawWindow(window.GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // The viewer is a popup, and RDW_ALLCHILDREN reaches only child windows, so it needs a
        // redraw of its own. It is skipped while the viewer has no window.
        if (viewer->GetSafeHwnd())
            ::RedrawWindow(viewer->GetSafeHwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(window.GetSafeHwnd(), false);
    }
    // Runs after Capture has built the returned image, so the picture is taken while every window
    // still exists. The viewer goes first because it was given a pointer to the edit; the parent
    // window goes last.
    ~TagEditor() {
        viewer.reset();
        // This pointer is static and would outlive the scene. Clearing it keeps this scene's
        // controller from being carried into the next one.
        QV_CDocLangListLoader::m_pController = nullptr;
        edit.DestroyWindow();
        label.DestroyWindow();
        window.DestroyWindow();
    }
};

// Parks the pointer at (1000, 900) before the form opens and then leaves both it and the clock
// alone, so the viewer is pictured as the focus opened it.
qvtest::Image RenderTranslucent() {
    qvtest::InstallManualClock(1000);
    qvtest::MovePointer(1000, 900);
    TagEditor editor;
    editor.Open(420, 210);
    ::SetFocus(editor.edit.GetSafeHwnd());
    return editor.Capture();
}

qvtest::Image RenderOpaque() {
    qvtest::InstallManualClock(1000);
    qvtest::MovePointer(1000, 900);
    TagEditor editor;
    editor.Open(420, 210);
    ::SetFocus(editor.edit.GetSafeHwnd());
    // The viewer opens in response to the focus change, so messages are pumped before its selector
    // is used.
    qvtest::PumpUntilIdle();
    editor.viewer->Selector().SelectItemFromString(u"German (Germany)", false);
    // A combo box sends no selection-change notification when code selects an item, so the handler
    // is called directly to make the viewer show the German text.
    editor.viewer->OnSelchangeCombo();
    CRect doc;
    ::GetWindowRect(editor.viewer->DocumentationEdit().GetSafeHwnd(), &doc);
    // GetWindowRect gives screen coordinates. With the documentation edit's bottom right corner at
    // (400, 160), the pointer lands at (370, 152), inside the edit.
    qvtest::MovePointer(doc.right - 30, doc.bottom - 8);
    qvtest::PumpUntilIdle();
    // The first pump lets the viewer see the pointer. The clock moves only when told to, so it is
    // stepped by 10 and pumped again for timers that have come due.
    qvtest::AdvanceClock(10);
    qvtest::PumpUntilIdle();
    return editor.Capture();
}

// The host's panel around the selector passes tip requests on to the window under the
// mouse, as the viewer's popup does.
class CTipPanel : public CWnd {
protected:
    // Forwards a tooltip's request for text with the same lParam, so the receiving window fills in
    // the sender's own structure, and hands back that window's result. Other notifications take
    // the base class route.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        HWND under = ::WindowFromPoint(cursor);
        // IsChild is false for the panel itself, so a request is never sent back to this handler
        // in a loop. It is also false for windows outside the panel, and a null window is ruled
        // out before.
        if (header && header->code == TTN_NEEDTEXTW && under && ::IsChild(m_hWnd, under)) {
            *result = ::SendMessageW(under, WM_NOTIFY, wParam, lParam);
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

// The selector alone, with every group: languages with content, custom ones, all.
qvtest::Image RenderSelector() {
    qvtest::InstallManualClock(1000);
    SceneWindow window;
    window.Open(u"Documentation Language", 300, 330);
    JmController* controller = FillHostModel();
    // The custom locale is created before it is added to the project, and both project locales are
    // added before the loader fills the selector.
    JmLocale plant = qvtest::host::AddCustomLocale(u"x-plant", u"Plant Jargon", u"Werksjargon");
    qvtest::host::AddProjectLocale(controller, plant);
    qvtest::host::AddProjectLocale(controller, JmLocale(u"ja-JP"));
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    CBitmap bitmap;
    bitmap.LoadBitmap(IDB_TRANSLATION_LANGUAGES);
    // Magenta is the mask colour: pixels of exactly this value in the bitmap become transparent.
    images.Add(&bitmap, RGB(255, 0, 255));

    // The panel covers the whole window and is the selector's parent, which puts it in the way of
    // the tip's notifications.
    CTipPanel panel;
    panel.CreateEx(0,
                   AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))),
                   u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 330), &window, 301);
    QV_CDocLangSelector selector;
    // For a drop-down combo box the height given here includes the dropped list, so 290 is mostly
    // room for the list.
    selector.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 10, 290, 300),
                    &panel, 300);
    selector.SetFont(CFont::FromHandle(window.DialogFont()));
    selector.SetImageList(&images);
    QV_CDocLangListLoader loader(controller);
    loader.InitLanguageCombo(&selector, false, false, false, true);
    // Needs the items loaded just above, and comes before the pointer moves because the tip names
    // the selected language.
    selector.SelectItemFromString(u"German (Germany)", false);

    // The pointer rests on the selector: the tip names the language three ways.
    CRect r;
    selector.GetWindowRect(&r);
    qvtest::MovePointer(r.left + 40, r.top + 8);
    // The message holds the same point twice, in client and in screen coordinates. The real
    // pointer was moved as well because CTipPanel asks GetCursorPos where it is.
    MSG move{selector.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 8), 0, POINT{r.left + 40, r.top + 8}};
    // The first move makes the tooltip, the second notes the selection, the third shows it.
    for (int i = 0; i < 3; ++i) selector.PreTranslateMessage(&move);
    qvtest::PumpUntilIdle();
    qvtest::AdvanceClock(250);
    qvtest::PumpUntilIdle();
    // The whole screen is captured so that the tip's pixels can later be read by their screen
    // coordinates.
    qvtest::Image tip = qvtest::CaptureScreen();
    CToolTipCtrl* tooltip = selector.GetLanguageToolTip();
    CRect tipRect;
    // Without a visible tip the rectangle stays empty, and the copy below is skipped.
    if (tooltip && ::IsWindowVisible(tooltip->GetSafeHwnd())) ::GetWindowRect(tooltip->GetSafeHwnd(), &tipRect);

    selector.ShowDropDown(TRUE);
    qvtest::Image image = window.Capture();
    // The tip, as it showed before the list dropped, goes into the picture's bottom right.
    if (!tipRect.IsRectEmpty()) {
        CRect win;
        window.GetWindowRect(&win);
        // Leaves a margin of 4 pixels. In an image of 300 by 330, a tip of 150 by 40 starts at dx
        // = 146, dy = 286.
        const int dx = image.width - tipRect.Width() - 4, dy = image.height - tipRect.Height() - 4;
        // Pixels are stored row by row, so the tip's first one goes to 286 * 300 + 146 = 85946 in
        // that example. A tip larger than the image gives a negative dx or dy, and the test drops
        // what would fall off the left or top.
        for (int y = 0; y < tipRect.Height(); ++y)
            for (int x = 0; x < tipRect.Width(); ++x)
                if (dx + x >= 0 && dy + y >= 0)
                    image.pixels[static_cast<std::size_t>(dy + y) * static_cast<std::size_t>(image.width) +
                                 static_cast<std::size_t>(dx + x)] = tip.At(tipRect.left + x, tipRect.top + y);
    }
    selector.ShowDropDown(FALSE);
    QV_CDocLangListLoader::m_pController = nullptr;
    selector.DestroyWindow();
    panel.DestroyWindow();
    window.DestroyWindow();
    return image;
}

qvtest::Image RenderLanguageList() {
    SceneWindow window;
    window.Open(u"Documentation Languages", 260, 300);
    JmController* controller = FillHostModel();
    qvtest::host::AddProjectLocale(controller, JmLocale(u"ja-JP"));
    qvtest::host::AddProjectLocale(controller,
                                   qvtest::host::AddCustomLocale(u"x-plant", u"Plant Jargon", u"Werksjargon"));
    // Declared before the list, which is given its address, so it is destroyed after the list.
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    CBitmap bitmap;
    bitmap.LoadBitmap(IDB_TRANSLATION_LANGUAGES);
    images.Add(&bitmap, RGB(255, 0, 255));
    QV_CTreeListBox list;
    list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 260, 300),
                &window, 100);
    list.SetFont(CFont::FromHandle(window.DialogFont()));
    list.SetImageList(&images);
    QV_CDocLangListLoader loader(controller);
    loader.InitLanguageList(&list, false, true, false, true, 4);
    ::SetFocus(list.GetSafeHwnd());
    // Rows count from zero, so this selects the fourth; the list must be filled by then.
    list.SetCurSel(3);
    qvtest::Image image = window.Capture();
    QV_CDocLangListLoader::m_pController = nullptr;
    list.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// The fading base is separate from CWnd, so EnableFading is passed the window handle explicitly.
class CFadingNote : public CWnd, public AF_BFadingWindow {};

qvtest::Image RenderFadingWindow() {
    qvtest::InstallManualClock(1000);
    // Keeps the pointer away from the note, which opens near the window's top left corner.
    qvtest::MovePointer(1100, 900);
    SceneWindow window;
    window.Open(u"Controller Organizer", 300, 260);
    CImageList images;
    MakeProjectImages(images);
    QV_CTreeListBox tree;
    PlaceTree(tree, window, images, 300, 260);
    const Project& project = SampleProject();
    tree.AddHeader(CString((u"Controller " + project.controller).c_str()));
    int tags = AddNode(tree, u"Controller Tags", kDataTypeImage, kDataTypeImage, -1, true);
    for (const Tag& tag : project.controllerTags) AddNode(tree, tag.name, kTagImage, kTagImage, tags, false);
    tree.Expand(1);

    CRect w;
    window.GetWindowRect(&w);
    CFadingNote note;
    // A system colour used as a class brush is given as its index plus one.
    LPCWSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_INFOBK + 1)));
    // A popup is placed in screen coordinates, hence the offsets from the window's rectangle. The
    // scene window owns it, which keeps it in front of the tree.
    note.CreateEx(WS_EX_TOOLWINDOW, cls, u"", WS_POPUP | WS_BORDER | WS_VISIBLE, w.left + 60, w.top + 90, 210, 60,
                  window.GetSafeHwnd(), nullptr);
    CStatic text;
    text.Create(u"Fading out: the mouse left this window three seconds ago.", WS_CHILD | WS_VISIBLE,
                CRect(6, 6, 202, 52), &note, 1);
    text.SetFont(CFont::FromHandle(window.DialogFont()));
    note.EnableFading(note.GetSafeHwnd(), true, 255);
    ::SendMessageW(note.GetSafeHwnd(), WM_NULL, 0, 0);
    qvtest::PumpUntilIdle();
    // The steps add up to 4000: the three seconds of waiting, then five steps of 200 for the fade.
    // Pumping after each one lets the timers it made due run before the clock moves again.
    for (int step : {3000, 200, 200, 200, 200, 200}) {
        qvtest::AdvanceClock(static_cast<std::uint64_t>(step));
        qvtest::PumpUntilIdle();
    }
    ::RedrawWindow(window.GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::RedrawWindow(note.GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(window.GetSafeHwnd(), false);
    // Fading is switched off while the note still has a handle; after DestroyWindow, GetSafeHwnd
    // would return null.
    note.EnableFading(note.GetSafeHwnd(), false, 255);
    text.DestroyWindow();
    note.DestroyWindow();
    tree.DestroyWindow();
    window.DestroyWindow();
    return image;
}

// These objects are constructed during static initialization, in the order written. Each ties an
// id and its texts to a render function that is otherwise private to this file.
SceneRegistration g_translucent({"translation_viewer", "Translation viewer",
                                 "The viewer opened above Motor_Run's description edit, as wide as the edit, "
                                 "translucent at alpha 40 over the form beneath.",
                                 &RenderTranslucent});
SceneRegistration g_opaque({"translation_viewer_opaque", "Translation viewer, opaque",
                            "The mouse over the viewer: opaque, German selected, the German description shown "
                            "ready to paste.",
                            &RenderOpaque});
SceneRegistration g_selector({"doc_lang_selector", "Documentation-language selector",
                              "The selector dropped with the languages that hold documentation, the custom "
                              "languages and all languages; bottom right, its tip naming German three ways.",
                              &RenderSelector});
SceneRegistration g_list({"doc_lang_list", "Documentation languages",
                          "A tree list box filled by InitLanguageList: <None>, the three groups under their "
                          "headers, the default language's and the documented languages' images.",
                          &RenderLanguageList});
SceneRegistration g_fading({"fading_window", "Fading window",
                            "A note fading out over the project tree, at opacity 135 where the fade stops.",
                            &RenderFadingWindow});

}  // namespace
}  // namespace gallery
