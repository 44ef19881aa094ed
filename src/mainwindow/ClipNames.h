#pragma once

#include <string>

// The file-name ending of a clipped grid under "Use Auto Clip Names": from the last digit
// of `folder` (its trailing separator included) to the next separator, then "C.grd"
// ("/survey/zonge4_tvh/" gives "4_tvhC.grd"); "_CLIP.grd" when the folder holds no digit.
std::string AutoClipSuffix(const std::string& folder);
