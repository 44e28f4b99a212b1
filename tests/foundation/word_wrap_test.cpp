#include "foundation/word_wrap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/case_name.h"

namespace {

using Lines = std::vector<std::u16string>;

std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

Lines LinesOf(const QV_CWordWrappedString& wrapped) {
    Lines lines;
    for (int i = 0; i < wrapped.GetNumLines(); ++i) lines.push_back(Str(wrapped.GetLine(i)));
    return lines;
}

struct WrapCase {
    const char* name;
    std::u16string text;
    int length;
    Lines expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTable : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, GivesLines) {
    const WrapCase& c = GetParam();
    QV_CWordWrappedString wrapped(CString(c.text.data(), static_cast<int>(c.text.size())), c.length);
    EXPECT_EQ(LinesOf(wrapped), c.expected);
}

// Lengths 0 and below (other than -1) wrap as at 1: one unit per line, a blank stays on its line.
INSTANTIATE_TEST_SUITE_P(
    WordWrap, WrapTable,
    testing::Values(
        WrapCase{"BlankStaysAtBreak", u"hello world foo", 10, {u"hello ", u"world foo"}},
        WrapCase{"BlankBeyondLimitEndsLine", u"hello world", 5, {u"hello ", u"world"}},
        WrapCase{"LongWordCut", u"abcdefghijkl", 5, {u"abcde", u"fghij", u"kl"}},
        WrapCase{"LongWordExactMultiple", u"abcdefghij", 5, {u"abcde", u"fghij"}},
        WrapCase{"LongWordAfterText", u"xy abcdefghijk", 4, {u"xy ", u"abcd", u"efgh", u"ijk"}},
        WrapCase{"LongWordAfterTextExactRest", u"x abcdefgh", 4, {u"x ", u"abcd", u"efgh"}},
        WrapCase{"TabFits", u"ab\tcd", 10, {u"ab\t", u"cd"}},
        WrapCase{"TabOnItsOwnLine", u"ab\tcd", 9, {u"ab", u"\t", u"cd"}},
        WrapCase{"SecondTabCountsEightColumns", u"a\t\tb", 16, {u"a\t", u"\tb"}},
        WrapCase{"TabWiderThanLimit", u"\tab", 4, {u"\t", u"ab"}},
        WrapCase{"HardBreakKept", u"one\r\ntwo three", 8, {u"one\r\n", u"two ", u"three"}},
        WrapCase{"HardBreakAfterBlankAtLimit", u"abc \r\n", 3, {u"abc ", u"\r\n"}},
        WrapCase{"LoneCarriageReturnIsAUnit", u"ab\rcd", 3, {u"ab\r", u"cd"}},
        WrapCase{"TwoBlanks", u"a  b", 2, {u"a  ", u"b"}},
        WrapCase{"NoLimit", u"hello world foo bar", -1, {u"hello world foo bar"}},
        WrapCase{"NoLimitKeepsHardBreaks", u"a b\r\n\r\nc", -1, {u"a b\r\n", u"\r\n", u"c"}},
        WrapCase{"LimitOne", u"ab c", 1, {u"a", u"b", u" ", u"c"}},
        WrapCase{"LimitZeroCountsAsOne", u"ab c", 0, {u"a", u"b", u" ", u"c"}},
        WrapCase{"NegativeLimitCountsAsOne", u"ab c", -7, {u"a", u"b", u" ", u"c"}},
        WrapCase{"TabAtLimitOne", u"\ta", 1, {u"\t", u"a"}},
        WrapCase{"Empty", u"", 10, {}},
        WrapCase{"NonAsciiIsWordCharacter", u"\u00e4\u00e4\u00a0\u3000\u00e4", 3, {u"\u00e4\u00e4\u00a0", u"\u3000\u00e4"}}),
    test_support::CaseName());

TEST(WordWrap, StoredLengths) {
    QV_CWordWrappedString wrapped;
    EXPECT_EQ(wrapped.GetMaxLineLength(), 80);
    wrapped.SetLineLength(-1);
    EXPECT_EQ(wrapped.GetMaxLineLength(), 0x7FFFFFFF);
    wrapped.SetLineLength(0);
    EXPECT_EQ(wrapped.GetMaxLineLength(), 1);
    wrapped.SetLineLength(12);
    EXPECT_EQ(wrapped.GetMaxLineLength(), 12);
}

TEST(WordWrap, JoinedWithSoftOrHardBreaks) {
    QV_CWordWrappedString wrapped(CString(u"one\r\ntwo three"), 8);
    EXPECT_EQ(Str(wrapped.GetFullString(true, false)), u"one\r\ntwo \r\r\nthree");
    EXPECT_EQ(Str(wrapped.GetFullString(true, true)), u"one\r\ntwo \r\nthree");
    EXPECT_EQ(Str(wrapped.GetFullString(false, false)), u"one\r\ntwo three");

    wrapped.SetString(CString(u"hello world foo"));
    wrapped.SetLineLength(10);
    EXPECT_EQ(Str(wrapped.GetFullString(true, false)), u"hello \r\r\nworld foo");
    EXPECT_EQ(wrapped.GetUnparsedLength(), 15);
}

TEST(WordWrap, InvalidLineNumber) {
    QV_CWordWrappedString wrapped(CString(u"a b"), 2);
    ASSERT_EQ(wrapped.GetNumLines(), 2);
    EXPECT_EQ(Str(wrapped.GetLine(-1)), u"INVALID_LINE_NUMBER");
    EXPECT_EQ(Str(wrapped.GetLine(2)), u"INVALID_LINE_NUMBER");
}

TEST(WordWrap, AssignmentsReparse) {
    QV_CWordWrappedString wrapped(CString(), 5);
    const CString text(u"hello world");
    wrapped = text;
    EXPECT_EQ(LinesOf(wrapped), (Lines{u"hello ", u"world"}));
    const CString other(u"abcdefg");
    wrapped = &other;
    EXPECT_EQ(LinesOf(wrapped), (Lines{u"abcde", u"fg"}));
    wrapped = static_cast<const CString*>(nullptr);
    EXPECT_EQ(wrapped.GetNumLines(), 0);
    EXPECT_EQ(wrapped.GetUnparsedLength(), 0);
}

TEST(WordWrap, CopyIsIndependent) {
    QV_CWordWrappedString original(CString(u"hello world"), 5);
    QV_CWordWrappedString copy(original);
    original.SetLineLength(-1);
    EXPECT_EQ(LinesOf(copy), (Lines{u"hello ", u"world"}));
    EXPECT_EQ(copy.GetMaxLineLength(), 5);
    EXPECT_EQ(LinesOf(original), (Lines{u"hello world"}));
}

TEST(WordWrap, IndentUntilNextParse) {
    QV_CWordWrappedString wrapped(CString(u"aa bb cc"), 2);
    ASSERT_EQ(LinesOf(wrapped), (Lines{u"aa ", u"bb ", u"cc"}));
    EXPECT_TRUE(wrapped.IndentText(2, 1));
    EXPECT_EQ(LinesOf(wrapped), (Lines{u"aa ", u"  bb ", u"  cc"}));
    EXPECT_EQ(Str(wrapped.GetFullString(false, false)), u"aa bb cc");
    EXPECT_FALSE(wrapped.IndentText(0, 0));
    EXPECT_FALSE(wrapped.IndentText(1, 3));
    EXPECT_FALSE(wrapped.IndentText(1, -1));
    EXPECT_EQ(LinesOf(wrapped), (Lines{u"aa ", u"  bb ", u"  cc"}));
    wrapped.SetLineLength(2);
    EXPECT_EQ(LinesOf(wrapped), (Lines{u"aa ", u"bb ", u"cc"}));
}

TEST(WordWrap, IteratorWalksLines) {
    QV_CWordWrappedString wrapped(CString(u"aa bb cc"), 2);
    JmAutoPtr<QV_CWordWrappedString::LineIterator> it = wrapped.CreateIterator();
    EXPECT_FALSE(it->IsEmpty());
    EXPECT_EQ(it->Count(), 3u);
    EXPECT_TRUE(it->IsFirst());
    Lines walked;
    for (it->First(); !it->IsDone(); it->Next()) walked.push_back(Str(it->GetCurrent()));
    EXPECT_EQ(walked, (Lines{u"aa ", u"bb ", u"cc"}));
    EXPECT_EQ(it->GetCurrentPtr(), nullptr);
    it->Next();  // stays at the end
    EXPECT_TRUE(it->IsDone());

    it->Last();
    EXPECT_TRUE(it->IsLast());
    EXPECT_EQ(Str(it->GetCurrent()), u"cc");
    it->Prev();
    EXPECT_FALSE(it->IsLast());
    EXPECT_EQ(Str(*it->GetCurrentPtr()), u"bb ");
    it->Prev();
    it->Prev();  // stays at the beginning
    EXPECT_TRUE(it->IsFirst());
    EXPECT_EQ(Str(it->GetCurrent()), u"aa ");

    it->GetCurrent() = CString(u"changed");  // the iterator hands out the lines themselves
    EXPECT_EQ(Str(wrapped.GetLine(0)), u"changed");
}

TEST(WordWrap, IteratorOverNoLines) {
    QV_CWordWrappedString wrapped(CString(), 10);
    auto it = wrapped.CreateIterator();
    EXPECT_TRUE(it->IsEmpty());
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(it->Count(), 0u);
    EXPECT_FALSE(it->IsLast());
    it->Last();
    EXPECT_TRUE(it->IsDone());
    EXPECT_EQ(it->GetCurrentPtr(), nullptr);
}

TEST(RawSTLIterator, ConstContainer) {
    const std::vector<int> values{4, 5};
    JmRawSTLIterator<const std::vector<int>, std::vector<int>::const_iterator> it(&values);
    EXPECT_EQ(it.GetCurrent(), 4);
    it.Next();
    EXPECT_TRUE(it.IsLast());
    EXPECT_EQ(it.GetCurrent(), 5);
}

// Counts live objects and deletions through the base's virtual destructor.
struct Tracked {
    static inline int live = 0;
    static inline int deletions = 0;
    Tracked() { ++live; }
    virtual ~Tracked() {
        --live;
        ++deletions;
    }
};
struct DerivedTracked : Tracked {
    static inline int derivedDeletions = 0;
    ~DerivedTracked() override { ++derivedDeletions; }
};

class AutoPtrTest : public testing::Test {
protected:
    void SetUp() override { Tracked::live = Tracked::deletions = DerivedTracked::derivedDeletions = 0; }
};

static_assert(!std::is_copy_constructible_v<JmAutoPtr<Tracked>>);
static_assert(!std::is_copy_assignable_v<JmAutoPtr<Tracked>>);
static_assert(std::is_nothrow_move_constructible_v<JmAutoPtr<Tracked>>);

TEST_F(AutoPtrTest, DeletesThroughVirtualDestructorOnce) {
    {
        JmAutoPtr<Tracked> p(new DerivedTracked);
        EXPECT_EQ(Tracked::live, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(Tracked::deletions, 1);
    EXPECT_EQ(DerivedTracked::derivedDeletions, 1);
}

TEST_F(AutoPtrTest, MovesTransferOwnership) {
    {
        JmAutoPtr<Tracked> a(new Tracked);
        Tracked* raw = a.get();
        JmAutoPtr<Tracked> b(std::move(a));
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(b.get(), raw);
        JmAutoPtr<Tracked> c(new Tracked);
        c = std::move(b);  // c's old object goes, raw moves in
        EXPECT_EQ(Tracked::deletions, 1);
        EXPECT_EQ(c.get(), raw);
        EXPECT_FALSE(b);
        auto& self = c;
        c = std::move(self);
        EXPECT_EQ(c.get(), raw);
        EXPECT_EQ(Tracked::live, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(Tracked::deletions, 2);
}

TEST_F(AutoPtrTest, ReleaseAndReset) {
    JmAutoPtr<Tracked> p(new Tracked);
    Tracked* raw = p.release();
    EXPECT_FALSE(p);
    EXPECT_EQ(Tracked::live, 1);
    p.reset(raw);
    p.reset(new Tracked);
    EXPECT_EQ(Tracked::deletions, 1);
    p.reset();
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(Tracked::deletions, 2);
}

}  // namespace
