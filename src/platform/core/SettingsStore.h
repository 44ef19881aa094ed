#pragma once

#include <string>
#include <vector>

#include "platform/core/Status.h"

// The user's settings, kept the way the program's settings were designed: keys named by
// paths like "Software\\Zandrel\\Tarvex", each holding named values that are a text or a
// list of texts, key and value names compared ignoring case.
//
// Everything lives in one text file per user, $XDG_CONFIG_HOME/Zandrel/registry.ini
// (~/.config when XDG_CONFIG_HOME is unset). Nothing is cached: every call reads the file
// afresh, so a second window or process sees what the first wrote, and every change writes
// the whole file through a temporary file and a rename, so a crash never leaves half a file.
// Two processes changing settings at the same instant can still lose one change; settings
// are written from menu actions, far apart.
//
// File layout (our own, parsed exactly):
//   [Software\Zandrel\Tarvex]
//   Name=sz:text
//   History.0=multi_sz:first%00second%00
// '%' followed by two hex digits stands for a byte: '%' itself, control bytes and, in
// names, '=' and '[' are written that way, so any bytes round-trip. In a list, "%00" ends
// each text, so a NUL byte inside a text stays a raw byte. Lines the program does not
// understand are kept as they are.

enum class SettingType { String, MultiString };

struct SettingValue {
    SettingType type = SettingType::String;
    std::string text;                // String
    std::vector<std::string> texts;  // MultiString
};

enum class SettingLookup { Found, NoKey, NoValue, Unreadable };

class SettingsStore {
  public:
    // The store of the current user, located afresh on every call (the environment may
    // change between calls, as it does between tests).
    SettingsStore() = default;
    // A store in a file of its own.
    explicit SettingsStore(std::string filePath) : m_filePath(std::move(filePath)) {}

    static std::string DefaultFilePath();
    std::string FilePath() const;

    // Opens the key, creating it (and the keys above it) when missing.
    Status CreateKey(const std::string& key) const;
    // True when the key exists; opening a missing key for reading or writing fails.
    bool KeyExists(const std::string& key) const;

    // Write into an existing key; a missing key fails and writes nothing.
    Status WriteValue(const std::string& key, const std::string& name,
                      const SettingValue& value) const;
    Status WriteString(const std::string& key, const std::string& name,
                       const std::string& text) const;
    Status WriteMultiString(const std::string& key, const std::string& name,
                            const std::vector<std::string>& texts) const;

    SettingLookup ReadValue(const std::string& key, const std::string& name,
                            SettingValue& value) const;

  private:
    std::string m_filePath;
};
