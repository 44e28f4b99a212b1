/*
 * Checks the object that sits between a browser control and its default client site, and the UI
 * handlers used with it. A fake site records each forwarded call and returns a code peculiar to
 * it, so both the routing and the unchanged answer can be seen. The tests cover forwarding, the
 * answers given without a site, script error suppression and the exchange of sites. Reference
 * counts are compared throughout, since the object holds one reference for each interface it
 * obtains from the site.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/browser/web_ctrl_intf.h"
#include "frames/browser/web_ctrl_ui_handler.h"

namespace {

// A default site that offers what it is told to and records every call made on it.
class FakeSite final : public IOleClientSite, public IDocHostUIHandler, public IOleCommandTarget {
public:
    // These switches remove an interface from QueryInterface, so they must be set before the site
    // is handed over.
    bool offersUi = true;
    bool offersCommands = true;
    // Starts at 0 and is only counted: the site lives on the stack, and a test can still read the
    // number after the last release.
    LONG refs = 0;
    std::vector<std::string> calls;
    // The drop target answer can be changed because the forwarding object treats S_FALSE
    // differently from S_OK.
    HRESULT dropAnswer = S_FALSE;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        // IUnknown leads to the client site base, as COM wants one fixed identity pointer for an
        // object. Interfaces not listed here, such as IDocHostShowUI, are refused.
        if (riid == IID_IUnknown || riid == IID_IOleClientSite) *object = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IDocHostUIHandler && offersUi) *object = static_cast<IDocHostUIHandler*>(this);
        else if (riid == IID_IOleCommandTarget && offersCommands) *object = static_cast<IOleCommandTarget*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG Release() override { return static_cast<ULONG>(--refs); }

    // The codes are neither S_OK nor S_FALSE, so an answer made up by the forwarding object cannot
    // pass for one of the site's. The first digit tells the interface: 1 for the client site, 2
    // for the UI handler, 3 for the command target.
    HRESULT SaveObject() override { return Note("SaveObject", 0x101); }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return Note("GetMoniker", 0x102); }
    HRESULT GetContainer(IOleContainer**) override { return Note("GetContainer", 0x103); }
    HRESULT ShowObject() override { return Note("ShowObject", 0x104); }
    HRESULT OnShowWindow(BOOL) override { return Note("OnShowWindow", 0x105); }
    HRESULT RequestNewObjectLayout() override { return Note("RequestNewObjectLayout", 0x106); }

    HRESULT ShowContextMenu(DWORD id, POINT*, IUnknown*, IDispatch*) override {
        // The id goes into the text to show that the argument arrives as well as the call.
        return Note("ShowContextMenu " + std::to_string(id), 0x201);
    }
    HRESULT GetHostInfo(DOCHOSTUIINFO*) override { return Note("GetHostInfo", 0x202); }
    HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*, IOleInPlaceUIWindow*) override {
        return Note("ShowUI", 0x203);
    }
    HRESULT HideUI() override { return Note("HideUI", 0x204); }
    HRESULT UpdateUI() override { return Note("UpdateUI", 0x205); }
    HRESULT EnableModeless(BOOL) override { return Note("EnableModeless", 0x206); }
    HRESULT OnDocWindowActivate(BOOL) override { return Note("OnDocWindowActivate", 0x207); }
    HRESULT OnFrameWindowActivate(BOOL) override { return Note("OnFrameWindowActivate", 0x208); }
    HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return Note("ResizeBorder", 0x209); }
    HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD id) override {
        return Note("TranslateAccelerator " + std::to_string(id), 0x20A);
    }
    HRESULT GetOptionKeyPath(LPOLESTR*, DWORD) override { return Note("GetOptionKeyPath", 0x20B); }
    HRESULT GetDropTarget(IDropTarget*, IDropTarget**) override { return Note("GetDropTarget", dropAnswer); }
    HRESULT GetExternal(IDispatch**) override { return Note("GetExternal", 0x20D); }
    HRESULT TranslateUrl(DWORD, LPWSTR, LPWSTR*) override { return Note("TranslateUrl", 0x20E); }
    HRESULT FilterDataObject(IDataObject*, IDataObject**) override { return Note("FilterDataObject", 0x20F); }

    HRESULT QueryStatus(const GUID*, ULONG, OLECMD[], OLECMDTEXT*) override { return Note("QueryStatus", 0x301); }
    HRESULT Exec(const GUID*, DWORD id, DWORD, VARIANT*, VARIANT*) override {
        return Note("Exec " + std::to_string(id), 0x302);
    }

private:
    HRESULT Note(std::string call, HRESULT answer) {
        calls.push_back(std::move(call));
        return answer;
    }
};

TEST(WebCtrlIntfTest, EveryCallIsForwardedUnchangedWithItsAnswer) {
    FakeSite site;
    // The flag FALSE leaves script error suppression off. A new object has no reference yet, so
    // AddRef takes the first one and the Release at the end gives it up.
    auto* intf = new AF_CWebCtrlIntf(FALSE);
    intf->AddRef();
    intf->SetDefaultClientSite(&site);
    IOleClientSite* client = intf;
    IDocHostUIHandler* ui = intf;
    IOleCommandTarget* cmd = intf;
    POINT pt{1, 2};
    EXPECT_EQ(client->SaveObject(), 0x101);
    EXPECT_EQ(client->ShowObject(), 0x104);
    EXPECT_EQ(client->RequestNewObjectLayout(), 0x106);
    EXPECT_EQ(ui->ShowContextMenu(5, &pt, nullptr, nullptr), 0x201);
    EXPECT_EQ(ui->TranslateAccelerator(nullptr, nullptr, 9), 0x20A);
    EXPECT_EQ(ui->TranslateUrl(0, nullptr, nullptr), 0x20E);
    EXPECT_EQ(cmd->QueryStatus(nullptr, 0, nullptr, nullptr), 0x301);
    // Without suppression even the script error command goes to the site; its id is the 40 in the
    // list below.
    EXPECT_EQ(cmd->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr), 0x302);
    EXPECT_EQ(site.calls, (std::vector<std::string>{"SaveObject", "ShowObject", "RequestNewObjectLayout",
                                                    "ShowContextMenu 5", "TranslateAccelerator 9", "TranslateUrl",
                                                    "QueryStatus", "Exec 40"}));
    // A drop target the default declines becomes a failure.
    EXPECT_EQ(ui->GetDropTarget(nullptr, nullptr), E_FAIL);
    site.dropAnswer = S_OK;
    EXPECT_EQ(ui->GetDropTarget(nullptr, nullptr), S_OK);
    EXPECT_EQ(intf->GetDefaultClientSite(), &site);
    EXPECT_EQ(intf->GetDefaultDocHostUIHandler(), static_cast<IDocHostUIHandler*>(&site));
    // The fake does not offer this interface, and its absence does not disturb the other three.
    EXPECT_EQ(intf->GetDefaultDocHostShowUIHandler(), nullptr);
    EXPECT_EQ(site.refs, 3);  // the site, its UI handler and its command target
    intf->Release();
    // The last release also gives back the three references held on the site.
    EXPECT_EQ(site.refs, 0);
}

TEST(WebCtrlIntfTest, WithoutADefaultItAnswersOnItsOwn) {
    auto* intf = new AF_CWebCtrlIntf(FALSE);
    intf->AddRef();
    // The pointers start as 1, an impossible address, so the null checks below prove that the
    // methods clear their out parameters even when they fail or decline.
    IMoniker* moniker = reinterpret_cast<IMoniker*>(1);
    IOleContainer* container = reinterpret_cast<IOleContainer*>(1);
    LPWSTR url = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(intf->SaveObject(), E_FAIL);
    EXPECT_EQ(intf->GetMoniker(0, 0, &moniker), E_NOTIMPL);
    EXPECT_EQ(moniker, nullptr);
    EXPECT_EQ(intf->GetContainer(&container), E_NOINTERFACE);
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(intf->ShowObject(), S_OK);
    EXPECT_EQ(intf->OnShowWindow(TRUE), S_OK);
    // Without a site the answers differ by method: E_NOTIMPL here but S_FALSE for ShowUI, so one
    // common default would not do.
    EXPECT_EQ(intf->ShowContextMenu(0, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(intf->ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(intf->TranslateUrl(0, nullptr, &url), S_FALSE);
    EXPECT_EQ(url, nullptr);
    EXPECT_EQ(intf->GetDropTarget(nullptr, nullptr), E_NOTIMPL);  // an unwritable out pointer is left alone
    EXPECT_EQ(intf->ShowMessage(nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr), S_FALSE);
    EXPECT_EQ(intf->QueryStatus(nullptr, 0, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(intf->Exec(nullptr, 1, 0, nullptr, nullptr), S_FALSE);
    void* p = reinterpret_cast<void*>(1);
    // A refused interface must leave null behind, so that a caller cannot use a stale pointer.
    EXPECT_EQ(intf->QueryInterface(IID_IDispatch, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(intf->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
    // Each interface leads to the same object.
    IDocHostShowUI* show = nullptr;
    ASSERT_EQ(intf->QueryInterface(IID_IDocHostShowUI, reinterpret_cast<void**>(&show)), S_OK);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(show->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // Asking for IUnknown through another interface has to give the same pointer as the client
    // site base, since COM compares objects by it.
    EXPECT_EQ(unknown, static_cast<IOleClientSite*>(intf));
    // The count is shared by all interfaces: the first AddRef, show and unknown make 3, and the
    // two releases bring it to 2 and then 1.
    EXPECT_EQ(show->Release(), 2u);
    EXPECT_EQ(unknown->Release(), 1u);
    intf->Release();
}

TEST(WebCtrlIntfTest, SuppressionAnswersTheScriptErrorOnlyInTheBrowsersGroup) {
    FakeSite site;
    auto* intf = new AF_CWebCtrlIntf(TRUE);
    intf->AddRef();
    intf->SetDefaultClientSite(&site);
    VARIANT out;
    VariantInit(&out);
    // With suppression on, the command is answered on the spot: S_OK with VARIANT_TRUE in out, and
    // the site hears nothing.
    EXPECT_EQ(intf->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), S_OK);
    EXPECT_EQ(out.vt, VT_BOOL);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    // Resets out to VT_EMPTY, so that the check further down can show that forwarded commands
    // leave it untouched.
    VariantInit(&out);
    // A null group is treated like the browser's own group.
    EXPECT_EQ(intf->Exec(nullptr, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr), S_OK);  // null out: not written
    EXPECT_TRUE(site.calls.empty());
    // Command 40 of another group is another command: the default site answers it.
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(intf->Exec(&other, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), 0x302);
    EXPECT_EQ(out.vt, VT_EMPTY);
    // The right group is not enough either: 41 is not the script error command, so it is
    // forwarded.
    EXPECT_EQ(intf->Exec(&CGID_DocHostCommandHandler, 41, 0, nullptr, &out), 0x302);
    EXPECT_EQ(site.calls, (std::vector<std::string>{"Exec 40", "Exec 41"}));
    intf->Release();
}

TEST(WebCtrlIntfTest, SitesAreSwappedAndTheHeldOneSurvivesBeingPassedAgain) {
    FakeSite first, second;
    second.offersCommands = false;
    auto* intf = new AF_CWebCtrlIntf(FALSE);
    intf->AddRef();
    intf->SetDefaultClientSite(&first);
    // Passing the held site again must end with the same 3 references. Releasing the old one
    // before taking the new one could destroy a site whose last references are held here.
    intf->SetDefaultClientSite(&first);
    EXPECT_EQ(first.refs, 3);
    EXPECT_EQ(intf->GetDefaultClientSite(), &first);
    intf->SetDefaultClientSite(&second);
    EXPECT_EQ(first.refs, 0);
    // One reference for the site and one for its UI handler; the command target is refused.
    EXPECT_EQ(second.refs, 2);
    // The command target of the first site must not linger: with none offered, the answer is the
    // one given without a site.
    EXPECT_EQ(intf->QueryStatus(nullptr, 0, nullptr, nullptr), S_FALSE);  // no command target offered
    intf->SetDefaultClientSite(nullptr);
    EXPECT_EQ(second.refs, 0);
    EXPECT_EQ(intf->GetDefaultClientSite(), nullptr);
    intf->Release();
}

TEST(WebCtrlIntfTest, TheNoContextMenuVariantAnswersItself) {
    FakeSite site;
    auto* intf = new AF_CNoContextMenuWebCtrlIntf(FALSE);
    intf->AddRef();
    intf->SetDefaultClientSite(&site);
    // S_OK tells the browser that the menu has been dealt with, so it shows none; the base class
    // would have passed the call to the site.
    EXPECT_EQ(intf->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(site.calls.empty());
    intf->Release();
}

class HeapHandler : public AF_CNoContextMenuWebCtrlUIHandler {
public:
    // Turns on deletion at the last release, which the handler leaves off by default so that it
    // can live on the stack or as a member.
    explicit HeapHandler(bool* deleted) : m_deleted(deleted) { m_bDeleteOnRelease = true; }
    // The flag lies outside the object because the object can no longer be asked once it is
    // deleted.
    ~HeapHandler() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(WebCtrlUIHandlerTest, LetsTheBrowserDoEverything) {
    AF_CWebCtrlUIHandler handler;
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    IDataObject* data = reinterpret_cast<IDataObject*>(1);
    // E_NOTIMPL and S_FALSE both mean that the handler did not act, so the browser uses its own
    // behaviour.
    EXPECT_EQ(handler.ShowContextMenu(0, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(handler.GetHostInfo(nullptr), E_NOTIMPL);
    EXPECT_EQ(handler.ShowUI(0, nullptr, nullptr, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(handler.TranslateAccelerator(nullptr, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(handler.GetExternal(&external), E_NOTIMPL);
    EXPECT_EQ(external, nullptr);
    EXPECT_EQ(handler.FilterDataObject(nullptr, &data), S_FALSE);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(handler.QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
    void* p = nullptr;
    EXPECT_EQ(handler.QueryInterface(IID_IOleClientSite, &p), E_NOINTERFACE);
    // This success adds the one reference that the following Release takes back to 0; the refused
    // requests add none.
    EXPECT_EQ(handler.QueryInterface(IID_IDocHostUIHandler, &p), S_OK);
    EXPECT_EQ(handler.Release(), 0u);  // not deleted: the flag is not set

    bool deleted = false;
    auto* heap = new HeapHandler(&deleted);
    EXPECT_EQ(heap->AddRef(), 1u);
    // The derived handler changes this answer from E_NOTIMPL to S_OK, which suppresses the menu.
    EXPECT_EQ(heap->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
    // The count falls from 1 to 0 and the object deletes itself, so heap must not be used after
    // this line.
    heap->Release();
    EXPECT_TRUE(deleted);
}

}  // namespace
