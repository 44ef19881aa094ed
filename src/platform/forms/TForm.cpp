/*
 * Runs a top-level window for a form: a FormWidget frame holding an optional QMenuBar at the top
 * and a client QWidget below it, where child controls live. ApplyBounds pushes the form's bounds
 * to the frame, and moves and resizes by the window system come back through
 * WindowGeometryChanged. LayoutClient then splits the frame between bar and client. The close
 * button, Close and modal results all run CloseQuery and DoClose before the form hides, minimizes,
 * frees itself or ends the program. Handlers may delete the form, so the steps after them hold a
 * weak pointer from Alive() and stop once it expires.
 */
#include "platform/forms/TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/QtText.h"
#include "platform/core/UiServices.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormEvents.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TMenu.h"

namespace {
// The size a new form starts with, as the framework's forms do before a size is set.
constexpr int kDefaultFormWidth = 320;
constexpr int kDefaultFormHeight = 240;
}  // namespace

// The window of a form: hands the window system's closing, moving and resizing to it.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm* form) : QWidget(nullptr, Qt::Window), m_form(form) {}
    // The form's destructor sets this to null, so later window events and CloseOtherForms pass
    // over the widget.
    TForm* m_form;

  protected:
    void closeEvent(QCloseEvent* event) override {
        // The form decides (OnCloseQuery/OnClose) and hides or frees itself.
        event->ignore();
        if (m_form)
            m_form->WindowClosing();
    }
    void resizeEvent(QResizeEvent*) override {
        if (m_form)
            m_form->WindowGeometryChanged();
    }
    void moveEvent(QMoveEvent*) override {
        if (m_form)
            m_form->WindowGeometryChanged();
    }
};

TForm::TForm(TComponent* owner)
    : TWinControl(owner, new FormWidget(this)),
      m_form(static_cast<FormWidget*>(Widget())),
      m_client(new QWidget(m_form)) {
    InstallFormEvents();
    SetVisibleState(false);
    // m_client is made after the base control, so its mouse input must be watched explicitly.
    WatchInput(m_client);
    SetFont(TFont{});
    SetBounds(0, 0, kDefaultFormWidth, kDefaultFormHeight);
    LayoutClient();
}

TForm::~TForm() {
    BeginDestroy();
    // Ends a modal loop that is still running, so ShowModal's call into the loop can return.
    if (m_endModal)
        m_endModal();
    m_form->m_form = nullptr;
    m_form->hide();
    if (m_menu)
        m_menu->AttachBar(nullptr);
}

QWidget* TForm::ClientWidget() const {
    return m_client;
}

int TForm::ClientWidth() const {
    return Width();
}

int TForm::ClientHeight() const {
    // The bar takes space only while a menu is attached; a bar left hidden by an earlier menu
    // counts 0. The max keeps a very short form's client height from going negative.
    const int bar = m_bar && m_menu ? m_bar->sizeHint().height() : 0;
    return std::max(Height() - bar, 0);
}

void TForm::LayoutClient() {
    // For Height 240 and a bar hint of 22, the client starts at y 22 and is 218 high; without a
    // menu it fills the frame.
    const int bar = Height() - ClientHeight();
    if (m_bar)
        m_bar->setGeometry(0, 0, Width(), bar);
    m_client->setGeometry(0, bar, ClientWidth(), ClientHeight());
}

void TForm::ApplyBounds() {
    // Move and resize events delivered while these calls run are ignored by WindowGeometryChanged,
    // so bounds set by code are not taken back as a window-system change.
    m_applying = true;
    m_form->move(Left(), Top());
    m_form->resize(Width(), Height());
    m_applying = false;
    LayoutClient();
}

void TForm::WindowGeometryChanged() {
    if (m_applying)
        return;
    const QPoint frame = m_form->pos();
    BoundsChangedByWidget(frame.x(), frame.y(), m_form->width(), m_form->height());
    LayoutClient();
}

void TForm::SetCaption(const std::string& caption) {
    m_caption = caption;
    m_form->setWindowTitle(ToQString(caption));
}

void TForm::SetVisible(bool visible) {
    // Showing a form that is already shown only raises and activates it; no OnShow fires.
    if (visible == Visible()) {
        if (visible) {
            m_form->raise();
            m_form->activateWindow();
        }
        return;
    }
    const std::weak_ptr<const bool> alive = Alive();
    // The flag changes first, so OnShow sees Visible() true and may hide or free the form; both
    // are checked before the window appears.
    SetVisibleState(visible);
    if (visible) {
        PlaceOnShow();
        FireEvent(OnShow, this);
        if (alive.expired() || !Visible())
            return;
        m_form->show();
        m_form->raise();
        m_form->activateWindow();
        if (m_activeControl)
            m_activeControl->SetFocus();
    } else {
        m_form->hide();
        if (m_modal && m_endModal)
            m_endModal();
        FireEvent(OnHide, this);
    }
}

void TForm::PlaceOnShow() {
    // Only the first show places the form; later shows keep it where it was moved.
    if (m_placed)
        return;
    m_placed = true;
    TRect area;
    switch (m_position) {
        case poScreenCenter:
            area = Screen->DesktopRect();
            break;
        case poMainFormCenter:
            if (Application && Application->MainForm() && Application->MainForm() != this)
                area = Application->MainForm()->BoundsRect();
            else
                area = Screen->DesktopRect();
            break;
        case poOwnerFormCenter:
            if (auto* owner = dynamic_cast<TForm*>(Owner()))
                area = owner->BoundsRect();
            else
                area = Screen->DesktopRect();
            break;
        default:
            return;
    }
    // Centres with integer halves: on a desktop of 0,0,1920,1080, a 320x240 form gets Left 800 and
    // Top 420.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

bool TForm::CloseQuery() {
    bool canClose = true;
    FireEvent(OnCloseQuery, this, canClose);
    return canClose;
}

TCloseAction TForm::DoClose(TCloseAction action) {
    FireEvent(OnClose, this, action);
    return action;
}

void TForm::Close() {
    // A modal form only gets mrCancel; EndModal then runs the close query and OnClose.
    if (m_modal) {
        SetModalResult(mrCancel);
        return;
    }
    const std::weak_ptr<const bool> alive = Alive();
    if (!CloseQuery() || alive.expired())
        return;
    const TCloseAction action = DoClose(caHide);
    if (alive.expired() || action == caNone)
        return;
    // Closing the main form ends the program, whatever action OnClose chose, after the other forms
    // ran their own Close.
    if (Application && Application->MainForm() == this) {
        CloseOtherForms();
        Ui().Quit();
        return;
    }
    switch (action) {
        case caHide:
            Hide();
            break;
        case caMinimize:
            m_form->showMinimized();
            break;
        case caFree:
            Release();
            break;
        default:
            break;
    }
}

void TForm::CloseOtherForms() {
    // Each open window runs its own closing (a table viewer keeps its settings and frees its
    // table) before the program ends; one that refuses no longer keeps the program alive.
    std::vector<std::pair<TForm*, std::weak_ptr<const bool>>> open;
    // The forms are gathered before any of them closes, since closing hides or frees windows; the
    // weak pointers skip a form freed by an earlier close.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* widget = dynamic_cast<FormWidget*>(window);
        if (widget && widget->m_form && widget->m_form != this && widget->m_form->Visible())
            open.emplace_back(widget->m_form, widget->m_form->Alive());
    }
    for (auto& [form, alive] : open)
        if (!alive.expired() && form->Visible())
            form->Close();
}

void TForm::WindowClosing() {
    RunGuarded([this] { Close(); });
}

void TForm::Release() {
    const std::weak_ptr<const bool> alive = Alive();
    // The window hides now, but deletion waits for the event loop, so the code still on the stack
    // that uses this form finishes first.
    m_form->hide();
    QMetaObject::invokeMethod(
        qApp,
        [alive, this] {
            if (!alive.expired())
                delete this;
        },
        Qt::QueuedConnection);
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    // mrNone is only stored; any other result ends the modal loop once.
    if (m_modal && result != mrNone && !m_modalClosed)
        EndModal();
}

void TForm::EndModal() {
    const std::weak_ptr<const bool> alive = Alive();
    // Kept because a CloseQuery or OnClose handler may set ModalResult again; the result that
    // started the close is put back.
    const int result = m_modalResult;
    // A refused close resets the result to mrNone, so the dialog stays open and a later result can
    // close it.
    if (!CloseQuery()) {
        if (!alive.expired())
            m_modalResult = mrNone;
        return;
    }
    if (alive.expired())
        return;
    const TCloseAction action = DoClose(caHide);
    if (alive.expired())
        return;
    if (action == caNone) {
        m_modalResult = mrNone;
        return;
    }
    m_modalResult = result;
    m_modalClosed = true;
    if (action == caFree)
        Release();
    if (m_endModal)
        m_endModal();
}

int TForm::ShowModal() {
    const std::weak_ptr<const bool> alive = Alive();
    m_modalResult = mrNone;
    m_modal = true;
    m_modalClosed = false;
    m_form->setWindowModality(Qt::ApplicationModal);
    SetVisible(true);
    if (!alive.expired())
        Ui().RunModal(*this, m_caption);
    if (alive.expired())
        return mrCancel;
    if (!m_modalClosed) {
        // Closed without a result (or the loop gave up): as the close button.
        m_modalResult = mrCancel;
        m_modalClosed = true;
        // OnClose runs, but its action is not used: the dialog closes anyway.
        DoClose(caHide);
        if (alive.expired())
            return mrCancel;
    }
    const int result = m_modalResult;
    // Cleared before hiding, so SetVisible(false) does not end the loop a second time.
    m_modal = false;
    m_endModal = nullptr;
    SetVisible(false);
    if (!alive.expired())
        m_form->setWindowModality(Qt::NonModal);
    return result;
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == m_menu)
        return;
    if (m_menu) {
        m_menu->AttachBar(nullptr);
        RemoveFreeNotification(m_menu);
    }
    m_menu = menu;
    if (menu) {
        FreeNotification(menu);
        if (!m_bar)
            m_bar = new QMenuBar(m_form);
        m_bar->show();
        menu->AttachBar(m_bar);
    } else if (m_bar) {
        m_bar->hide();
    }
    // The client's height changes by the bar's height, so the aligned children are placed again.
    LayoutClient();
    Realign();
}

void TForm::Notification(TComponent* component) {
    TWinControl::Notification(component);
    // A freed menu is dropped as with SetMenu(nullptr), but without detaching the bar from a menu
    // that is gone.
    if (component == m_menu) {
        m_menu = nullptr;
        if (m_bar)
            m_bar->hide();
        LayoutClient();
        Realign();
    }
    if (component == m_activeControl)
        m_activeControl = nullptr;
}

void TForm::SetAcceptFiles(bool accept) {
    m_acceptFiles = accept;
    m_form->setAcceptDrops(accept);
}

void TForm::DropFiles(const std::vector<std::string>& files) {
    if (m_acceptFiles && !files.empty())
        FireEvent(OnDropFiles, this, files);
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates state = m_form->windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    // Only the minimized and maximized bits are replaced; the other state bits are kept.
    Qt::WindowStates qt = m_form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == wsMinimized)
        qt |= Qt::WindowMinimized;
    else if (state == wsMaximized)
        qt |= Qt::WindowMaximized;
    m_form->setWindowState(qt);
}

void TForm::SetFormStyle(TFormStyle style) {
    m_formStyle = style;
    ApplyWindowFlags();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    m_borderStyle = style;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    // bsDialog and the tool styles replace Qt::Window instead of adding to it; stay-on-top is
    // added to any style.
    Qt::WindowFlags flags = Qt::Window;
    switch (m_borderStyle) {
        case bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case bsDialog:
            flags = Qt::Dialog;
            break;
        case bsToolWindow:
        case bsSizeToolWin:
            flags = Qt::Tool;
            break;
        default:
            break;
    }
    if (m_formStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    const bool shown = m_form->isVisible();
    m_form->setWindowFlags(flags);  // hides the window
    if (shown)
        m_form->show();
}

void TForm::SetActiveControl(TWinControl* control) {
    if (m_activeControl)
        RemoveFreeNotification(m_activeControl);
    m_activeControl = control;
    if (!control)
        return;
    FreeNotification(control);
    // A hidden form focuses the control when it is shown instead.
    if (Showing() && control->CanFocus())
        control->SetFocus();
}

void TForm::Repaint() {
    LayoutClient();
    m_form->repaint();
}

void TForm::AfterConstruction() {
    // OnCreate fires once, even if AfterConstruction runs again.
    if (m_created)
        return;
    m_created = true;
    FireEvent(OnCreate, this);
}
