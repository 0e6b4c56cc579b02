/*
 * Turns the argument list into an Options value in one left-to-right pass, then checks the
 * combinations that no single argument can reveal. Parsing stops at the first problem: the caller
 * gets nullopt and a message in `error`, and the options read so far are dropped. Options that
 * take a value pull it from the next argument through one shared lambda, which also moves the loop
 * index on. Nothing is printed or opened here.
 */
#include "app/options.h"

#include <charconv>

namespace ke {

const char* const kUsage =
    "usage: keyhole-escape [OPTION]...\n"
    "Keyhole Escape 2: escape through 25 doors and 10 rooms.\n"
    "\n"
    "  --windowed            play in a window (F11 or Alt+Enter switches; the choice is kept)\n"
    "  --fullscreen          play full screen\n"
    "  --data-dir DIR        keep saved progress in DIR (default: $XDG_DATA_HOME/keyhole-escape2)\n"
    "  --assets DIR          read layouts, art and sounds from DIR\n"
    "  --screenshot FILE     write a PNG of the window to FILE, then quit\n"
    "  --after MS            take that screenshot after MS milliseconds (default 1000)\n"
    "  --headless --script FILE\n"
    "                        play the script FILE without a window and report each line\n"
    "  --by-keys             play the script's taps and drags with the focus keys instead\n"
    "  --seed N              start the random source from N (default 1)\n"
    "  --help                show this help and quit\n"
    "  --version             show the version and quit\n";

const char* const kVersion = "keyhole-escape " KE_VERSION "\n";

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    // from_chars skips no blanks and stops at the first character it can't use, so comparing `end`
    // with the end of the text rejects trailing matter: "12x" parses 12 but fails here. Empty text
    // fails too, as does "-1" for the unsigned seed.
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
            // "--data-dir --headless" is a forgotten value, not a folder named "--headless"
            // (a name of that shape can still be given as ./--name).
            if (args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value, not the option " + args[i + 1];
                return false;
            }
            // Advancing `i` here keeps the loop from reading the value as an option of its own;
            // `a` still refers to the option's name.
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--by-keys") {
            o.byKeys = true;
        } else if (a == "--windowed" || a == "--fullscreen") {
            const bool full = a == "--fullscreen";
            // Repeating the same switch is harmless; only the opposite one is an error. The
            // optional tells "not given" apart from an explicit window.
            if (o.fullScreen && *o.fullScreen != full) {
                error = "--windowed and --fullscreen exclude each other";
                return std::nullopt;
            }
            o.fullScreen = full;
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
    // Help and version win over the combination checks below, so "--help --by-keys" succeeds, but
    // an unknown option or bad value anywhere has already failed in the loop.
    if (o.help || o.version) return o;
    if (o.byKeys && !o.headless) {
        error = "--by-keys plays a script: it needs --headless";
        return std::nullopt;
    }
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    // Negative values were refused above, so a negative here can only be the default, meaning
    // --after was not given. An explicit 0 stays 0.
    if (!o.screenshotFile.empty() && o.screenshotAfterMs < 0) o.screenshotAfterMs = 1000;
    return o;
}

}  // namespace ke
