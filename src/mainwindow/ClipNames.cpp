/*
 * Makes the file-name ending of a clipped grid from the folder's last digit onward, else a fixed
 * ending.
 */
#include "mainwindow/ClipNames.h"

#include <cctype>

#include "platform/core/FileSystem.h"

std::string AutoClipSuffix(const std::string& folder) {
    for (std::size_t i = folder.size(); i-- > 0;) {
        if (!std::isdigit(static_cast<unsigned char>(folder[i])))
            continue;
        std::string tail = folder.substr(i);
        // The tail runs to the folder's end, so only the name holding the digit is kept.
        const std::size_t separator = tail.find(kPathSeparator);
        if (separator != std::string::npos)
            tail.resize(separator);
        return tail + "C.grd";
    }
    return "_CLIP.grd";
}
