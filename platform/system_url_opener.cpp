#include "platform/system_url_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ke {

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The same lookup posix_spawnp does, so a missing opener is reported before spawning.
bool programExists(const std::string& program) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return isExecutableFile(program);
    const char* pathVariable = std::getenv("PATH");
    std::string_view path = pathVariable != nullptr ? pathVariable : "/bin:/usr/bin";
    while (true) {
        const auto colon = path.find(':');
        const std::string_view dir = path.substr(0, colon);  // empty means the current directory
        const auto candidate = std::filesystem::path(dir.empty() ? std::string_view(".") : dir) / program;
        if (isExecutableFile(candidate.string())) return true;
        if (colon == std::string_view::npos) return false;
        path.remove_prefix(colon + 1);
    }
}

}  // namespace

bool isOpenableWebAddress(const std::string& url) {
    const std::string_view view(url);
    if (!view.starts_with("https://") && !view.starts_with("http://")) return false;
    return std::none_of(view.begin(), view.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

SystemUrlOpener::SystemUrlOpener(std::vector<std::string> allowed, std::string opener)
    : allowed_(allowed.begin(), allowed.end()), opener_(std::move(opener)) {}

// Openers still running are left to finish on their own.
SystemUrlOpener::~SystemUrlOpener() { reapFinished(); }

bool SystemUrlOpener::open(const std::string& url) {
    reapFinished();
    if (!allowed_.contains(url) || !isOpenableWebAddress(url)) return false;
    if (!programExists(opener_)) return false;

    // The address is a single argument and no shell is involved, so nothing in it is interpreted.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // The opener starts with default signal handling and nothing blocked, whatever the game set.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) return false;
    running_.push_back(child);
    return true;
}

std::size_t SystemUrlOpener::reapFinished() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
    return running_.size();
}

}  // namespace ke
