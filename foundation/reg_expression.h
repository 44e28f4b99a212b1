// A regular expression over UTF-16 units, compiled into a compact program of 16-bit nodes and
// matched by backtracking against a NUL-terminated text. It finds the leftmost match, keeps the
// matched text and up to nine parenthesised groups, and expands replacement texts that refer to
// them ("&" and backslash digits).
//
// The matcher keeps its choice points on a heap stack, not on the call stack, and bounds the work
// of one find: a find that needs more steps than the limit answers "no match". Every find that
// stays within the limit gives the leftmost, greedy, first-alternative-first result.
//
// The object is not reentrant: compile and match state live in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32/base_types.h"

class QV_CRegExpression {
public:
    // Groups 1 to 9; slot 0 is the whole match.
    static constexpr int cMAX_GROUPS = 10;
    // Steps (nodes visited, units scanned by a repetition, choices taken back) one find may take.
    static constexpr std::uint64_t cDEFAULT_STEP_LIMIT = 50'000'000;
    // Choice points the matcher may hold at once (one per pending alternative, repetition or
    // group mark); a find that needs more answers "no match".
    static constexpr std::size_t cDEFAULT_STACK_LIMIT = 4'000'000;

    QV_CRegExpression();
    // The copy owns its program and found text; it keeps the source's limits.
    QV_CRegExpression(const QV_CRegExpression& other);
    QV_CRegExpression& operator=(const QV_CRegExpression& other);
    ~QV_CRegExpression();

    // This object, or null when the pattern is null or does not compile (the object is then
    // left without a program).
    QV_CRegExpression* RegComp(const WCHAR* pattern);
    // Index in units of the leftmost match, or -1 (also for a null subject, without a program,
    // or when the work bound is reached). A failed find leaves no last match.
    int RegFind(const WCHAR* subject);
    // Length in units of the last match; 0 when there is none.
    int GetFindLen();
    // A new NUL-terminated text that the caller frees with delete[]; null when the replacement
    // is null or there is no last match.
    WCHAR* GetReplaceString(const WCHAR* replacement);

    // The work bound of one find (see above). A limit of 0 stands for the default.
    void SetStepLimit(std::uint64_t steps);
    std::uint64_t GetStepLimit() const { return m_stepLimit; }
    void SetStackLimit(std::size_t entries);
    std::size_t GetStackLimit() const { return m_stackLimit; }
    // true when the last find gave up at the work bound rather than running out of places to try.
    bool WasLimitReached() const { return m_limitReached; }

private:
    // A choice point or a pending group mark of the matcher; what it is follows from the opcode of
    // the node at `node` (BRANCH: the next alternative to try; STAR/PLUS: the repetition, last
    // tried with `count` units; OPEN/CLOSE: a mark recorded when the whole match succeeds).
    struct Backtrack {
        const WCHAR* input;
        std::uint32_t node;
        std::uint32_t count;
    };

    // A set of units: one bit per unit below 256 and a flag for the units from 256 up (for a class:
    // it has such members, found in its operand; for the start set: any of them can begin a match).
    struct UnitSet {
        std::uint64_t low[4] = {};
        bool high = false;
        void Add(unsigned int unit) {
            if (unit < 256) low[unit >> 6] |= std::uint64_t{1} << (unit & 63);
            else high = true;
        }
        bool HasLow(unsigned int unit) const { return (low[unit >> 6] >> (unit & 63)) & 1; }
    };

    // Compiling (two passes: sizing with emitting off, then writing).
    WCHAR* reg(int paren, int* flags);
    WCHAR* regbranch(int* flags);
    WCHAR* regpiece(int* flags);
    WCHAR* regatom(int* flags);
    WCHAR* regnode(WCHAR op);
    void regc(WCHAR unit);
    void reginsert(WCHAR op, WCHAR* operand);
    void regtail(WCHAR* p, const WCHAR* val);
    void regoptail(WCHAR* p, const WCHAR* val);
    WCHAR* regclass(int* flags);
    void regstartinfo(int flags);
    void regstartset();
    void regclasstables();

    // Matching. Internal calls need not go through the dynamic linker: these are not exported.
    [[gnu::visibility("hidden")]] bool regtry(const WCHAR* start);
    [[gnu::visibility("hidden")]] bool regmatch(const WCHAR* prog);
    [[gnu::visibility("hidden")]] std::size_t regrepeat(const WCHAR* node, std::size_t max) const;
    const WCHAR* regnext(const WCHAR* p) const;
    static WCHAR OP(const WCHAR* p) { return p[0]; }
    static const WCHAR* OPERAND(const WCHAR* p) { return p + 3; }
    static WCHAR* OPERAND(WCHAR* p) { return p + 3; }
    bool CanStartAt(WCHAR unit) const;
    bool InClass(const WCHAR* node, WCHAR unit) const;
    const UnitSet& ClassOf(const WCHAR* node) const;
    bool FindRequired(const WCHAR* subject) const;
    [[gnu::visibility("hidden")]] bool Push(const WCHAR* node, const WCHAR* input, std::uint32_t count);
    [[gnu::visibility("hidden")]] void RecordGroups(std::size_t base);

    void FreeProgram();
    void FreeFoundText();
    void ClearGroups();
    void CopyFrom(const QV_CRegExpression& other);

    int m_emitting = 0;
    int m_compiled = 0;
    WCHAR* m_foundText = nullptr;
    const WCHAR* m_startp[cMAX_GROUPS] = {};
    const WCHAR* m_endp[cMAX_GROUPS] = {};
    WCHAR m_firstUnit = 0;
    unsigned short m_anchored = 0;
    const WCHAR* m_required = nullptr;
    int m_requiredLength = 0;
    WCHAR* m_program = nullptr;
    const WCHAR* m_parse = nullptr;
    int m_groupCount = 0;
    WCHAR* m_code = nullptr;
    WCHAR m_dummy[3] = {};
    unsigned int m_programSize = 0;
    const WCHAR* m_input = nullptr;
    const WCHAR* m_bol = nullptr;

    // Units that can begin a match, for skipping impossible starts; only in force when
    // m_startSetKnown (a pattern that can match the empty text can begin anywhere).
    UnitSet m_startSet;
    bool m_startSetKnown = false;
    // Lookup tables of the ANYOF and ANYBUT nodes, found through the node's offset in the program.
    std::vector<UnitSet> m_classSets;
    std::vector<std::uint32_t> m_classOf;

    std::uint64_t m_stepLimit = cDEFAULT_STEP_LIMIT;
    std::uint64_t m_steps = 0;
    std::size_t m_stackLimit = cDEFAULT_STACK_LIMIT;
    bool m_limitReached = false;
    std::vector<Backtrack> m_stack;  // kept between finds so a try allocates nothing
};
