#include "platform/forms/ToolTipText.h"

#include <QTextDocument>

#include "platform/core/QtText.h"

QString ToolTipText(std::string_view text) {
    const QString plain = ToQString(text);
    // Qt's own test for a tip it would render: any other text shows as it stands already.
    if (!Qt::mightBeRichText(plain))
        return plain;
    // Non-breaking blanks: a tip given as plain text does not wrap either.
    return Qt::convertFromPlainText(plain, Qt::WhiteSpacePre);
}
