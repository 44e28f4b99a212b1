// The fixture of every test that touches platform state: the state is reset before and
// after each case, so cases never see each other's windows, registry, clock or output.
#pragma once

#include <gtest/gtest.h>

#include "qvtest/reset.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { qvtest::ResetPlatform(); }
    void TearDown() override { qvtest::ResetPlatform(); }
};
