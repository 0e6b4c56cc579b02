#include "app/options.h"

#include <charconv>

namespace ke {

const char* const kUsage =
    "usage: keyhole-escape [--windowed] [--data-dir DIR] [--assets DIR] [--screenshot FILE --after MS]\n"
    "       keyhole-escape --headless --script FILE [--data-dir DIR] [--seed N] [--assets DIR]\n";

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--after") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.screenshotAfterMs) || o.screenshotAfterMs < 0) {
                error = "--after takes milliseconds";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (!o.screenshotFile.empty() && o.screenshotAfterMs < 0) o.screenshotAfterMs = 1000;
    return o;
}

}  // namespace ke
