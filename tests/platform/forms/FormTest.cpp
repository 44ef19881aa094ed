/*
 * Tests of the form layer and the application object: the order of a form's life events, what
 * closing does under each close action and for the main form, and how ShowModal returns its
 * result. Forms are made through MakeForm or the application and driven with real Qt key, wheel,
 * drop, focus and paint events. The scripted TestUi answers modal loops, exception dialogs and
 * quit requests in the order they are queued. Deletions are posted, so tests flush them with
 * sendPostedEvents before checking that a form or widget is gone, and the Alive weak pointer tells
 * whether a form was freed without touching it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

#include "FormsTestSupport.h"
#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "platform/forms/Application.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TBusyCursor.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TPanel.h"

namespace {

// A form that logs its life: the constructor body, then the events.
class LoggingForm : public TForm {
  public:
    // The log is held by reference and must outlive the form. SetBounds runs before the
    // constructor logs, so the first entry is the resize at width 400 with the form not yet
    // showing.
    LoggingForm(TComponent* owner, EventLog& log) : TForm(owner), m_log(log) {
        OnCreate = [this](TObject*) { m_log.push_back("create"); };
        OnShow = [this](TObject*) { m_log.push_back("show"); };
        OnHide = [this](TObject*) { m_log.push_back("hide"); };
        OnResize = [this](TObject*) {
            m_log.push_back("resize " + std::to_string(Width()) + (Showing() ? " shown" : ""));
        };
        SetBounds(10, 20, 400, 300);
        m_log.push_back("constructor");
    }

  private:
    EventLog& m_log;
};

// Expected order: resize 400 from the constructor's SetBounds, then constructor, then create once
// the constructor is done, show, hide, show again after Hide, and last the resize to 500 while
// shown.
TEST(Form, OnCreateAfterTheConstructorOnShowOnEveryShowOnResizeBeforeShowing) {
    EventLog log;
    LoggingForm* form = MakeForm<LoggingForm>(nullptr, log);
    form->Show();
    form->Show();  // already shown: no second OnShow
    form->Hide();
    form->Show();
    // Setting the width of a shown form also resizes its Qt window, as the last check shows.
    form->SetWidth(500);
    EXPECT_EQ(log, (EventLog{"resize 400", "constructor", "create", "show", "hide", "show",
                             "resize 500 shown"}));
    EXPECT_EQ(form->Width(), 500);
    EXPECT_EQ(form->Widget()->width(), 500);
    delete form;
}

// One close action with the form's visibility and deletion expected after the event.
struct CloseCase {
    const char* name;
    TCloseAction action;
    bool visibleAfter;
    bool deletedAfter;
};

TEST(Form, CloseActionsKeepHideOrFreeTheForm) {
    const CloseCase cases[] = {
        {"caNone stays", caNone, true, false},
        {"caHide hides", caHide, false, false},
        {"caFree frees after the event", caFree, false, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* form = MakeForm<TForm>(nullptr);
        // Expires when the form is freed, so deletion can be checked without touching a freed
        // form.
        const std::weak_ptr<const bool> alive = form->Alive();
        // Starts as caMinimize so the check below proves the handler ran and was offered caHide.
        TCloseAction given = caMinimize;
        form->OnClose = [&](TObject*, TCloseAction& action) {
            given = action;
            action = c.action;
        };
        form->Show();
        form->Close();
        EXPECT_EQ(given, caHide);
        EXPECT_FALSE(alive.expired());  // never inside the event
        // caFree's deletion is posted; flushing the posted events carries it out.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(alive.expired(), c.deletedAfter);
        // Forms that survive are checked and then freed by the test itself.
        if (!alive.expired()) {
            EXPECT_EQ(form->Visible(), c.visibleAfter);
            delete form;
        }
    }
}

TEST(Form, MainFormClosingClosesTheOtherFormsThenQuitsWhateverElseIsOpen) {
    TApplication app;
    // The first form created becomes MainForm.
    TForm* main = app.CreateForm<TForm>();
    TForm* other = app.CreateForm<TForm>();
    EXPECT_EQ(app.MainForm(), main);
    main->Show();
    other->Show();
    other->Close();  // not the main form: hidden only
    EXPECT_FALSE(other->Visible());

    // Open when the main form closes: one it owns, one freed by its closing, one that refuses
    // to close; the hidden one is not asked again.
    EventLog log;
    // Each handler logs its form's name and answers with a fixed close action.
    auto logClose = [&log](TForm* form, const std::string& name, TCloseAction action) {
        form->OnClose = [&log, name, action](TObject*, TCloseAction& a) {
            log.push_back(name);
            a = action;
        };
    };
    auto* owned = MakeForm<TForm>(main);
    auto* freed = MakeForm<TForm>(nullptr);
    auto* stubborn = MakeForm<TForm>(nullptr);
    logClose(owned, "owned", caHide);
    logClose(freed, "freed", caFree);
    logClose(stubborn, "stubborn", caNone);
    logClose(other, "hidden", caHide);
    logClose(main, "main", caHide);
    const std::weak_ptr<const bool> freedAlive = freed->Alive();
    // other stays hidden; only these three and main are visible when main closes.
    for (TForm* form : {owned, freed, stubborn})
        form->Show();

    // Closing the main form must ask for Quit once, even though stubborn refuses to close.
    TestUi().Expect(UiKind::Quit);
    main->Close();
    // main's handler runs first and the others in no fixed order, so the rest is sorted before
    // comparing; hidden never appears because a hidden form is not asked.
    std::sort(log.begin() + 1, log.end());
    EXPECT_EQ(log, (EventLog{"main", "freed", "owned", "stubborn"}));
    // owned answered caHide and is hidden.
    EXPECT_FALSE(owned->Visible());
    QCoreApplication::sendPostedEvents();
    // freed is deleted once the posted events are flushed.
    EXPECT_TRUE(freedAlive.expired());
    // stubborn refused, is still alive and is freed by the test.
    delete stubborn;

    // With main refusing, no Quit is queued and none must be requested.
    main->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
    main->Close();  // kept: no second Quit
}

TEST(Form, ShowModalReturnsTheResultAndClosingGivesCancel) {
    TForm* form = MakeForm<TForm>(nullptr);
    form->SetCaption("Set Ranges");
    EventLog log;
    form->OnShow = [&](TObject*) { log.push_back("show"); };
    form->OnClose = [&](TObject*, TCloseAction& a) {
        log.push_back("close " + std::to_string(form->ModalResult()));
        EXPECT_EQ(a, caHide);
    };
    form->OnHide = [&](TObject*) { log.push_back("hide"); };

    // The scripted answer runs while the modal form is shown and sets mrOk, which ends the modal
    // loop.
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm& shown) {
                        EXPECT_EQ(&shown, form);
                        EXPECT_TRUE(shown.Visible());
                        shown.SetModalResult(mrOk);
                    }));
    EXPECT_EQ(form->ShowModal(), mrOk);
    // close 1 shows OnClose already sees ModalResult 1 (mrOk) and is offered caHide; hide follows.
    EXPECT_EQ(log, (EventLog{"show", "close 1", "hide"}));
    EXPECT_FALSE(form->Visible());

    log.clear();
    TestUi().Expect(UiKind::Modal, "Set Ranges",
                    UiAnswer::Form([](TForm& shown) { shown.Close(); }));
    EXPECT_EQ(form->ShowModal(), mrCancel);
    TestUi().Expect(UiKind::Modal, "Set Ranges");  // the user closes the window
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // Both cancel paths run the same show, close 2, hide sequence.
    EXPECT_EQ(log, (EventLog{"show", "close 2", "hide", "show", "close 2", "hide"}));
    delete form;
}

TEST(Form, FilesDroppedOverATextWidgetReachTheForm) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* memo = new TestBox(form, form);
    // The Qt text edit sits inside the box's widget, so the drop lands on a widget the forms layer
    // did not create.
    auto* text = new QPlainTextEdit(memo->Widget());
    memo->SetBounds(0, 0, 200, 100);
    text->setGeometry(0, 0, 200, 100);
    form->Show();
    std::vector<std::string> dropped;
    form->OnDropFiles = [&](TObject* sender, const std::vector<std::string>& files) {
        EXPECT_EQ(sender, form);
        dropped = files;
    };

    QMimeData mime;
    // The https URL is not a local file and is left out; local paths keep their spaces and order.
    mime.setUrls({QUrl::fromLocalFile("/data/b grid.grd"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/data/a.tab")});
    mime.setText("file:///data/b%20grid.grd");  // file managers offer the text as well
    auto drop = [&] {
        // As a drag arrives: Qt hands the drop to the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &enter);
        // The drop goes to the same viewport that took the enter.
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &event);
    };
    form->SetAcceptFiles(true);
    drop();
    // With AcceptFiles set, the form's handler gets the two local files and the form is the
    // sender, though the text edit received the drop.
    EXPECT_EQ(dropped, (std::vector<std::string>{"/data/b grid.grd", "/data/a.tab"}));
    EXPECT_EQ(text->toPlainText(), "");  // not pasted as text

    dropped.clear();
    // With AcceptFiles cleared the handler is not called.
    form->SetAcceptFiles(false);
    drop();
    EXPECT_TRUE(dropped.empty());
    delete form;
}

}  // namespace

namespace {

// A dialog as the program's small modal forms are: an edit, OK (default) and Cancel.
class RangeDialog : public TForm {
  public:
    // The log is captured by reference in OK's handler and must outlive the dialog. OK is the
    // default button with mrOk and Cancel the cancel button with mrCancel; only OK has a click
    // handler.
    RangeDialog(TComponent* owner, EventLog& log) : TForm(owner) {
        SetCaption("Set Ranges");
        EditBox = new TestBox(this, this);
        // A plain QLineEdit inside the box's widget, so keys start in a widget the forms layer did
        // not create.
        Edit = new QLineEdit(EditBox->Widget());
        Ok = new TButton(this);
        Ok->SetParent(this);
        Ok->SetCaption("OK");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Ok->OnClick = [&log, this](TObject*) {
            log.push_back("ok click, result " + std::to_string(ModalResult()));
        };
        Cancel = new TButton(this);
        Cancel->SetParent(this);
        Cancel->SetCaption("Cancel");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
    }
    TestBox* EditBox;
    QLineEdit* Edit;
    TButton* Ok;
    TButton* Cancel;
};

TEST(Form, ShowModalWithDefaultAndCancelButtons) {
    EventLog log;
    RangeDialog* dialog = MakeForm<RangeDialog>(nullptr, log);
    struct Case {
        const char* name;
        int key;
        int expected;
    };
    // Return and keypad Enter both press the default button; Esc presses the cancel button, which
    // logs nothing.
    const Case cases[] = {{"Enter in the edit", Qt::Key_Return, mrOk},
                          {"keypad Enter", Qt::Key_Enter, mrOk},
                          {"Esc", Qt::Key_Escape, mrCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm&) {
                            // Keypad Enter is sent with the keypad modifier, as Qt reports it.
                            SendKey(dialog->Edit, c.key,
                                    c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                        }));
        EXPECT_EQ(dialog->ShowModal(), c.expected);
    }
    // The button's handler runs before its result ends the form.
    EXPECT_EQ(log, (EventLog{"ok click, result 0", "ok click, result 0"}));

    // A disabled default button leaves Enter alone: the form stays until closed.
    dialog->Ok->SetEnabled(false);
    // With OK disabled, Enter leaves the result at mrNone, and with no result set ShowModal
    // returns mrCancel.
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm& shown) {
                        SendKey(dialog->Edit, Qt::Key_Return);
                        EXPECT_EQ(shown.ModalResult(), mrNone);
                    }));
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    delete dialog;
}

// With KeyPreview on, the form's OnKeyDown sees each key before the box's, and setting the key to
// 0 stops it there; the form's OnKeyPress likewise may drop or change the character before the box
// gets it.
TEST(Form, KeyPreviewRunsFirstAndKeyZeroStopsTheKey) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* box = new TestBox(form, form);
    auto* edit = new QLineEdit(box->Widget());
    EventLog log;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState shift) {
        EXPECT_EQ(sender, form);
        log.push_back("form " + std::to_string(key));
        if (shift.Contains(ssCtrl) && (key == VK_NUMPAD0 || key == VK_INSERT))
            key = 0;
    };
    form->OnKeyPress = [&](TObject*, char16_t& key) {
        if (key == u'x')
            key = 0;
        if (key == u'a')
            key = u'b';
    };
    box->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState) {
        EXPECT_EQ(sender, box);
        log.push_back("box " + std::to_string(key));
    };
    box->OnKeyPress = [&](TObject*, char16_t& key) {
        log.push_back("press " + std::to_string(static_cast<int>(key)));
    };

    // Worked through the log: Ctrl+keypad 0 arrives as 96 and Ctrl+Insert as 45, both zeroed by
    // the form so the box never sees them; Delete (46) reaches both but carries no character, so
    // there is no press; Return (13) reaches both and then OnKeyPress.
    SendKey(edit, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    SendKey(edit, Qt::Key_Insert, Qt::ControlModifier);
    SendKey(edit, Qt::Key_Delete);
    SendKey(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    // X (88) reaches both key-down handlers, but the form turns 'x' into 0, so no press is logged
    // and nothing is typed; A (65) becomes 'b', logged as press 98 and typed into the edit.
    SendKey(edit, Qt::Key_X, Qt::NoModifier, "x");
    SendKey(edit, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(log, (EventLog{"form 96", "form 45", "form 46", "box 46", "form 13", "box 13",
                             "press 13", "form 88", "box 88", "form 65", "box 65", "press 98"}));
    EXPECT_EQ(edit->text().toStdString(), "b");  // x swallowed, a typed as b
    delete form;
}

TEST(Form, WheelGoesToTheControlUnderTheMouseThenTheForm) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* grid = new TestBox(form, form);
    grid->SetBounds(0, 0, 100, 100);
    form->Show();
    EventLog log;
    // The grid's general wheel handler leaves handled false, so its down or up handler runs after
    // it.
    grid->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool&) {
        log.push_back("grid wheel " + std::to_string(delta));
    };
    grid->OnMouseWheelDown = [&](TObject*, TShiftState shift, TPoint, bool& handled) {
        log.push_back("grid down");
        handled = shift.Contains(ssCtrl);  // only Ctrl steps the font
    };
    grid->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { log.push_back("grid up"); };
    // The form is asked only when the grid did not handle the wheel, and is itself the sender.
    form->OnMouseWheel = [&](TObject* sender, TShiftState, int delta, TPoint, bool& handled) {
        EXPECT_EQ(sender, form);
        log.push_back("form wheel " + std::to_string(delta));
        handled = true;
    };
    // Sent straight to the grid's widget at a point inside it, with the given vertical delta.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(10, 10);
        QWheelEvent event(at, grid->Widget()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->Widget(), &event);
    };
    // Ctrl with one notch down: the grid's down handler marks it handled, so the form is not
    // asked.
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(log, (EventLog{"grid wheel -120", "grid down"}));
    log.clear();
    // Without Ctrl the up is not handled, and the form gets the same 120.
    wheel(120);
    EXPECT_EQ(log, (EventLog{"grid wheel 120", "grid up", "form wheel 120"}));
    log.clear();
    wheel(40);  // finer steps add up to one notch
    wheel(40);
    // Two steps of 40 make 80, short of a notch, so nothing fires yet; the third reaches 120 and
    // fires once with the whole notch.
    EXPECT_EQ(log, EventLog{});
    wheel(40);
    EXPECT_EQ(log, (EventLog{"grid wheel 120", "grid up", "form wheel 120"}));
    delete form;
}

TEST(Guard, AButtonMayDeleteItselfInItsClick) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetModalResult(mrOk);  // nothing may touch the deleted button afterwards
    QPointer<QWidget> widget = button->Widget();
    button->OnClick = [](TObject* sender) { delete static_cast<TButton*>(sender); };
    // Clicking the Qt button directly runs OnClick, which deletes the button while Qt is still
    // inside the click.
    static_cast<QPushButton*>(widget.data())->click();
    EXPECT_EQ(form->ControlCount(), 0);
    // The button left both of the form's lists; its widget goes only once the deferred deletes are
    // flushed.
    EXPECT_EQ(form->ComponentCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    delete form;
}

}  // namespace

namespace {

TEST(Form, OnEnterAndOnExitFollowTheFocusBetweenControls) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* first = new TestBox(form, form);
    auto* firstEdit = new QLineEdit(first->Widget());
    auto* second = new TestBox(form, form);
    auto* secondEdit = new QLineEdit(second->Widget());
    form->Show();
    // The form is made the active window so that focus changes produce focus events.
    QApplication::setActiveWindow(form->Widget());
    EventLog log;
    for (TestBox* box : {first, second}) {
        const std::string name = box == first ? "first" : "second";
        box->OnEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
        box->OnExit = [&log, name](TObject*) { log.push_back("exit " + name); };
    }
    // The first focus is set and the log cleared, so only the moves between the two edits are
    // checked.
    firstEdit->setFocus();
    log.clear();
    // Focus moving into a child edit counts as entering its box: exit first, then enter second.
    secondEdit->setFocus();
    EXPECT_TRUE(second->Focused());
    firstEdit->setFocus();
    EXPECT_EQ(log, (EventLog{"exit first", "enter second", "exit second", "enter first"}));
    delete form;
}

// form
// +- outer (panel)
// |  +- top (edit)
// |  +- inner (group box)
// |     +- deep (edit)
// +- other (edit)
TEST(Form, ContainersGetOnEnterOutermostFirstAndOnExitInnermostFirst) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    auto* top = new TEdit(form);
    top->SetParent(outer);
    auto* inner = new TGroupBox(form);
    inner->SetParent(outer);
    auto* deep = new TEdit(form);
    deep->SetParent(inner);
    auto* other = new TEdit(form);
    other->SetParent(form);
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    EventLog log;
    const std::pair<TWinControl*, std::string> named[] = {
        {outer, "outer"}, {top, "top"}, {inner, "inner"}, {deep, "deep"}, {other, "other"}};
    for (const auto& [control, name] : named) {
        control->OnEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
        control->OnExit = [&log, name](TObject*) { log.push_back("exit " + name); };
    }
    // Starting from other, so the first step enters the whole chain.
    other->SetFocus();
    log.clear();

    struct Step {
        TWinControl* to;
        EventLog events;
    };
    // Entering goes outermost first and exiting innermost first, and a container on both sides of
    // the move, like outer between top and deep, gets neither event.
    const Step steps[] = {
        {deep, {"exit other", "enter outer", "enter inner", "enter deep"}},
        // Within the panel: the panel stays entered.
        {top, {"exit deep", "exit inner", "enter top"}},
        {deep, {"exit top", "enter inner", "enter deep"}},
        {other, {"exit deep", "exit inner", "exit outer", "enter other"}},
    };
    for (const Step& step : steps) {
        log.clear();
        step.to->SetFocus();
        EXPECT_EQ(log, step.events) << step.to->Name();
    }

    // A handler deleting a container the focus is leaving ends that container's events only.
    deep->SetFocus();
    log.clear();
    // Deleting inner, and deep with it as its child, from deep's OnExit drops inner's exit, but
    // outer still gets its exit and other its enter.
    deep->OnExit = [&](TObject*) {
        log.push_back("exit deep");
        delete inner;
    };
    other->SetFocus();
    EXPECT_EQ(log, (EventLog{"exit deep", "exit outer", "enter other"}));
    delete form;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the widget still receive and handle every paint.
        return false;
    }
    int paints = 0;
};

TEST(Form, RepaintPaintsAtOnceAndRunsNoOtherEvents) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    form->Show();
    // Paints already pending from showing are flushed before the counters go in, so the counts
    // start from zero.
    QCoreApplication::processEvents();
    PaintCounter formPaints(form->ClientWidget());
    PaintCounter panelPaints(panel->Widget());
    bool timerRan = false;
    // A zero timer runs on any event processing, so it shows whether Repaint ran the event loop.
    QTimer::singleShot(0, [&] { timerRan = true; });
    form->SetCaption("table.csv - LOADING CLIPBOARD - PLEASE WAIT!");
    // Repaint paints at once: the form's client widget at least once and the child panel exactly
    // once, without running the timer.
    form->Repaint();
    EXPECT_GE(formPaints.paints, 1);
    EXPECT_EQ(panelPaints.paints, 1);
    panel->Repaint();
    EXPECT_EQ(panelPaints.paints, 2);
    // Invalidate only asks for a paint.
    panel->Invalidate();
    EXPECT_EQ(panelPaints.paints, 2);
    EXPECT_FALSE(timerRan);
    // Processing events runs both the timer and the pending paint, the panel's third.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(panelPaints.paints, 3);
    delete form;
}

// Qt appends its application display name to every window title on X11 ("Stats — Tarvex:
// v2.0.0.0"): the program's title stays its own, and windows read as their captions.
TEST(Application, TitleLeavesWindowTitlesAsSet) {
    // The title is kept by the application object and not passed to Qt's display name, so Qt has
    // nothing to append to window titles.
    TApplication app;
    app.SetTitle("Tarvex: v2.0.0.0");
    EXPECT_EQ(app.Title(), "Tarvex: v2.0.0.0");
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("Tarvex: v2.0.0.0"));
}

TEST(Application, CommandLineAndBusyCursorNesting) {
    TApplication app;
    char program[] = "/usr/bin/tarvex";
    char first[] = "/data/My";
    char second[] = "Grid.grd";
    char* argv[] = {program, first, second};
    // ParamCount leaves out the program name, so three arguments give 2; arguments stay separate,
    // so a path split by a space stays two parameters.
    app.SetProcessArguments(3, argv);
    EXPECT_EQ(app.ParamCount(), 2);
    EXPECT_EQ(app.ParamStr(0), "/usr/bin/tarvex");
    EXPECT_EQ(app.ParamStr(2), "Grid.grd");
    // Indexes past the end or below 0 return an empty string.
    EXPECT_EQ(app.ParamStr(3), "");
    EXPECT_EQ(app.ParamStr(-1), "");

    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TBusyCursor outer;
        {
            // Busy cursors nest: the wait cursor stays until the outermost one is destroyed.
            TBusyCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Once the outer one goes no override cursor is left.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Screen, DesktopOverrideForPositionTables) {
    // The hook gives a 1920 x 1040 desktop for this test.
    ScopedTestHook desktop(SetDesktopRectForTests, TRect{0, 0, 1920, 1040});
    TForm* form = MakeForm<TForm>(nullptr);
    form->SetBounds(0, 0, 800, 600);
    form->SetPosition(poScreenCenter);
    form->Show();
    // Centred: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220.
    EXPECT_EQ(form->Left(), 560);
    EXPECT_EQ(form->Top(), 220);
    delete form;
}

}  // namespace
