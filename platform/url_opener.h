#pragma once
// Opens an address outside the game (browser or store app).
#include <string>

namespace ke {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens `url` if it is one of the addresses the build allows; false when it is not,
    // or when the system has no way to open it.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace ke
