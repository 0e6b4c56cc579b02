// Checks the game's layouts against its classes; prints each problem and exits 1.
#include <cstdio>

#include "app/game.h"
#include "engine/validator.h"

// Reads the layouts from the first argument, or from the default directory without one. A
// directory that fails to load ends the run with 1 before any checking; problems go to stderr, the
// closing count to stdout.
int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : ke::defaultAssetsDir();
    ke::Library library;
    ke::ClassRegistry classes;
    try {
        library.loadDirectory(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    ke::registerGameClasses(classes);
    const auto problems = ke::validateLayouts(library, classes);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%zu symbols checked, %zu problems\n", library.symbols().size(), problems.size());
    return problems.empty() ? 0 : 1;
}
