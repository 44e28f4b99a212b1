// The model's way into the private parts of the host's classes.
#pragma once

#include <vector>

#include "host/controller.h"

namespace host::detail {

// Only static members, so no object is needed. The getters return references to the members
// themselves: the caller writes through them, and nothing in them checks, locks or counts
// references. Keeping Objects, DataTypes and Owner in step is up to the caller.
struct ModelAccess {
    // The new controller is in no list yet; AddController adds it.
    static JmController* NewController(const CString& name) { return new JmController(name); }
    static JmDataType* NewDataType(const CString& name, bool supported) {
        return new JmDataType(name, supported ? TRUE : FALSE);
    }
    static JmDataTypeCollection* NewCollection(JmController* c) { return new JmDataTypeCollection(c); }
    static JmDataTypeEnumerator* NewEnumerator(JmController* c) { return new JmDataTypeEnumerator(c); }
    // Taken by value and moved on, so a caller should move its vector in, as GetLocalizedComment
    // does.
    static JmLocalizedComment* NewComment(std::vector<JmCommentItem> items) {
        return new JmLocalizedComment(std::move(items));
    }

    static JmController*& Owner(JmObject& o) { return o.m_owner; }
    static std::vector<JmObject*>& Objects(JmController& c) { return c.m_objects; }
    static std::vector<JmDataType*>& DataTypes(JmController& c) { return c.m_dataTypes; }
    static HRESULT& CollectionFailure(JmController& c) { return c.m_collectionFailure; }
    static HRESULT& EnumeratorFailure(JmController& c) { return c.m_enumeratorFailure; }
    static HRESULT& NameFailure(JmComponent& c) { return c.m_nameFailure; }
    static std::vector<JmLocalizedText>& Texts(JmComponent& c) { return c.m_texts; }
    static JmCommentTable& Table(JmController& c) { return c.m_commentTable; }

    // The comment table's bookkeeping of the languages that hold texts.
    static void AddLocale(JmCommentTable& t, const JmLocale& locale);
    // delta is +1 for a text added and -1 for one removed; replacing a text must not change the
    // count.
    static void CountText(JmCommentTable& t, const JmLocale& locale, int delta);
    // Sets the default only; SetProjectDefaultLocale calls AddLocale as well.
    static void SetDefault(JmCommentTable& t, const JmLocale& locale) { t.m_default = locale; }
    static void SetCurrent(JmCommentTable& t, const JmLocale& locale) { t.m_current = locale; }
    static void SetMultiLanguage(JmCommentTable& t, bool on) { t.m_multiLanguage = on; }
};

}  // namespace host::detail
