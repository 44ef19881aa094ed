#pragma once

#include <string>

// A raster registration table in the format the grid export writes, its "File" line naming
// `image`.
inline std::string RasterTab(const std::string& image) {
    return "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
           "  File \"" +
           image +
           "\"\r\n  Type \"RASTER\"\r\n"
           "  (150.5,-30.2) (0,0) Label \"Pt 1\",\r\n"
           "  (151.5,-31.2) (19,9) Label \"Pt 2\"\r\n"
           "  CoordSys Earth Projection 1, 104\r\n  Units \"degree\"\r\n";
}
