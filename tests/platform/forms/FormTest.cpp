#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "platform/forms/Application.h"

namespace {

// A form that logs its life: the constructor body, then the events.
class LoggingForm : public TForm {
  public:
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

TEST(Form, OnCreateAfterTheConstructorOnShowOnEveryShowOnResizeBeforeShowing) {
    EventLog log;
    LoggingForm* form = MakeForm<LoggingForm>(nullptr, log);
    form->Show();
    form->Show();  // already shown: no second OnShow
    form->Hide();
    form->Show();
    form->SetWidth(500);
    EXPECT_EQ(log, (EventLog{"resize 400", "constructor", "create", "show", "hide", "show",
                             "resize 500 shown"}));
    EXPECT_EQ(form->Width(), 500);
    EXPECT_EQ(form->Widget()->width(), 500);
    delete form;
}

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
        const std::weak_ptr<const bool> alive = form->Alive();
        TCloseAction given = caMinimize;
        form->OnClose = [&](TObject*, TCloseAction& action) {
            given = action;
            action = c.action;
        };
        form->Show();
        form->Close();
        EXPECT_EQ(given, caHide);
        EXPECT_FALSE(alive.expired());  // never inside the event
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(alive.expired(), c.deletedAfter);
        if (!alive.expired()) {
            EXPECT_EQ(form->Visible(), c.visibleAfter);
            delete form;
        }
    }
}

TEST(Form, MainFormClosingQuitsTheProgramWhateverElseIsOpen) {
    TApplication app;
    TForm* main = app.CreateForm<TForm>();
    TForm* other = app.CreateForm<TForm>();
    EXPECT_EQ(app.MainForm(), main);
    main->Show();
    other->Show();
    other->Close();  // not the main form: hidden only
    EXPECT_FALSE(other->Visible());

    TestUi().Expect(UiKind::Quit);
    main->Close();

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

    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm& shown) {
                        EXPECT_EQ(&shown, form);
                        EXPECT_TRUE(shown.Visible());
                        shown.SetModalResult(mrOk);
                    }));
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(log, (EventLog{"show", "close 1", "hide"}));
    EXPECT_FALSE(form->Visible());

    log.clear();
    TestUi().Expect(UiKind::Modal, "Set Ranges",
                    UiAnswer::Form([](TForm& shown) { shown.Close(); }));
    EXPECT_EQ(form->ShowModal(), mrCancel);
    TestUi().Expect(UiKind::Modal, "Set Ranges");  // the user closes the window
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(log, (EventLog{"show", "close 2", "hide", "show", "close 2", "hide"}));
    delete form;
}

TEST(Form, FilesDroppedOverATextWidgetReachTheForm) {
    TForm* form = MakeForm<TForm>(nullptr);
    auto* memo = new TestBox(form, form);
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
    mime.setUrls({QUrl::fromLocalFile("/data/b grid.grd"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/data/a.tab")});
    mime.setText("file:///data/b%20grid.grd");  // file managers offer the text as well
    auto drop = [&] {
        // As a drag arrives: Qt hands the drop to the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &event);
    };
    form->SetAcceptFiles(true);
    drop();
    EXPECT_EQ(dropped, (std::vector<std::string>{"/data/b grid.grd", "/data/a.tab"}));
    EXPECT_EQ(text->toPlainText(), "");  // not pasted as text

    dropped.clear();
    form->SetAcceptFiles(false);
    drop();
    EXPECT_TRUE(dropped.empty());
    delete form;
}

}  // namespace
