#pragma once
// A line per presented frame, for tools/bench.sh: when it reached the screen, how long the
// loop worked on it, how long since the oldest input it answers, its draw calls, the bytes
// uploaded as textures for it, the bytes of textures held and the stage's frame it shows; and notes: when the window was mapped, the sound driver.
// Off unless the environment names a file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ke {

struct FrameRecord {
    double presentedMs;   // real time since the loop started
    double workMs;        // from the loop waking to the frame presented
    double sinceInputMs;  // from the oldest input handled for it; negative when none
    unsigned long drawCalls;
    unsigned long uploadedBytes;
    unsigned long heldBytes;
    unsigned long long step;  // stage frames that changed nothing on the window are not presented
};

class FrameLog {
public:
    // Writes to the file KE_FRAME_LOG names; does nothing when it names none.
    static FrameLog fromEnvironment();
    void write(const FrameRecord& r);
    void note(const std::string& line);
    // "mapped MS": the wall-clock time (ms since the epoch) of SDL's event time `sdlTicks`, the
    // moment the window was mapped, for a launcher to subtract its own start from.
    void mapped(std::uint32_t sdlTicks);
    explicit operator bool() const { return file_ != nullptr; }

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace ke
