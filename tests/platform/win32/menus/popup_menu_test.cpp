// Popup menus: building them item by item, the item queries, and TrackPopupMenu's loop as
// the owner and the user see it (messages, choosing by mouse, keys and mnemonics, greyed
// items that cannot be chosen, placement at the screen's edges, the menu window on screen).
#include <map>
#include <variant>
#include <vector>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/input.h"
#include "qvtest/menus.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/menus.h"
#include "win32/modules.h"
#include "win32/resources.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"

namespace {

using namespace window_test;

// The ids stay clear of 0 and 1, because TrackPopupMenu answers 0 for nothing chosen and TRUE,
// which is 1, for success without TPM_RETURNCMD.
constexpr UINT kOpen = 101, kSave = 102, kGrey = 103, kChecked = 104, kInner = 201;

// Gives each test a visible, focused owner and a menu of six items, which the tests address by
// position: 0 Open, 1 Save, 2 separator, 3 Grey, 4 Checked, 5 submenu. Adding an item or changing
// the order shifts these numbers in nearly all the tests below.
class PopupMenuTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        owner = Create(WS_POPUP | WS_VISIBLE, 10, 10, 300, 200);
        // Keys reach the loop through the thread's focus, as with a real owner in front.
        SetActiveWindow(owner);
        SetFocus(owner);
        // The submenu is built first, because its handle is needed as the id argument when it is
        // attached to the menu further down.
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, kInner, u"&Inner");
        menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, kOpen, u"&Open\tCtrl+O");
        AppendMenuW(menu, MF_STRING, kSave, u"&Save");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING | MF_GRAYED, kGrey, u"&Grey");
        AppendMenuW(menu, MF_STRING | MF_CHECKED, kChecked, u"Chec&ked");
        // From here the submenu belongs to the menu and is destroyed with it, which is why
        // TearDown destroys the menu alone.
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"S&ubmenu");
    }
    void TearDown() override {
        // A test may have destroyed the menu itself, so the handle is checked first.
        if (IsMenu(menu)) DestroyMenu(menu);
        WindowTest::TearDown();
    }
    // Tracks the menu at (x, y) with the script as the user; the command posted, if any,
    // is picked up by pumping.
    BOOL Track(std::function<void()> script, UINT flags = TPM_RETURNCMD, int x = 40, int y = 40) {
        // The script has to be registered before the call below, because TrackPopupMenu runs its
        // own loop and returns once the menu has closed. The script acts from inside that loop, so
        // anything it looks at on the menu window must be copied out before it ends.
        qvtest::RespondToPopupMenus([script](HWND, HMENU) { script(); });
        return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    }
    // The menu may also be an open submenu. The centre comes in screen coordinates and goes
    // straight to the click.
    void ClickItem(HMENU m, UINT position, qvtest::Button b = qvtest::Button::Left) {
        POINT p = qvtest::MenuItemCenter(m, position);
        qvtest::ClickAt(p.x, p.y, b);
    }
    // Collects the ids of the WM_COMMAND messages logged for the owner, in order of arrival. The
    // log keeps growing, so a test that needs a clean start clears it first, and posted commands
    // show up after pumping.
    std::vector<UINT> Commands() const {
        std::vector<UINT> out;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == owner && e.msg == WM_COMMAND) out.push_back(LOWORD(e.wParam));
        return out;
    }

    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

TEST_F(PopupMenuTest, ItemsAnswerTheirStatesTextsAndSubmenus) {
    EXPECT_EQ(GetMenuItemCount(menu), 6);
    EXPECT_EQ(GetMenuItemID(menu, 0), kOpen);
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(-1));  // separator
    EXPECT_EQ(GetMenuItemID(menu, 5), static_cast<UINT>(-1));  // submenu
    EXPECT_EQ(GetSubMenu(menu, 5), sub);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(menu, kGrey, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_POPUP | (1u << 8));  // one item below
    // By command the search reaches into submenus.
    EXPECT_EQ(GetMenuState(menu, kInner, MF_BYCOMMAND), 0u);
    WCHAR text[32];
    // The stored text is returned in full, markers included: "&Open" is 5 characters, the tab 1
    // and "Ctrl+O" 6, which makes 12.
    EXPECT_EQ(GetMenuStringW(menu, kOpen, text, 32, MF_BYCOMMAND), 12);
    EXPECT_EQ(std::u16string(text), u"&Open\tCtrl+O");
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 4, MF_BYPOSITION), 3);  // cut, terminated
    EXPECT_EQ(std::u16string(text), u"&Op");

    // The answer is the state before the call, so the item checked in SetUp reports MF_CHECKED
    // while its mark is being removed.
    EXPECT_EQ(CheckMenuItem(menu, kChecked, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, kSave, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu, kGrey, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // MF_BYCOMMAND is 0, so a call without MF_BYPOSITION looks for an id. No item has the id 999,
    // and -1 says so.
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));

    // Inserting before an item by command and past the end by position.
    ASSERT_TRUE(InsertMenuW(menu, kSave, MF_BYCOMMAND | MF_STRING, 105, u"New"));
    // The new item takes position 1 and pushes Save to 2, so positions used before this point no
    // longer match.
    EXPECT_EQ(GetMenuItemID(menu, 1), 105u);
    ASSERT_TRUE(InsertMenuW(menu, 99, MF_BYPOSITION | MF_STRING, 106, u"Last"));
    EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 106u);
    // Position 99 was accepted as "at the end", but an unknown command id gives no place to insert
    // and fails.
    EXPECT_FALSE(InsertMenuW(menu, 999, MF_BYCOMMAND, 107, u"x"));
    // With MF_POPUP the id argument must be the handle of an existing menu; 12345 is not one.
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, 12345, u"not a menu"));
    EXPECT_FALSE(AppendMenuW(reinterpret_cast<HMENU>(0x1234), MF_STRING, 1, u"x"));

    // A menu's submenus are destroyed with it.
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(PopupMenuTest, TheOwnerHearsTheLoopAndTheCommandArrivesAfterTheCallReturns) {
    // Creating and activating the owner has already logged messages, which would mix with those of
    // the loop.
    TheLog().entries.clear();
    BOOL result = Track([this] { ClickItem(menu, 1); }, TPM_LEFTALIGN);
    EXPECT_TRUE(result);
    // Posted: nothing yet while the call returns.
    EXPECT_TRUE(Commands().empty());
    // Pumping delivers the posted command to the owner; without it the log would still hold none.
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Commands(), std::vector<UINT>{kSave});
    // The filtered log keeps the order of arrival, so WM_COMMAND standing after WM_EXITMENULOOP
    // shows that the loop was over before the owner got the command.
    auto order = TheLog().Only({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].second, WM_ENTERMENULOOP);
    EXPECT_EQ(order[1].second, WM_INITMENUPOPUP);
    EXPECT_EQ(order[2].second, WM_EXITMENULOOP);
    EXPECT_EQ(order[3].second, WM_COMMAND);
    // The highlight was reported with the item's id, and the close with 0xFFFF.
    std::vector<std::pair<UINT, UINT>> selects;
    for (const Entry& e : TheLog().entries)
        if (e.msg == WM_MENUSELECT) selects.emplace_back(LOWORD(e.wParam), HIWORD(e.wParam));
    // Moving and clicking may report more than one highlight, so the count has a lower bound and
    // just the first and last reports are fixed.
    ASSERT_GE(selects.size(), 2u);
    EXPECT_EQ(selects.front(), std::make_pair(kSave, MF_HILITE | MF_MOUSESELECT));
    EXPECT_EQ(selects.back(), std::make_pair(0u, 0xFFFFu));
}

TEST_F(PopupMenuTest, TheChoosingFlagsDecideWhatTheCallAnswersAndWhetherACommandIsPosted) {
    // The same click on Open is made under three sets of flags. TPM_RETURNCMD answers with the id
    // and posts nothing, no flags answer TRUE and post the command, and TPM_NONOTIFY answers TRUE
    // and posts nothing.
    struct Case {
        UINT flags;
        BOOL result;
        std::vector<UINT> commands;
    } cases[] = {
        {TPM_RETURNCMD, static_cast<BOOL>(kOpen), {}},
        {0, TRUE, {kOpen}},
        {TPM_NONOTIFY, TRUE, {}},
    };
    for (const Case& c : cases) {
        // Without this the command posted in the second round would be counted again in the third.
        TheLog().entries.clear();
        EXPECT_EQ(Track([this] { ClickItem(menu, 0); }, c.flags), c.result) << c.flags;
        qvtest::PumpUntilIdle();
        EXPECT_EQ(Commands(), c.commands) << c.flags;
    }
    // Dismissed: nothing chosen, and the call still succeeds without TPM_RETURNCMD.
    EXPECT_EQ(Track([] { qvtest::ClickAt(600, 600); }), 0);
    // An empty script gives the loop no input, and the menu then closes by itself. The log was
    // last cleared for the TPM_NONOTIFY row, so a command found below could come from these two
    // dismissals.
    EXPECT_EQ(Track([] {}, 0), TRUE);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupMenuTest, GreyedItemsSeparatorsAndTheRightButtonWithoutTheFlagChooseNothing) {
    EXPECT_EQ(Track([this] { ClickItem(menu, 3); }), 0);  // greyed
    EXPECT_EQ(Track([this] { ClickItem(menu, 2); }), 0);  // separator
    // Open can be chosen with the left button, so the button alone makes the difference here; the
    // next call repeats the click with TPM_RIGHTBUTTON and gets the id.
    EXPECT_EQ(Track([this] { ClickItem(menu, 0, qvtest::Button::Right); }), 0);
    EXPECT_EQ(Track([this] { ClickItem(menu, 0, qvtest::Button::Right); }, TPM_RETURNCMD | TPM_RIGHTBUTTON),
              static_cast<BOOL>(kOpen));
    // The script's own choice follows the same rule.
    bool chosen = true;
    // The variable starts as true, so the false checked below has to come from ChooseMenuCommand.
    EXPECT_EQ(Track([&] { chosen = qvtest::ChooseMenuCommand(kGrey); }), 0);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(Track([&] { chosen = qvtest::ChooseMenuCommand(kChecked); }), static_cast<BOOL>(kChecked));
    EXPECT_TRUE(chosen);
}

TEST_F(PopupMenuTest, KeysMoveOverSeparatorsOpenSubmenusAndChoose) {
    // Keys are pressed first, then the text is typed, and 0 means that the menu closed with
    // nothing chosen. With no highlight at the start, the first Down lands on Open, the second on
    // Save, and the third skips the separator and lands on Grey. In "ui", u opens the submenu by
    // its mnemonic and i chooses Inner.
    struct Case {
        std::vector<UINT> keys;
        std::u16string typed;
        UINT chosen;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, u"", kSave},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, u"", 0},  // onto the greyed item: not chosen
        {{VK_UP, VK_RIGHT, VK_RETURN}, u"", kInner},       // wraps to the submenu, opens it
        {{VK_UP, VK_RIGHT, VK_LEFT, VK_ESCAPE}, u"", 0},
        {{}, u"s", kSave},  // a mnemonic chooses at once
        {{}, u"ui", kInner},
        {{}, u"g", 0},
    };
    for (const Case& c : cases) {
        UINT got = static_cast<UINT>(Track([&] {
            for (UINT k : c.keys) qvtest::PressKey(k);
            if (!c.typed.empty()) qvtest::TypeText(c.typed);
        }));
        EXPECT_EQ(got, c.chosen) << testing::PrintToString(c.keys) << " typed " << c.typed.size();
    }
}

TEST_F(PopupMenuTest, HoveringOverASubmenuOpensItAndItsOwnerHearsItsInitialisation) {
    std::vector<std::pair<HMENU, int>> inits;
    // Records which menu is about to open (wParam) and its position in the parent (low word of
    // lParam). It returns no result of its own, since it is there to observe.
    TheLog().hook = [&](HWND, UINT msg, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (msg == WM_INITMENUPOPUP) inits.emplace_back(reinterpret_cast<HMENU>(w), LOWORD(l));
        return std::nullopt;
    };
    UINT got = static_cast<UINT>(Track([&] {
        // The pointer is moved but no button pressed, so the submenu opens through hovering alone.
        POINT p = qvtest::MenuItemCenter(menu, 5);
        qvtest::MovePointer(p.x, p.y);
    }));
    EXPECT_EQ(got, 0u);  // ran out of input: dismissed
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0], std::make_pair(menu, 0));
    // The 5 is the submenu's position in its parent. The top-level menu has no parent item and
    // reports 0.
    EXPECT_EQ(inits[1], std::make_pair(sub, 5));
}

TEST_F(PopupMenuTest, TheMenuWindowIsOnScreenWithA3DFrameTheHighlightAndEmbossedGreyText) {
    // Both are filled in while the menu is open and examined afterwards, because the menu window
    // does not outlast the loop.
    RECT wr{};
    qvtest::Image inside;
    // Takes the picture at the moment the highlight on Open is reported, which happens inside the
    // loop with the menu still on screen.
    TheLog().hook = [&](HWND, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_MENUSELECT && LOWORD(w) == kOpen) inside = qvtest::CaptureScreen();
        return std::nullopt;
    };
    Track([&] {
        HWND w = qvtest::TrackedMenuWindow();
        ASSERT_NE(w, nullptr);
        WCHAR cls[16];
        GetClassNameW(w, cls, 16);
        EXPECT_EQ(std::u16string(cls), u"#32768");
        GetWindowRect(w, &wr);
        EXPECT_NE(GetActiveWindow(), w);  // never active
        // The first Down highlights Open, and the WM_MENUSELECT it causes triggers the capture in
        // the hook.
        qvtest::PressKey(VK_DOWN);
    });
    // The point is the menu's top-left corner.
    EXPECT_EQ(wr.left, 40);
    EXPECT_EQ(wr.top, 40);
    // If the hook had not fired, the image would be empty; stopping here keeps the pixel reads
    // below from running on it.
    ASSERT_GT(inside.width, 10);
    // The capture covers the whole screen, so offsets within the menu are shifted by the window's
    // corner.
    auto at = [&](int x, int y) { return inside.At(wr.left + x, wr.top + y); };
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    // Raised frame: light top-left, dark bottom-right; the highlighted first item.
    EXPECT_EQ(at(1, 1), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(at(w - 1, h - 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(at(5, 5), GetSysColor(COLOR_HIGHLIGHT));
    // The greyed item's text has the highlight colour below-right of its shadow colour.
    RECT grey{};
    // The menu opens a second time at the same default point, so this rectangle also fits the
    // first picture. No key is pressed, so Open is not highlighted again and the hook leaves that
    // picture alone.
    Track([&] { GetMenuItemRect(nullptr, menu, 3, &grey); });
    // Embossed text is drawn in two colours, and one pixel of each within the item's inner part is
    // enough to show it.
    bool shadow = false, light = false;
    for (int y = grey.top; y < grey.bottom; ++y)
        for (int x = grey.left + 17; x < grey.right - 16; ++x) {
            shadow |= inside.At(x, y) == GetSysColor(COLOR_3DSHADOW);
            light |= inside.At(x, y) == GetSysColor(COLOR_3DHILIGHT);
        }
    EXPECT_TRUE(shadow);
    EXPECT_TRUE(light);
}

TEST_F(PopupMenuTest, AMenuThatWouldPassTheWorkAreaOpensToTheOtherSideOfThePoint) {
    // The two flags say whether the menu's right edge and bottom edge should lie exactly on the
    // given point. The points near the right and bottom edges flip one direction each, and the
    // last row asks for both through the alignment flags, far from any edge.
    struct Case {
        POINT at;
        UINT flags;
        bool leftOfPoint;
        bool abovePoint;
    } cases[] = {
        {{40, 40}, 0, false, false},
        {{1270, 40}, 0, true, false},
        {{40, 990}, 0, false, true},
        {{400, 400}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true},
    };
    for (const Case& c : cases) {
        RECT wr{};
        Track([&] { GetWindowRect(qvtest::TrackedMenuWindow(), &wr); }, TPM_RETURNCMD | c.flags, c.at.x, c.at.y);
        // Comparing against the flag checks both ways: where no flip is expected, the edge must
        // not lie on the point.
        EXPECT_EQ(wr.right == c.at.x, c.leftOfPoint) << c.at.x << "," << c.at.y;
        EXPECT_EQ(wr.bottom == c.at.y, c.abovePoint) << c.at.x << "," << c.at.y;
        EXPECT_LE(wr.bottom, 994);  // within the work area
    }
}

TEST_F(PopupMenuTest, BadArgumentsFailWithoutALoop) {
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x55), 0, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
    // Shows that neither refused call ever put a menu up; with none open, EndMenu has nothing to
    // end and fails too.
    EXPECT_EQ(qvtest::TakeTrackedMenuCount(), 0);
    EXPECT_FALSE(EndMenu());
}

// A .res image holding one MENU resource 200 with the given bytes.
std::vector<BYTE> MenuImage(const std::vector<WORD>& words) {
    std::vector<BYTE> b;
    // Resource data is little-endian, so the low byte goes first; 0x0409 becomes 09 04.
    auto word = [&](WORD w) {
        b.push_back(static_cast<BYTE>(w));
        b.push_back(static_cast<BYTE>(w >> 8));
    };
    auto dword = [&](DWORD d) {
        word(static_cast<WORD>(d));
        word(static_cast<WORD>(d >> 16));
    };
    // Writes one resource with its header. The header is always 32 bytes: two sizes (8), type and
    // name as 0xFFFF followed by a number (8), and the fixed fields after them (16). The size
    // field counts the data in bytes without the zeros that pad the entry to a multiple of 4.
    auto entry = [&](WORD type, WORD name, const std::vector<WORD>& data) {
        dword(static_cast<DWORD>(data.size() * 2));
        dword(32);
        word(0xFFFF), word(type), word(0xFFFF), word(name);
        dword(0), word(0x1030), word(0x0409), dword(0), dword(0);
        for (WORD w : data) word(w);
        while (b.size() % 4) b.push_back(0);
    };
    // A .res file begins with an empty entry, followed by the real one; type 4 is a menu.
    entry(0, 0, {});
    entry(4, 200, words);
    return b;
}

// Flattens numbers and strings into the word stream of a menu template. Numbers go in as they are
// and strings get a closing zero, so u"a" becomes 0x61, 0, and an empty text has to be written as
// WORD{0}.
std::vector<WORD> Words(std::initializer_list<std::variant<WORD, std::u16string>> parts) {
    std::vector<WORD> out;
    for (const auto& p : parts) {
        if (const WORD* w = std::get_if<WORD>(&p)) {
            out.push_back(*w);
            continue;
        }
        for (char16_t c : std::get<std::u16string>(p)) out.push_back(c);
        out.push_back(0);
    }
    return out;
}

TEST_F(PopupMenuTest, LoadMenuReadsAMenuResourceIntoABarOfPopups) {
    // After two header words, 0x0090 is a popup (0x10) that is also the last of its level (0x80);
    // popups carry no id, so the text follows at once. Flag 0x0001 greys item 772, the three zeros
    // (flags, id, empty text) make the separator, and 0x0088 is a checked item (0x08) that ends
    // the popup (0x80).
    std::vector<WORD> words = Words({WORD{0}, WORD{0}, WORD{0x0090}, u"&Edit", WORD{0x0001}, WORD{772}, u"&Undo",
                                     WORD{0}, WORD{0}, WORD{0}, WORD{0x0088}, WORD{769}, u"&Copy"});
    std::vector<BYTE> image = MenuImage(words);
    qvtest::SetHostResources(image.data(), image.size());
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(200));
    ASSERT_NE(bar, nullptr);
    HMENU edit = GetSubMenu(bar, 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetMenuItemCount(edit), 3);
    EXPECT_EQ(GetMenuState(edit, 772, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(edit, 769, MF_BYCOMMAND), MF_CHECKED);
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(edit));

    // A resource cut short, or a level without its end, makes no menu.
    for (size_t keep : {size_t{3}, words.size() - 1}) {
        std::vector<WORD> cut(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(keep));
        // The first round keeps three words, which end before the popup's text. The second
        // replaces the cut data by a popup and an item that both lack 0x80, so the reader reaches
        // the end of the data with both levels still open.
        if (keep == words.size() - 1) cut = Words({WORD{0}, WORD{0}, WORD{0x0010}, u"a", WORD{0}, WORD{1}, u"b"});
        std::vector<BYTE> bad = MenuImage(cut);
        qvtest::SetHostResources(bad.data(), bad.size());
        EXPECT_EQ(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(200)), nullptr) << keep;
    }
    // Leaves no host resources set for the tests that run after this one.
    qvtest::SetHostResources(nullptr, 0);
}

}  // namespace
