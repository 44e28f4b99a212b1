// The matcher: walks the program's chain of nodes over the subject. Choice points (the next
// alternative of a BRANCH, the units a STAR or PLUS can still give back) and the group marks of
// OPEN and CLOSE go on a heap stack instead of the call stack, so a long subject cannot exhaust
// the call stack; a failure resumes at the newest choice point, and a success records the marks
// still on the stack, newest first, so a group inside a repetition reports its last iteration.
#include "foundation/reg_expression.h"
#include "foundation/reg_expression_program.h"

using namespace qv::detail::regex;

namespace {

// Repetition counts live in 32 bits on the backtrack stack.
constexpr std::size_t kMaxRepeat = 0xFFFFFFFFu;

}  // namespace

// The number of units from the input position, at most max, that the one-unit node matches in a
// row; the input position does not move.
std::size_t QV_CRegExpression::regrepeat(const WCHAR* node, std::size_t max) const {
    const WCHAR* scan = m_input;
    const WCHAR* const input = m_input;
    // The run stops at the NUL before the count can reach max in every real subject.
    auto within = [&] { return static_cast<std::size_t>(scan - input) < max; };
    switch (OP(node)) {
    case ANY:
        while (*scan != 0 && within()) ++scan;
        break;
    case EXACTLY: {
        const WCHAR unit = *OPERAND(node);
        while (*scan == unit && within()) ++scan;
        break;
    }
    case ANYOF:
    case ANYBUT: {
        const bool member = OP(node) == ANYOF;
        const UnitSet& set = ClassOf(node);
        while (*scan != 0 && within()) {
            const WCHAR unit = *scan;
            const bool in = unit < 256 ? set.HasLow(unit) : InClass(node, unit);
            if (in != member) break;
            ++scan;
        }
        break;
    }
    default:
        break;  // the compiler puts nothing else under STAR and PLUS
    }
    return static_cast<std::size_t>(scan - input);
}

bool QV_CRegExpression::Push(const WCHAR* node, const WCHAR* input, std::uint32_t count) {
    if (m_stack.size() >= m_stackLimit) {
        m_limitReached = true;
        return false;
    }
    m_stack.push_back(Backtrack{input, static_cast<std::uint32_t>(node - m_program), count});
    return true;
}

// The marks left on the stack belong to the successful path; the newest is the deepest, and a
// group keeps the first position recorded for it.
void QV_CRegExpression::RecordGroups(std::size_t base) {
    for (std::size_t i = m_stack.size(); i > base; --i) {
        const Backtrack& entry = m_stack[i - 1];
        const WCHAR op = m_program[entry.node];
        if (op > OPEN && op < OPEN + cMAX_GROUPS) {
            const int n = op - OPEN;
            if (m_startp[n] == nullptr) m_startp[n] = entry.input;
        } else if (op > CLOSE && op < CLOSE + cMAX_GROUPS) {
            const int n = op - CLOSE;
            if (m_endp[n] == nullptr) m_endp[n] = entry.input;
        }
    }
}

bool QV_CRegExpression::regtry(const WCHAR* start) {
    for (int i = 0; i < m_groupCount && i < cMAX_GROUPS; ++i) {
        m_startp[i] = nullptr;
        m_endp[i] = nullptr;
    }
    m_input = start;
    m_stack.clear();
    if (!regmatch(m_program)) return false;
    m_startp[0] = start;
    m_endp[0] = m_input;
    return true;
}

bool QV_CRegExpression::regmatch(const WCHAR* prog) {
    const std::size_t base = m_stack.size();
    const WCHAR* scan = prog;
    for (;;) {
        // Runs the chain from scan until it ends (success) or a node fails.
        bool failed = false;
        while (!failed) {
            if (++m_steps > m_stepLimit) {
                m_limitReached = true;
                return false;
            }
            const WCHAR* next = regnext(scan);
            switch (OP(scan)) {
            case BOL:
                failed = m_input != m_bol;
                break;
            case EOL:
                failed = *m_input != 0;
                break;
            case ANY:
                if (*m_input == 0) failed = true;
                else ++m_input;
                break;
            case EXACTLY: {
                const WCHAR* operand = OPERAND(scan);
                const WCHAR* input = m_input;
                while (*operand != 0 && *operand == *input) {
                    ++operand;
                    ++input;
                }
                if (*operand != 0) failed = true;
                else m_input = input;
                break;
            }
            case ANYOF:
                if (*m_input == 0 || !InClass(scan, *m_input)) failed = true;
                else ++m_input;
                break;
            case ANYBUT:
                if (*m_input == 0 || InClass(scan, *m_input)) failed = true;
                else ++m_input;
                break;
            case NOTHING:
            case BACK:
                break;
            case BRANCH:
                if (next != nullptr && OP(next) == BRANCH) {
                    if (!Push(next, m_input, 0)) return false;
                }
                next = OPERAND(scan);
                break;
            case STAR:
            case PLUS: {
                const std::size_t min = OP(scan) == STAR ? 0 : 1;
                const WCHAR nextUnit = next != nullptr && OP(next) == EXACTLY ? *OPERAND(next) : 0;
                const WCHAR* save = m_input;
                std::size_t count = regrepeat(OPERAND(scan), kMaxRepeat);
                m_steps += count;
                // The longest count that leaves the literal that must follow.
                bool fits = false;
                while (count >= min) {
                    if (nextUnit == 0 || save[count] == nextUnit) {
                        fits = true;
                        break;
                    }
                    if (count == 0) break;
                    --count;
                }
                if (!fits) {
                    failed = true;
                    break;
                }
                if (count > min && !Push(scan, save, static_cast<std::uint32_t>(count))) return false;
                m_input = save + count;
                break;
            }
            case END:
                RecordGroups(base);
                m_stack.resize(base);
                return true;
            default:
                if (OP(scan) > OPEN && OP(scan) < OPEN + cMAX_GROUPS) {
                    if (!Push(scan, m_input, 0)) return false;
                } else if (OP(scan) > CLOSE && OP(scan) < CLOSE + cMAX_GROUPS) {
                    if (!Push(scan, m_input, 0)) return false;
                } else {
                    failed = true;  // not an opcode: a damaged program matches nothing
                }
                break;
            }
            if (!failed) {
                if (next == nullptr) failed = true;  // only END may end a chain
                else scan = next;
            }
        }

        // Back to the newest choice point; group marks above it are dropped.
        bool resumed = false;
        while (!resumed && m_stack.size() > base) {
            if (++m_steps > m_stepLimit) {
                m_limitReached = true;
                return false;
            }
            Backtrack& top = m_stack.back();
            const WCHAR* node = m_program + top.node;
            switch (OP(node)) {
            case BRANCH: {
                m_input = top.input;
                const WCHAR* following = regnext(node);
                if (following != nullptr && OP(following) == BRANCH) {
                    top.node = static_cast<std::uint32_t>(following - m_program);
                } else {
                    m_stack.pop_back();
                }
                scan = OPERAND(node);
                resumed = true;
                break;
            }
            case STAR:
            case PLUS: {
                const std::size_t min = OP(node) == STAR ? 0 : 1;
                const WCHAR* next = regnext(node);
                const WCHAR nextUnit = next != nullptr && OP(next) == EXACTLY ? *OPERAND(next) : 0;
                const WCHAR* save = top.input;
                std::size_t count = top.count;
                bool found = false;
                while (count > min) {
                    --count;
                    if (nextUnit == 0 || save[count] == nextUnit) {
                        found = true;
                        break;
                    }
                }
                if (!found || count == min) m_stack.pop_back();
                else top.count = static_cast<std::uint32_t>(count);
                if (found && next != nullptr) {
                    m_input = save + count;
                    scan = next;
                    resumed = true;
                }
                break;
            }
            default:
                m_stack.pop_back();
                break;
            }
        }
        if (!resumed) return false;
    }
}
