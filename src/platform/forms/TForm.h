#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/TWinControl.h"

class QMenuBar;
class TMainMenu;
class FormWidget;

// Modal results: what a form shown with ShowModal answers (buttons carry them too).
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
// Local paths of the dropped files, in the order of the drop.
using TDropFilesEvent = std::function<void(TObject* Sender, const std::vector<std::string>& Files)>;

// A top-level window. Make forms with MakeForm<T>(owner, args...) or
// Application->CreateForm<T>(args...), so that OnCreate runs after the whole constructor.
//
// Geometry: Left/Top are the position of the window frame, Width/Height the size without
// the window manager's frame (a saved position restores exactly); ClientWidth and
// ClientHeight are the area below the menu bar. Under Wayland only sizes apply.
//
// Which changes fire which event:
// - OnCreate: once, after the constructor of the most derived form (MakeForm/CreateForm).
// - OnShow: every time the form goes from hidden to shown (Show, Visible, ShowModal),
//   before it appears. OnHide: every time it goes from shown to hidden.
// - OnResize: every size change, by code or by the user, also before the first show.
// - OnCloseQuery, then OnClose: Close(), the window's close button, a modal form ending.
//   OnClose's Action: caNone keeps the form, caHide (default) hides it, caFree deletes it
//   after the event, caMinimize minimises it. The main form closing (Action not caNone)
//   first closes every other shown form (each through its own OnCloseQuery/OnClose), then
//   ends the program through Ui().Quit(), whatever else stays open.
// - OnDropFiles: files dropped anywhere on a form with AcceptFiles on, over any child,
//   text widgets included.
// - OnKeyDown / OnKeyPress with KeyPreview: before the focused control's, after menu
//   shortcuts; Key 0 stops the key.
// - OnMouseWheel: the wheel over the form, or over a child that left it unhandled.
class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    QWidget* ClientWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

    // Showing a shown form brings it to the front.
    void SetVisible(bool visible) override;
    void Close();
    // Deletes the form once the current event is over.
    void Release();
    // Shows the form modally: OnShow, the modal loop (Ui().RunModal), OnClose, hidden;
    // returns ModalResult (mrCancel when the form was closed).
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // A non-zero result ends a modal form.
    void SetModalResult(int result);
    bool Modal() const { return m_modal; }

    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool keyPreview) { m_keyPreview = keyPreview; }
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);
    bool AcceptFiles() const { return m_acceptFiles; }
    void SetAcceptFiles(bool accept);
    // As files dropped on the form (OnDropFiles, guarded); does nothing unless AcceptFiles.
    void DropFiles(const std::vector<std::string>& files);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle style);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    // The control that gets the focus when the form shows.
    void SetActiveControl(TWinControl* control);

    // Paints the form at once and hands the picture to the window system, without running
    // other events (a caption set before a long task shows).
    void Repaint() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TDropFilesEvent OnDropFiles;

    // Runs OnCreate; MakeForm and CreateForm call it once the form is built.
    void AfterConstruction();
    // For the modal loop of the UI services: called when the modal form should end.
    void SetModalEndHandler(std::function<void()> handler) { m_endModal = std::move(handler); }

  protected:
    void ApplyBounds() override;
    void Notification(TComponent* component) override;

  private:
    friend class FormWidget;
    void LayoutClient();
    void WindowClosing();
    void CloseOtherForms();
    void WindowGeometryChanged();
    bool CloseQuery();
    TCloseAction DoClose(TCloseAction action);
    void PlaceOnShow();
    void ApplyWindowFlags();
    void EndModal();

    FormWidget* m_form;
    QWidget* m_client;
    QMenuBar* m_bar = nullptr;
    std::string m_caption;
    TMainMenu* m_menu = nullptr;
    bool m_keyPreview = false;
    bool m_acceptFiles = false;
    bool m_modal = false;
    int m_modalResult = mrNone;
    bool m_created = false;
    bool m_placed = false;
    bool m_applying = false;
    bool m_modalClosed = false;
    TFormStyle m_formStyle = fsNormal;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TPosition m_position = poDesigned;
    TWinControl* m_activeControl = nullptr;
    std::function<void()> m_endModal;
};

// Makes a form of type T (constructed as T(owner, args...)) and runs its OnCreate.
// The owner deletes it; with no owner, the caller does.
template <class T, class... Args>
T* MakeForm(TComponent* owner, Args&&... args) {
    static_assert(std::is_base_of_v<TForm, T>, "MakeForm makes forms");
    T* form = new T(owner, std::forward<Args>(args)...);
    form->AfterConstruction();
    return form;
}
