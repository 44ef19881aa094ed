#pragma once

#include <string>
#include <vector>

// The projection list the program ships, made from EPSG definitions through OSR alone:
// categories of EPSG codes, each member line in the list layout the chooser reads
// ("name", projection type, datum, units code, parameters), no Bounds.

struct ProjectionCategory {
    std::string name;
    std::vector<int> codes;
};

// The shipped categories, in list order. Longitude/latitude first; GDA94 before GDA2020, so
// that a lookup of "MGA Zone 53" finds the GDA94 zone, which the table maker's default
// means.
std::vector<ProjectionCategory> ShippedProjectionCategories();

// The member line of one EPSG definition: OSR's name quoted, then the cells of OSR's MapInfo
// clause with the units "m" written as the units code 7. False with `error` set when OSR
// does not know the code or its clause does not fit the layout (another unit, a custom
// datum, a clause with more than projection, datum, units and parameters).
bool ProjectionMemberLine(int epsgCode, std::string& line, std::string& error);

// The whole list: per category its heading line, its member lines and one blank line, each
// line ending in CR LF. False with `error` set when any member line cannot be made.
bool ShippedProjectionList(std::string& text, std::string& error);
