/*
 * Keeps string keys and the entries they name linked in both directions, so that either side can
 * be destroyed first. A dictionary finds a slot by key and, through a reverse index, the keys of
 * an entry; AddEntry and Unlink must change both together. Registrations are counted separately:
 * each one is a listing in the entry and a count in the dictionary. Removing or replacing a key
 * leaves them alone; they end only when one of the two objects is destroyed.
 */
#include "layout/dictionary.h"

#include <algorithm>

#include "mfc/map.h"

namespace {

// Used only to work out removal order; the unordered map chooses its own bucket count.
constexpr unsigned kBuckets = 17;

std::u16string KeyText(const CString& key) { return std::u16string(key.GetString(), static_cast<std::size_t>(key.GetLength())); }

}  // namespace

// ---- QV_CDictionaryEntry ---------------------------------------------------------------

QV_CDictionaryEntry::QV_CDictionaryEntry(const QV_CDictionaryEntry&) {}

QV_CDictionaryEntry& QV_CDictionaryEntry::operator=(const QV_CDictionaryEntry&) { return *this; }

QV_CDictionaryEntry::~QV_CDictionaryEntry() {
    if (!m_pDictionaryList) return;
    std::vector<QV_CDictionary*>* list = m_pDictionaryList;
    // A dictionary listed twice is visited twice, and each visit removes at most one key and one
    // registration. Neither call changes the list being walked.
    for (QV_CDictionary* dictionary : *list) {
        dictionary->RemoveEntry(this);
        dictionary->Forget(this);
    }
    m_pDictionaryList = nullptr;
    delete list;
}

void QV_CDictionaryEntry::Register(QV_CDictionary* dictionary) {
    if (!dictionary) return;
    GetDictionaryList().push_back(dictionary);
    ++dictionary->m_Registered[this];
}

std::vector<QV_CDictionary*>& QV_CDictionaryEntry::GetDictionaryList() {
    if (!m_pDictionaryList) m_pDictionaryList = new std::vector<QV_CDictionary*>();
    return *m_pDictionaryList;
}

void QV_CDictionaryEntry::Unregister(QV_CDictionary* dictionary) {
    if (!m_pDictionaryList) return;
    auto& list = *m_pDictionaryList;
    list.erase(std::remove(list.begin(), list.end(), dictionary), list.end());
}

// ---- QV_CDictionary ----------------------------------------------------------------------

QV_CDictionary::~QV_CDictionary() {
    // One call per distinct entry is enough, since Unregister erases all listings of this
    // dictionary at once. It does not touch m_Registered, so the loop stays valid.
    for (auto& [entry, count] : m_Registered) entry->Unregister(this);
}

unsigned QV_CDictionary::BucketOf(const CString& key) { return HashKey<LPCWSTR>(key.GetString()) % kBuckets; }

QV_CDictionaryEntry* QV_CDictionary::AddEntry(CString key, QV_CDictionaryEntry* entry) {
    // An existing key is left untouched by try_emplace, so a replaced key keeps its original
    // bucket and order; only a new key uses up an order number.
    auto [it, added] = m_Keys.try_emplace(KeyText(key), Slot{entry, BucketOf(key), m_NextOrder});
    if (added) {
        ++m_NextOrder;
    } else if (it->second.entry != entry) {
        // The key keeps its place in the map and names the new entry.
        auto& old = m_KeysOf[it->second.entry];
        // The key must leave the old entry's list before the slot is rewritten, because the slot
        // is what says which list holds it.
        old.erase(std::find(old.begin(), old.end(), &*it));
        if (old.empty()) m_KeysOf.erase(it->second.entry);
        it->second.entry = entry;
    } else {
        if (entry) entry->Register(this);
        return entry;
    }
    // A null entry is indexed like any other but registers nothing. GetEntry then returns null,
    // just as for a missing key.
    m_KeysOf[entry].push_back(&*it);
    if (entry) entry->Register(this);
    return entry;
}

QV_CDictionaryEntry* QV_CDictionary::GetEntry(CString key) {
    auto it = m_Keys.find(KeyText(key));
    return it == m_Keys.end() ? nullptr : it->second.entry;
}

void QV_CDictionary::RemoveEntry(QV_CDictionaryEntry* entry) {
    auto found = m_KeysOf.find(entry);
    if (found == m_KeysOf.end()) return;
    // The key the map's walk meets first: lowest bucket, then the most recently added.
    Key first = found->second.front();
    for (Key key : found->second) {
        const Slot& a = key->second;
        const Slot& b = first->second;
        if (a.bucket < b.bucket || (a.bucket == b.bucket && a.order > b.order)) first = key;
    }
    Unlink(first);
}

void QV_CDictionary::RemoveEntry(CString key) {
    auto it = m_Keys.find(KeyText(key));
    if (it != m_Keys.end()) Unlink(&*it);
}

void QV_CDictionary::Clear() {
    // m_Registered is kept, so the destructor can still reach entries whose keys are gone.
    m_Keys.clear();
    m_KeysOf.clear();
}

void QV_CDictionary::Unlink(Key key) {
    auto found = m_KeysOf.find(key->second.entry);
    if (found != m_KeysOf.end()) {
        auto& keys = found->second;
        keys.erase(std::find(keys.begin(), keys.end(), key));
        if (keys.empty()) m_KeysOf.erase(found);
    }
    // The map element goes last, since `key` points into it and is read until here.
    m_Keys.erase(m_Keys.find(key->first));
}

void QV_CDictionary::Forget(QV_CDictionaryEntry* entry) {
    auto it = m_Registered.find(entry);
    // At zero the entry is dropped, so the destructor will not call into an entry that no longer
    // exists.
    if (it != m_Registered.end() && --it->second <= 0) m_Registered.erase(it);
}
