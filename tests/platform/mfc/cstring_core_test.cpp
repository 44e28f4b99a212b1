// CString storage (copy-on-write, buffers) and its core operations.
#include <gtest/gtest.h>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"

namespace {

// The exception is thrown as a pointer, so the handler must free it with Delete. Other exceptions
// pass through and fail the test.
template <typename Fn>
bool ThrowsInvalidArg(Fn fn) {
    try {
        fn();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

}  // namespace

TEST(CStringStorage, CopiesShareUntilOneIsWritten) {
    CString a(u"shared text");
    CString b(a);
    CString c;
    c = a;
    // Equal addresses prove that the strings share one buffer; comparing the text would not show
    // it.
    EXPECT_EQ(a.GetString(), b.GetString());
    EXPECT_EQ(a.GetString(), c.GetString());

    // Writing to b must first give it a buffer of its own. The other two keep sharing until c is
    // appended to below.
    b.SetAt(0, u'S');
    EXPECT_NE(a.GetString(), b.GetString());
    EXPECT_EQ(a, CString(u"shared text"));
    EXPECT_EQ(b, CString(u"Shared text"));
    EXPECT_EQ(a.GetString(), c.GetString());

    c += u"!";
    EXPECT_EQ(a, CString(u"shared text"));
    EXPECT_EQ(c, CString(u"shared text!"));
}

TEST(CStringStorage, GetBufferMakesTheBufferExclusive) {
    CString a(u"abc");
    CString b(a);
    // The buffer is shared and holds three characters, so this call must both detach b and make
    // room for ten.
    LPWSTR p = b.GetBuffer(10);
    EXPECT_NE(p, a.GetString());
    p[0] = u'x';
    // This overwrites the old terminator, so a new one is needed at index 4. ReleaseBuffer without
    // an argument takes the length from that terminator, which gives four characters.
    p[3] = u'd';
    p[4] = 0;
    b.ReleaseBuffer();
    EXPECT_EQ(b, CString(u"xbcd"));
    EXPECT_EQ(a, CString(u"abc"));
    EXPECT_GE(b.GetAllocLength(), 10);

    // Setting the length to 2 cuts the text, so the ReleaseBuffer below finds the end after xb.
    LPWSTR q = b.GetBufferSetLength(2);
    EXPECT_EQ(q, b.GetString());
    b.ReleaseBuffer();
    EXPECT_EQ(b, CString(u"xb"));
}

TEST(CStringStorage, ALockedBufferIsNeverShared) {
    CString a(u"locked");
    LPWSTR p = a.LockBuffer();
    // Copying a locked string must copy the text at once, or the write through p below would also
    // change b. After UnlockBuffer, copies share again.
    CString b(a);
    EXPECT_NE(b.GetString(), p);
    p[0] = u'L';
    EXPECT_EQ(a, CString(u"Locked"));
    EXPECT_EQ(b, CString(u"locked"));
    a.UnlockBuffer();
    CString c(a);
    EXPECT_EQ(c.GetString(), a.GetString());
}

TEST(CStringStorage, EmbeddedNulsAndNarrowConstruction) {
    // The explicit length is needed to keep the zero character, which would otherwise end the text
    // after the first letter.
    CString s(u"a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s[2], u'b');
    // Narrow bytes are read as Windows-1252: 0x80 becomes the euro sign, where Latin-1 would give
    // a control character.
    CString n("caf\xE9 \x80");
    EXPECT_EQ(n, CString(u"caf\u00E9 \u20AC"));
    CString part("abcdef", 3);
    EXPECT_EQ(part, CString(u"abc"));
    CString assigned;
    assigned = "x\x9Cy";
    EXPECT_EQ(assigned, CString(u"x\u0153y"));
    // The cast selects the narrow constructor, for which null means empty text. A negative length
    // is refused instead.
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_TRUE(ThrowsInvalidArg([] { CString bad("abc", -1); }));
}

TEST(CStringAccess, IndexOutsideTheTextThrowsInvalidArgument) {
    CString s(u"abc");
    EXPECT_EQ(s.GetAt(2), u'c');
    // Index 3 equals the length. It would be the terminator, which is not part of the text, so
    // valid indexes end at 2.
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(3); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { s.SetAt(3, u'x'); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { CString().GetAt(0); }));
    EXPECT_EQ(s, CString(u"abc"));
}

TEST(CStringExtraction, MidLeftRightClamp) {
    CString s(u"abcdef");
    EXPECT_EQ(s.Mid(2), CString(u"cdef"));
    EXPECT_EQ(s.Mid(2, 2), CString(u"cd"));
    // A negative start becomes 0 and the count stays 2, so the result is ab and not an empty
    // string.
    EXPECT_EQ(s.Mid(-3, 2), CString(u"ab"));
    EXPECT_EQ(s.Mid(4, 100), CString(u"ef"));
    EXPECT_EQ(s.Mid(10), CString());
    EXPECT_EQ(s.Mid(1, -1), CString());
    EXPECT_EQ(s.Left(-1), CString());
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Right(2), CString(u"ef"));
    EXPECT_EQ(s.Right(100), s);
    EXPECT_EQ(s.Right(-5), CString());
    EXPECT_EQ(s.SpanIncluding(u"abc"), CString(u"abc"));
    // The span ends at the first character found in the set, here the d.
    EXPECT_EQ(s.SpanExcluding(u"dx"), CString(u"abc"));
}

TEST(CStringChange, ReplaceCountsNonOverlappingMatchesLeftToRight) {
    struct {
        LPCWSTR text, from, to, expected;
        int count;
    } cases[] = {
        {u"aaaa", u"aa", u"b", u"bb", 2},
        {u"aaa", u"aa", u"b", u"ba", 1},
        {u"abab", u"ab", u"abab", u"abababab", 2},
        {u"abc", u"", u"x", u"abc", 0},
        {u"abc", u"b", u"", u"ac", 1},
        {u"abc", u"b", nullptr, u"ac", 1},
        {u"abc", u"zz", u"y", u"abc", 0},
        {u"", u"a", u"b", u"", 0},
    };
    // After a match the scan resumes behind it in the source text: aaa matches at 0 and leaves one
    // a. Inserted text is not searched again, so replacing ab by abab ends. A null replacement
    // deletes the match, and an empty search text matches nothing.
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << reinterpret_cast<const char*>(c.text);
        EXPECT_EQ(s, CString(c.expected));
    }
    CString chars(u"a.b.c");
    CString shared(chars);
    EXPECT_EQ(chars.Replace(u'.', u'/'), 2);
    EXPECT_EQ(chars, CString(u"a/b/c"));
    EXPECT_EQ(shared, CString(u"a.b.c"));
}

TEST(CStringChange, InsertDeleteRemove) {
    CString s(u"held");
    EXPECT_EQ(s.Insert(1, u"EL"), 6);
    EXPECT_EQ(s, CString(u"hELeld"));
    // Insert returns the new length, and an index past the end appends, giving hELeld! with 7
    // characters.
    EXPECT_EQ(s.Insert(100, u'!'), 7);
    EXPECT_EQ(s.Delete(1, 2), 5);
    EXPECT_EQ(s, CString(u"held!"));
    // The count is cut to what is left, so hel remains. A start past the end, as in the next call,
    // deletes nothing.
    EXPECT_EQ(s.Delete(3, 100), 3);
    EXPECT_EQ(s.Delete(10), 3);
    // Remove returns how many characters it took out, where Insert and Delete return the new
    // length.
    EXPECT_EQ(s.Remove(u'e'), 1);
    EXPECT_EQ(s, CString(u"hl"));
}

TEST(CStringChange, TrimVariants) {
    CString s(u" \t\r\n text \n");
    s.Trim();
    EXPECT_EQ(s, CString(u"text"));
    CString l(u"  x  ");
    l.TrimLeft();
    EXPECT_EQ(l, CString(u"x  "));
    CString r(u"  x  ");
    r.TrimRight();
    EXPECT_EQ(r, CString(u"  x"));
    CString c(u"xxaxx");
    c.Trim(u'x');
    EXPECT_EQ(c, CString(u"a"));
    CString set(u"-=a=-b-=");
    // The argument is a set of characters, not a sequence. Both ends lose any mix of them, while
    // those between a and b stay.
    set.Trim(u"=-");
    EXPECT_EQ(set, CString(u"a=-b"));
    CString all(u"    ");
    all.Trim();
    EXPECT_TRUE(all.IsEmpty());
    CString nbsp(u"\u00A0a");  // only the C locale's white space is trimmed
    nbsp.Trim();
    EXPECT_EQ(nbsp.GetLength(), 2);
}

TEST(CStringSearch, FindAndTokenize) {
    CString s(u"a,b,,c");
    EXPECT_EQ(s.Find(u','), 1);
    // The start index is included in the search, and the result still counts from the beginning of
    // the string.
    EXPECT_EQ(s.Find(u',', 2), 3);
    EXPECT_EQ(s.Find(u',', 6), -1);
    EXPECT_EQ(s.Find(u',', 100), -1);
    EXPECT_EQ(s.Find(u",c"), 4);
    // The length is 6, so an empty text is found at the very end, while a start of 7 lies outside
    // and gives -1.
    EXPECT_EQ(s.Find(u"", 6), 6);
    EXPECT_EQ(s.Find(u"a", 7), -1);
    EXPECT_EQ(s.ReverseFind(u','), 4);
    // The earliest position wins, whatever the order in the set: b at 2 comes before c at 5.
    EXPECT_EQ(s.FindOneOf(u"cb"), 2);

    int pos = 0;
    std::u16string tokens;
    // Tokenize moves pos past each token and sets it to -1 when none is left, so pos decides the
    // end. The empty stretch between the two commas yields no token, which makes three, not four.
    for (CString t = s.Tokenize(u",", pos); pos != -1; t = s.Tokenize(u",", pos)) {
        tokens += t.GetString();
        tokens += u'|';
    }
    EXPECT_EQ(tokens, u"a|b|c|");
}

TEST(CStringCompare, NoCaseFoldsOnlyAsciiLetters) {
    CString s(u"Hello");
    EXPECT_EQ(s.CompareNoCase(u"hELLO"), 0);
    // Without folding, H is 72 and h is 104, so the capital sorts first.
    EXPECT_LT(s.Compare(u"hello"), 0);
    EXPECT_NE(CString(u"\u00C9").CompareNoCase(u"\u00E9"), 0);
    EXPECT_LT(CString(u"[").CompareNoCase(u"a"), 0);  // '[' sorts after 'A' but before 'a'
    EXPECT_GT(CString(u"ab").Compare(u"a"), 0);
    EXPECT_TRUE(CString(u"a") < CString(u"b"));
    CString upper(u"a\u00E9z");
    upper.MakeUpper();
    // The accented letter stays as it is, since MakeUpper changes just the ASCII letters around
    // it.
    EXPECT_EQ(upper, CString(u"A\u00E9Z"));
}
