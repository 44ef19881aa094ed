/*
 * Reads a trimmed zone number, giving -1 for text or out-of-range values.
 */
#include "tableviewer/tools/MgaZone.h"

#include "foundation/Conversions.h"

int ParseZone(const std::string& text) {
    const int zone = TextToIntDef(Trim(text), -1);
    return zone >= kFirstUtmZone && zone <= kLastUtmZone ? zone : -1;
}
