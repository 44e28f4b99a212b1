/*
 * Stores a category's ids and page and frees what it owns: a top-level category deletes its
 * sub-categories first, then its own page.
 */
#include "option_category.h"

#include "contained_dialog.h"

AF_COptionCategory::AF_COptionCategory(UINT nameId, UINT descriptionId, UINT bitmapId, AF_COptionCategoryDialog* page)
    : m_nNameId(nameId), m_nDescId(descriptionId), m_nBitmapId(bitmapId), m_pDialog(page) {}

AF_COptionCategory::~AF_COptionCategory() { delete m_pDialog; }

AF_COptionToplevelCategory::~AF_COptionToplevelCategory() {
    for (POSITION pos = GetHeadPosition(); pos;) delete GetNext(pos);
    RemoveAll();
}
