/*
 * Turns JSON layout files into named symbols with their frames and placements, and looks them up
 * by name. Loading has two phases: reading a file fills the symbol table and queues its
 * extensions, then a second pass appends the queued placements, turns frame labels into numbers
 * and puts siblings in drawing order. The second pass comes last because an extension may target a
 * symbol from another file and its placements need the same treatment. Errors met while reading a
 * symbol are rethrown with the file and symbol name in front.
 */
#include "engine/symbol.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace ke {

// Frame numbers start at 1, which leaves 0 free to mean that no frame has the label. If two frames
// share a label, the first wins.
int Symbol::frameOf(const std::string& label) const {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

namespace {

using nlohmann::json;

// A number is taken as the colour value itself. A string may omit the "#" but needs six characters
// after it: "#FF8000" becomes 0xFF8000.
std::uint32_t parseColor(const json& v) {
    if (v.is_number_unsigned() || v.is_number_integer()) return v.get<std::uint32_t>();
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) throw std::runtime_error("colour must be #RRGGBB: " + v.dump());
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

// Without "frames" the placement keeps its default range. A single value sets both ends, so 3
// means frames 3 to 3, while [2, "end"] stores the number 2 and the label "end", which
// applyExtensions turns into a number later. An array of any other length reaches the single-value
// branch and throws there.
void readFrameRange(const json& j, Placement& p) {
    if (!j.contains("frames")) return;
    const json& f = j["frames"];
    auto end = [&](const json& v, int& number, std::string& label) {
        if (v.is_number_integer()) number = v.get<int>();
        else if (v.is_string()) label = v.get<std::string>();
        else throw std::runtime_error("\"frames\" of an instance is a frame, a label or [first, last]");
    };
    if (f.is_array() && f.size() == 2) {
        end(f[0], p.fromFrame, p.fromLabel);
        end(f[1], p.toFrame, p.toLabel);
    } else {
        end(f, p.fromFrame, p.fromLabel);
        p.toFrame = p.fromFrame;
        p.toLabel = p.fromLabel;
    }
}

Placement readPlacement(const json& j) {
    Placement p;
    p.name = j.value("name", "");
    p.x = j.value("x", 0.0);
    p.y = j.value("y", 0.0);
    // "scale" sets both axes unless an axis has its own key: scale 2 with scaleY 1 gives 2 by 1.
    p.scaleX = j.value("scaleX", j.value("scale", 1.0));
    p.scaleY = j.value("scaleY", j.value("scale", 1.0));
    p.rotation = j.value("rotation", 0.0);
    p.alpha = j.value("alpha", 1.0);
    p.visible = j.value("visible", true);
    p.mouseEnabled = j.value("mouse", true);
    p.buttonMode = j.value("button", false);
    p.layer = j.value("layer", 0);
    if (j.contains("settings")) p.settings = j["settings"];
    if (j.contains("clip")) {
        const json& c = j["clip"];
        if (!c.is_array() || c.size() != 4) throw std::runtime_error("\"clip\" is [x, y, width, height]");
        p.clip = Rect{c[0].get<double>(), c[1].get<double>(), c[2].get<double>(), c[3].get<double>()};
    }
    readFrameRange(j, p);
    // The presence of "text" decides the kind, so even an empty string makes a text field, and
    // "symbol" is then ignored.
    if (j.contains("text")) {
        p.isText = true;
        p.text = j["text"].get<std::string>();
        TextStyle& s = p.textStyle;
        s.font = j.value("font", s.font);
        s.size = j.value("size", s.size);
        s.bold = j.value("bold", s.bold);
        if (j.contains("color")) s.color = parseColor(j["color"]);
        s.width = j.value("width", s.width);
        s.height = j.value("height", s.height);
        s.wrap = j.value("wrap", s.wrap);
        s.lang = j.value("lang", s.lang);
        std::string align = j.value("align", "left");
        // Any unknown alignment falls back to left.
        s.align = align == "center"  ? TextStyle::Align::Center
                  : align == "right" ? TextStyle::Align::Right
                                     : TextStyle::Align::Left;
    } else {
        // at() throws when the key is absent, so a child with neither "text" nor "symbol" fails
        // the load.
        p.symbol = j.at("symbol").get<std::string>();
    }
    return p;
}

Symbol readSymbol(const std::string& name, const json& j, const std::filesystem::path& file) {
    Symbol s;
    s.name = name;
    s.file = file;
    s.className = j.value("class", "");
    s.mouseEnabled = j.value("mouse", true);
    s.plays = j.value("plays", false);
    const auto dir = file.parent_path();
    if (j.contains("art")) {
        // An explicit path is relative to the layout file and is not checked here; the guessed
        // ones below are used only if they exist, and otherwise the art path stays empty.
        s.art = dir / j["art"].get<std::string>();
    } else {
        // Art sits in an "art" folder beside the layout or beside the layouts' folder.
        for (const auto& guess : {dir / "art" / (name + ".svg"), dir.parent_path() / "art" / (name + ".svg")})
            if (std::filesystem::exists(guess)) {
                s.art = guess.lexically_normal();
                break;
            }
    }
    const auto frames = j.find("frames");
    if (frames == j.end()) {
        s.frames.resize(1);
    } else if (frames->is_number_integer()) {
        // A symbol has at least one frame, even when the count given is 0 or negative.
        s.frames.resize(static_cast<std::size_t>(std::max(1, frames->get<int>())));
    } else {
        // An entry that is neither a string nor an object still adds a plain frame, so later
        // frames keep their numbers.
        for (const json& f : *frames) {
            FrameDef d;
            if (f.is_string()) {
                d.label = f.get<std::string>();
            } else if (f.is_object()) {
                d.label = f.value("label", "");
                d.stop = f.value("stop", false);
            }
            s.frames.push_back(d);
        }
        if (s.frames.empty()) s.frames.resize(1);
    }
    if (auto c = j.find("children"); c != j.end())
        for (const json& child : *c) s.placements.push_back(readPlacement(child));
    return s;
}

}  // namespace

// Extensions are applied at once, so a symbol this file extends must be in it or already loaded.
// loadDirectory reads all its files first and has no such order.
void Library::loadFile(const std::filesystem::path& file) {
    loadOne(file);
    applyExtensions();
}

void Library::loadOne(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (!doc.is_object() || (!doc.contains("symbols") && !doc.contains("extend")))
        throw std::runtime_error(file.string() + ": a layout is an object with \"symbols\" or \"extend\"");
    const json symbols = doc.value("symbols", json::object());
    // Extensions are only queued here, since their target may not be read yet. Each one is parsed
    // in full before it is queued.
    if (auto ext = doc.find("extend"); ext != doc.end())
        for (const auto& [name, body] : ext->items()) {
            std::vector<Placement> added;
            try {
                for (const json& child : body.at("children")) added.push_back(readPlacement(child));
            } catch (const std::exception& e) {
                throw std::runtime_error(file.string() + ": extending " + name + ": " + e.what());
            }
            extensions_.emplace_back(name, std::move(added));
        }
    for (const auto& [name, body] : symbols.items()) {
        if (symbols_.count(name))
            throw std::runtime_error(file.string() + ": symbol " + name + " is declared twice (also in " +
                                     symbols_[name].file.string() + ")");
        try {
            symbols_.emplace(name, readSymbol(name, body, file));
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ": symbol " + name + ": " + e.what());
        }
    }
}

void Library::loadDirectory(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the order of appended placements the
    // same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) loadOne(f);
    applyExtensions();
}

// Runs again over all symbols after each load. That is harmless to those already done: their
// labels give the same numbers and the stable sort keeps their order.
void Library::applyExtensions() {
    for (auto& [name, added] : extensions_) {
        auto it = symbols_.find(name);
        if (it == symbols_.end()) throw std::runtime_error("a layout extends " + name + ", which no layout declares");
        for (Placement& p : added) it->second.placements.push_back(std::move(p));
    }
    extensions_.clear();
    for (auto& entry : symbols_) {
        // Named references, not a structured binding: a lambda below captures them.
        const std::string& name = entry.first;
        Symbol& s = entry.second;
        for (Placement& p : s.placements) {
            // Labels are looked up in the symbol that holds the instance, not in the symbol being
            // placed. With frames "idle" and "open", the label "open" becomes 2. An empty label
            // leaves the number as read.
            auto resolve = [&](const std::string& label, int& frame) {
                if (label.empty()) return;
                frame = s.frameOf(label);
                if (!frame)
                    throw std::runtime_error(s.file.string() + ": symbol " + name + ": instance " + p.name +
                                             ": no frame labelled " + label);
            };
            resolve(p.fromLabel, p.fromFrame);
            resolve(p.toLabel, p.toFrame);
        }
        // Siblings are drawn by layer, then in the order they were declared.
        std::stable_sort(s.placements.begin(), s.placements.end(),
                         [](const Placement& a, const Placement& b) { return a.layer < b.layer; });
    }
}

// Gives null for an unknown name instead of throwing, so the caller must check.
const Symbol* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

}  // namespace ke
