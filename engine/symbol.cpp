/*
 * Reads JSON layouts into a name-indexed set of symbols and settles everything that depends on
 * more than one of them. Reading goes file by file: each declared symbol is stored at once, while
 * placements meant for other symbols wait in a queue and frame labels stay as text. A second pass
 * then merges the queue, turns labels into frame numbers, sorts siblings by layer and checks
 * nesting, so it must run after the reading it depends on. Parsing errors are thrown without a
 * location and gain the file and symbol name on their way out.
 */
#include "engine/symbol.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace ke {

// The first match wins when a label occurs twice. An empty label would match the first unlabelled
// frame, so callers test for it beforehand.
int Symbol::frameOf(const std::string& label) const {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

// The ends are stored as labels and looked up on each call, so the numbers follow the current
// frame list.
std::pair<int, int> Symbol::spanOf(const std::string& span) const {
    const auto it = spans.find(span);
    if (it == spans.end()) return {0, 0};
    return {frameOf(it->second.first), frameOf(it->second.second)};
}

namespace {

using nlohmann::json;

// A number is taken as it is; a string may drop its '#'. "#FF8000" becomes "FF8000" and then
// 0xFF8000.
std::uint32_t parseColor(const json& v) {
    if (v.is_number_unsigned() || v.is_number_integer()) return v.get<std::uint32_t>();
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) throw std::runtime_error("colour must be #RRGGBB: " + v.dump());
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
}

// Without "frames" the placement keeps its defaults and shows on every frame. 5 gives frames 5 to
// 5; ["intro", 9] sets fromLabel and toFrame, leaving the label for applyExtensions. An array of
// another length falls to the single-value branch, where it is rejected.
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
        // Both the number and the label are copied, as only one of them is set. A span's name thus
        // lands on both ends and later resolves to its first frame on one side and its last on the
        // other.
        p.toFrame = p.fromFrame;
        p.toLabel = p.fromLabel;
    }
}

Placement readPlacement(const json& j) {
    Placement p;
    p.name = j.value("name", "");
    p.x = j.value("x", 0.0);
    p.y = j.value("y", 0.0);
    // The axis key beats "scale", which beats 1: {"scale": 2, "scaleY": 3} gives 2 across and 3
    // down.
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
    if (j.contains("text")) {
        p.isText = true;
        p.text = j["text"].get<std::string>();
        TextStyle& s = p.textStyle;
        // Each field's current value is its own fallback, so the defaults live in TextStyle alone.
        s.font = j.value("font", s.font);
        s.size = j.value("size", s.size);
        s.bold = j.value("bold", s.bold);
        if (j.contains("color")) s.color = parseColor(j["color"]);
        s.width = j.value("width", s.width);
        s.height = j.value("height", s.height);
        s.wrap = j.value("wrap", s.wrap);
        s.lang = j.value("lang", s.lang);
        s.minSize = j.value("minSize", s.minSize);
        s.lines = j.value("lines", s.lines);
        std::string align = j.value("align", "left");
        s.align = align == "center"  ? TextStyle::Align::Center
                  : align == "right" ? TextStyle::Align::Right
                                     : TextStyle::Align::Left;
    } else {
        // Throws when the key is absent: a child must have either "text" or "symbol".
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
        s.art = dir / j["art"].get<std::string>();
    } else {
        // Art sits in an "art" folder beside the layout or beside the layouts' folder.
        for (const auto& guess : {dir / "art" / (name + ".svg"), dir.parent_path() / "art" / (name + ".svg")})
            if (std::filesystem::exists(guess)) {
                // The nearer folder wins. For symbol door in ui/layouts, ui/layouts/art/door.svg
                // is tried before ui/art/door.svg; with neither, art stays empty.
                s.art = guess.lexically_normal();
                break;
            }
    }
    const auto frames = j.find("frames");
    const auto tooMany = [&] {
        return std::runtime_error("a symbol has 1 to " + std::to_string(kMaxFrames) + " frames, not " +
                                  (frames->is_array() ? std::to_string(frames->size()) : frames->dump()));
    };
    if (frames == j.end()) {
        s.frames.resize(1);
    } else if (frames->is_number()) {
        // Compared as a double before narrowing: 4294967297 read straight into an int would wrap
        // to 1 and pass as a valid count.
        const double count = frames->get<double>();
        if (!frames->is_number_integer() || count < 1 || count > kMaxFrames) throw tooMany();
        s.frames.resize(static_cast<std::size_t>(count));
    } else {
        if (frames->is_array() && frames->size() > static_cast<std::size_t>(kMaxFrames)) throw tooMany();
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
        // An empty list still yields one unlabelled frame, so a symbol has at least frame 1.
        if (s.frames.empty()) s.frames.resize(1);
    }
    // Must come after the frames are read, since spanOf looks the labels up in s.frames.
    if (auto spans = j.find("spans"); spans != j.end())
        for (const auto& [span, ends] : spans->items()) {
            if (!ends.is_array() || ends.size() != 2 || !ends[0].is_string() || !ends[1].is_string())
                throw std::runtime_error("span " + span + " is [first label, last label]");
            s.spans[span] = {ends[0].get<std::string>(), ends[1].get<std::string>()};
            const auto [first, last] = s.spanOf(span);
            // A span of one frame is allowed; a missing label gives 0 and is refused, as is a
            // reversed pair.
            if (!first || !last || first > last)
                throw std::runtime_error("span " + span + " runs from no frame to another: " + ends.dump());
        }
    if (auto c = j.find("children"); c != j.end())
        for (const json& child : *c) s.placements.push_back(readPlacement(child));
    return s;
}

}  // namespace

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
    if (auto ext = doc.find("extend"); ext != doc.end())
        for (const auto& [name, body] : ext->items()) {
            // Parsed here, though merged later, because the queue does not remember which file an
            // entry came from and the error should name it.
            std::vector<Placement> added;
            try {
                for (const json& child : body.at("children")) added.push_back(readPlacement(child));
            } catch (const std::exception& e) {
                throw std::runtime_error(file.string() + ": extending " + name + ": " + e.what());
            }
            extensions_.emplace_back(name, std::move(added));
        }
    for (const auto& [name, body] : symbols.items()) {
        // Without this test emplace would silently keep the earlier symbol and drop this one.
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
    // Directory iteration has no fixed order. Sorting fixes the order in which extensions are
    // queued, and with it the drawing order of siblings on the same layer.
    std::sort(files.begin(), files.end());
    // Extensions wait until all files are in, so a file may extend a symbol that a later one
    // declares.
    for (const auto& f : files) loadOne(f);
    applyExtensions();
}

// Walks the symbols without recursion: each is left once all it holds is measured.
void Library::checkNesting() const {
    // Open means the symbol is on the current path, Done that its depth is final; a symbol without
    // a mark has not been reached.
    enum class Mark { Open, Done };
    struct Step {
        const Symbol* symbol;
        std::size_t next = 0;  // the placement to look at next
    };
    std::map<const Symbol*, Mark> marks;
    std::map<const Symbol*, int> depth;  // levels of instances a symbol makes, itself included
    auto inner = [&](const Placement& p) { return p.isText ? nullptr : find(p.symbol); };
    for (const auto& entry : symbols_) {
        if (marks.count(&entry.second)) continue;
        std::vector<Step> path{{&entry.second}};
        marks[&entry.second] = Mark::Open;
        while (!path.empty()) {
            Step& top = path.back();
            const Symbol& s = *top.symbol;
            // Everything held is Done by now, so its depth can be used. A symbol holding nothing
            // gets 1, one holding only that gets 2.
            if (top.next == s.placements.size()) {
                int deepest = 0;
                for (const Placement& p : s.placements)
                    if (const Symbol* held = inner(p)) deepest = std::max(deepest, depth[held]);
                depth[&s] = deepest + 1;
                marks[&s] = Mark::Done;
                if (depth[&s] > kMaxNesting)
                    throw std::runtime_error(s.file.string() + ": symbol " + s.name + ": instances nest more than " +
                                             std::to_string(kMaxNesting) + " levels deep");
                path.pop_back();
                continue;
            }
            // The index advances before descending, so next - 1 is the placement being followed,
            // which the loop message relies on. The push below may reallocate path and invalidate
            // top, but s and p point into the library and stay valid.
            const Placement& p = s.placements[top.next++];
            const Symbol* held = inner(p);
            // Text fields and names the library does not hold add no level.
            if (!held) continue;
            const auto mark = marks.find(held);
            if (mark == marks.end()) {
                marks[held] = Mark::Open;
                path.push_back({held});
            } else if (mark->second == Mark::Open) {
                // If A holds B as b1 and B holds A as a1, the message reads "A > b1 (B) > a1 (A)".
                std::string chain = held->name;
                auto loop = std::find_if(path.begin(), path.end(), [&](const Step& st) { return st.symbol == held; });
                for (; loop != path.end(); ++loop)
                    chain += " > " + loop->symbol->placements[loop->next - 1].name + " (" +
                             inner(loop->symbol->placements[loop->next - 1])->name + ")";
                throw std::runtime_error(s.file.string() + ": symbol " + s.name + ": instance " + p.name + ": symbol " +
                                         held->name + " holds itself: " + chain);
            }
        }
    }
}

// Merging comes first so that added placements resolve against the extended symbol's own labels
// and are sorted and checked with the rest. Running it again after another loadFile is harmless to
// settled symbols: labels resolve to the same numbers and the stable sort keeps their order.
void Library::applyExtensions() {
    for (auto& [name, added] : extensions_) {
        auto it = symbols_.find(name);
        if (it == symbols_.end()) throw std::runtime_error("a layout extends " + name + ", which no layout declares");
        for (Placement& p : added) it->second.placements.push_back(std::move(p));
    }
    // Emptied so that the next load does not add the same placements again.
    extensions_.clear();
    for (auto& entry : symbols_) {
        Symbol& s = entry.second;
        for (Placement& p : s.placements) {
            // A label, or a span: its first frame where a run begins, its last where one ends.
            auto resolve = [&](const std::string& label, int& frame, bool first) {
                if (label.empty()) return;
                // A span takes precedence over a frame label of the same name. With "doors"
                // running from frame 3 to 7, "frames": "doors" gives 3 to 7.
                const auto [from, to] = s.spanOf(label);
                frame = from ? (first ? from : to) : s.frameOf(label);
                if (!frame)
                    throw std::runtime_error(s.file.string() + ": symbol " + s.name + ": instance " + p.name +
                                             ": no frame or span labelled " + label);
            };
            resolve(p.fromLabel, p.fromFrame, true);
            resolve(p.toLabel, p.toFrame, false);
        }
        // Siblings are drawn by layer, then in the order they were declared.
        std::stable_sort(s.placements.begin(), s.placements.end(),
                         [](const Placement& a, const Placement& b) { return a.layer < b.layer; });
    }
    checkNesting();
}

// The pointer refers to a map node, so it stays valid while further symbols are loaded and as long
// as the library lives.
const Symbol* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

}  // namespace ke
