#include "foundation/Registry.h"

#include "platform/core/SettingsStore.h"
#include "platform/core/UiServices.h"

namespace {

constexpr const char* kVendorKey = "Software\\Zandrel";

std::string SectionKey(const std::string& section) {
    return section.empty() ? std::string(kVendorKey) : std::string(kVendorKey) + "\\" + section;
}

// Writes one value into the section, creating it first.
void WriteValue(const std::string& name, const SettingValue& value, const std::string& section) {
    const SettingsStore store;
    const std::string key = SectionKey(section);
    // Settings writes are silent: a user loses at most a remembered choice, and the next
    // write tries again.
    if (store.CreateKey(key).ok())
        (void)store.WriteValue(key, name, value);
}

}  // namespace

void RegWriteString(const std::string& name, const std::string& value, const std::string& section) {
    SettingValue v;
    v.type = SettingType::String;
    v.text = value;
    WriteValue(name, v, section);
}

std::string RegReadString(const std::string& name, const std::string& section) {
    const SettingsStore store;
    const std::string key = SectionKey(section);
    if (!store.CreateKey(key).ok())
        return {};
    SettingValue v;
    if (store.ReadValue(key, name, v) != SettingLookup::Found)
        return {};
    if (v.type != SettingType::String) {
        Ui().ShowMessage("Invalid data type for '" + name + "'");
        return {};
    }
    return v.text;
}

void RegWriteMultiString(const std::string& name, const std::string& value,
                         const std::string& section) {
    SettingValue v;
    v.type = SettingType::MultiString;
    v.texts = {value};
    WriteValue(name, v, section);
}

std::string RegReadMultiString(const std::string& name, const std::string& section) {
    SettingValue v;
    if (SettingsStore().ReadValue(SectionKey(section), name, v) != SettingLookup::Found)
        return {};
    const std::string& text =
        v.type == SettingType::String ? v.text : (v.texts.empty() ? std::string() : v.texts[0]);
    // The first text ends at its first zero byte, as the stored data would.
    return text.substr(0, text.find('\0'));
}
