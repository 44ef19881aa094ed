#pragma once

#include <functional>
#include <string>

#include "platform/core/Status.h"

class TChart;

// Prints the chart on the default printer, drawn as on screen and scaled uniformly into the
// page less the chart's print margins. Without a default printer it offers to save the
// chart as a PDF file instead (a question, then a save dialog, both through Ui()). Declining
// either is no failure; a printer or file that cannot be written is.
Status PrintChart(const TChart& chart);

// The chart on one A4 page, laid out as PrintChart lays it out, written atomically to
// `path`.
Status PrintChartToPdf(const TChart& chart, const std::string& path);

// Finds the default printer's name ("" for none). PrintChart asks the system unless a
// lookup is set here; tests set one to take the path without a printer. An empty function
// restores the system's lookup.
using DefaultPrinterLookup = std::function<std::string()>;
void SetDefaultPrinterLookupForTests(DefaultPrinterLookup lookup);

// Sends what the named default printer would print to a PDF file at `path` instead, so that
// tests take the printer's path without a printer; "" prints on the printer again.
void SetPrinterOutputFileForTests(const std::string& path);
