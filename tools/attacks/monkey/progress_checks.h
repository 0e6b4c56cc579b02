#pragma once
// What must hold of the saved progress between any two inputs: each record on disk reads as
// a record, none was kept aside as unreadable, and no counter goes back from the highest it
// has been. Each check names what it found broken; none found is empty.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ke {

// A save with every door, room and stage open, which the attacks start from.
void unlockEverything(const std::filesystem::path& dataDir);

class SavedProgressWatch {
public:
    explicit SavedProgressWatch(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}
    // Reads the records as they are on disk now, against what earlier looks saw.
    std::vector<std::string> faults();

private:
    std::filesystem::path dir_;
    std::map<std::string, std::int64_t> highest_;  // a flag counts as 0 or 1
};

}  // namespace ke
