/*
 * Reads an exported workbook back for tests: WorkbookPart pipes one member of the zip through the
 * unzip tool, and SheetCells parses the first sheet's XML into a map from each cell reference to
 * its text and whether it has no type.
 */
#include "WorkbookCells.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QXmlStreamReader>

// One part of the workbook (a zip file), through the unzip tool.
std::string WorkbookPart(const std::string& book, const std::string& part) {
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString(book), QString::fromStdString(part)});
    // Waits at most 30 seconds; a timeout or a failed start gives an empty part.
    if (!unzip.waitForFinished(30000))
        return "";
    return unzip.readAllStandardOutput().toStdString();
}

std::map<std::string, SheetCell> SheetCells(const std::string& book) {
    QXmlStreamReader xml(QByteArray::fromStdString(WorkbookPart(book, "xl/worksheets/sheet1.xml")));
    std::map<std::string, SheetCell> cells;
    std::string reference;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            reference = xml.attributes().value("r").toString().toStdString();
            // Only a c element without a t attribute counts as a number, since shared or inline
            // strings carry a type.
            cells[reference].number = xml.attributes().value("t").isEmpty();
        } else if (xml.isCharacters() && !reference.empty()) {
            cells[reference].text += xml.text().toString().toStdString();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            reference.clear();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}
