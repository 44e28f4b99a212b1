// Named entries: a dictionary maps strings to entries it does not own, and every entry
// remembers the dictionaries it was added to, so that destroying either side leaves the
// other with no dangling pointer.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "mfc/cstring.h"

class QV_CDictionary;

class QV_CDictionaryEntry {
public:
    QV_CDictionaryEntry() = default;
    // A copy is a new entry: it is in no dictionary until it is added to one.
    QV_CDictionaryEntry(const QV_CDictionaryEntry& other);
    // Keeps this entry's own registrations.
    QV_CDictionaryEntry& operator=(const QV_CDictionaryEntry& other);
    // Removes the entry from every dictionary it was added to, once per time it was added.
    virtual ~QV_CDictionaryEntry();

    // Appends the dictionary to the registration list, also when it is listed already.
    void Register(QV_CDictionary* dictionary);

protected:
    // The registration list, created empty when there is none.
    std::vector<QV_CDictionary*>& GetDictionaryList();

private:
    friend class QV_CDictionary;
    // Called by a dictionary being destroyed: every listing of it goes.
    void Unregister(QV_CDictionary* dictionary);

    std::vector<QV_CDictionary*>* m_pDictionaryList = nullptr;
};

// Keys are compared exactly (case-sensitively). Which key RemoveEntry(entry) removes, when
// several name one entry, follows the iteration order of the framework's string map of 17
// buckets: lowest bucket first, and within a bucket the key added most recently.
class QV_CDictionary {
public:
    QV_CDictionary() = default;
    QV_CDictionary(const QV_CDictionary&) = delete;
    QV_CDictionary& operator=(const QV_CDictionary&) = delete;
    // Entries are neither deleted nor told, but they forget this dictionary.
    virtual ~QV_CDictionary();

    // The key now names `entry` (replacing what it named); the entry registers this dictionary.
    QV_CDictionaryEntry* AddEntry(CString key, QV_CDictionaryEntry* entry);
    QV_CDictionaryEntry* GetEntry(CString key);
    // Removes the first key (in map order) that names `entry`; other keys naming it stay.
    void RemoveEntry(QV_CDictionaryEntry* entry);
    void RemoveEntry(CString key);
    void Clear();

    // The bucket of a key in the framework's string map of 17 buckets.
    static unsigned BucketOf(const CString& key);

private:
    friend class QV_CDictionaryEntry;
    struct Slot {
        QV_CDictionaryEntry* entry;
        unsigned bucket;
        unsigned long long order;  // when the key was added; later keys lead their bucket
    };
    using KeyMap = std::unordered_map<std::u16string, Slot>;
    // Elements of an unordered map keep their address when it rehashes.
    using Key = KeyMap::value_type*;

    void Unlink(Key key);
    // An entry being destroyed drops one of its registrations.
    void Forget(QV_CDictionaryEntry* entry);

    KeyMap m_Keys;
    // The keys naming each entry.
    std::unordered_map<QV_CDictionaryEntry*, std::vector<Key>> m_KeysOf;
    // Every entry that registered this dictionary, with the number of its registrations.
    std::unordered_map<QV_CDictionaryEntry*, int> m_Registered;
    unsigned long long m_NextOrder = 0;
};
