#pragma once

// A world extent of a grid. A grid keeps two: "Grid Ranges" between the centres of its
// outer cells and "Image Ranges" between their outer edges (the picture's extent).
struct GridRanges {
    double MinEast = 0.0;
    double MaxEast = 0.0;
    double MinNorth = 0.0;
    double MaxNorth = 0.0;
};
