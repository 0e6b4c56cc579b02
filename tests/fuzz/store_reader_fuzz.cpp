// The progress store reading a record file of any bytes: it never crashes, and a commit
// keeps every value it read as it read it.
#include <nlohmann/json.hpp>

#include "platform/store.h"
#include "tests/fuzz/fuzz_input.h"

using namespace ke;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::clearScratch();
    const auto& dir = fuzz::scratch();
    fuzz::writeFile(dir / "levels.json", bytes);

    // The keys the record claims to hold, and the game's own.
    std::vector<std::string> keys = {"selectCnt", "selectCnt1", "stageCnt", "nextVar1"};
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_object())
        for (const auto& item : json.items()) keys.push_back(item.key());

    std::vector<std::pair<std::string, StoreValue>> read;
    {
        FileStoreProvider stores(dir);
        Store& levels = stores.open("levels");
        for (const auto& k : keys)
            if (auto v = levels.get(k)) read.emplace_back(k, *v);
        levels.set("selectCnt1", levels.get("selectCnt1").value_or(std::int64_t{1}));
        if (!levels.commit()) return 0;
    }
    for (const auto& [key, value] : read) {
        const auto now = peekStoredValue(dir, "levels", key);
        if (!now || *now != value)
            fuzz::broken("committing changed " + key + " from " + formatStoreValue(value) + " to " +
                         (now ? formatStoreValue(*now) : "nothing"));
    }
    return 0;
}
