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

// The section names and value names of the file as they stand (names written with byte
// escapes are not looked up).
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
                keys.emplace_back(line.substr(1, close - 1));
        } else if (const std::size_t eq = line.find('=');
                   eq != std::string_view::npos && names.size() < kMaxNames) {
            names.emplace_back(line.substr(0, eq));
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
    // Any bytes make a readable settings file in a writable folder, so the write must land;
    // otherwise the comparison below would pass without anything having been rewritten.
    FuzzCheck(store.CreateKey(touched).ok() && store.WriteString(touched, "Touched", "yes").ok(),
              "an unrelated value can be written into any settings file");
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
