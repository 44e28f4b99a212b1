// A tag field and its dropped dialog, as a host derives them: the dialog lists names and
// completes a prefix to the first name it starts; the control drops that dialog.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "controls/buttons/bitmap_button.h"
#include "controls/combos/drop_dialog_ctrl.h"
#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_edit.h"
#include "foundation/library.h"
#include "resources/resource.h"
#include "win32/combobox.h"
#include "win32/listbox.h"

namespace drop_dialog_test {

// The field builds a TagDialog when its base asks for one, handing on its name list and the resize
// and move flags as they stand at that moment, so a test sets the flags before the drop. On
// initialisation the dialog fills its list box and a sorted table of folded names, and Lookup
// answers from that table alone. Public counters and vectors record the calls for tests to read.
// Both classes hold a bare pointer to the names, so the vector must outlive them.
class TagDialog : public Qv_CDropDownDlg {
public:
    TagDialog(CWnd* parent, const std::vector<CString>* names, BOOL resize, BOOL move)
        : Qv_CDropDownDlg(parent, IDD_QV_DROPDOWN_DIALOG, resize, move), m_names(names) {}

    BOOL Lookup(CString& text) override {
        ++lookups;
        if (!m_names || text.IsEmpty()) return FALSE;
        // The sorted names: the first one the text begins, without regard to case.
        const std::u16string key = Folded(text);
        // Names that begin with the key sort together, starting at the first entry not below it,
        // so one probe is enough. For "tank_" that entry is tank_level, which sorts ahead of
        // tank_pressure and tank_temp.
        auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                   [](const std::pair<std::u16string, CString>& e, const std::u16string& k) {
                                       return e.first < k;
                                   });
        // The end test must come first, as it guards the dereference. A key such as "z" sorts
        // after the last sample name and lands there, leaving the text unchanged.
        if (at == m_sorted.end() || at->first.compare(0, key.size(), key) != 0) return FALSE;
        text = at->second;
        return TRUE;
    }
    void OnDialogShown() override { ++shown; }
    BOOL OnInitDialog() override {
        Qv_CDropDownDlg::OnInitDialog();
        if (m_names) {
            // Starting empty keeps a repeated initialisation from doubling the entries.
            m_sorted.clear();
            m_sorted.reserve(m_names->size());
            for (const CString& n : *m_names) m_sorted.emplace_back(Folded(n), n);
            // Pairs compare by folded name first, the order the binary search in Lookup depends
            // on.
            std::sort(m_sorted.begin(), m_sorted.end());
            HWND list = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_LIST);
            ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
            for (const CString& n : *m_names) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(n)));
            ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
            HWND scope = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_SCOPE);
            for (LPCWSTR s : {u"Controller", u"MainProgram", u"Conveyor"})
                ::SendMessageW(scope, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
            ::SendMessageW(scope, CB_SETCURSEL, 0, 0);
        }
        return TRUE;
    }
    static std::u16string Folded(const CString& s) {
        std::u16string f(static_cast<LPCWSTR>(s), static_cast<std::size_t>(s.GetLength()));
        // Only A to Z are folded; other letters keep their case and must match exactly.
        for (char16_t& c : f)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        return f;
    }

    int lookups = 0;
    int shown = 0;

private:
    const std::vector<CString>* m_names;
    std::vector<std::pair<std::u16string, CString>> m_sorted;
};

class TagField : public Qv_CDropDialogCtrl {
public:
    explicit TagField(const std::vector<CString>* names, BOOL childControls = TRUE, BOOL button = TRUE)
        : Qv_CDropDialogCtrl(childControls, button), m_names(names) {}
    CDialog* CreateDialogPtr() override {
        ++made;
        return new TagDialog(this, m_names, resize, move);
    }
    // The downcast holds because CreateDialogPtr makes nothing but TagDialog objects; a null
    // pointer stays null.
    TagDialog* Dialog() const { return static_cast<TagDialog*>(GetDialog()); }
    HWND DialogWindow() const { return GetDialog() ? GetDialog()->m_hWnd : nullptr; }

    std::vector<UINT> keys;
    std::vector<UINT> typed;
    int made = 0;
    BOOL resize = FALSE;
    BOOL move = FALSE;

protected:
    void OnEditChange(UINT ch) override { typed.push_back(ch); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Noted before the base sees the message, so a key counts even if the base consumes it.
        if (message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(wParam));
        return Qv_CDropDialogCtrl::WindowProc(message, wParam, lParam);
    }

private:
    const std::vector<CString>* m_names;
};

inline std::vector<CString> SampleTags() {
    return {u"Tank_Level", u"Tank_Temp", u"Tank_Pressure", u"Pump_Run", u"Pump_Speed", u"Valve_Open",
            u"Conveyor_Speed", u"Alarm_High", u"Alarm_Low", u"Batch_Count"};
}

}  // namespace drop_dialog_test
