#pragma once
// The ring that shows where the keyboard's or the pad's focus stands: four corners of the
// game's gold drawn round the part's box, above everything (the house adverts too).
#include <optional>

#include "engine/geometry.h"
#include "engine/stage.h"

namespace ke {

class FocusRing {
public:
    explicit FocusRing(Stage& stage) : stage_(stage) {}
    ~FocusRing() { hide(); }
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    void showAround(const Rect& box);
    void hide();
    std::optional<Rect> around() const { return around_; }

    static constexpr const char* kSymbol = "FocusRing";
    static constexpr const char* kInstance = "focus_ring";

private:
    Clip* clip() const;

    Stage& stage_;
    std::optional<Rect> around_;
};

}  // namespace ke
