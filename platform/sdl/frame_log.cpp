/*
 * Writes one text line per call to an optional file, emptied when opened. Without that file each
 * writer returns at once. Every line is flushed, so a reader sees it without waiting for exit.
 */
#include "platform/sdl/frame_log.h"

#include <chrono>
#include <cstdlib>

#include <SDL.h>

namespace ke {

FrameLog FrameLog::fromEnvironment() {
    FrameLog log;
    const char* path = std::getenv("KE_FRAME_LOG");
    if (path && *path) log.file_.reset(std::fopen(path, "w"));
    return log;
}

void FrameLog::write(const FrameRecord& r) {
    if (!file_) return;
    std::fprintf(file_.get(), "frame %.2f work %.2f input %.2f calls %lu upload %lu held %lu step %llu\n",
                 r.presentedMs, r.workMs, r.sinceInputMs, r.drawCalls, r.uploadedBytes, r.heldBytes, r.step);
    std::fflush(file_.get());
}

void FrameLog::note(const std::string& line) {
    if (!file_) return;
    std::fprintf(file_.get(), "%s\n", line.c_str());
    std::fflush(file_.get());
}

void FrameLog::mapped(std::uint32_t sdlTicks) {
    if (!file_) return;
    const double nowMs = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The unsigned difference is the event's age, right even across a counter wrap: ticks 5000 now
    // and 4800 then give nowMs minus 200.
    std::fprintf(file_.get(), "mapped %.1f\n", nowMs - static_cast<double>(SDL_GetTicks() - sdlTicks));
    std::fflush(file_.get());
}

}  // namespace ke
