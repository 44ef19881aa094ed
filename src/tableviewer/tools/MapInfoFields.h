/*
 * MapInfo field type numbers, and a helper that builds a FieldType from a name, a type number and
 * a width that is 0 when not given.
 */
#pragma once

#include <string>

#include "foundation/FieldType.h"

// MapInfo field types by their number in FieldTypeNames.
inline constexpr int kFieldChar = 1;
inline constexpr int kFieldInteger = 2;
inline constexpr int kFieldDecimal = 4;
inline constexpr int kFieldFloat = 5;

inline FieldType MakeField(const std::string& name, int type, int width = 0) {
    FieldType field;
    field.SetName(name);
    field.type = type;
    field.width = width;
    return field;
}
