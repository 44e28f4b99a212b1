// Paths and texts shown shortened to a control's width: the shortening rule over a fixed-pitch
// measure, the combo box keeping full paths in step with its rows (also when the list refuses
// a change or sorts), its tip following only SetCurSel, rows cut anew on resizing, and the two
// statics' shown texts and tips.
#include <functional>

#include "combo_fixture.h"
#include "controls/combos/trunc_static_ctrl.h"
#include "controls/combos/truncating_path_combo_box.h"
#include "mfc/exceptions.h"
#include "win32/combobox.h"
#include "win32/static_control.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/tooltips.h"
#include "win32/windows_core.h"
#include "win32/virtual_keys.h"

namespace combo_test {
namespace {

// ---- the shortening rule, without windows -----------------------------------------------

int FixedPitch(const CString& text) { return text.GetLength() * 10; }

struct PathCase {
    const char16_t* path;
    int room;
    const char16_t* shown;  // nullptr: left alone
};

TEST(TruncatePathRule, TableOfCases) {
    const PathCase cases[] = {
        // Fits (exactly, too): left alone.
        {u"C:\\dir\\file.txt", 150, nullptr},
        {u"C:\\dir\\file.txt", 1000, nullptr},
        // Drive form: "C:\..." (60) and the longest tail that fits, cut back to a backslash.
        {u"C:\\Program Files\\Vendor\\file.ext", 200, u"C:\\...\\file.ext"},
        {u"C:\\Program Files\\Vendor\\file.ext", 210, u"C:\\...\\file.ext"},
        {u"C:\\Program Files\\Vendor\\file.ext", 240, u"C:\\...\\Vendor\\file.ext"},
        // The kept tail holds no backslash: the prefix alone.
        {u"C:\\averyveryverylongname.txt", 150, u"C:\\..."},
        // Room below the prefix's own width: the prefix alone, the minimal form.
        {u"C:\\a\\b\\c\\d", 30, u"C:\\..."},
        {u"C:\\a\\b\\c\\d", -5, u"C:\\..."},
        // Network form: "\\server\..." and the tail.
        {u"\\\\server\\share\\dir\\file.txt", 220, u"\\\\server\\...\\file.txt"},
        // No backslash after the server name: "..." alone as the prefix.
        {u"\\\\servernameonly", 100, u"..."},
        // Two characters with a colon: the prefix takes what there is.
        {u"C:", 10, u"C:..."},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        CString path(c.path);
        CString prefix;
        ASSERT_TRUE(QvPathTruncationPrefix(path, prefix));
        const BOOL shortened = QvTruncatePathToWidth(path, prefix, c.room, FixedPitch);
        EXPECT_EQ(shortened, c.shown != nullptr);
        EXPECT_EQ(std::u16string(path.GetString()), std::u16string(c.shown ? c.shown : c.path));
    }
}

TEST(TruncatePathRule, PathsOfNeitherFormHaveNoPrefix) {
    for (const char16_t* path : {u"", u"relative\\path\\name", u"name", u"\\single\\lead", u"C", u"\\"}) {
        CString prefix(u"stale");
        EXPECT_FALSE(QvPathTruncationPrefix(CString(path), prefix)) << std::u16string(path).size();
        EXPECT_TRUE(prefix.IsEmpty());
    }
}

// ---- the combo box ----------------------------------------------------------------------

const char16_t* const kLongA = u"C:\\Program Files\\Vendor\\Project Folder\\Subfolder\\alpha.proj";
const char16_t* const kLongB = u"\\\\buildserver\\shared projects\\line two\\station four\\beta.proj";

class PathCombo : public AF_CTruncatingPathComboBox {
public:
    using AF_CTruncatingPathComboBox::IsInitialized;
    CString Tip() {
        CString text;
        if (m_pToolTip) m_pToolTip->GetText(text, this, 0);
        return text;
    }
};

class TruncatingPathComboTest : public ComboFixture {
protected:
    void Make(DWORD style, int width) {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | style, CRect(10, 10, 10 + width, 200),
                                 &parent, kComboId));
    }
    std::u16string Row(int i) {
        CString text;
        combo.GetLBText(i, text);
        return text.GetString();
    }
    // The room the rows are cut to, and a row's drawn width in the combo box's font.
    int Room() {
        CRect client;
        combo.GetClientRect(&client);
        return client.Width() - (::GetSystemMetrics(SM_CXVSCROLL) + 3);
    }
    int Width(const std::u16string& text) {
        CClientDC dc(&combo);
        const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(combo.SendMessage(WM_GETFONT));
        const HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
        SIZE size{};
        ::GetTextExtentPoint32W(dc.m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
        if (old) dc.SelectObject(old);
        return size.cx;
    }
    static bool Throws(const std::function<void()>& f) {
        try {
            f();
        } catch (CInvalidArgException* e) {
            e->Delete();
            return true;
        }
        return false;
    }
    PathCombo combo;
};

TEST_F(TruncatingPathComboTest, RowsShowShortenedPathsAndKeepTheFullOnes) {
    Make(CBS_DROPDOWNLIST, 160);
    EXPECT_EQ(combo.AddString(kLongA), 0);
    EXPECT_EQ(combo.AddString(kLongB), 1);
    EXPECT_EQ(combo.AddString(u"C:\\a.txt"), 2);
    const std::u16string relative = u"relative\\folder\\name\\that\\is\\far\\too\\wide\\for\\the\\box.txt";
    EXPECT_EQ(combo.InsertString(3, relative.c_str()), 3);

    const std::u16string a = Row(0), b = Row(1);
    EXPECT_EQ(a.rfind(u"C:\\...\\", 0), 0u) << std::string(a.begin(), a.end());
    EXPECT_LE(Width(a), Room());
    EXPECT_TRUE(a.ends_with(u"\\alpha.proj"));
    EXPECT_EQ(b.rfind(u"\\\\buildserver\\...", 0), 0u) << std::string(b.begin(), b.end());
    EXPECT_LE(Width(b), Room());
    EXPECT_EQ(Row(2), u"C:\\a.txt");
    EXPECT_EQ(Row(3), relative);  // neither form: shown whole, cut by the window

    EXPECT_EQ(std::u16string(combo.GetFullPath(0).GetString()), kLongA);
    EXPECT_EQ(std::u16string(combo.GetFullPath(1).GetString()), kLongB);
    EXPECT_TRUE(Throws([&] { combo.GetFullPath(4); }));
    EXPECT_TRUE(Throws([&] { combo.GetFullPath(-1); }));
}

TEST_F(TruncatingPathComboTest, FindStringExactComparesFullPathsFromStartWithoutWrapping) {
    Make(CBS_DROPDOWNLIST, 160);
    combo.AddString(kLongA);
    combo.AddString(kLongB);
    combo.AddString(kLongA);
    const CString upper = CString(kLongA).MakeUpper();
    EXPECT_EQ(combo.FindStringExact(-1, upper), 0);
    EXPECT_EQ(combo.FindStringExact(0, kLongA), 0);  // row start itself is compared
    EXPECT_EQ(combo.FindStringExact(1, kLongA), 2);
    EXPECT_EQ(combo.FindStringExact(1, kLongB), 1);
    EXPECT_EQ(combo.FindStringExact(2, kLongB), -1);  // no wrap-around
    EXPECT_EQ(combo.FindStringExact(3, kLongA), -1);
    EXPECT_EQ(combo.FindStringExact(-1, CString(Row(0).c_str())), -1);  // the shown form is not a full path
    // A row added past the class leaves the paths behind: refused, nothing changed.
    combo.CComboBox::AddString(u"stray");
    EXPECT_TRUE(Throws([&] { combo.FindStringExact(-1, kLongA); }));
    EXPECT_TRUE(Throws([&] { combo.SetCurSel(0); }));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

// The full paths change only when the list did.
TEST_F(TruncatingPathComboTest, FullPathsFollowOnlyTheChangesTheListMade) {
    Make(CBS_DROPDOWNLIST, 160);
    combo.AddString(u"C:\\one");
    combo.AddString(u"C:\\two");
    EXPECT_EQ(combo.InsertString(5, u"C:\\refused"), CB_ERR);  // beyond the rows
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_TRUE(Throws([&] { combo.GetFullPath(2); }));
    EXPECT_EQ(combo.FindStringExact(-1, u"C:\\refused"), -1);

    EXPECT_EQ(combo.DeleteString(7), CB_ERR);  // no such row: no path goes
    EXPECT_EQ(std::u16string(combo.GetFullPath(1).GetString()), u"C:\\two");

    EXPECT_EQ(combo.InsertString(-1, u"C:\\appended"), 2);  // -1 appends; the path goes where the row went
    EXPECT_EQ(std::u16string(combo.GetFullPath(2).GetString()), u"C:\\appended");
    EXPECT_EQ(combo.InsertString(0, u"C:\\first"), 0);
    EXPECT_EQ(combo.DeleteString(1), 3);
    EXPECT_EQ(std::u16string(combo.GetFullPath(0).GetString()), u"C:\\first");
    EXPECT_EQ(std::u16string(combo.GetFullPath(1).GetString()), u"C:\\two");
    EXPECT_EQ(combo.FindStringExact(-1, u"C:\\one"), -1);
}

TEST_F(TruncatingPathComboTest, UnderSortTheFullPathGoesToTheRowAnswered) {
    Make(CBS_DROPDOWNLIST | CBS_SORT, 400);
    EXPECT_EQ(combo.AddString(u"C:\\mmm"), 0);
    EXPECT_EQ(combo.AddString(u"C:\\zzz"), 1);
    EXPECT_EQ(combo.AddString(u"C:\\aaa"), 0);
    for (int i = 0; i < combo.GetCount(); ++i) EXPECT_EQ(std::u16string(combo.GetFullPath(i).GetString()), Row(i));
    EXPECT_EQ(combo.FindStringExact(-1, u"c:\\ZZZ"), 2);
}

TEST_F(TruncatingPathComboTest, TipTextIsSetOnlyBySetCurSel) {
    Make(CBS_DROPDOWNLIST, 160);
    combo.AddString(kLongA);
    combo.AddString(kLongB);
    EXPECT_EQ(combo.SetCurSel(1), 1);  // before Initialize: selected, no tip
    EXPECT_FALSE(combo.IsInitialized());
    combo.Initialize();
    EXPECT_TRUE(combo.IsInitialized());
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(std::u16string(combo.Tip().GetString()), kLongB);
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);  // clears the selection, leaves the tip
    EXPECT_EQ(std::u16string(combo.Tip().GetString()), kLongB);
    EXPECT_EQ(combo.SetCurSel(0), 0);
    EXPECT_EQ(std::u16string(combo.Tip().GetString()), kLongA);

    // The user's own choice in the list leaves the tip on the row last selected in code.
    ::SetFocus(combo.m_hWnd);
    Press(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(std::u16string(combo.Tip().GetString()), kLongA);
}

TEST_F(TruncatingPathComboTest, ResizingCutsEveryRowAnewAndKeepsTheSelection) {
    Make(CBS_DROPDOWNLIST, 160);
    combo.Initialize();
    combo.AddString(kLongA);
    combo.AddString(kLongB);
    combo.SetCurSel(1);
    const std::u16string narrowA = Row(0);
    ASSERT_NE(narrowA, kLongA);

    ::SetWindowPos(combo.m_hWnd, nullptr, 0, 0, 900, 190, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Row(0), kLongA);
    EXPECT_EQ(Row(1), kLongB);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(std::u16string(combo.Tip().GetString()), kLongB);

    ::SetWindowPos(combo.m_hWnd, nullptr, 0, 0, 160, 190, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Row(0), narrowA);
    EXPECT_EQ(std::u16string(combo.GetFullPath(0).GetString()), kLongA);
}

TEST_F(TruncatingPathComboTest, WithoutATooltipResizingOnlyReselects) {
    Make(CBS_DROPDOWNLIST, 160);
    combo.AddString(kLongA);
    combo.SetCurSel(0);
    const std::u16string narrow = Row(0);
    ::SetWindowPos(combo.m_hWnd, nullptr, 0, 0, 900, 190, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Row(0), narrow);
    EXPECT_EQ(combo.GetCurSel(), 0);
}

// ---- the statics ------------------------------------------------------------------------

// The text of the tooltip a control made for itself; "<none>" when it has none.
std::u16string TipOf(HWND control) {
    for (HWND tip = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        const HWND owner = ::GetWindow(tip, GW_OWNER);
        if (owner != control && owner != ::GetParent(control) && ::GetParent(tip) != control) continue;
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = ::GetParent(control);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(control);
        WCHAR buffer[1024] = {};
        ti.lpszText = buffer;
        ::SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }
    return u"<none>";
}

class TruncStaticTest : public ComboFixture {
protected:
    void Make(CStatic& s, int width) {
        ASSERT_TRUE(s.Create(u"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 10 + width, 30), &parent, 9));
    }
    static std::u16string Shown(CWnd& w) { return Text(w.m_hWnd); }
    static void Resize(CWnd& w, int width) {
        ::SetWindowPos(w.m_hWnd, nullptr, 0, 0, width, 20, SWP_NOMOVE | SWP_NOZORDER);
    }
};

TEST_F(TruncStaticTest, PathStaticShortensAndTipsOnlyWhileShortened) {
    AF_CTruncPathStaticCtrl s;
    Make(s, 160);
    s.SetWindowTextW(kLongA);  // before Initialize: shortened, no tip
    const std::u16string shown = Shown(s);
    EXPECT_EQ(shown.rfind(u"C:\\...\\", 0), 0u);
    EXPECT_TRUE(shown.ends_with(u"\\alpha.proj"));
    EXPECT_EQ(TipOf(s.m_hWnd), u"<none>");
    Resize(s, 900);  // no tooltip: not shortened again
    EXPECT_EQ(Shown(s), shown);

    EXPECT_FALSE(s.GetStyle() & SS_NOTIFY);
    s.Initialize();
    EXPECT_TRUE(s.GetStyle() & SS_NOTIFY);
    s.SetWindowTextW(u"C:\\a.txt");
    EXPECT_EQ(Shown(s), u"C:\\a.txt");
    EXPECT_EQ(TipOf(s.m_hWnd), u"");
    Resize(s, 160);
    s.SetWindowTextW(kLongB);
    EXPECT_EQ(Shown(s).rfind(u"\\\\buildserver\\...", 0), 0u);
    EXPECT_EQ(TipOf(s.m_hWnd), kLongB);
    Resize(s, 900);  // wide enough again: whole, and the tip empty
    EXPECT_EQ(Shown(s), kLongB);
    EXPECT_EQ(TipOf(s.m_hWnd), u"");
}

TEST_F(TruncStaticTest, TextStaticKeepsEitherEndAndLabelsItsTip) {
    const std::u16string text = u"Motor_Run AND Mixer_Speed > 1200 AND NOT Pump_Fault AND Valve_Open";
    AF_CTruncStaticCtrl s;
    Make(s, 120);
    s.Initialize(FALSE);
    s.SetWindowTextW(text.c_str());
    const std::u16string shown = Shown(s);
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.rfind(u"...", 0), 0u);
    EXPECT_TRUE(text.ends_with(shown.substr(3)));
    EXPECT_EQ(TipOf(s.m_hWnd), text);
    s.SetToolTipLabel(u"Condition");
    EXPECT_EQ(TipOf(s.m_hWnd), u"Condition:\n" + text);

    s.Initialize(TRUE);  // the flag changes on the next text
    s.SetWindowTextW(text.c_str());
    const std::u16string left = Shown(s);
    ASSERT_GT(left.size(), 3u);
    EXPECT_TRUE(left.ends_with(u"..."));
    EXPECT_EQ(text.rfind(left.substr(0, left.size() - 3), 0), 0u);

    Resize(s, 900);  // fits now: the label alone
    EXPECT_EQ(Shown(s), text);
    EXPECT_EQ(TipOf(s.m_hWnd), u"Condition");
}

}  // namespace
}  // namespace combo_test
