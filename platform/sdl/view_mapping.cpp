#include "platform/sdl/view_mapping.h"

#include "engine/stage.h"

namespace ke {

namespace {
// A minimised window may report a zero size; keep the last usable scale finite.
double ratio(int numerator, double denominator) { return numerator > 0 ? numerator / denominator : 1.0; }
}  // namespace

double ViewMapping::scaleX() const { return ratio(pixelWidth, Stage::kWidth); }
double ViewMapping::scaleY() const { return ratio(pixelHeight, Stage::kHeight); }

Point ViewMapping::windowToStage(double x, double y) const {
    const double sx = windowWidth > 0 ? Stage::kWidth / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? Stage::kHeight / windowHeight : 1.0;
    return {x * sx, y * sy};
}

Point ViewMapping::touchToStage(double normalisedX, double normalisedY) {
    return {normalisedX * Stage::kWidth, normalisedY * Stage::kHeight};
}

}  // namespace ke
