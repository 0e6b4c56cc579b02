#pragma once
// Opens allowed addresses with the desktop's opener program (xdg-open).
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/url_opener.h"

namespace ke {

class SystemUrlOpener final : public UrlOpener {
public:
    // `allowed` are the build's addresses, matched as whole strings. `opener` is a program
    // name looked up on PATH, or a path containing '/'.
    explicit SystemUrlOpener(std::vector<std::string> allowed, std::string opener = "xdg-open");
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    // Starts the opener with `url` as its only argument and returns without waiting for it.
    bool open(const std::string& url) override;

    // Collects openers that have finished, without blocking; returns how many still run.
    std::size_t reapFinished();

private:
    std::set<std::string> allowed_;
    std::string opener_;
    std::vector<pid_t> running_;
};

// True for http:// and https:// addresses free of control characters.
bool isOpenableWebAddress(const std::string& url);

}  // namespace ke
