/*
 * Prints a chart, either on the default printer or, when there is none, into an A4 PDF whose path
 * comes from a save dialog. Both paths draw through DrawOnPage into the device's printable
 * rectangle measured in device pixels. Two test hooks, held in function-local statics, replace the
 * printer lookup and send the printer's output to a file.
 */
#include "platform/forms/PrintChart.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/chart/TChart.h"
#include "platform/core/QtText.h"
#include "platform/core/TextLines.h"
#include "platform/core/UiServices.h"

namespace {

const char* const kNoPrinterQuestion =
    "No default printer is set up. Save the chart as a PDF file instead?";
const char* const kPrintCaption = "Print";
const char* const kPdfFilter = "PDF files (*.pdf)|*.pdf";
const char* const kPdfExtension = "pdf";
// The page resolution of a PDF: high enough that the chart's scaled lines stay sharp.
constexpr int kPdfDotsPerInch = 600;

// An empty function here means the system's default printer is used (checked in PrintChart).
DefaultPrinterLookup& Lookup() {
    static DefaultPrinterLookup lookup;
    return lookup;
}

// An empty path means output goes to the real printer.
std::string& PrinterOutputFile() {
    static std::string path;
    return path;
}

std::string SystemDefaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo, meaning no default printer, gives "", which PrintChart treats as having
    // no printer.
    return info.isNull() ? std::string() : FromQString(info.printerName());
}

// Draws the chart into the device's printable area (the painter's origin is its corner).
void DrawOnPage(const TChart& chart, QPainter& painter, const QRect& page) {
    // The size is in device pixels. At 600 dpi an A4 sheet is about 4960 by 7016 pixels before the
    // layout's margins.
    chart.Print(painter, page.width(), page.height());
}

}  // namespace

void SetDefaultPrinterLookupForTests(DefaultPrinterLookup lookup) {
    Lookup() = std::move(lookup);
}

void SetPrinterOutputFileForTests(const std::string& path) {
    PrinterOutputFile() = path;
}

Status PrintChartToPdf(const TChart& chart, const std::string& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDotsPerInch);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter;
        // Failing here returns before `path` is touched.
        if (!painter.begin(&writer))
            return Status::Fail("The PDF file could not be made.");
        DrawOnPage(chart, painter, writer.pageLayout().paintRectPixels(writer.resolution()));
        painter.end();
    }
    std::string error;
    // The file is written in one go, and only after drawing has finished.
    if (!WriteWholeFileAtomic(path, std::string_view(bytes.constData(), bytes.size()), error))
        return Status::Fail(error);
    return Status::Ok();
}

Status PrintChart(const TChart& chart) {
    const std::string name = Lookup() ? Lookup()() : SystemDefaultPrinter();
    if (name.empty()) {
        // Declining the question or the dialog returns Ok, since it is not a failure.
        if (Ui().MessageBox(kNoPrinterQuestion, kPrintCaption, MsgButtons::OkCancel,
                            MsgIcon::Question) != MsgResult::Ok)
            return Status::Ok();
        FileDialogOptions options;
        options.title = kPrintCaption;
        options.filter = kPdfFilter;
        options.defaultExt = kPdfExtension;
        std::string path;
        if (!Ui().SaveFileDialog(options, path))
            return Status::Ok();
        return PrintChartToPdf(chart, path);
    }
    // The printer is opened by name at its high resolution.
    QPrinter printer(QPrinterInfo::printerInfo(ToQString(name)), QPrinter::HighResolution);
    // Set only by tests: the named printer's job becomes a PDF file.
    if (!PrinterOutputFile().empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQString(PrinterOutputFile()));
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return Status::Fail("The printer " + name + " could not be started.");
    DrawOnPage(chart, painter, printer.pageLayout().paintRectPixels(printer.resolution()));
    // The result of end() tells whether the printer took the job.
    if (!painter.end())
        return Status::Fail("The printer " + name + " did not take the chart.");
    return Status::Ok();
}
