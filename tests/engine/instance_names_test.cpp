// Numbers read back from instance names; a name too long for a number is no number.
#include <gtest/gtest.h>

#include "engine/instance_names.h"

namespace ke {
namespace {

TEST(InstanceNames, ReadTheNumberAfterThePrefix) {
    struct Case {
        const char* name;
        const char* prefix;
        int number;
    };
    const Case cases[] = {
        {"lev12", "lev", 12},
        {"lev", "lev", 0},
        {"leve3", "lev", 0},
        {"stage2", "lev", 0},
        {"n2147483647", "n", 2147483647},
        {"n2147483648", "n", 0},
        {"n99999999999", "n", 0},
        {"e99999999999999999999", "e", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(numberAfter(c.name, c.prefix), c.number) << c.name;
}

}  // namespace
}  // namespace ke
