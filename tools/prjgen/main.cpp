// Writes the projection list the program ships: prjgen OUTPUT (the repository keeps it as
// projections/MAPINFOW.PRJ). The same EPSG database always gives the same bytes.

#include <cstdio>
#include <string>

#include "ProjectionCatalogue.h"
#include "platform/core/TextLines.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prjgen OUTPUT\n");
        return 2;
    }
    std::string text;
    std::string error;
    if (!ShippedProjectionList(text, error) || !WriteWholeFileAtomic(argv[1], text, error)) {
        std::fprintf(stderr, "prjgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
