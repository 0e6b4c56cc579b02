// Writes the menu entry and the AppStream description with the game's name and summary in
// every language, from the language files the game reads: the title (IDS_TR_Title) and the
// line that tells what the game is (IDS_TR_Dis).
//
// usage: desktop-translations LANG_DIR DESKTOP_IN DESKTOP_OUT METAINFO_IN METAINFO_OUT
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/language_table.h"

namespace {

using namespace ke;

struct Texts {
    std::string locale;  // as the file format writes it
    std::string name, summary;
};

// A summary is a phrase, not a sentence: no closing full stop.
std::string asSummary(std::string s) {
    for (const std::string stop : {".", "\u3002", "\u0964"})
        if (s.size() >= stop.size() && s.compare(s.size() - stop.size(), stop.size(), stop) == 0)
            s.resize(s.size() - stop.size());
    return s;
}

// Language tags as the menu entry writes them ("zh_CN") and as XML does ("zh-CN").
std::string localeOf(const char* tag, char separator) {
    std::string s = tag;
    if (const auto dash = s.find('-'); dash != std::string::npos) {
        s[dash] = separator;
        for (std::size_t i = dash + 1; i < s.size(); ++i) s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    }
    return s;
}

std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Every language's texts, English first; false (and a message) when a file lacks one.
bool readTexts(const std::filesystem::path& dir, char separator, std::vector<Texts>& out) {
    const std::vector<LanguageTable> tables = loadLanguages(dir);
    for (int n = 1; n <= kLanguageCount; ++n) {
        const auto& info = kLanguages[static_cast<std::size_t>(n)];
        const LanguageTable& t = tables[static_cast<std::size_t>(n - 1)];
        const auto name = t.lookup("IDS_TR_Title="), summary = t.lookup("IDS_TR_Dis=");
        if (!name || name->empty() || !summary || summary->empty()) {
            std::fprintf(stderr, "desktop-translations: %s has no IDS_TR_Title or IDS_TR_Dis\n", info.file);
            return false;
        }
        out.push_back({localeOf(info.tag, separator), *name, asSummary(*summary)});
    }
    return true;
}

// Each line `match` recognises is replaced by `write` for every language, English first.
using Writer = std::function<std::string(const std::string& line, const Texts&, bool english)>;
std::string translated(const std::string& text, const std::vector<Texts>& texts,
                       const std::vector<std::pair<std::function<bool(const std::string&)>, Writer>>& rules) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        bool done = false;
        for (const auto& [match, write] : rules) {
            if (!match(line)) continue;
            for (std::size_t i = 0; i < texts.size(); ++i) out += write(line, texts[i], i == 0) + "\n";
            done = true;
            break;
        }
        if (!done) out += line + "\n";
    }
    return out;
}

bool readFile(const char* path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), {});
    return true;
}

bool writeFile(const char* path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: desktop-translations LANG_DIR DESKTOP_IN DESKTOP_OUT METAINFO_IN METAINFO_OUT\n", stderr);
        return 2;
    }
    std::vector<Texts> entryTexts, xmlTexts;
    if (!readTexts(argv[1], '_', entryTexts) || !readTexts(argv[1], '-', xmlTexts)) return 1;
    std::string desktop, metainfo;
    if (!readFile(argv[2], desktop) || !readFile(argv[4], metainfo)) {
        std::fputs("desktop-translations: cannot read the templates\n", stderr);
        return 1;
    }
    auto startsWith = [](const char* prefix) {
        return [prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; };
    };
    auto entry = [](const char* key, std::string Texts::*field) -> Writer {
        return [key, field](const std::string&, const Texts& t, bool english) {
            return std::string(key) + (english ? "" : "[" + t.locale + "]") + "=" + t.*field;
        };
    };
    desktop = translated(desktop, entryTexts,
                         {{startsWith("Name="), entry("Name", &Texts::name)},
                          {startsWith("Comment="), entry("Comment", &Texts::summary)}});
    // The component's own name and summary, two spaces in; the release notes have none.
    auto element = [](const char* tag, std::string Texts::*field) -> Writer {
        return [tag, field](const std::string& line, const Texts& t, bool english) {
            const std::string indent = line.substr(0, line.find('<'));
            return indent + "<" + tag + (english ? "" : " xml:lang=\"" + t.locale + "\"") + ">" + xmlEscaped(t.*field) +
                   "</" + tag + ">";
        };
    };
    metainfo = translated(metainfo, xmlTexts,
                          {{startsWith("  <name>"), element("name", &Texts::name)},
                           {startsWith("  <summary>"), element("summary", &Texts::summary)}});
    if (!writeFile(argv[3], desktop) || !writeFile(argv[5], metainfo)) {
        std::fputs("desktop-translations: cannot write the entries\n", stderr);
        return 1;
    }
    return 0;
}
