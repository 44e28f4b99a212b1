// The browser control hosted two ways: the HTML control showing a start page of the
// gallery's own resources with one of its "app:" links just followed (the command shown in
// the status line below), and the report browser showing a tag report of the sample project
// posted as XML to a loopback report server, and the error page of a server that failed; and a
// help page laid out as a frameset.
#include "frames/browser/html_ctrl.h"
#include "frames/browser/tarvel_web_browser_with_server.h"
#include "gallery/resources/gallery_resource.h"
#include "gallery/sample_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/scene_window.h"
#include "host/detail/reports.h"
#include "host/utilities.h"
#include "mfc/extension_module.h"
#include "mfc/static.h"
#include "qvtest/browser.h"
#include "qvtest/files.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "win32/files.h"
#include "win32/modules.h"

#include <fstream>

// Each scene here is a function that opens a window, loads a page into a browser control, pumps
// messages until the page has loaded, captures the window and tears everything down. COM is
// initialised before a control exists, and the inner block in each function ends the lifetime of
// the window and control objects before CoUninitialize runs. The two HTML control scenes also
// install the gallery's resources as the host's while they run; the report scene instead names a
// report server and stops it before closing the window. The registrations at the end tie the
// functions to their ids and descriptions.
extern const unsigned char gallery_resources[];
extern const std::size_t gallery_resources_size;

namespace gallery {
namespace {

// Makes a followed command visible in the picture: the override only writes the command's text to
// a label and runs nothing.
class StartPageCtrl : public AF_CHtmlCtrl {
public:
    // Borrowed, not owned, so the label has to live as long as commands can arrive. While it is
    // null, commands are dropped.
    CStatic* status = nullptr;
    void OnAppCmd(LPCWSTR lpszWhere) override {
        if (status) status->SetWindowText(CString(u"Command: ") + lpszWhere);
    }
};

qvtest::Image RenderHtmlCtrl() {
    // Installed before the page is loaded from them, and cleared again at the end so that they do
    // not stay in place after the scene.
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    CoInitialize(nullptr);
    // Declared outside the block so that the picture outlives the window and the controls it was
    // taken from.
    qvtest::Image image;
    {
        SceneWindow window;
        window.Open(u"Start Page", 420, 250);
        CStatic status;
        // The label takes the rows from 230 to 250 and the browser below ends at 228, so the two
        // never overlap.
        status.Create(u"Ready", WS_CHILD | WS_VISIBLE | SS_SUNKEN, CRect(0, 230, 420, 250), &window, 101);
        status.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), TRUE);
        StartPageCtrl ctrl;
        // Set before the control is created, so no command can come in while there is nowhere to
        // show it.
        ctrl.status = &status;
        ctrl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 228), &window, 100);
        // The resource handle is shared module state in MFC. It is saved, pointed at the
        // executable for this one load, and put back straight afterwards.
        HINSTANCE before = AfxGetResourceHandle();
        AfxSetResourceHandle(::GetModuleHandleW(nullptr));
        ctrl.LoadAndReplaceFromResource(IDR_GALLERY_START_PAGE);
        AfxSetResourceHandle(before);
        // The click below goes to fixed coordinates, so the page has to be loaded and laid out
        // first.
        qvtest::PumpUntilLoaded();
        // Follow "Create a new project": over its link text, pressed and released.
        HWND browser = ctrl.m_wndBrowser.m_hWnd;
        ::SendMessageW(browser, WM_MOUSEMOVE, 0, MAKELPARAM(40, 104));
        ::SendMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 104));
        ::SendMessageW(browser, WM_LBUTTONUP, 0, MAKELPARAM(40, 104));
        // Lets whatever the click started run to its end; a capture taken too early could still
        // show "Ready" in the label.
        qvtest::PumpUntilLoaded();
        image = window.Capture();
        ctrl.DestroyWindow();
        window.DestroyWindow();
    }
    CoUninitialize();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

// A help page laid out as a frameset: a contents frame of fixed width beside a topic frame
// whose page (a linked style sheet, a picture of the executable's resources) is longer than
// the frame and has been scrolled in it.
qvtest::Image RenderHtmlFrames() {
    qvtest::SetHostResources(gallery_resources, gallery_resources_size);
    CoInitialize(nullptr);
    // The pages are written under this directory but opened as C:\Help, so the scene depends on
    // the scratch directory standing for drive C.
    const std::string dir = qvtest::ScratchDirectory();
    ::CreateDirectoryW(u"C:\\Help", nullptr);
    // Zero-filled, so the copying loop below stops at once if no path is written.
    char16_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::string logo = "res://";
    for (const char16_t* c = module; *c; ++c) logo.push_back(static_cast<char>(*c));
    logo += "/STARTLOGO";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // control opens it. The first column is 150 pixels wide, and the scrolling loop below relies
    // on that same number to tell the frames apart.
    std::ofstream(dir + "/Help/index.htm")
        << "<html><head><title>Help</title></head><frameset cols=\"150,*\"><frame name=\"contents\" "
           "src=\"contents.htm\"><frame name=\"topic\" src=\"topic.htm\"></frameset></html>";
    std::ofstream(dir + "/Help/help.css")
        << "body { font-family: Arial; font-size: 12px; margin: 8px }\n"
           "h3 { font-size: 14px; color: #0a246a; margin: 4px 0 8px 0 }\n"
           ".contents { background: #f0f0e8 }\n.contents p { margin: 3px 0 }\n"
           ".note { border: 1px solid #808080; background: #ffffe1; padding: 4px; margin: 8px 0 }\n";
    // The links name "topic" as their target, which must match the frame name in index.htm for
    // them to open beside the contents.
    std::ofstream(dir + "/Help/contents.htm")
        << "<html><head><link rel=\"stylesheet\" href=\"help.css\"></head><body class=\"contents\">"
           "<h3>Contents</h3><p><a href=\"topic.htm\" target=\"topic\">The controller</a></p>"
           "<p><a href=\"topic.htm\" target=\"topic\">Tags and scopes</a></p>"
           "<p><a href=\"topic.htm\" target=\"topic\">Going online</a></p>"
           "<p><a href=\"topic.htm\" target=\"topic\">Reports</a></p></body></html>";
    std::ofstream topic(dir + "/Help/topic.htm");
    topic << "<html><head><link rel=\"stylesheet\" href=\"help.css\"></head><body><h3>The controller</h3>"
          << "<p>A project holds one controller: its chassis, the modules in its slots and the tasks it runs.</p>";
    const std::string picture =
        "<img src=\"" + logo + "\" width=\"32\" height=\"32\" style=\"float: left; margin: 0 8px 4px 0\">";
    // Only the first step carries the picture; being floated left, it has the text run round it.
    for (int i = 1; i <= 8; ++i)
        topic << "<p>" << (i == 1 ? picture : std::string()) << "Step " << i
              << ": open the controller's properties and check the revision and the slot of the module before you "
                 "download the project.</p>";
    topic << "<div class=\"note\">Downloading replaces the project in the controller.</div></body></html>";
    // Unlike the temporaries above, this stream lives until the function returns. Without the
    // explicit close, the end of the page could still be in its buffer when the control reads the
    // file.
    topic.close();
    qvtest::Image image;
    {
        SceneWindow window;
        window.Open(u"Help", 420, 250);
        AF_CHtmlCtrl ctrl;
        ctrl.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 250), &window, 100);
        ctrl.Navigate2(u"C:\\Help\\index.htm");
        qvtest::PumpUntilLoaded();
        // Scroll the topic frame by itself: its window is the frame window right of the contents.
        for (HWND frame = ::GetWindow(ctrl.m_wndBrowser.m_hWnd, GW_CHILD); frame;
             frame = ::GetWindow(frame, GW_HWNDNEXT)) {
            RECT rc;
            ::GetWindowRect(frame, &rc);
            ::MapWindowPoints(nullptr, ctrl.m_wndBrowser.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
            // The rectangle is now in the browser's client coordinates, so the contents frame,
            // starting near 0, is passed over. The wheel delta is the high word of wParam, and
            // -120 is one notch towards the user, which scrolls the page down.
            if (rc.left >= 150)
                ::SendMessageW(frame, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(200, 100));
        }
        image = window.Capture();
        ctrl.DestroyWindow();
        window.DestroyWindow();
    }
    CoUninitialize();
    qvtest::SetHostResources(nullptr, 0);
    return image;
}

// Prepares text for a double-quoted XML attribute. It reads the input once and writes to a
// separate string, so the ampersand of a replacement is not escaped again: A&B becomes A&amp;B.
// Apostrophes pass unchanged, so the result does not suit a single-quoted attribute.
std::u16string Escape(const std::u16string& s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c == u'<') out += u"&lt;";
        else if (c == u'&') out += u"&amp;";
        else if (c == u'"') out += u"&quot;";
        else out.push_back(c);
    }
    return out;
}

// The sample project as the environment posts it to the report server.
CString ProjectXml() {
    const Project& p = SampleProject();
    std::u16string xml = u"<?xml version=\"1.0\"?><Project><Controller Name=\"" + Escape(p.controller) + u"\">";
    // Appends one element per tag to the captured string. The scope is joined to the name before
    // escaping, so special characters in a program's name are covered too.
    auto tags = [&](const std::vector<Tag>& list, const std::u16string& scope) {
        for (const Tag& t : list)
            xml += u"<Tag Name=\"" + Escape(scope + t.name) + u"\" DataType=\"" + Escape(t.dataType) +
                   u"\" Description=\"" + Escape(t.description) + u"\"/>";
    };
    // Controller tags have an empty scope and keep their bare names, while a tag T of program P is
    // written as \P.T. All of them become direct children of the one Controller element, with no
    // nesting by task or program.
    tags(p.controllerTags, u"");
    for (const Task& task : p.tasks)
        for (const Program& program : task.programs) tags(program.tags, u"\\" + program.name + u".");
    xml += u"</Controller></Project>";
    // CString copies the characters, so the result does not depend on the local string.
    return CString(xml.c_str());
}

// Renders both report scenes; the flag only decides whether the server is made to fail before the
// page is requested or the project is posted to it.
qvtest::Image RenderReport(bool failed) {
    CoInitialize(nullptr);
    const std::string dir = qvtest::ScratchDirectory();
    ::CreateDirectoryW(u"C:\\Reports", nullptr);
    ::CreateDirectoryW(u"C:\\Logs", nullptr);
    std::ofstream(dir + "/Reports/ServerError.html")
        << "<html><head><title>Report Server</title></head><body style=\"font-family:Arial;font-size:12px;margin:10px\">"
           "<h3 style=\"color:#800000;font-size:14px\">The report server is not available</h3>"
           "<p>The reports of this project cannot be shown because the report server did not start.</p>"
           "<p>The details have been written to the diagnostic log <b>webErrors.txt</b>.</p></body></html>";
    qvtest::Image image;
    {
        SceneWindow window;
        window.Open(u"Tag Report", 460, 300);
        CString name(u"Reports"), folder(u"C:\\Reports");
        AF_CTarvelWebBrowserWithServer browser(name);
        // The same name is given to the browser, to this registration and to the failure call
        // below; it is what ties them to one server.
        browser.AddServer(name, folder);
        CRect rc(0, 0, 460, 300);
        browser.Create(rc, 777, &window, nullptr);
        if (failed) {
            // The failure is set up before navigating, so the request meets a server that has
            // already failed.
            host::detail::FailReportServer(name, u"Could not bind the report engine",
                                           u"Report engine start failed: the report assembly could not be loaded.");
            browser.AspxNavigateTo(u"TagReport.aspx");
        } else {
            browser.AspxNavigateWithXMLTo(u"TagReport.aspx", ProjectXml());
        }
        qvtest::PumpUntilLoaded();
        image = window.Capture();
        browser.ControlledDestroy();
        // Both report scenes use the server name "Reports", so the servers are stopped here, after
        // the browser that uses them has gone, and not left for the next call.
        host::detail::StopReportServers();
        window.DestroyWindow();
    }
    CoUninitialize();
    return image;
}

// These objects are constructed during static initialisation, which is how the scenes become known
// without a call from this code.
SceneRegistration g_html({"html_ctrl", "HTML control",
                          "A start page from the gallery's own resources shown by the HTML control; its \"app:\" "
                          "link Create a new project has just been followed, and the command it ran shows below.",
                          &RenderHtmlCtrl});
SceneRegistration g_frames({"html_ctrl_frames", "HTML control, frameset",
                            "A help page laid out as a frameset of two frames, each a window of its own: the "
                            "contents at a fixed width, and a topic with a linked style sheet and a picture of the "
                            "executable's resources, scrolled in its frame.",
                            &RenderHtmlFrames});
// The lambda fixes the flag, because a registered render function takes no arguments.
SceneRegistration g_report({"report_browser", "Report browser",
                            "A tag report of the sample project: the project posted as XML to a report server on "
                            "the loopback, and the page it answered.",
                            [] { return RenderReport(false); }});
SceneRegistration g_error({"report_browser_error", "Report browser, failed server",
                           "The error page the report browser shows when its report server failed, after logging "
                           "the server's errors.",
                           [] { return RenderReport(true); }});

}  // namespace
}  // namespace gallery
