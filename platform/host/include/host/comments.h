// Documentation in several languages: a controller's comment table (its languages and which of
// them hold documentation) and the localized comments of its components.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/counted.h"
#include "host/locale.h"
#include "mfc/array.h"

namespace host::detail {
struct ModelAccess;
}

class JmCommentTable {
public:
    JmCommentTable(const JmCommentTable&) = delete;
    JmCommentTable& operator=(const JmCommentTable&) = delete;

    // Every language of the project, in the project's order. The array is replaced.
    void GetAllLocales(CArray<JmLocale>& locales) const;
    // The project's languages that hold documentation, in the project's order.
    void GetAllUsedLocales(CArray<JmLocale>& locales) const;
    // Whether some object of the controller has documentation in the language.
    bool IsLocaleUsed(const JmLocale& locale) const;
    // The language the user documents in. With useDefault, the default locale stands in
    // when none is chosen; with 0 the answer may be the invariant locale.
    JmLocale GetCurrentLocale(BOOL useDefault) const;
    // The project's default documentation language.
    JmLocale GetDefaultLocale() const;
    // Whether the project keeps documentation in more than one language, so that editors
    // offer a choice of language.
    bool IsMultiLanguageEnabled() const;

private:
    friend class JmController;
    friend struct host::detail::ModelAccess;
    JmCommentTable();
    ~JmCommentTable();

    std::vector<JmLocale> m_locales;
    JmLocale m_default;
    JmLocale m_current;
    bool m_multiLanguage = true;
    std::map<std::u16string, int> m_textsPerLocale;  // by upper-case culture name
};

// One language of a localized comment.
class JmCommentItem {
public:
    JmCommentItem(const JmLocale& locale, const CString& text) : m_locale(locale), m_text(text) {}
    const JmLocale& GetLocale() const { return m_locale; }
    const CString& GetText() const { return m_text; }

private:
    JmLocale m_locale;
    CString m_text;
};

// A cursor over the languages of a comment: First, then Next until IsDone.
class JmICommentIterator {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    // The item under the cursor; null when done.
    virtual const JmCommentItem* CurrentItem() const = 0;

protected:
    virtual ~JmICommentIterator() = default;
};

// A comment of a component in every language it exists in, as it was when it was asked for.
class JmLocalizedComment : public host::detail::Counted {
public:
    // A new iterator over the languages, with a reference for the caller. E_POINTER for a
    // null argument.
    virtual HRESULT CreateIterator(JmICommentIterator** iterator);
    virtual LONG GetCount() const;

private:
    friend struct host::detail::ModelAccess;
    explicit JmLocalizedComment(std::vector<JmCommentItem> items);
    ~JmLocalizedComment() override;

    std::vector<JmCommentItem> m_items;
};
