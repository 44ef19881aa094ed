/*
 * Reads a block model's cell widths from the cells of a file and finds cell corners from them.
 * Begin resets the counts, the corner, the width lists and the counter. AddWidthCell then hands
 * widths to AddWidth, which uses counter as a running index to fill dx, then dy, then dz. Complete
 * checks that each list reached its count, and CellCorner adds leading widths to the corner, with
 * z going down.
 */
#include "foundation/mesh.h"

#include <algorithm>

#include "foundation/Conversions.h"

void mesh::CellCorner(int i, int j, double& x, double& y) const {
    x = x0 + SumWidths(dx, i);
    y = y0 + SumWidths(dy, j);
}

void mesh::CellCorner(int i, int j, int k, double& x, double& y, double& z) const {
    CellCorner(i, j, x, y);
    z = z0 - SumWidths(dz, k);
}

// At most widths.size() entries are summed, so a count past the end gives the far edge, and a
// count of 0 or below gives 0.
double mesh::SumWidths(const std::vector<double>& widths, int count) {
    const int last = std::min(count, static_cast<int>(widths.size()));
    double sum = 0.0;
    for (int i = 0; i < last; ++i)
        sum += widths[static_cast<std::size_t>(i)];
    return sum;
}

void mesh::Begin(int cellsX, int cellsY, int cellsZ, double originX, double originY,
                 double originZ) {
    nx = cellsX;
    ny = cellsY;
    nz = cellsZ;
    x0 = originX;
    y0 = originY;
    z0 = originZ;
    // Widths of an earlier failed read would otherwise stay and make every later read fail.
    dx.clear();
    dy.clear();
    dz.clear();
    counter = 0;
    loaded = false;
}

long long mesh::WidthsWanted() const {
    // A negative count, such as UnreadCount before Begin, wants nothing, so widths handed out then
    // are dropped.
    if (nx < 0 || ny < 0 || nz < 0)
        return 0;
    const long long total = static_cast<long long>(nx) + ny + nz;
    return std::max(total - counter, 0LL);
}

void mesh::AddWidth(double width) {
    if (WidthsWanted() <= 0)
        return;
    ++counter;
    // With nx=2 and ny=3, counter values 1 and 2 fill dx, 3 to 5 fill dy (counter-nx up to 3), and
    // later ones fill dz.
    if (counter <= nx)
        dx.push_back(width);
    else if (counter - nx <= ny)
        dy.push_back(width);
    else
        dz.push_back(width);
}

void mesh::AddWidthCell(std::string_view cell) {
    if (cell.empty())
        return;
    const double width = TextToDouble(cell, NullValue);
    if (width != NullValue) {
        AddWidth(width);
        return;
    }
    // Only a cell that does not read as a number is tried as a repeat.
    const std::size_t star = cell.find('*');
    if (star == std::string_view::npos)
        return;
    // An unreadable count defaults to 0, and the check below then adds nothing.
    const int count = TextToIntDef(cell.substr(0, star), 0);
    const double repeated = TextToDouble(cell.substr(star + 1), NullValue);
    if (count <= 0 || repeated == NullValue)
        return;
    // A count far beyond the mesh ("1000000000*5") adds only what the axes still want.
    const long long adds = std::min(static_cast<long long>(count), WidthsWanted());
    for (long long i = 0; i < adds; ++i)
        AddWidth(repeated);
}

bool mesh::Complete() const {
    return nx >= 0 && ny >= 0 && nz >= 0 && static_cast<int>(dx.size()) == nx &&
           static_cast<int>(dy.size()) == ny && static_cast<int>(dz.size()) == nz;
}
