// An SVG file of any bytes: the art reader either refuses it or answers for its frames,
// and draws them at a small scale without crashing.
#include <algorithm>

#include "engine/svg_art.h"
#include "tests/fuzz/fuzz_input.h"

using namespace ke;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto art = SvgArt::fromText(text, "fuzz.svg", &error);
    if (!art) return 0;
    const int frames = art->frameCount();
    for (int f = 1; f <= std::min(frames, 3); ++f) {
        if (!art->hasFrame(f)) fuzz::broken("frame " + std::to_string(f) + " is counted but missing");
        art->frameBounds(f);
        if (const auto r = art->rasterize(f, 0.25, 0.25);
            r && !r->empty() && r->rgba.size() != static_cast<std::size_t>(r->width) * r->height * 4)
            fuzz::broken("a raster whose pixels do not fill its size");
    }
    art->rasterize(frames + 1, 0.25, 0.25);
    return 0;
}
