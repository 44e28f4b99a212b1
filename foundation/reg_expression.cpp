// Lifecycle, the search over start positions, and replacement texts.
#include "foundation/reg_expression.h"

#include <algorithm>
#include <cstring>

#include "foundation/reg_expression_program.h"

using namespace qv::detail::regex;

QV_CRegExpression::QV_CRegExpression() = default;

QV_CRegExpression::QV_CRegExpression(const QV_CRegExpression& other) { CopyFrom(other); }

QV_CRegExpression& QV_CRegExpression::operator=(const QV_CRegExpression& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

QV_CRegExpression::~QV_CRegExpression() {
    FreeProgram();
    FreeFoundText();
}

void QV_CRegExpression::FreeProgram() {
    delete[] m_program;
    m_program = nullptr;
    m_programSize = 0;
    m_compiled = 0;
    m_firstUnit = 0;
    m_anchored = 0;
    m_required = nullptr;
    m_requiredLength = 0;
    m_startSetKnown = false;
    m_classSets.clear();
    m_classOf.clear();
}

void QV_CRegExpression::FreeFoundText() {
    delete[] m_foundText;
    m_foundText = nullptr;
}

void QV_CRegExpression::ClearGroups() {
    std::fill(std::begin(m_startp), std::end(m_startp), nullptr);
    std::fill(std::begin(m_endp), std::end(m_endp), nullptr);
}

// Deep copy: the program and the found text are the copy's own. Group positions stay as they
// are; replacements only use their distances from the whole-match start.
void QV_CRegExpression::CopyFrom(const QV_CRegExpression& other) {
    WCHAR* program = nullptr;
    WCHAR* found = nullptr;
    if (other.m_program != nullptr) {
        program = new WCHAR[other.m_programSize];
        std::copy(other.m_program, other.m_program + other.m_programSize, program);
    }
    if (other.m_foundText != nullptr) {
        const std::size_t n = UnitLength(other.m_foundText) + 1;
        try {
            found = new WCHAR[n];
        } catch (...) {
            delete[] program;
            throw;
        }
        std::copy(other.m_foundText, other.m_foundText + n, found);
    }
    auto classSets = other.m_classSets;
    auto classOf = other.m_classOf;

    FreeProgram();
    FreeFoundText();
    m_program = program;
    m_programSize = other.m_programSize;
    m_foundText = found;
    m_compiled = other.m_compiled;
    std::copy(std::begin(other.m_startp), std::end(other.m_startp), m_startp);
    std::copy(std::begin(other.m_endp), std::end(other.m_endp), m_endp);
    m_firstUnit = other.m_firstUnit;
    m_anchored = other.m_anchored;
    m_required = other.m_required != nullptr ? program + (other.m_required - other.m_program) : nullptr;
    m_requiredLength = other.m_requiredLength;
    m_groupCount = other.m_groupCount;
    m_startSet = other.m_startSet;
    m_startSetKnown = other.m_startSetKnown;
    m_classSets = std::move(classSets);
    m_classOf = std::move(classOf);
    m_stepLimit = other.m_stepLimit;
    m_stackLimit = other.m_stackLimit;
    m_limitReached = other.m_limitReached;
}

void QV_CRegExpression::SetStepLimit(std::uint64_t steps) { m_stepLimit = steps == 0 ? cDEFAULT_STEP_LIMIT : steps; }

void QV_CRegExpression::SetStackLimit(std::size_t entries) {
    m_stackLimit = entries == 0 ? cDEFAULT_STACK_LIMIT : entries;
}

// Whether the subject contains the required literal anywhere.
bool QV_CRegExpression::FindRequired(const WCHAR* subject) const {
    const WCHAR first = m_required[0];
    const auto rest = static_cast<std::size_t>(m_requiredLength) - 1;
    for (const WCHAR* s = subject; *s != 0; ++s) {
        if (*s != first) continue;
        std::size_t i = 0;
        while (i < rest && s[1 + i] == m_required[1 + i]) ++i;
        if (i == rest) return true;
    }
    return false;
}

int QV_CRegExpression::RegFind(const WCHAR* subject) {
    // A failed find must not leave the previous match behind.
    FreeFoundText();
    ClearGroups();
    m_limitReached = false;
    m_steps = 0;
    if (subject == nullptr || !m_compiled) return -1;
    if (m_required != nullptr && m_requiredLength > 0 && !FindRequired(subject)) return -1;

    m_bol = subject;
    const WCHAR* found = nullptr;
    if (m_anchored) {
        if (regtry(subject)) found = subject;
    } else if (m_firstUnit != 0) {
        for (const WCHAR* s = subject; *s != 0 && !m_limitReached; ++s) {
            if (*s != m_firstUnit) continue;
            if (regtry(s)) {
                found = s;
                break;
            }
        }
    } else if (m_startSetKnown) {
        for (const WCHAR* s = subject; *s != 0 && !m_limitReached; ++s) {
            if (!CanStartAt(*s)) continue;
            if (regtry(s)) {
                found = s;
                break;
            }
        }
    } else {
        // Up to and including the terminating NUL, where "$" and empty matches still can match.
        for (const WCHAR* s = subject; !m_limitReached; ++s) {
            if (regtry(s)) {
                found = s;
                break;
            }
            if (*s == 0) break;
        }
    }
    if (found == nullptr) {
        ClearGroups();
        return -1;
    }

    const auto length = static_cast<std::size_t>(m_endp[0] - m_startp[0]);
    m_foundText = new WCHAR[length + 1];
    std::copy(m_startp[0], m_endp[0], m_foundText);
    m_foundText[length] = 0;
    return static_cast<int>(found - subject);
}

int QV_CRegExpression::GetFindLen() {
    if (m_startp[0] == nullptr || m_endp[0] == nullptr) return 0;
    return static_cast<int>(m_endp[0] - m_startp[0]);
}

WCHAR* QV_CRegExpression::GetReplaceString(const WCHAR* replacement) {
    if (replacement == nullptr || m_foundText == nullptr || m_startp[0] == nullptr || m_endp[0] == nullptr) {
        return nullptr;
    }
    const std::ptrdiff_t matchLength = m_endp[0] - m_startp[0];

    // The units of group n as a range of the found text; empty when it is unset or inverted.
    auto group = [&](int n, const WCHAR*& from, std::size_t& count) {
        from = nullptr;
        count = 0;
        if (m_startp[n] == nullptr || m_endp[n] == nullptr || m_endp[n] <= m_startp[n]) return;
        const std::ptrdiff_t begin = m_startp[n] - m_startp[0];
        const std::ptrdiff_t end = m_endp[n] - m_startp[0];
        if (begin < 0 || end > matchLength) return;
        from = m_foundText + begin;
        count = static_cast<std::size_t>(end - begin);
    };

    // Pass 1 counts, pass 2 writes.
    WCHAR* result = nullptr;
    std::size_t length = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) result = new WCHAR[length + 1];
        WCHAR* out = result;
        for (const WCHAR* src = replacement; *src != 0;) {
            WCHAR c = *src++;
            int no = -1;
            if (c == u'&') no = 0;
            else if (c == u'\\' && *src >= u'0' && *src <= u'9') no = *src++ - u'0';
            if (no < 0) {
                if (c == u'\\' && (*src == u'\\' || *src == u'&')) c = *src++;
                if (pass == 0) ++length;
                else *out++ = c;
                continue;
            }
            const WCHAR* from = nullptr;
            std::size_t count = 0;
            group(no, from, count);
            if (pass == 0) length += count;
            else out = std::copy(from, from + count, out);
        }
        if (pass == 1) *out = 0;
    }
    return result;
}
