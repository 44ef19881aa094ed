#pragma once

#include <string>

// The projection an ER Mapper header declares (its CoordinateSpace's Datum and Projection,
// e.g. "GDA94" and "MGA53"), as the name of that projection in the projection list the
// program ships: "GDA94 / MGA zone 53". "" when the header declares none, or one the list
// does not name in that way ("RAW", "LOCAL", an unknown datum).
std::string ProjectionListName(const std::string& datum, const std::string& projection);
// The same read from the header at `headerPath`; "" when it cannot be read.
std::string ErsProjectionListName(const std::string& headerPath);
