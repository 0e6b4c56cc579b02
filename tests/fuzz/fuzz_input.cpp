#include "tests/fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace ke::fuzz {

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = (base / "keyhole-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) broken("no scratch directory under " + base.string());
        // Gone again when the run ends, however many inputs it read.
        static struct Remover {
            std::filesystem::path dir;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        } remover{pattern};
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void clearScratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratch(), ec)) std::filesystem::remove_all(e.path(), ec);
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) broken("cannot write " + file.string());
}

void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace ke::fuzz

// Fontconfig and cairo keep their font caches for the life of the process (an SVG's text
// reaches them); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\n";
}
