/*
 * Exercises the Qt implementation of the UI services against real widgets. Most tests queue a
 * zero-delay single-shot timer and then make a call that opens a modal box, dialog or menu. The
 * timer fires inside that call's own event loop, finds the window through QApplication's active
 * modal or popup widget, checks it and closes it. A flag set in the callback then proves the check
 * ran. Covered here are file-filter translation, file dialog column widths, timed and
 * column-formatted message boxes, asynchronous document opening, form modal loops, popup menus,
 * markup shown as plain text, and the clipboard.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "FormsTestSupport.h"
#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "platform/core/Process.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TMenu.h"

namespace {

using Filters = std::vector<std::string>;

// Sentinel for "callback not yet run"; the opener script's exit code, 3, can never equal it.
constexpr int kNotYet = -100;
// Upper bound for waiting on the opener, which sleeps 0.2 s, leaving wide margin on a slow
// machine.
constexpr int kOpenerWaitMs = 5000;

// Each description|patterns pair becomes "description (patterns)". Patterns are split on ';' with
// spaces trimmed, and each lower-case extension gains an upper-case twin. So "*.csv;*.TXT; *.las"
// gives "*.csv *.CSV *.TXT *.las *.LAS", and "*.*" becomes "*". A bracketed part already in the
// description is replaced, and an empty description takes the pattern list as its text.
TEST(QtNameFilters, FromPipeSeparatedPairs) {
    EXPECT_EQ(QtNameFilters(""), Filters{});
    EXPECT_EQ(QtNameFilters("Grids|*.grd"), (Filters{"Grids (*.grd *.GRD)"}));
    EXPECT_EQ(QtNameFilters("Grids (*.grd)|*.grd|All files (*.*)|*.*"),
              (Filters{"Grids (*.grd *.GRD)", "All files (*)"}));
    EXPECT_EQ(QtNameFilters("Tables|*.csv;*.TXT; *.las"),
              (Filters{"Tables (*.csv *.CSV *.TXT *.las *.LAS)"}));
    EXPECT_EQ(QtNameFilters("|*.tab"), (Filters{"*.tab *.TAB (*.tab *.TAB)"}));
    // A description without its patterns is dropped rather than guessed.
    EXPECT_EQ(QtNameFilters("Grids|*.grd|Odd"), (Filters{"Grids (*.grd *.GRD)"}));
}

// The open dialog shows each file's size, type and date whole ("80....KiB" before).
TEST(QtUiServices, FileDialogColumnsShowTheirTextsWhole) {
    // 82432 bytes is exactly 80.5 KiB, so the size column must fit a text with a fractional part.
    WriteTestFile("dialog/Gravity_Bouguer.grd", std::string(82432, 'x'));
    WriteTestFile("dialog/Survey_Blocks.tab", "!table");
    QtUiServices ui;
    FileDialogOptions options;
    options.title = "Open Grid Files";
    options.folder = TestFolder() + "dialog/";
    bool checked = false;
    // Fires within OpenFileDialog's modal loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>();
        ASSERT_NE(view, nullptr);
        const QModelIndex root = view->rootIndex();
        // The dialog's model fills the folder listing in the background, so the test waits until
        // both files are listed, then runs one more event pass before measuring.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(root) == 2; }));
        QCoreApplication::processEvents();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            // Column 0, the name, is skipped. Every later column must be wider than the pixel
            // advance of its text, or the text would be cut.
            for (int column = 1; column < view->header()->count(); ++column) {
                const QModelIndex index = view->model()->index(row, column, root);
                const QString text = index.data().toString();
                SCOPED_TRACE(text.toStdString());
                EXPECT_GT(view->header()->sectionSize(column),
                          view->fontMetrics().horizontalAdvance(text));
            }
        }
        checked = true;
        // Rejecting the dialog makes OpenFileDialog return false, and checked shows the inspection
        // actually ran.
        dialog->reject();
    });
    std::vector<std::string> files;
    EXPECT_FALSE(ui.OpenFileDialog(options, files));
    EXPECT_TRUE(checked);
}

TEST(QtUiServices, TimedMessageClosesItselfAndAnswersNone) {
    QtUiServices ui;
    // With a 50 ms time-out and nobody answering, the box closes itself, the result is
    // MsgResult::None, and no modal widget is left behind.
    EXPECT_EQ(ui.TimedMessage("Exception: cannot read\r\n/data/x.csv", "Problem Reading File",
                              MsgButtons::Ok, MsgIcon::Information, 50),
              MsgResult::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The opener is waited for off the UI thread, and its status comes back on the UI thread:
// before, it was started detached and "no program for this file" was never seen.
TEST(QtUiServices, OpenDocumentThenGivesTheOpenersStatusOnTheUiThread) {
    const std::string opener = WriteTestFile("opener.sh", "#!/bin/sh\nsleep 0.2\nexit 3\n");
    // The script needs execute permission to be run as the desktop opener that the hook installs.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedTestHook fake(SetDesktopOpenerForTests, opener);
    QtUiServices ui;
    int status = kNotYet;
    bool onUiThread = false;
    // OpenDocumentThen must return at once. The callback receives the opener's exit status, and it
    // must run on the thread that owns the application object.
    ui.OpenDocumentThen(opener, "", [&](int s) {
        status = s;
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    // The call returned before the opener ended.
    EXPECT_EQ(status, kNotYet);
    // qWaitFor keeps the event loop running, which lets the callback queued from the waiting
    // thread be delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status != kNotYet; }, kOpenerWaitMs));
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(onUiThread);
}

// The grid browser's middle-click report: a line per grid of path, east, north and value,
// separated by tabs. Wider than Qt's limit it was wrapped, a value landing under the next
// path; each line stays whole. A plain long sentence still wraps.
TEST(QtUiServices, AReportInColumnsKeepsItsLines) {
    const std::string path =
        "/home/geologist/surveys/2026 regional programme/block 7 east/"
        "grids/levelled/final/Magnetics_TMI_reduced_to_pole.grd";
    // Two lines of tab-separated columns, each wider than a wrapped label would allow.
    const std::string report = path + "\t 512345.67\t7412345.25\t 57046.125\n" + path +
                               "\t 512345.67\t7412345.25\t  1234.500";
    const std::string sentence(400, 'x');
    // The same box is shown once with the column report and once with a long plain sentence; only
    // the report case is measured.
    for (const bool columns : {true, false}) {
        SCOPED_TRACE(columns);
        QtUiServices ui;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Qt gives the message box's text label this object name.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            seen = true;
            if (columns) {
                EXPECT_FALSE(label->wordWrap());
                const QFontMetrics metrics(label->font());
                // Two lines fit under three line spacings, which leaves slack for the font while
                // failing if any line wrapped.
                EXPECT_LE(label->height(), 3 * metrics.lineSpacing()) << "two lines";
                // The label must be at least as wide as the path alone, so every line keeps its
                // full width.
                EXPECT_GE(label->width(), metrics.horizontalAdvance(QString::fromStdString(path)));
            }
            box->button(QMessageBox::Ok)->click();
        });
        // Two 400-character words joined by a space.
        ui.MessageBox(columns ? report : sentence + " " + sentence, "Report", MsgButtons::Ok,
                      MsgIcon::None);
        EXPECT_TRUE(seen);
    }
}

TEST(QtUiServices, TimedMessageAnsweredBeforeItsTime) {
    QtUiServices ui;
    // Press "No" as soon as the box is up; the long time-out must then not matter.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Question");
        box->button(QMessageBox::No)->click();
    });
    // The 60 s time-out never elapses: clicking No ends the box at once and its answer is
    // returned.
    EXPECT_EQ(
        ui.TimedMessage("Overwrite?", "Question", MsgButtons::YesNo, MsgIcon::Question, 60000),
        MsgResult::No);
}

}  // namespace

namespace {

// The caller names a child control, yet the box's parent must be the form holding it. The box must
// also stay on top, be application modal, and close after 100 ms with MsgResult::None.
TEST(QtUiServices, TimedBoxStaysOnTopOverTheFormOfItsWindowAndClosesItself) {
    QtUiServices ui;
    TForm* form = MakeForm<TForm>(nullptr);
    auto* child = new TestBox(form, form);
    form->Show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        // The parent is the form's widget, not the child's widget.
        EXPECT_EQ(box->parentWidget(), form->Widget());
        EXPECT_EQ(box->text(), "Save Complete");
    });
    EXPECT_EQ(
        ui.TimedMessageFor(child, "Save Complete", "", MsgButtons::Ok, MsgIcon::Information, 100),
        MsgResult::None);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    delete form;
}

TEST(QtUiServices, ModalLoopEndsWithTheButtonsResult) {
    QtUiServices ui;
    // The Qt services are installed so that ShowModal runs a real modal loop; they are swapped
    // back to TestUi below so later tests see the scripted UI again.
    InstallUiServices(&ui);
    TForm* form = MakeForm<TForm>(nullptr);
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetModalResult(mrOk);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(form->Showing());
        static_cast<QPushButton*>(ok->Widget())->click();
    });
    // Clicking the button whose modal result is mrOk ends the first loop with that value.
    const int result = form->ShowModal();
    // The window's close button ends it with mrCancel.
    QTimer::singleShot(0, [&] { form->Widget()->close(); });
    // The same form is shown modally a second time, and closing its window ends this loop with
    // mrCancel.
    const int closed = form->ShowModal();
    InstallUiServices(&TestUi());
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(closed, mrCancel);
    EXPECT_FALSE(form->Showing());
    delete form;
}

TEST(QtUiServices, PopupMenuItemChosenRunsItsClick) {
    QtUiServices ui;
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Copy");
    menu.Items()->Add(item);
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->actions().size(), 1);
        shown->actions().front()->trigger();
        shown->close();
    });
    // ShowPopupMenu blocks while the menu is up. Triggering its one action must run the item's
    // OnClick exactly once before the call returns.
    ui.ShowPopupMenu(menu, 10, 10);
    EXPECT_EQ(clicks, 1);
}

// A message names files and shows cells: a text that looks like markup is shown as it
// stands, never rendered (a file "<b>BOLD report.csv" named as another) nor made to load
// the picture it names ("<img src=z>" beside a link z -> /dev/zero read without end).
TEST(QtUiServices, BoxesAndPromptsShowTagsAsText) {
    // Each of the four boxes must use PlainText format and show this text byte for byte.
    const std::string text = "Cannot read <b>BOLD report.csv\n<img src=z>.csv";
    QtUiServices ui;
    const struct {
        const char* name;
        std::function<void()> show;
    } boxes[] = {
        {"message", [&] { ui.ShowMessage(text); }},
        {"box with buttons",
         [&] { ui.MessageBox(text, "Question", MsgButtons::YesNo, MsgIcon::Question); }},
        {"timed box",
         [&] { ui.TimedMessage(text, "Note", MsgButtons::Ok, MsgIcon::Information, 60000); }},
        {"exception", [&] { ui.ShowException(text); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            seen = true;
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
            EXPECT_EQ(shown->text().toStdString(), text);
            // done() closes any of the four boxes, whatever buttons it has.
            shown->done(QMessageBox::Cancel);
        });
        box.show();
        EXPECT_TRUE(seen);
    }

    bool prompted = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        prompted = true;
        auto* label = dialog->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text().toStdString(), text);
        // The starting value is shown in the edit as typed, not rendered.
        EXPECT_EQ(dialog->textValue(), "<i>old</i>");
        dialog->setTextValue("new");
        dialog->accept();
    });
    std::string value = "<i>old</i>";
    // Accepting writes the edited text back into value and makes InputQuery return true.
    EXPECT_TRUE(ui.InputQuery("Rename", text, value));
    EXPECT_TRUE(prompted);
    EXPECT_EQ(value, "new");
}

TEST(QtUiServices, ClipboardFilesPictureAndClear) {
    QtUiServices ui;
    auto* files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile("/data/a b.csv"), QUrl("https://example.org/x.csv"),
                    QUrl::fromLocalFile("/data/c.csv")});
    files->setText("file:///data/a%20b.csv");
    QGuiApplication::clipboard()->setMimeData(files);
    // Only local file URLs are returned, percent escapes decoded. The non-file URL is dropped, and
    // the text entry adds no duplicate of the first file.
    EXPECT_EQ(ui.ClipboardFiles(), (std::vector<std::string>{"/data/a b.csv", "/data/c.csv"}));

    auto* gnome = new QMimeData;
    // In this format the first line is the operation and each following line is a file URL.
    gnome->setData("x-special/gnome-copied-files", "copy\nfile:///data/d.csv\n");
    QGuiApplication::clipboard()->setMimeData(gnome);
    EXPECT_EQ(ui.ClipboardFiles(), std::vector<std::string>{"/data/d.csv"});

    // Both picture formats go on the clipboard together. Files are no longer offered afterwards.
    ui.SetClipboardPicture(std::string("\x89PNG\r\n", 6), "<svg/>");
    const QMimeData* picture = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(picture->data("image/png").toStdString(), std::string("\x89PNG\r\n", 6));
    EXPECT_EQ(picture->data("image/svg+xml").toStdString(), "<svg/>");
    EXPECT_TRUE(ui.ClipboardFiles().empty());

    ui.SetClipboardText("x");
    // Clearing after setting text leaves ClipboardText empty.
    ui.ClearClipboard();
    EXPECT_EQ(ui.ClipboardText(), "");
}

}  // namespace
