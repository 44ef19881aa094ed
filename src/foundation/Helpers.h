#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/TObject.h"

// Small helpers every module may call. Colours are 0x00BBGGRR (red in the low byte).

// centre - tolerance <= value <= centre + tolerance, the bounds computed in double so that
// they are not rounded to float.
bool InTolerance(float value, float centre, float tolerance);
// Inclusive, with the bounds in either order.
bool InRange(float value, float a, float b);

// A copy in which every character of BadFileChars at a 1-based position from `start` on
// becomes "_". Only the file-name part after the last '/' is ever touched, so a path keeps
// its folders whatever `start` says; callers pass 3 for a "C:\..." path to keep the drive's
// colon and 1 for a bare name.
std::string ReplaceBadFileChars(std::string_view text, int start);
// A copy in which every character of BadNameChars becomes "_" (field and layer names).
std::string ReplaceBadNameChars(std::string_view text);
// A file-name part made from data (a table value, a typed label): the characters
// BadFileChars names, '\', control characters and leading dots become "_", so the name stays
// one name inside its folder.
std::string CleanFileNamePart(std::string_view text);

// "yyyy-mm-dd hh:nn:ss,   <message>\n" with the current local time.
std::string TimeStampLine(std::string_view message);

// The base-10 logarithm for values above 0; -4.0 for 0, negative values and NaN.
double SafeLog10(double value);
// Each of red, green and blue becomes 255 when below 220, else 0; the top byte is 0.
std::uint32_t ContrastColour(std::uint32_t colour);
// Red and blue exchanged, green kept, top byte cleared: 0xRRGGBB <-> 0x00BBGGRR.
std::uint32_t SwapRedBlue(std::uint32_t colour);

// A message box that closes itself after `milliseconds`. `type` holds the classic message
// box flags (button set in the low four bits, icon in the next four); 0 stands for an
// information box with an OK button brought to the front. The box belongs to `window`'s
// form when one is given; `language` is accepted for callers' sake. Returns the classic code
// of the button pressed (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No), or
// TimedMessageTimedOut when the box closed itself.
inline constexpr int TimedMessageTimedOut = 32000;
int TimedMessageBox(TObject* window, const std::string& text, const std::string& caption,
                    std::uint32_t type, std::uint16_t language, std::uint32_t milliseconds);
// TimedMessageBox with no owner window, type 0 and language 0.
int ShowTimedMessage(const std::string& text, const std::string& caption,
                     std::uint32_t milliseconds);

// Whether a file (not a folder) exists at the path.
bool FileExistsAnsi(const std::string& path);
