#include "platform/forms/FormEvents.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TMenu.h"

namespace {

// The local files of a drop, in order; URLs that are no local files are left out.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files.push_back(PathFromQString(url.toLocalFile()));
    return files;
}

// The control of a widget inside a form's own window; widgets of other windows parented to
// a form (message boxes, file dialogs) belong to no control.
TControl* ControlInWindow(const QWidget* widget) {
    TControl* control = TControl::FromWidget(widget);
    if (!control || control->Widget()->window() != widget->window())
        return nullptr;
    return control;
}

TForm* AcceptingForm(QObject* receiver) {
    if (!receiver->isWidgetType())
        return nullptr;
    TForm* form = GetParentForm(ControlInWindow(static_cast<QWidget*>(receiver)));
    return form && form->AcceptFiles() ? form : nullptr;
}

bool IsTextWidget(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
            qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return true;
        if (w->property("tarvex.control").isValid())
            return false;
    }
    return false;
}

bool IsMultiLineText(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
            return true;
        if (w->property("tarvex.control").isValid())
            return false;
    }
    return false;
}

// Whether the widget keeps the key for itself, as Qt's shortcut override asks it: typing,
// editing keys, Ctrl+C/V/X/Z/A, arrows in text widgets; Esc in an open in-place editor.
// Text widgets keep Insert as well (overwrite mode in the framework's edits).
bool g_probing = false;

// The key press the dispatch last ran the focused control's handlers for. Every key press
// passes the dispatch before its widget sees it, so this names the press being delivered
// or none; an event reusing an old one's address is rewritten before anyone asks.
const QKeyEvent* g_dispatched = nullptr;

bool WidgetClaims(QWidget* widget, const QKeyEvent& key) {
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                    key.isAutoRepeat());
    probe.ignore();
    g_probing = true;
    QCoreApplication::sendEvent(widget, &probe);
    g_probing = false;
    if (probe.isAccepted())
        return true;
    return key.key() == Qt::Key_Insert && IsTextWidget(widget);
}

// The first item carrying `shortCut` in the popup menus of `control` and its parents, then
// in the form's main menu.
TMenuItem* FindShortCut(TControl* control, TForm* form, TShortCut shortCut) {
    for (TControl* c = control; c; c = c->Parent())
        if (TPopupMenu* popup = c->PopupMenu())
            if (TMenuItem* item = popup->Items()->FindShortCut(shortCut))
                return item;
    if (TMainMenu* menu = form->Menu())
        return menu->Items()->FindShortCut(shortCut);
    return nullptr;
}

// The Default (Enter) or Cancel (Esc) button of the form that can take a click.
TButton* DialogButton(TWinControl* parent, bool cancel) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->Visible() || !c->Enabled())
            continue;
        if (auto* button = dynamic_cast<TButton*>(c))
            if (cancel ? button->Cancel() : button->Default())
                return button;
        if (auto* inner = dynamic_cast<TWinControl*>(c))
            if (TButton* found = DialogButton(inner, cancel))
                return found;
    }
    return nullptr;
}

TWinControl* KeyControl(TControl* control) {
    for (TControl* c = control; c; c = c->Parent())
        if (auto* win = dynamic_cast<TWinControl*>(c))
            return win;
    return nullptr;
}

class FormEvents : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (!receiver->isWidgetType() || m_resending)
                    return false;
                return Key(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event));
            case QEvent::ShortcutOverride:
                if (!receiver->isWidgetType() || g_probing)
                    return false;
                return Override(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event));
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                if (!AcceptingForm(receiver) || LocalFiles(drag->mimeData()).empty())
                    return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                TForm* form = AcceptingForm(receiver);
                const std::vector<std::string> files =
                    form ? LocalFiles(drop->mimeData()) : std::vector<std::string>{};
                if (files.empty())
                    return false;
                // Text widgets would insert the URLs as text; the form takes the files.
                drop->acceptProposedAction();
                form->DropFiles(files);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    // Qt passes a key a widget did not take on to its parents; the dispatch ran already.
    bool SeenBefore(QWidget* receiver, const QKeyEvent* event) {
        const bool seen = event == m_lastEvent && event->type() == m_lastType &&
                          event->key() == m_lastKey && event->timestamp() == m_lastTime &&
                          m_lastReceiver && receiver->isAncestorOf(m_lastReceiver);
        m_lastEvent = event;
        m_lastType = event->type();
        m_lastKey = event->key();
        m_lastTime = event->timestamp();
        m_lastReceiver = receiver;
        return seen;
    }

    // A key one of the form's menu items carries is the layer's: Qt's own shortcuts (a menu
    // bar's Alt+letter, a button's accelerator) must not take it first.
    bool Override(QWidget* receiver, QKeyEvent* event) {
        if (receiver->window()->windowType() == Qt::Popup)
            return false;
        TControl* control = ControlInWindow(receiver);
        TForm* form = GetParentForm(control);
        const std::uint16_t key = KeyCodeFromQt(event->key(), event->modifiers());
        if (!form || key == 0)
            return false;
        const TShortCut shortCut = ShortCut(key, ShiftFromQt(event->modifiers()));
        if (WidgetClaims(receiver, *event) || !FindShortCut(control, form, shortCut))
            return false;
        event->accept();
        return true;
    }

    // The order: menu shortcuts, the form's KeyPreview handlers, the control's handlers,
    // the Default/Cancel buttons, then the widget itself.
    bool Key(QWidget* receiver, QKeyEvent* event) {
        // An open popup (a combo's list, a menu) has the key first; boxes and dialogs over a
        // form are windows of their own.
        const bool press = event->type() == QEvent::KeyPress;
        if (receiver->window()->windowType() == Qt::Popup) {
            if (press)
                g_dispatched = nullptr;
            return false;
        }
        TControl* control = ControlInWindow(receiver);
        TForm* form = GetParentForm(control);
        if (!form) {
            if (press)
                g_dispatched = nullptr;
            return false;
        }
        if (SeenBefore(receiver, event))
            return false;
        if (press)
            g_dispatched = nullptr;
        TWinControl* target = KeyControl(control);
        std::uint16_t key = KeyCodeFromQt(event->key(), event->modifiers());
        const TShiftState shift = ShiftFromQt(event->modifiers());
        const std::weak_ptr<const bool> formAlive = form->Alive();
        const std::weak_ptr<const bool> targetAlive = target->Alive();
        auto gone = [&] { return formAlive.expired() || targetAlive.expired(); };

        if (event->type() == QEvent::KeyRelease) {
            if (key == 0)
                return false;
            if (form->KeyPreview() && target != form) {
                form->KeyUp(key, shift);
                if (gone() || key == 0)
                    return true;
            }
            target->KeyUp(key, shift);
            return gone() || key == 0;
        }

        const bool modifierOnly = key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
        const bool claimed = WidgetClaims(receiver, *event);
        if (key != 0 && !modifierOnly && !claimed) {
            if (TMenuItem* item = FindShortCut(control, form, ShortCut(key, shift))) {
                item->Click();
                return true;
            }
        }
        g_dispatched = event;
        if (key != 0) {
            if (form->KeyPreview() && target != form) {
                form->KeyDown(key, shift);
                if (gone() || key == 0)
                    return true;
            }
            // False: the control swallowed the key or acted on it (a grid moving its cell).
            if (!target->KeyDown(key, shift) || gone() || key == 0)
                return true;
        }
        if (!claimed && shift.Keys() == 0 && (key == VK_RETURN || key == VK_ESCAPE)) {
            const bool cancel = key == VK_ESCAPE;
            TButton* button = nullptr;
            if (!cancel && dynamic_cast<TButton*>(target))
                button = static_cast<TButton*>(target);  // Enter presses the focused button
            else if (cancel || !IsMultiLineText(receiver))
                button = DialogButton(form, cancel);
            if (button) {
                button->Click();
                return true;
            }
        }
        const QString text = event->text();
        if (text.size() != 1)
            return false;
        char16_t ch = text.at(0).unicode();
        const char16_t typed = ch;
        if (form->KeyPreview() && target != form) {
            form->KeyPress(ch);
            if (gone() || ch == 0)
                return true;
        }
        if (!target->KeyPress(ch) || gone() || ch == 0)
            return true;
        if (ch == typed)
            return false;
        // A handler typed another character in place of this one: the widget types it, the
        // handlers have had it.
        QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(ch)),
                           event->isAutoRepeat());
        g_dispatched = &replaced;
        m_resending = true;
        QCoreApplication::sendEvent(receiver, &replaced);
        m_resending = false;
        return true;
    }

    const QKeyEvent* m_lastEvent = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    int m_lastKey = 0;
    quint64 m_lastTime = 0;
    QPointer<QWidget> m_lastReceiver;
    bool m_resending = false;
};

}  // namespace

namespace {

// The focused control and the containers around it, innermost first, up to the form (which
// gets no OnEnter or OnExit of its own for the focus moving inside it).
std::vector<TWinControl*> FocusChain(TWinControl* control) {
    std::vector<TWinControl*> chain;
    for (TWinControl* c = control; c && !dynamic_cast<TForm*>(c); c = c->Parent())
        chain.push_back(c);
    return chain;
}

void FireFocusEvent(TWinControl* control, const std::weak_ptr<const bool>& alive, bool enter) {
    if (alive.expired() || control->Destroying())
        return;
    FireEvent(enter ? control->OnEnter : control->OnExit, control);
}

}  // namespace

// The focus left one control for another: OnExit of the control it left and of each
// container it left with it, innermost first; then OnEnter of each container it came into,
// outermost first, and of the control itself. Containers holding both get neither; inner
// widgets of one control moving the focus among themselves change nothing.
void FocusChanged(QWidget* old, QWidget* now) {
    std::vector<TWinControl*> left = FocusChain(KeyControl(TControl::FromWidget(old)));
    std::vector<TWinControl*> entered = FocusChain(KeyControl(TControl::FromWidget(now)));
    while (!left.empty() && !entered.empty() && left.back() == entered.back()) {
        left.pop_back();
        entered.pop_back();
    }
    // A handler may delete any control of either chain.
    std::vector<std::weak_ptr<const bool>> leftAlive;
    std::vector<std::weak_ptr<const bool>> enteredAlive;
    for (TWinControl* c : left)
        leftAlive.push_back(c->Alive());
    for (TWinControl* c : entered)
        enteredAlive.push_back(c->Alive());
    for (std::size_t i = 0; i < left.size(); ++i)
        FireFocusEvent(left[i], leftAlive[i], false);
    for (std::size_t i = entered.size(); i-- > 0;)
        FireFocusEvent(entered[i], enteredAlive[i], true);
}

bool KeyDispatched(const QKeyEvent& event) {
    return &event == g_dispatched;
}

void InstallFormEvents() {
    static FormEvents* filter = nullptr;
    if (filter)
        return;
    filter = new FormEvents;  // lives as long as the process
    QApplication::instance()->installEventFilter(filter);
    QObject::connect(qApp, &QApplication::focusChanged, filter, &FocusChanged);
}
