// Text controls hand edits back in the encoding of the text they were given, and the memo
// keeps the string list's file rules.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "FormsTestSupport.h"
#include "ShownForm.h"
#include "TestEnvironment.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMemo.h"

namespace {

// Types characters QTest's key tables do not know: key events carrying the text.
void TypeText(QWidget* widget, const QString& text) {
    // Each character goes out as its own key event whose text is that character, so the widget
    // inserts it whatever key code it maps to.
    for (const QChar ch : text)
        SendKey(widget, Qt::Key_unknown, Qt::NoModifier, QString(ch));
}

// "Müller" in Windows-1252 (ü = 0xFC) and in UTF-8.
const std::string kCp1252Name = "M\xFCller";
// The two spellings differ in byte length, so a control that re-encoded the text would give back a
// different string.
const std::string kUtf8Name = "M\xC3\xBCller";

TEST(TextControls, MemoRoundTripsAWindows1252FileThroughAnEdit) {
    ShownForm shown;
    TMemo memo(nullptr);
    memo.SetParent(shown.form.get());
    // The file mixes line breaks, CR LF, then a bare LF, then a bare CR at the end, and the load
    // must still find exactly three lines.
    const std::string path = WriteTestFile("names.txt", "Name\r\n" + kCp1252Name + "\nend\r");
    ASSERT_TRUE(memo.Lines()->LoadFromFile(path).ok());
    ASSERT_EQ(memo.Lines()->Count(), 3);
    // Block 1 is the second line; the editor holds it decoded, so the Windows-1252 byte shows as
    // the proper letter.
    EXPECT_EQ(memo.Editor()->document()->findBlockByNumber(1).text(), QString::fromUtf8("Müller"));

    // The user types "ß" at the end of the second line.
    QTextCursor cursor(memo.Editor()->document()->findBlockByNumber(1));
    // The cursor goes to the end of the block so the typed letter is appended to the second line.
    cursor.movePosition(QTextCursor::EndOfBlock);
    memo.Editor()->setTextCursor(cursor);
    TypeText(memo.Editor(), QString::fromUtf8("ß"));

    const std::string saved = TestFolder() + "saved.txt";
    ASSERT_TRUE(memo.Lines()->SaveToFile(saved).ok());
    // On save every line ends in CR LF, the last one included, and the typed letter is written as
    // one byte in the encoding the file was read in.
    EXPECT_EQ(ReadTestFile(saved), "Name\r\n" + kCp1252Name + "\xDF\r\nend\r\n");
}

TEST(TextControls, MemoKeepsUtf8AndReportsAFailedLoad) {
    ShownForm shown;
    TMemo memo(nullptr);
    memo.SetParent(shown.form.get());
    memo.SetText(kUtf8Name);
    QTest::keyClick(memo.Editor(), Qt::Key_End);
    QTest::keyClicks(memo.Editor(), "!");
    // Text ends the single line with CR LF and stays UTF-8, as SetText received it.
    EXPECT_EQ(memo.Text(), kUtf8Name + "!\r\n");

    const Status failed = memo.Lines()->LoadFromFile(TestFolder() + "missing.txt");
    EXPECT_FALSE(failed.ok());
    // The memo held one line before this; after the failed load it holds none.
    EXPECT_EQ(memo.Lines()->Count(), 0);
}

TEST(TextControls, EditsAndComboReturnTypedTextInTheGivenEncoding) {
    ShownForm shown;
    struct Case {
        const char* name;
        std::string given;
        std::string expected;  // after typing "é" at the end
    };
    const Case cases[] = {
        {"Windows-1252 stays", kCp1252Name, kCp1252Name + "\xE9"},
        {"UTF-8 stays", kUtf8Name, kUtf8Name + "\xC3\xA9"},
        {"plain ASCII becomes UTF-8", "abc", "abc\xC3\xA9"},
    };
    // Each control is made anew in every round, so what it gives back depends only on this round's
    // SetText.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdit edit(nullptr);
        edit.SetParent(shown.form.get());
        edit.SetText(c.given);
        TypeText(edit.Widget(), QString::fromUtf8("é"));
        EXPECT_EQ(edit.Text(), c.expected);

        TLabeledEdit labeled(nullptr);
        labeled.SetParent(shown.form.get());
        labeled.SetText(c.given);
        TypeText(labeled.Widget(), QString::fromUtf8("é"));
        EXPECT_EQ(labeled.Text(), c.expected);

        TComboBox combo(nullptr);
        combo.SetParent(shown.form.get());
        combo.SetText(c.given);
        // A QComboBox has a lineEdit only when editable, so this relies on TComboBox making its
        // combo editable.
        TypeText(combo.Combo()->lineEdit(), QString::fromUtf8("é"));
        EXPECT_EQ(combo.Text(), c.expected);
    }
}

TEST(TextControls, LabeledEditCarriesItsCaptionAboveItAndIsNoEdit) {
    ShownForm shown;
    auto* labeled = new TLabeledEdit(shown.form.get());
    labeled->SetParent(shown.form.get());
    labeled->SetBounds(20, 60, 100, 21);
    labeled->EditLabel()->SetCaption("&Minimum");
    QLabel* label = labeled->LabelWidget();
    // The ampersand in the caption does not appear in the label's text.
    EXPECT_EQ(label->text(), "Minimum");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->x(), 20);
    // With the edit's top at 60, the label's bottom edge plus the spacing must land exactly on it.
    EXPECT_EQ(label->y() + label->height() + labeled->LabelSpacing(), 60);
    labeled->SetLeft(40);
    EXPECT_EQ(label->x(), 40);
    labeled->Hide();
    EXPECT_FALSE(label->isVisible());
    TControl* asControl = labeled;
    // TLabeledEdit is a TControl but not a TEdit, so the cast gives null.
    EXPECT_EQ(dynamic_cast<TEdit*>(asControl), nullptr);
    delete labeled;  // takes its caption with it
}

}  // namespace
