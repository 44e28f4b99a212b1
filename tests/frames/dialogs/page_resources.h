// Page templates and category names for the dialog tests, compiled from a resource script and
// installed as the executable's resources for as long as the object lives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qvrc/compiler.h"
#include "qvrc/res_writer.h"
#include "qvtest/modules.h"

namespace page_test {

class HostResources {
public:
    explicit HostResources(const std::string& script) {
        qvrc::CompileResult result = qvrc::Compile(script, qvrc::Options{});
        for (const qvrc::Diagnostic& d : result.errors) ADD_FAILURE() << d.ToString();
        bytes_ = qvrc::WriteRes(result.resources);
        qvtest::SetHostResources(bytes_.data(), bytes_.size());
    }
    ~HostResources() { qvtest::SetHostResources(nullptr, 0); }
    HostResources(const HostResources&) = delete;
    HostResources& operator=(const HostResources&) = delete;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace page_test
