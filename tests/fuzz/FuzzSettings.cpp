// Fuzz entry point: the user's settings file. The keys and value names the file holds are
// read through the store and through the program's settings helpers, an unrelated value is
// written (which rewrites the whole file), and everything is read again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/Registry.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TextCase.h"

namespace {

// Looks at no more than this many keys and names of one input.
constexpr std::size_t kMaxKeys = 8;
constexpr std::size_t kMaxNames = 16;
constexpr std::string_view kProgramKey = "Software\\Zandrel\\";
// The section the entry point writes into; a value the file holds there may change.
constexpr const char* kTouchedSection = "FuzzUnrelated";

struct Lookup {
    bool touched = false;  // in the section the entry point writes into
    SettingLookup result;
    SettingValue value;
};

int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The file's "%XX" byte escapes decoded; anything else kept as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 &&
            Hex(text[i + 2]) >= 0) {
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The section names and value names of the file, as a reader of the file would pick them.
void Names(std::string_view text, std::vector<std::string>& keys, std::vector<std::string>& names) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > 1 && line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos && close > 1 && keys.size() < kMaxKeys)
                keys.push_back(Decode(line.substr(1, close - 1)));
        } else if (const std::size_t eq = line.find('=');
                   eq != std::string_view::npos && names.size() < kMaxNames) {
            names.push_back(Decode(line.substr(0, eq)));
        }
    }
}

std::vector<Lookup> ReadAll(const SettingsStore& store, const std::vector<std::string>& keys,
                            const std::vector<std::string>& names) {
    std::vector<Lookup> found;
    for (const std::string& key : keys) {
        store.KeyExists(key);
        for (const std::string& name : names) {
            Lookup lookup;
            lookup.touched = FindIgnoreCase(key, kTouchedSection) != std::string::npos;
            lookup.result = store.ReadValue(key, name, lookup.value);
            found.push_back(std::move(lookup));
            // The program's helpers take the section below the program's own key.
            if (key.size() > kProgramKey.size() &&
                key.compare(0, kProgramKey.size(), kProgramKey) == 0) {
                const std::string section = key.substr(kProgramKey.size());
                RegReadMultiString(name, section);
            }
        }
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputFolder folder;
    const SettingsStore store;
    const std::filesystem::path file = store.FilePath();
    std::filesystem::create_directories(file.parent_path());
    folder.Write(file.lexically_relative(folder.path()).string(), Bytes(data, size));

    std::vector<std::string> keys;
    std::vector<std::string> names;
    Names(Bytes(data, size), keys, names);
    const std::vector<Lookup> before = ReadAll(store, keys, names);
    RegReadString("Tarvex", kTouchedSection);

    const std::string touched = std::string(kProgramKey) + kTouchedSection;
    store.CreateKey(touched);
    store.WriteString(touched, "Touched", "yes");
    RegWriteMultiString("Recent", "r.grd", kTouchedSection);
    const std::vector<Lookup> after = ReadAll(store, keys, names);
    // Every value that was there reads the same; keys may have been created on the way.
    for (std::size_t i = 0; i < before.size(); ++i)
        FuzzCheck(before[i].result != SettingLookup::Found || before[i].touched ||
                      (after[i].result == before[i].result &&
                       after[i].value.type == before[i].value.type &&
                       after[i].value.text == before[i].value.text &&
                       after[i].value.texts == before[i].value.texts),
                  "a value reads back the same after an unrelated save");
    return 0;
}
