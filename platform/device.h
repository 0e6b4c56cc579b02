#pragma once
// What the game asks of the device. Key and focus events come the other way,
// from the frontend into the stage (see engine/stage.h).
#include <string>
#include <vector>

namespace ke {

class Device {
public:
    virtual ~Device() = default;
    virtual void keepAwake(bool on) = 0;
    // Full screen, the authored stage stretched to fill width and height independently.
    virtual void setFullScreenStretch() = 0;
    // Ends the application after the current event.
    virtual void exit() = 0;
    // The languages the system's user reads, most wanted first, as tags like "de-DE" or "pt".
    virtual std::vector<std::string> systemLanguages() const = 0;
};

}  // namespace ke
