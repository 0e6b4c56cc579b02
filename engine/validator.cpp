/*
 * Collects every mismatch it finds between the symbol library, the art files and the class
 * registry as readable lines, without stopping at the first. For each symbol, validateLayouts
 * checks the art, then each placement with the paths its settings name, then the frames, labels
 * and children its class needs. Both path checks end in findPlacement, which walks slash-separated
 * instance names down through nested symbols. The problem list and a cache of loaded art pass by
 * reference through the helpers and live for one call.
 */
#include "engine/validator.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/svg_art.h"

namespace ke {

namespace {

std::string where(const Symbol& s) { return s.file.string() + ": symbol " + s.name; }

// Turns a frame given as digits or as a label into a number. An empty name gives 0, which
// findPlacement takes as any frame, and callers also read 0 from frameOf as a label the symbol
// lacks.
int frameNumber(const Symbol& s, const std::string& frame) {
    if (frame.empty()) return 0;
    if (frame.find_first_not_of("0123456789") == std::string::npos) return std::stoi(frame);
    return s.frameOf(frame);
}

// The placement a path names inside a symbol, following nested symbols.
const Placement* findPlacement(const Library& lib, const Symbol& s, const std::string& path, int frame,
                               std::string& missing) {
    // Without a slash, substr gets npos as its length, so head is the whole path.
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const Placement& p : s.placements) {
        if (p.name != head || (frame && !p.onFrame(frame))) continue;
        if (slash == std::string::npos) return &p;
        // A text placement or an unknown symbol has no inside to search, so the walk ends with
        // this name as the missing one.
        const Symbol* inner = p.isText ? nullptr : lib.find(p.symbol);
        if (!inner) break;
        // The frame counts on the outer symbol's timeline only, so deeper levels are searched on
        // any frame.
        return findPlacement(lib, *inner, path.substr(slash + 1), 0, missing);
    }
    // Only the failing step is reported: for a/b/c with no b inside a, missing becomes b.
    missing = head;
    return nullptr;
}

// The art is read as the game reads it, so a file the game could not draw is refused here.
void checkArt(const Symbol& s, std::map<std::filesystem::path, std::unique_ptr<SvgArt>>& read,
              std::vector<std::string>& problems) {
    if (s.art.empty()) return;
    if (!std::filesystem::exists(s.art)) {
        problems.push_back(where(s) + ": art file " + s.art.string() + " is missing");
        return;
    }
    auto it = read.find(s.art);
    if (it == read.end()) {
        std::string error;
        // A failed load stays in the map as a null pointer, so symbols sharing the file neither
        // load it again nor repeat the error.
        it = read.emplace(s.art, SvgArt::load(s.art, &error)).first;
        if (!it->second) problems.push_back(where(s) + ": art file " + error);
    }
    if (!it->second) return;
    // Gathers all absent frames into one problem: with 2 and 5 absent the text ends in " f2, f5".
    std::string lacking;
    for (int f = 1; f <= s.frameCount(); ++f)
        if (!it->second->hasFrame(f)) lacking += (lacking.empty() ? " f" : ", f") + std::to_string(f);
    if (!lacking.empty())
        problems.push_back(where(s) + ": art file " + s.art.string() + " lacks the frame groups" + lacking);
}

// What an instance's settings name inside its own symbol, for the classes that say.
void checkSettings(const Library& library, const ClassRegistry& classes, const Symbol& s, const Placement& p,
                   std::vector<std::string>& problems) {
    const Symbol* inner = p.isText ? nullptr : library.find(p.symbol);
    const ClassRegistry::Entry* entry = inner && !inner->className.empty() ? classes.find(inner->className) : nullptr;
    if (!entry || !entry->needs.fromSettings) return;
    for (const auto& c : entry->needs.fromSettings(p.settings)) {
        // "../x" is a sibling: a child of the symbol that places the instance, on any frame.
        // The holder itself, and what lies beyond it, depend on where it is placed.
        if (c.path == ".." || c.path.rfind("../../", 0) == 0) continue;
        // For ../door the search is for door in the placing symbol s, on any frame, since onFrame
        // belongs to the inner symbol's timeline.
        const bool climbs = c.path.rfind("../", 0) == 0;
        const Symbol& in = climbs ? s : *inner;
        const std::string path = climbs ? c.path.substr(3) : c.path;
        const int frame = climbs ? 0 : frameNumber(*inner, c.onFrame);
        std::string missing;
        if (!findPlacement(library, in, path, frame, missing))
            problems.push_back(where(s) + ": instance " + p.name + ": its settings name " + c.path +
                               (c.onFrame.empty() ? "" : " on frame " + c.onFrame) + ", symbol " + in.name +
                               " has no " + missing + (c.onFrame.empty() || climbs ? "" : " there"));
    }
}

}  // namespace

std::vector<std::string> validateLayouts(const Library& library, const ClassRegistry& classes) {
    std::vector<std::string> problems;
    std::map<std::filesystem::path, std::unique_ptr<SvgArt>> art;
    for (const auto& [name, s] : library.symbols()) {
        checkArt(s, art, problems);
        for (const Placement& p : s.placements) {
            if (!p.isText && !library.find(p.symbol))
                problems.push_back(where(s) + ": instance " + p.name + ": no symbol named " + p.symbol);
            // An end of 1 << 30 or more stands for no fixed end and skips the upper check. In a
            // symbol of 10 frames, 3 to 12 is reported, while 3 to 1 << 30 passes.
            if (p.fromFrame < 1 || p.fromFrame > p.toFrame || (p.toFrame < (1 << 30) && p.toFrame > s.frameCount()))
                problems.push_back(where(s) + ": instance " + p.name + ": frames outside 1.." +
                                   std::to_string(s.frameCount()));
            checkSettings(library, classes, s, p, problems);
        }
        if (s.className.empty()) continue;
        const ClassRegistry::Entry* entry = classes.find(s.className);
        if (!entry) {
            problems.push_back(where(s) + ": class " + s.className + " is not a class of the game");
            // Without a registry entry there are no needs to compare; the art and placements were
            // already checked.
            continue;
        }
        const ClassNeeds& needs = entry->needs;
        if (s.frameCount() < needs.minFrames)
            problems.push_back(where(s) + ": class " + s.className + " needs " + std::to_string(needs.minFrames) +
                               " frames, the layout has " + std::to_string(s.frameCount()));
        for (const std::string& label : needs.labels)
            if (!s.frameOf(label))
                problems.push_back(where(s) + ": class " + s.className + " needs the label " + label);
        for (const auto& c : needs.children) {
            const int frame = frameNumber(s, c.onFrame);
            if (!c.onFrame.empty() && !frame) continue;  // the missing label is reported above
            std::string missing;
            if (!findPlacement(library, s, c.path, frame, missing))
                problems.push_back(where(s) + ": instance " + c.path + ": class " + s.className + " needs " + missing +
                                   (c.onFrame.empty() ? "" : " on frame " + c.onFrame));
        }
    }
    return problems;
}

}  // namespace ke
