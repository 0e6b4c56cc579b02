// A language file of any bytes: a lookup never crashes and gives one line's text, before
// its first vertical bar.
#include "i18n/language_table.h"
#include "tests/fuzz/fuzz_input.h"

using namespace ke;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LanguageTable table(bytes);
    std::vector<std::string> requests = {"IDS_TR_PLAY=", "IDS_TR_Title=", "IDS_TR_YES=", "IDS_TR_", "=", ""};
    // The keys the file itself names, as the game asks for them.
    for (std::size_t at = 0; at < bytes.size() && requests.size() < 40;) {
        const auto end = bytes.find('\n', at);
        const std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (const auto eq = line.find('='); eq != std::string::npos) requests.push_back(line.substr(0, eq + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    for (const auto& r : requests)
        if (const auto text = table.lookup(r); text && text->find_first_of("\n|") != std::string::npos)
            fuzz::broken("the text for " + r + " runs past its line or its bar: " + *text);
    return 0;
}
