// Find-all of the patterns an engineer types into the find dialog over 10,000 ladder-logic routine
// lines, against std::regex (ECMAScript, on the same text narrowed to 8-bit) and PCRE2's
// interpreter (16-bit units, no just-in-time compiler) on the same patterns in the same run.
//
// Find-all restarts the search after each match, the way the searchable string's replace-all
// does: the text from the end of the match is searched as a new subject (so "^" matches there
// again), and an empty match moves on by one unit. All three engines are driven that way and must
// count the same matches; the program stops before measuring anything when they do not.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "foundation/reg_expression.h"

namespace {

struct Pattern {
    const char* name;
    const char* qv;    // this library's syntax
    const char* ecma;  // the same pattern for std::regex and PCRE2
};

// "." never meets a line break here, so it means the same in all three syntaxes.
const Pattern kPatterns[] = {
    {"Literal", "Tank_Level", "Tank_Level"},
    {"TagStar", "Pump_[0-9]*\\.Run", "Pump_[0-9]*\\.Run"},
    {"TagQuestion", "Alarm_?Hi", "Alarm_?Hi"},
    {"TagWildcard", "Tank_.*Valid", "Tank_.*Valid"},
    {"Alternation", "XIC|XIO|OTE", "XIC|XIO|OTE"},
    {"GroupedAlternation", "(XIC|XIO)\\(([A-Za-z_]+)", "(XIC|XIO)\\(([A-Za-z_]+)"},
    {"ClassStart", "[A-Z][a-z]+_[0-9]+", "[A-Z][a-z]+_[0-9]+"},
    {"Member", "[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z]+", "[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z]+"},
    {"ArrayIndex", "\\[[0-9]+\\]", "\\[[0-9]+\\]"},
    {"Timer", "TON\\(Timer_[0-9]+,[0-9]+,[0-9]+\\)", "TON\\(Timer_[0-9]+,[0-9]+,[0-9]+\\)"},
    {"Anchored", "^XIC\\(", "^XIC\\("},
    {"AnchoredDotStar", "^.*OTE\\(", "^.*OTE\\("},
    {"AnchoredEnd", "OT[ELU]\\([^()]*\\)$", "OT[ELU]\\([^()]*\\)$"},
    {"NegatedClass", "\\([^,()]+,[^,()]+\\)", "\\([^,()]+,[^,()]+\\)"},
};

// A small deterministic generator, so every run searches the same text.
class Lcg {
public:
    std::uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }
    template <std::size_t N>
    const char* Pick(const char* const (&items)[N]) {
        return items[Below(N)];
    }

private:
    std::uint32_t m_state = 12345;
};

// Appends its pieces; built up with append, which GCC 12's -Wrestrict check accepts at -O3
// where chains of operator+ on temporaries trip a false alarm.
template <typename... Pieces>
std::string Join(const Pieces&... pieces) {
    std::string s;
    (s.append(pieces), ...);
    return s;
}

std::string Tag(Lcg& rng) {
    static const char* const kBases[] = {"Tank_Level", "Pump",      "Motor",     "Valve",    "Conveyor",
                                         "Alarm_Hi",   "AlarmHi",   "Mixer",     "Heater",   "Flow_Rate",
                                         "Station",    "Robot_Arm", "Counter",   "Sequence", "Temp_Zone"};
    static const char* const kMembers[] = {"Run", "Fault", "Valid", "Open", "Closed", "Auto", "PV", "SP"};
    std::string tag = Join(std::string(rng.Pick(kBases)), std::string("_"), std::to_string(rng.Below(40)));
    if (rng.Below(3) == 0) tag.append(Join(std::string("["), std::to_string(rng.Below(16)), std::string("]")));
    if (rng.Below(2) == 0) tag.append(Join(std::string("."), std::string(rng.Pick(kMembers))));
    return tag;
}

std::string Instruction(Lcg& rng) {
    const std::string open = "(", close = ")", comma = ",";
    switch (rng.Below(9)) {
    case 0:
    case 1: return Join(std::string("XIC"), open, Tag(rng), close);
    case 2: return Join(std::string("XIO"), open, Tag(rng), close);
    case 3: return Join(std::string("OTE"), open, Tag(rng), close);
    case 4: return Join(std::string(rng.Below(2) ? "OTL" : "OTU"), open, Tag(rng), close);
    case 5: return Join(std::string("TON(Timer_"), std::to_string(rng.Below(30)), std::string(",1000,0)"));
    case 6: {
        const std::string a = Tag(rng), b = Tag(rng);
        return Join(std::string("MOV"), open, a, comma, b, close);
    }
    case 7: {
        const std::string a = Tag(rng), b = Tag(rng);
        return Join(std::string("ADD"), open, a, std::string(",1,"), b, close);
    }
    default: {
        const std::string a = Tag(rng);
        return Join(std::string("EQU"), open, a, comma, std::to_string(rng.Below(10)), close);
    }
    }
}

const std::vector<std::string>& NarrowLines() {
    static const std::vector<std::string> lines = [] {
        Lcg rng;
        std::vector<std::string> v;
        v.reserve(10000);
        for (int i = 0; i < 10000; ++i) {
            std::string line = Instruction(rng);
            const std::uint32_t more = 1 + rng.Below(5);
            for (std::uint32_t k = 0; k < more; ++k) {
                line.push_back(' ');
                line.append(Instruction(rng));
            }
            v.push_back(std::move(line));
        }
        return v;
    }();
    return lines;
}

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

const std::vector<std::u16string>& WideLines() {
    static const std::vector<std::u16string> lines = [] {
        std::vector<std::u16string> v;
        for (const std::string& s : NarrowLines()) v.push_back(Widen(s));
        return v;
    }();
    return lines;
}

// --- The three engines, each counting the matches of one pattern over all lines ---------------

std::size_t QvFindAll(QV_CRegExpression& re) {
    std::size_t count = 0;
    for (const std::u16string& line : WideLines()) {
        std::size_t pos = 0;
        while (pos <= line.size()) {
            const int at = re.RegFind(line.c_str() + pos);
            if (at < 0) break;
            ++count;
            const int len = re.GetFindLen();
            pos += static_cast<std::size_t>(at) + static_cast<std::size_t>(len > 0 ? len : 1);
        }
    }
    return count;
}

std::size_t StdFindAll(const std::regex& re) {
    std::size_t count = 0;
    std::smatch m;
    for (const std::string& line : NarrowLines()) {
        auto pos = line.begin();
        while (pos <= line.end()) {
            if (!std::regex_search(pos, line.end(), m, re)) break;
            ++count;
            pos = m[0].second + (m.length(0) > 0 ? 0 : 1);
            if (m.length(0) == 0 && m[0].second == line.end()) break;
        }
    }
    return count;
}

class Pcre2Pattern {
public:
    explicit Pcre2Pattern(const char* pattern) {
        const std::u16string wide = Widen(pattern);
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(wide.c_str()), wide.size(),
                               PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
        if (m_code == nullptr) {
            std::fprintf(stderr, "PCRE2 does not compile %s (error %d)\n", pattern, error);
            std::exit(1);
        }
        m_data = pcre2_match_data_create_from_pattern(m_code, nullptr);
    }
    Pcre2Pattern(const Pcre2Pattern&) = delete;
    Pcre2Pattern& operator=(const Pcre2Pattern&) = delete;
    ~Pcre2Pattern() {
        pcre2_match_data_free(m_data);
        pcre2_code_free(m_code);
    }

    std::size_t FindAll() const {
        std::size_t count = 0;
        for (const std::u16string& line : WideLines()) {
            std::size_t pos = 0;
            while (pos <= line.size()) {
                const auto* subject = reinterpret_cast<PCRE2_SPTR>(line.c_str() + pos);
                if (pcre2_match(m_code, subject, line.size() - pos, 0, 0, m_data, nullptr) < 0) break;
                ++count;
                const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_data);
                const std::size_t len = ovector[1] - ovector[0];
                pos += ovector[0] + (len > 0 ? len : 1);
            }
        }
        return count;
    }

private:
    pcre2_code* m_code = nullptr;
    pcre2_match_data* m_data = nullptr;
};

QV_CRegExpression CompileQv(const Pattern& p) {
    QV_CRegExpression re;
    const std::u16string wide = Widen(p.qv);
    if (re.RegComp(wide.c_str()) == nullptr) {
        std::fprintf(stderr, "QV_CRegExpression does not compile %s\n", p.qv);
        std::exit(1);
    }
    return re;
}

// All three must agree before any figure means anything.
void CheckCounts() {
    for (const Pattern& p : kPatterns) {
        QV_CRegExpression qv = CompileQv(p);
        const std::size_t qvCount = QvFindAll(qv);
        const std::size_t stdCount = StdFindAll(std::regex(p.ecma, std::regex::ECMAScript));
        const std::size_t pcreCount = Pcre2Pattern(p.ecma).FindAll();
        std::fprintf(stderr, "%-20s %8zu matches\n", p.name, qvCount);
        if (qvCount != stdCount || qvCount != pcreCount || qvCount == 0) {
            std::fprintf(stderr, "MATCH COUNTS DIFFER for %s: QvLib %zu, std::regex %zu, PCRE2 %zu\n", p.name, qvCount,
                         stdCount, pcreCount);
            std::exit(1);
        }
    }
}

void BM_QvRegExpression(benchmark::State& state, const Pattern* p) {
    QV_CRegExpression re = CompileQv(*p);
    std::size_t count = 0;
    for (auto _ : state) {
        count = QvFindAll(re);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
}

void BM_StdRegex(benchmark::State& state, const Pattern* p) {
    const std::regex re(p->ecma, std::regex::ECMAScript);
    std::size_t count = 0;
    for (auto _ : state) {
        count = StdFindAll(re);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
}

void BM_Pcre2Interpreter(benchmark::State& state, const Pattern* p) {
    const Pcre2Pattern re(p->ecma);
    std::size_t count = 0;
    for (auto _ : state) {
        count = re.FindAll();
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
}

const bool kRegistered = [] {
    CheckCounts();
    for (const Pattern& p : kPatterns) {
        const std::string name = p.name;
        benchmark::RegisterBenchmark(("Qv/" + name).c_str(), BM_QvRegExpression, &p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("StdRegex/" + name).c_str(), BM_StdRegex, &p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pcre2/" + name).c_str(), BM_Pcre2Interpreter, &p)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
