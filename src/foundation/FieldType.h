#pragma once

#include <string>
#include <string_view>

#include "platform/core/TObject.h"

// One field of a table as the MapInfo and ASEG-GDF writers describe it. It rides as the
// object of a table's format list, hence the TObject base.
class FieldType : public TObject {
  public:
    // The longest field name MapInfo accepts.
    static constexpr std::size_t kMaxNameLength = 31;

    int type = 0;  // MapInfo field type, an index into FieldTypeNames; 0 not set
    int width = 0;
    int precision = 0;
    std::string name;
    std::string format;  // the ASEG-GDF format text it was made from, e.g. "F12.1"
    // The null an ASEG-GDF definition declares for the field ("-99999.9"); empty when none.
    std::string nullText;

    // Forbidden name characters become "_", then the name is cut to kMaxNameLength.
    void SetName(std::string_view text);
    // Keeps the format and reads width and decimals from it.
    void SetFormat(std::string_view text);
    // The name with forbidden characters replaced once more (its length unchanged).
    std::string GetName() const;
};

// Width and decimals of a format text such as "F12.1" (12, 1), "I10" (10, 0) or "E15.6"
// (15, 6). Without a width before the point `width` is -1; without decimals after it
// `decimals` is 0.
void ParseWidthDecimals(std::string_view text, int& width, int& decimals);
