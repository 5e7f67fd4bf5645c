// Names parameterised test cases after the rule their row states, so that a
// failure reads "size_3_falls_in_range_1" rather than a byte dump.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace galvora::testing {

struct RuleName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        std::string name;
        for (const char* c = info.param.rule; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    }
};

} // namespace galvora::testing
