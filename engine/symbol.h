#pragma once
// What a layout says about a symbol: its class, frames and placed instances.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"
#include "engine/text_raster.h"

namespace ke {

struct FrameDef {
    std::string label;  // empty when unlabelled
    bool stop = false;  // a playing timeline stops when it arrives here
};

struct Placement {
    std::string name;
    std::string symbol;  // empty for a text field
    bool isText = false;
    std::string text;  // initial text of a text field
    TextStyle textStyle;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;  // false: decoration, the pointer passes through it and its children
    bool buttonMode = false;
    std::optional<Rect> clip;                            // in the parent's coordinates; see Clip::clipRect
    nlohmann::json settings = nlohmann::json::object();  // per-instance settings read by the class
    int fromFrame = 1;
    int toFrame = 1 << 30;           // inclusive
    std::string fromLabel, toLabel;  // frames given by label, resolved once all layouts are read
    int layer = 0;                   // drawing order among siblings: higher layers on top
    bool onFrame(int frame) const { return frame >= fromFrame && frame <= toFrame; }
};

// Beyond these a layout is broken, not art: the root has 34 frames and instances nest
// six deep. Frames are allocated by count and instances are made by recursion.
constexpr int kMaxFrames = 1000;
constexpr int kMaxNesting = 32;

struct Symbol {
    std::string name;
    std::string className;         // empty: a plain clip
    std::filesystem::path art;     // SVG file; empty when the symbol has no art of its own
    std::filesystem::path file;    // the layout file that declared it
    std::vector<FrameDef> frames;  // frames[0] is frame 1
    // Named runs of frames ("doors": the first door scene to the last), so that instances
    // placed across them name the run, and a frame added to it needs no other change.
    std::map<std::string, std::pair<std::string, std::string>> spans;
    std::vector<Placement> placements;
    bool mouseEnabled = true;
    bool plays = false;  // timeline starts playing when created

    int frameCount() const { return static_cast<int>(frames.size()); }
    // Frame number of a label, 0 when there is none.
    int frameOf(const std::string& label) const;
    // The first and last frame of a span (see spans), 0 and 0 when there is none.
    std::pair<int, int> spanOf(const std::string& span) const;
};

class Library {
public:
    // Reads every *.json layout below `dir`. Throws std::runtime_error naming the file
    // and symbol on malformed input, a symbol declared twice, more than kMaxFrames frames,
    // a symbol placed inside itself or instances nested deeper than kMaxNesting.
    void loadDirectory(const std::filesystem::path& dir);
    void loadFile(const std::filesystem::path& file);
    const Symbol* find(const std::string& name) const;
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }

private:
    // Placements other files add to a symbol (a scene's furniture on the root's frame).
    void applyExtensions();
    void checkNesting() const;
    void loadOne(const std::filesystem::path& file);
    std::map<std::string, Symbol> symbols_;
    std::vector<std::pair<std::string, std::vector<Placement>>> extensions_;
};

}  // namespace ke
