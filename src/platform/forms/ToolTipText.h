#pragma once

#include <QString>
#include <string_view>

// A tip's text as Qt must be given it to show it as it stands. Qt takes a tip that looks
// like markup for rich text, so a cell or a file name such as "<img src=z>" would load the
// picture it names: such a text is escaped into markup, each blank kept and each line
// break a break. Any other text is handed over unchanged.
QString ToolTipText(std::string_view text);
