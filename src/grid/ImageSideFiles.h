#pragma once

#include <string>

class GridDataDB;

// What a picture or side file that could not be written shows: the message, and the
// caption followed by the file's path.
inline constexpr const char* kImageSaveFailedMessage = "Unable to save image!";
inline constexpr const char* kImageSaveFailedCaption = "File Error - Filename: ";
// The message with a second line that names the file and why it failed: the caption is
// seen only where a window manager draws it.
inline std::string ImageSaveFailedText(const std::string& reason) {
    return std::string(kImageSaveFailedMessage) + "\n" + reason;
}

// The texts of the files that place a grid's picture on the map: the world file, the BIL
// raster header and the MapInfo raster table. Lines are separated by line feeds and the
// last has none; on disk every line ends in CR LF.
//
// All three describe the picture as drawn: one pixel is a cell divided by the grid's Zoom,
// the pixel counts are the picture's, and the picture spans the cells' outer edges, its
// top row the northern one whatever the storage order.
std::string WorldFileText(const GridDataDB& grid);
std::string BilHeaderText(const GridDataDB& grid);
std::string RasterTabText(const GridDataDB& grid, const std::string& pictureFileName);
