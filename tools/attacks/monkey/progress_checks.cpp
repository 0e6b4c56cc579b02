/*
 * Prepares a save for a run to start from, then checks the records on disk as the run goes on. A
 * call to faults() looks for records set aside, reads each record, and compares the counters of
 * "levels" with highest_, which carries over between calls. One watch should therefore last the
 * whole run, since a new one takes the first values it sees as its baseline.
 */
#include "tools/attacks/monkey/progress_checks.h"

#include "app/progress.h"
#include "platform/store.h"

namespace ke {

namespace {

// The counters of "levels" that only grow, with nextVar1 that once true stays true.
constexpr const char* kCounters[] = {"selectCnt", "selectCnt1", "stageCnt", "nextVar1"};
constexpr const char* kRecords[] = {"levels", "Rador"};

}  // namespace

void unlockEverything(const std::filesystem::path& dataDir) {
    FileStoreProvider stores(dataDir);
    Progress::unlockEverything(stores.open("levels"));
    stores.closeAll();
}

std::vector<std::string> SavedProgressWatch::faults() {
    std::vector<std::string> found;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
        if (entry.path().filename().string().find(".json.broken-") != std::string::npos)
            found.push_back("a saved record was found unreadable and kept aside: " + entry.path().string());
    for (const char* name : kRecords) {
        const auto values = peekStoredRecord(dir_, name);
        if (!values) {
            found.push_back(std::string(name) + ".json does not read as a record");
            continue;
        }
        if (std::string(name) != "levels") continue;
        for (const char* key : kCounters) {
            const auto it = values->find(key);
            if (it == values->end()) continue;  // not saved yet: the default
            std::int64_t now = 0;
            if (const auto* n = std::get_if<std::int64_t>(&it->second)) now = *n;
            else if (const auto* b = std::get_if<bool>(&it->second)) now = *b ? 1 : 0;
            else {
                found.push_back(std::string("levels ") + key + " is saved as text: " + formatStoreValue(it->second));
                // The mark in highest_ is left alone, so a later number is still held against it.
                continue;
            }
            // A first look stores now and cannot fault. After that, 5 then 3 then 4 reports twice,
            // because the mark stays at 5.
            auto [seen, first] = highest_.try_emplace(key, now);
            if (!first && now < seen->second)
                found.push_back(std::string("levels ") + key + " went back from " + std::to_string(seen->second) +
                                " to " + formatStoreValue(it->second));
            if (now > seen->second) seen->second = now;
        }
    }
    return found;
}

}  // namespace ke
