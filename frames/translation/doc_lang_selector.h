// The translation viewer's language selector: a tree combo box of documentation languages
// whose tip names the selected language three ways.
#pragma once

#include "controls/combos/tree_combo_box.h"
#include "frames/translation/language_tooltip_support.h"

class QV_CDocLangSelector : public QV_SLanguageTooltipSupport<QV_CDocLangSelector, AF_CTreeComboBoxEx> {
public:
    QV_CDocLangSelector();
    ~QV_CDocLangSelector() override;

protected:
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
