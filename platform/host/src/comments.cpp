/*
 * Keeps a controller's documentation languages and gives out the localized comments of its
 * components. The table pairs an ordered language list with a count of texts per language, and
 * that count decides which languages are used; ModelAccess updates both. A localized comment owns
 * its items, and each iterator over them holds a reference to the comment.
 */
#include "host/comments.h"

#include "locale_records.h"
#include "model_access.h"

using host::detail::CountedKind;

namespace {

// Folds the name as JmLocale's comparison does, so "de-DE" and "DE-de" share one count.
std::u16string Key(const JmLocale& locale) {
    CString name = locale.Name();
    return host::detail::UpperName(std::u16string_view(name.GetString(), static_cast<std::size_t>(name.GetLength())));
}

class CommentIterator final : public JmICommentIterator, private host::detail::Counted {
public:
    explicit CommentIterator(JmLocalizedComment* comment, const std::vector<JmCommentItem>& items)
        : Counted(CountedKind::Iterator), m_comment(comment), m_items(items) {
        // m_items refers to the vector inside the comment, so this reference must last as long as
        // the iterator.
        m_comment->AddRef();
    }

    // Both bases declare AddRef and Release; these overrides join them, so a caller holding the
    // interface reaches the one count in Counted.
    ULONG AddRef() override { return Counted::AddRef(); }
    ULONG Release() override { return Counted::Release(); }
    void First() override { m_index = 0; }
    void Next() override {
        // The index stops at the item count, so further calls at the end change nothing and IsDone
        // stays true.
        if (m_index < m_items.size()) {
            ++m_index;
        }
    }
    bool IsDone() const override { return m_index >= m_items.size(); }
    const JmCommentItem* CurrentItem() const override { return IsDone() ? nullptr : &m_items[m_index]; }

private:
    ~CommentIterator() override { m_comment->Release(); }

    JmLocalizedComment* m_comment;  // counted: it owns the items
    const std::vector<JmCommentItem>& m_items;
    std::size_t m_index = 0;
};

}  // namespace

// The default language is in the list from the start, while m_current begins invariant, meaning
// none is chosen.
JmCommentTable::JmCommentTable() : m_default(JmLocale::GetDefaultLocale()) { m_locales.push_back(m_default); }
JmCommentTable::~JmCommentTable() = default;

void JmCommentTable::GetAllLocales(CArray<JmLocale>& locales) const {
    locales.RemoveAll();
    for (const JmLocale& l : m_locales) {
        locales.Add(l);
    }
}

void JmCommentTable::GetAllUsedLocales(CArray<JmLocale>& locales) const {
    locales.RemoveAll();
    for (const JmLocale& l : m_locales) {
        if (IsLocaleUsed(l)) {
            locales.Add(l);
        }
    }
}

bool JmCommentTable::IsLocaleUsed(const JmLocale& locale) const {
    auto it = m_textsPerLocale.find(Key(locale));
    // An entry stays in the map after its count falls to 0, so finding the key is not enough.
    return it != m_textsPerLocale.end() && it->second > 0;
}

JmLocale JmCommentTable::GetCurrentLocale(BOOL useDefault) const {
    if (useDefault && m_current.IsInvariant()) {
        return m_default;
    }
    return m_current;
}

JmLocale JmCommentTable::GetDefaultLocale() const { return m_default; }

bool JmCommentTable::IsMultiLanguageEnabled() const { return m_multiLanguage; }

namespace host::detail {

void ModelAccess::AddLocale(JmCommentTable& t, const JmLocale& locale) {
    for (const JmLocale& l : t.m_locales) {
        if (l == locale) {
            return;
        }
    }
    t.m_locales.push_back(locale);
}

void ModelAccess::CountText(JmCommentTable& t, const JmLocale& locale, int delta) {
    // A language seen for the first time starts at 0; +1 followed by -1 leaves an entry of 0,
    // which reads as unused.
    int& n = t.m_textsPerLocale[Key(locale)];
    n += delta;
}

}  // namespace host::detail

JmLocalizedComment::JmLocalizedComment(std::vector<JmCommentItem> items)
    : Counted(CountedKind::Comment), m_items(std::move(items)) {}
JmLocalizedComment::~JmLocalizedComment() = default;

// The iterator's initial reference passes to the caller. Each iterator has its own cursor, so
// several can walk one comment independently.
HRESULT JmLocalizedComment::CreateIterator(JmICommentIterator** iterator) {
    if (!iterator) {
        return E_POINTER;
    }
    *iterator = new CommentIterator(this, m_items);
    return S_OK;
}

LONG JmLocalizedComment::GetCount() const { return static_cast<LONG>(m_items.size()); }
