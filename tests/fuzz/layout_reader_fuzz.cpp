// A layout file of any bytes: the reader either refuses it with an error or gives symbols
// whose placements stand on frames the symbol has.
#include "engine/symbol.h"
#include "tests/fuzz/fuzz_input.h"

using namespace ke;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::clearScratch();
    const auto file = fuzz::scratch() / "layout.json";
    fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    Library library;
    try {
        library.loadFile(file);
    } catch (const std::exception&) {
        return 0;  // refused, with a reason
    }
    for (const auto& [name, symbol] : library.symbols()) {
        if (symbol.frameCount() < 1) fuzz::broken("symbol " + name + " has no frame");
        for (const Placement& p : symbol.placements)
            if (!p.fromLabel.empty() && symbol.frameOf(p.fromLabel) != p.fromFrame)
                fuzz::broken("instance " + p.name + " of " + name + " starts on a frame its label does not name");
    }
    return 0;
}
