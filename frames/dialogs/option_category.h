// The categories of the options dialog: each has a name and a description from the string
// table, an image id and a page it owns. Top-level categories hold their sub-categories.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/list.h"

class AF_COptionCategoryDialog;

class AF_COptionCategory {
public:
    AF_COptionCategory() = default;
    AF_COptionCategory(UINT nameId, UINT descriptionId, UINT bitmapId, AF_COptionCategoryDialog* page);
    virtual ~AF_COptionCategory();
    // A category owns its page: a copy would delete it a second time.
    AF_COptionCategory(const AF_COptionCategory&) = delete;
    AF_COptionCategory& operator=(const AF_COptionCategory&) = delete;

    UINT GetNameIDS() const { return m_nNameId; }
    UINT GetDescIDS() const { return m_nDescId; }
    UINT GetBitmapIDB() const { return m_nBitmapId; }
    AF_COptionCategoryDialog* GetDialog() const { return m_pDialog; }

private:
    UINT m_nNameId = 0;
    UINT m_nDescId = 0;
    UINT m_nBitmapId = 0;
    AF_COptionCategoryDialog* m_pDialog = nullptr;
};

class AF_COptionSubCategory : public AF_COptionCategory {
public:
    using AF_COptionCategory::AF_COptionCategory;
};

// Owns its sub-categories, in display order.
class AF_COptionToplevelCategory : public AF_COptionCategory, public CList<AF_COptionSubCategory*, AF_COptionSubCategory*> {
public:
    AF_COptionToplevelCategory() : CList(10) {}
    AF_COptionToplevelCategory(UINT nameId, UINT descriptionId, UINT bitmapId, AF_COptionCategoryDialog* page)
        : AF_COptionCategory(nameId, descriptionId, bitmapId, page), CList(10) {}
    ~AF_COptionToplevelCategory() override;
};

// The host's top-level categories in display order; the dialog deletes those it removes.
class AF_COptionCategoryList : public CList<AF_COptionToplevelCategory*, AF_COptionToplevelCategory*> {};
