/*
 * Parses the decimal digits that follow a prefix, rejecting a name with anything else after it.
 */
#include "engine/instance_names.h"

#include <cctype>
#include <limits>

namespace ke {

int numberAfter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        const int digit = name[i] - '0';
        // Checked before multiplying: at n = 214748364 a digit of 7 still fits, 8 gives 0.
        if (n > (std::numeric_limits<int>::max() - digit) / 10) return 0;  // no instance is numbered so high
        n = n * 10 + digit;
    }
    return n;
}

}  // namespace ke
