// The compiler: a recursive-descent parser run twice over the pattern, first to count the units
// of the program (emitting off, every node written to a dummy), then to write them into a
// program allocated once at exactly that size.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/reg_expression.h"
#include "foundation/reg_expression_program.h"

using namespace qv::detail::regex;

namespace {

// Offsets are 32-bit; a program that would not fit cannot be allocated anyway.
constexpr unsigned int kMaxProgramUnits = 0x7FFFFFF0u;

}  // namespace

QV_CRegExpression* QV_CRegExpression::RegComp(const WCHAR* pattern) {
    if (pattern == nullptr) return nullptr;

    // The old program goes whatever the outcome: a failed compile leaves no program in force.
    FreeProgram();

    int flags = 0;
    m_parse = pattern;
    m_groupCount = 1;
    m_programSize = 0;
    m_emitting = 0;
    m_dummy[0] = NOTHING;
    m_dummy[1] = m_dummy[2] = 0;
    m_code = m_dummy;
    if (reg(0, &flags) == nullptr) return nullptr;

    m_program = new WCHAR[m_programSize]();
    m_parse = pattern;
    m_groupCount = 1;
    m_emitting = 1;
    m_code = m_program;
    if (reg(0, &flags) == nullptr || m_code != m_program + m_programSize) {
        FreeProgram();  // cannot happen: both passes read the same pattern
        return nullptr;
    }
    m_emitting = 0;

    regclasstables();
    regstartinfo(flags);
    regstartset();
    m_compiled = 1;
    return this;
}

// The body of the pattern or of a parenthesised group: alternatives separated by "|". A group
// becomes OPEN n, its BRANCH chain and CLOSE n; the whole pattern ends with END.
WCHAR* QV_CRegExpression::reg(int paren, int* flags) {
    *flags = HASWIDTH;
    WCHAR* ret = nullptr;
    int parno = 0;
    if (paren) {
        if (m_groupCount >= cMAX_GROUPS) return nullptr;  // a tenth group
        parno = m_groupCount++;
        ret = regnode(static_cast<WCHAR>(OPEN + parno));
    }

    int branchFlags = 0;
    WCHAR* br = regbranch(&branchFlags);
    if (br == nullptr) return nullptr;
    if (ret != nullptr) regtail(ret, br);
    else ret = br;
    if (!(branchFlags & HASWIDTH)) *flags &= ~HASWIDTH;
    *flags |= branchFlags & SPSTART;

    while (*m_parse == u'|') {
        ++m_parse;
        br = regbranch(&branchFlags);
        if (br == nullptr) return nullptr;
        regtail(ret, br);
        if (!(branchFlags & HASWIDTH)) *flags &= ~HASWIDTH;
        *flags |= branchFlags & SPSTART;
    }

    WCHAR* ender = regnode(static_cast<WCHAR>(paren ? CLOSE + parno : END));
    regtail(ret, ender);
    // Every alternative's chain runs on to the node after the whole group.
    if (m_emitting) {
        for (WCHAR* b = ret; b != nullptr; b = const_cast<WCHAR*>(regnext(b))) regoptail(b, ender);
    }

    if (paren) {
        if (*m_parse != u')') return nullptr;  // "(" without ")"
        ++m_parse;
    } else if (*m_parse != 0) {
        return nullptr;  // a ")" without its "("
    }
    return ret;
}

// One alternative: a BRANCH node and the chain of its pieces (NOTHING when it is empty).
WCHAR* QV_CRegExpression::regbranch(int* flags) {
    *flags = WORST;
    WCHAR* ret = regnode(BRANCH);
    WCHAR* chain = nullptr;
    while (*m_parse != 0 && *m_parse != u'|' && *m_parse != u')') {
        int pieceFlags = 0;
        WCHAR* latest = regpiece(&pieceFlags);
        if (latest == nullptr) return nullptr;
        *flags |= pieceFlags & HASWIDTH;
        if (chain == nullptr) *flags |= pieceFlags & SPSTART;
        else regtail(chain, latest);
        chain = latest;
    }
    if (chain == nullptr) regnode(NOTHING);
    return ret;
}

// An atom and its optional "*", "+" or "?". One-unit atoms repeat through STAR and PLUS; any
// other atom through BRANCH and BACK nodes that try the longer choice first.
WCHAR* QV_CRegExpression::regpiece(int* flags) {
    int atomFlags = 0;
    WCHAR* ret = regatom(&atomFlags);
    if (ret == nullptr) return nullptr;

    const WCHAR op = *m_parse;
    if (!IsRepeat(op)) {
        *flags = atomFlags;
        return ret;
    }
    if (!(atomFlags & HASWIDTH) && op != u'?') return nullptr;  // "*" or "+" of what may be empty
    *flags = op == u'?' ? WORST : (op == u'*' ? (WORST | SPSTART) : (HASWIDTH | SPSTART));

    if (op == u'*' && (atomFlags & SIMPLE)) {
        reginsert(STAR, ret);
    } else if (op == u'*') {
        // x* becomes (x BACK-to-here | NOTHING).
        reginsert(BRANCH, ret);
        regoptail(ret, regnode(BACK));
        regoptail(ret, ret);
        regtail(ret, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else if (op == u'+' && (atomFlags & SIMPLE)) {
        reginsert(PLUS, ret);
    } else if (op == u'+') {
        // x+ becomes x (BACK-to-x | NOTHING).
        WCHAR* next = regnode(BRANCH);
        regtail(ret, next);
        regtail(regnode(BACK), ret);
        regtail(next, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else {
        // x? becomes (x | NOTHING).
        reginsert(BRANCH, ret);
        regtail(ret, regnode(BRANCH));
        WCHAR* next = regnode(NOTHING);
        regtail(ret, next);
        regoptail(ret, next);
    }
    ++m_parse;
    if (IsRepeat(*m_parse)) return nullptr;  // a second operator
    return ret;
}

WCHAR* QV_CRegExpression::regatom(int* flags) {
    *flags = WORST;
    WCHAR* ret = nullptr;
    switch (*m_parse++) {
    case u'^':
        ret = regnode(BOL);
        break;
    case u'$':
        ret = regnode(EOL);
        break;
    case u'.':
        ret = regnode(ANY);
        *flags |= HASWIDTH | SIMPLE;
        break;
    case u'[':
        ret = regclass(flags);
        break;
    case u'(': {
        int groupFlags = 0;
        ret = reg(1, &groupFlags);
        if (ret == nullptr) return nullptr;
        *flags |= groupFlags & (HASWIDTH | SPSTART);
        break;
    }
    case 0:
    case u'|':
    case u')':
        return nullptr;  // the callers stop before these
    case u'?':
    case u'+':
    case u'*':
        return nullptr;  // an operator with nothing before it
    case u'\\':
        if (*m_parse == 0) return nullptr;  // a backslash at the end
        ret = regnode(EXACTLY);
        regc(*m_parse++);
        regc(0);
        *flags |= HASWIDTH | SIMPLE;
        break;
    default: {
        // The longest run of ordinary units; before an operator its last unit stands alone.
        --m_parse;
        std::size_t len = 0;
        while (m_parse[len] != 0 && !IsMeta(m_parse[len])) ++len;
        if (len > 1 && IsRepeat(m_parse[len])) --len;
        *flags |= HASWIDTH;
        if (len == 1) *flags |= SIMPLE;
        ret = regnode(EXACTLY);
        for (; len > 0; --len) regc(*m_parse++);
        regc(0);
        break;
    }
    }
    return ret;
}

// A bracket class after its "[": ANYOF or, after "^", ANYBUT, with the members spelled out.
WCHAR* QV_CRegExpression::regclass(int* flags) {
    WCHAR* ret = nullptr;
    if (*m_parse == u'^') {
        ret = regnode(ANYBUT);
        ++m_parse;
    } else {
        ret = regnode(ANYOF);
    }
    if (*m_parse == u']' || *m_parse == u'-') regc(*m_parse++);
    while (*m_parse != 0 && *m_parse != u']') {
        if (*m_parse != u'-') {
            regc(*m_parse++);
            continue;
        }
        ++m_parse;
        if (*m_parse == u']' || *m_parse == 0) {
            regc(u'-');
            continue;
        }
        // The range starts after the unit before the "-", which is a member already.
        unsigned int unit = static_cast<unsigned int>(m_parse[-2]) + 1;
        const unsigned int last = *m_parse;
        if (unit > last + 1) return nullptr;
        for (; unit <= last; ++unit) regc(static_cast<WCHAR>(unit));
        ++m_parse;
    }
    regc(0);
    if (*m_parse != u']') return nullptr;
    ++m_parse;
    *flags |= HASWIDTH | SIMPLE;
    return ret;
}

WCHAR* QV_CRegExpression::regnode(WCHAR op) {
    if (!m_emitting) {
        if (m_programSize > kMaxProgramUnits - kNodeUnits) throw std::bad_alloc();
        m_programSize += kNodeUnits;
        return m_dummy;
    }
    WCHAR* ret = m_code;
    ret[0] = op;
    ret[1] = ret[2] = 0;
    m_code += kNodeUnits;
    return ret;
}

void QV_CRegExpression::regc(WCHAR unit) {
    if (!m_emitting) {
        if (m_programSize > kMaxProgramUnits - 1) throw std::bad_alloc();
        ++m_programSize;
        return;
    }
    *m_code++ = unit;
}

// Puts a node in front of an operand already written (used for the repetitions).
void QV_CRegExpression::reginsert(WCHAR op, WCHAR* operand) {
    if (!m_emitting) {
        if (m_programSize > kMaxProgramUnits - kNodeUnits) throw std::bad_alloc();
        m_programSize += kNodeUnits;
        return;
    }
    std::memmove(operand + kNodeUnits, operand, static_cast<std::size_t>(m_code - operand) * sizeof(WCHAR));
    m_code += kNodeUnits;
    operand[0] = op;
    operand[1] = operand[2] = 0;
}

// Sets the next offset of the last node of the chain that starts at p.
void QV_CRegExpression::regtail(WCHAR* p, const WCHAR* val) {
    if (!m_emitting) return;
    WCHAR* scan = p;
    for (;;) {
        WCHAR* temp = const_cast<WCHAR*>(regnext(scan));
        if (temp == nullptr) break;
        scan = temp;
    }
    const std::ptrdiff_t offset = OP(scan) == BACK ? scan - val : val - scan;
    SetNextOffset(scan, static_cast<std::uint32_t>(offset));
}

// regtail on the operand of a BRANCH; nothing for any other node.
void QV_CRegExpression::regoptail(WCHAR* p, const WCHAR* val) {
    if (!m_emitting || p == nullptr || OP(p) != BRANCH) return;
    regtail(OPERAND(p), val);
}

// Lookup tables for the class nodes: nodes lie one after the other in the program, so one walk
// finds them all.
void QV_CRegExpression::regclasstables() {
    m_classSets.clear();
    m_classOf.assign(m_programSize, 0);
    std::uint32_t at = 0;
    while (at + kNodeUnits <= m_programSize) {
        const WCHAR op = m_program[at];
        const std::uint32_t node = at;
        at += kNodeUnits;
        if (!HasStringOperand(op)) continue;
        UnitSet set;
        for (; at < m_programSize && m_program[at] != 0; ++at) {
            if (op != EXACTLY) set.Add(m_program[at]);
        }
        ++at;  // the operand's NUL
        if (op != EXACTLY) {
            m_classOf[node] = static_cast<std::uint32_t>(m_classSets.size());
            m_classSets.push_back(set);
        }
    }
}

// First unit, anchoring and required text, from the pattern's only alternative.
void QV_CRegExpression::regstartinfo(int flags) {
    m_firstUnit = 0;
    m_anchored = 0;
    m_required = nullptr;
    m_requiredLength = 0;

    const WCHAR* scan = m_program;  // the first BRANCH
    if (OP(regnext(scan)) != END) return;
    scan = OPERAND(scan);
    if (OP(scan) == EXACTLY) m_firstUnit = *OPERAND(scan);
    else if (OP(scan) == BOL) m_anchored = 1;

    if (flags & SPSTART) {
        const WCHAR* longest = nullptr;
        std::size_t len = 0;
        for (; scan != nullptr; scan = regnext(scan)) {
            if (OP(scan) != EXACTLY) continue;
            const std::size_t n = UnitLength(OPERAND(scan));
            if (n >= len) {
                longest = OPERAND(scan);
                len = n;
            }
        }
        m_required = longest;
        m_requiredLength = static_cast<int>(len);
    }
}

// The units that can begin a match: every unit-consuming node reachable from the first node
// without consuming anything. When the end of the program is reachable that way (the pattern can
// match the empty text) or "." is, a match can begin anywhere and the set is not used.
void QV_CRegExpression::regstartset() {
    m_startSet = UnitSet();
    m_startSetKnown = false;

    std::vector<bool> seen(m_programSize, false);
    std::vector<const WCHAR*> work{m_program};
    auto follow = [&](const WCHAR* node) {
        if (node == nullptr) return;
        const auto at = static_cast<std::size_t>(node - m_program);
        if (!seen[at]) {
            seen[at] = true;
            work.push_back(node);
        }
    };
    auto addClass = [&](const WCHAR* node) {
        const UnitSet& cls = ClassOf(node);
        if (OP(node) == ANYOF) {
            for (int i = 0; i < 4; ++i) m_startSet.low[i] |= cls.low[i];
            m_startSet.high |= cls.high;
        } else {
            for (int i = 0; i < 4; ++i) m_startSet.low[i] |= ~cls.low[i];
            m_startSet.high = true;
        }
    };
    // The units that can begin one repetition of a STAR or PLUS operand; false for ".".
    auto addOne = [&](const WCHAR* node) {
        switch (OP(node)) {
        case EXACTLY: m_startSet.Add(*OPERAND(node)); return true;
        case ANYOF:
        case ANYBUT: addClass(node); return true;
        default: return false;
        }
    };

    while (!work.empty()) {
        const WCHAR* node = work.back();
        work.pop_back();
        const WCHAR op = OP(node);
        switch (op) {
        case END:
        case ANY:
            return;
        case EXACTLY:
        case ANYOF:
        case ANYBUT:
            addOne(node);
            break;
        case STAR:
            if (!addOne(OPERAND(node))) return;
            follow(regnext(node));
            break;
        case PLUS:
            if (!addOne(OPERAND(node))) return;
            break;
        case BRANCH: {
            const WCHAR* next = regnext(node);
            if (next == nullptr || OP(next) != BRANCH) {
                follow(OPERAND(node));
                break;
            }
            for (const WCHAR* alt = node; alt != nullptr && OP(alt) == BRANCH; alt = regnext(alt)) {
                follow(OPERAND(alt));
            }
            break;
        }
        default:
            follow(regnext(node));
            break;
        }
    }
    // NUL never begins a match that consumes units.
    m_startSet.low[0] &= ~std::uint64_t{1};
    m_startSetKnown = true;
}
