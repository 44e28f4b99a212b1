// The program of a compiled regular expression, shared by its compiler and its matcher. A node
// is one opcode unit and a 32-bit offset to the next node in two units (low half first), counted
// from the node's first unit (backwards for BACK; 0 means none). EXACTLY, ANYOF and ANYBUT carry
// a NUL-terminated unit string after the node; BRANCH, STAR and PLUS the node that follows them.
#pragma once

#include <cstdint>

#include "foundation/reg_expression.h"
#include "win32/base_types.h"

namespace qv::detail::regex {

enum Opcode : WCHAR {
    END = 0,
    BOL = 1,
    EOL = 2,
    ANY = 3,
    ANYOF = 4,
    ANYBUT = 5,
    BRANCH = 6,
    BACK = 7,
    EXACTLY = 8,
    NOTHING = 9,
    STAR = 10,
    PLUS = 11,
    OPEN = 20,   // OPEN + n marks the start of group n (1 to 9)
    CLOSE = 30,  // CLOSE + n marks its end
};

constexpr int kNodeUnits = 3;

// What the compiler knows of a parsed piece.
enum Flags : int {
    WORST = 0,     // nothing known
    HASWIDTH = 1,  // never matches the empty text
    SIMPLE = 2,    // matches exactly one unit, so STAR and PLUS can repeat it
    SPSTART = 4,   // begins with a repetition by "*" or "+"
};

constexpr bool IsMeta(WCHAR c) {
    switch (c) {
    case u'^': case u'$': case u'.': case u'[': case u'(': case u')':
    case u'|': case u'?': case u'+': case u'*': case u'\\':
        return true;
    default:
        return false;
    }
}

constexpr bool IsRepeat(WCHAR c) { return c == u'*' || c == u'+' || c == u'?'; }

constexpr bool HasStringOperand(WCHAR op) { return op == EXACTLY || op == ANYOF || op == ANYBUT; }

constexpr std::uint32_t NextOffset(const WCHAR* node) {
    return static_cast<std::uint32_t>(node[1]) | (static_cast<std::uint32_t>(node[2]) << 16);
}

inline void SetNextOffset(WCHAR* node, std::uint32_t offset) {
    node[1] = static_cast<WCHAR>(offset & 0xFFFF);
    node[2] = static_cast<WCHAR>(offset >> 16);
}

inline std::size_t UnitLength(const WCHAR* s) {
    std::size_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

}  // namespace qv::detail::regex

// The small lookups of the matcher's inner loops, inline so that they need no call.

inline const WCHAR* QV_CRegExpression::regnext(const WCHAR* p) const {
    if (p == nullptr) return nullptr;
    const std::uint32_t offset = qv::detail::regex::NextOffset(p);
    if (offset == 0) return nullptr;
    return OP(p) == qv::detail::regex::BACK ? p - offset : p + offset;
}

inline const QV_CRegExpression::UnitSet& QV_CRegExpression::ClassOf(const WCHAR* node) const {
    return m_classSets[m_classOf[static_cast<std::size_t>(node - m_program)]];
}

// Whether the unit is one of the class node's operand units.
inline bool QV_CRegExpression::InClass(const WCHAR* node, WCHAR unit) const {
    const UnitSet& set = ClassOf(node);
    if (unit < 256) return set.HasLow(unit);
    if (!set.high) return false;
    for (const WCHAR* s = OPERAND(node); *s != 0; ++s) {
        if (*s == unit) return true;
    }
    return false;
}

inline bool QV_CRegExpression::CanStartAt(WCHAR unit) const {
    return unit < 256 ? m_startSet.HasLow(unit) : m_startSet.high;
}
