/*
 * Returns one empty list, built on the first call and shared after that.
 */
#include "app/build_config.h"

namespace ke {

const std::vector<std::string>& allowedAddresses() {
    static const std::vector<std::string> addresses = {};
    return addresses;
}

}  // namespace ke
