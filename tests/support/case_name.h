// Names for the cases of parameterised tests, so a run lists "RegExpression/Find.GivesIndexAndLength/Alternatives"
// rather than the bytes of the case. Pass CaseName() as the last argument of
// INSTANTIATE_TEST_SUITE_P for a case type with a `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

// GoogleTest accepts letters, digits and underscores only; anything else becomes '_'.
inline std::string TestName(std::string_view text) {
    std::string out;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += ok ? c : '_';
    }
    return out.empty() ? std::string("Unnamed") : out;
}

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestName(info.param.name);
    }
};

}  // namespace test_support
