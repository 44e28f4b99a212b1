// Documentation languages in tree list boxes and tree combo boxes: grouped under headers,
// each marked by whether it is the project's default language (image 1), holds
// documentation (image 0) or neither (-1); and a language's display name back to its locale.
#pragma once

#include "host/host_services.h"
#include "mfc/array.h"
#include "mfc/cstring.h"

class AF_CTreeComboBoxEx;
class CListBox;
class QV_CTreeListBox;

// The language order: the default locale's collation of the localized names, then their
// code units, then JmLocale::Compare.
bool QvLocaleNameLess(const JmLocale& a, const JmLocale& b);
// The names' part of that order in a locale: negative, 0 or positive.
int QvCompareLanguageNames(LCID lcid, const CString& a, const CString& b);

class QV_CDocLangListLoader {
public:
    explicit QV_CDocLangListLoader(JmController* controller);
    QV_CDocLangListLoader(const QV_CDocLangListLoader&) = default;
    QV_CDocLangListLoader& operator=(const QV_CDocLangListLoader&) = default;
    virtual ~QV_CDocLangListLoader();

    void InitLanguageList(QV_CTreeListBox* list, bool contentOnly, bool addNone, bool skipCustom, bool headers,
                          int gutter);
    void InitLanguageCombo(AF_CTreeComboBoxEx* combo, bool contentOnly, bool addNone, bool skipCustom, bool headers);
    // Sorts the caller's array in place; a locale equal to the one before it is listed once.
    void InitLanguageComboFromArray(AF_CTreeComboBoxEx* combo, CArray<JmLocale>* locales);
    int InitCustomLanguageList(CListBox* listBox);
    int InitCustomLanguageList(QV_CTreeListBox* list, bool header);

    static bool GetLocale(JmLocale& locale, const CString& name);
    static CString GetInvariantLanguageName();

    // The controller whose comment table every loader reads: the last one given to a
    // constructor. Not owned; the host keeps it valid.
    static JmController* m_pController;

protected:
    void AddNone(QV_CTreeListBox* list);
    int LoadAllLanguagesWithContent(QV_CTreeListBox* list, bool skipCustom, bool headers);
    void LoadAllLanguages(QV_CTreeListBox* list, bool skipCustom);
};

// Owns one loader.
class QV_CDocLangListLoaderHolder {
public:
    QV_CDocLangListLoaderHolder();
    ~QV_CDocLangListLoaderHolder();
    QV_CDocLangListLoaderHolder(const QV_CDocLangListLoaderHolder&) = delete;
    QV_CDocLangListLoaderHolder& operator=(const QV_CDocLangListLoaderHolder&) = delete;

    // Takes the loader; the one held before is deleted unless it is the same.
    void SetLoader(QV_CDocLangListLoader* loader);
    QV_CDocLangListLoader* GetLoader() const { return m_pLoader; }

private:
    QV_CDocLangListLoader* m_pLoader = nullptr;
};
