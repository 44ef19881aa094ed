#include "platform/forms/QtUiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/core/FileSystem.h"
#include "platform/core/Process.h"
#include "platform/core/QtText.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Application.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TMenu.h"

namespace {

// The freedesktop.org file manager interface; a file manager that offers it shows the
// items selected in their folder.
constexpr const char* kFileManagerService = "org.freedesktop.FileManager1";
constexpr const char* kFileManagerPath = "/org/freedesktop/FileManager1";
constexpr const char* kFileManagerInterface = "org.freedesktop.FileManager1";
// The file manager is started on demand by the bus; give it time, but never hang on it.
constexpr int kFileManagerTimeoutMs = 3000;

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

QString ApplicationTitle() {
    const std::string title = Application ? Application->Title() : std::string();
    return title.empty() ? QStringLiteral("Tarvex") : ToQString(title);
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return QMessageBox::Ok;
        case MsgButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return QMessageBox::NoIcon;
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgResult FromQt(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Retry:
            return MsgResult::Retry;
        case QMessageBox::Abort:
            return MsgResult::Abort;
        case QMessageBox::Ignore:
            return MsgResult::Ignore;
        default:
            return MsgResult::None;
    }
}

// Runs a box; with `milliseconds` > 0 it closes itself after that time and answers None.
// A timed box is application-modal and stays on top: it must be seen, even over windows
// that stay on top themselves.
// A message box that keeps a report laid out in tab-separated columns (one grid's path,
// coordinates and value a line) on its lines: Qt wraps a text wider than its limit at the
// blanks and tabs, which puts a value under the next line's path.
class MessageBoxKeepingColumns : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    // Qt sizes the box, wrapping a long text, when it shows and again when its style or font
    // changes (which a window system may send after the show).
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        KeepColumns();
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        KeepColumns();
    }

  private:
    void KeepColumns() {
        if (!text().contains(QLatin1Char('\t')))
            return;
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !label->wordWrap())
            return;
        label->setWordWrap(false);
        label->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        setFixedSize(layout()->totalSizeHint());
    }
};

MsgResult RunBox(const std::string& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                 int milliseconds, QWidget* parent = DialogParent()) {
    MessageBoxKeepingColumns box(ToQt(icon), caption, ToQString(text), ToQt(buttons), parent);
    // Messages carry file names and cells: Qt would take a text that looks like markup as
    // rich text, name another file than the one meant and load the pictures it names.
    box.setTextFormat(Qt::PlainText);
    if (milliseconds > 0) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    bool timedOut = false;
    QTimer timer;
    if (milliseconds > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(QMessageBox::NoButton);
        });
        timer.start(milliseconds);
    }
    box.raise();
    box.activateWindow();
    const int answer = box.exec();
    return timedOut ? MsgResult::None : FromQt(answer);
}

// Qt's own file dialog opens about 560 pixels wide with its Size, Type and Date columns
// narrower than their texts ("80....KiB"): it opens wider, those columns take the width of
// their texts and the names the rest.
constexpr int kFileDialogMinWidth = 820;

void ShowDetailsWhole(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>();
    if (!view)
        return;  // the desktop's own dialog
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(
            column, column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    dialog.resize(std::max(dialog.width(), kFileDialogMinWidth), dialog.height());
}

void Configure(QFileDialog& dialog, const FileDialogOptions& options) {
    ShowDetailsWhole(dialog);
    dialog.setWindowTitle(ToQString(options.title));
    if (!options.folder.empty())
        dialog.setDirectory(PathToQString(options.folder));
    if (!options.fileName.empty())
        dialog.selectFile(PathToQString(options.fileName));
    if (!options.defaultExt.empty())
        dialog.setDefaultSuffix(ToQString(options.defaultExt));
    // Name filters match ignoring case where Qt's own dialog is used.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    QStringList filters;
    for (const std::string& f : QtNameFilters(options.filter))
        filters << ToQString(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
}

void Report(const std::string& what, const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), error.c_str());
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::string> QtNameFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size() && !filter.empty()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string::npos)
            bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = Trimmed(parts[i]);
        // A description that shows its patterns already gets ours in their place.
        if (!description.empty() && description.back() == ')') {
            const std::size_t open = description.rfind('(');
            if (open != std::string::npos)
                description = Trimmed(description.substr(0, open));
        }
        std::string patterns;
        std::size_t p = 0;
        const std::string& list = parts[i + 1];
        while (p <= list.size()) {
            std::size_t semicolon = list.find(';', p);
            if (semicolon == std::string::npos)
                semicolon = list.size();
            std::string pattern = Trimmed(std::string_view(list).substr(p, semicolon - p));
            p = semicolon + 1;
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";  // Qt's "*.*" would miss names without a dot
            if (!patterns.empty())
                patterns += ' ';
            patterns += pattern;
            const std::string upper = UpperCase(pattern);
            if (upper != pattern)
                patterns += ' ' + upper;
        }
        if (description.empty())
            description = patterns;
        out.push_back(description + " (" + patterns + ")");
    }
    return out;
}

void QtUiServices::ShowMessage(const std::string& text) {
    RunBox(text, ApplicationTitle(), MsgButtons::Ok, MsgIcon::None, 0);
}

MsgResult QtUiServices::MessageBox(const std::string& text, const std::string& caption,
                                   MsgButtons buttons, MsgIcon icon) {
    return RunBox(text, ToQString(caption), buttons, icon, 0);
}

MsgResult QtUiServices::TimedMessage(const std::string& text, const std::string& caption,
                                     MsgButtons buttons, MsgIcon icon, int milliseconds) {
    return RunBox(text, ToQString(caption), buttons, icon, milliseconds);
}

MsgResult QtUiServices::TimedMessageFor(const TObject* window, const std::string& text,
                                        const std::string& caption, MsgButtons buttons,
                                        MsgIcon icon, int milliseconds) {
    QWidget* parent = DialogParent();
    if (const auto* control = dynamic_cast<const TControl*>(window)) {
        if (const TForm* form = GetParentForm(control))
            parent = form->Widget();
    }
    return RunBox(text, ToQString(caption), buttons, icon, milliseconds, parent);
}

bool QtUiServices::InputQuery(const std::string& caption, const std::string& prompt,
                              std::string& value) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(ToQString(caption));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(value));
    // The prompt can name a file: shown as text, as message boxes are.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = FromQString(dialog.textValue(), !IsValidUtf8(value));
    return true;
}

bool QtUiServices::OpenFileDialog(const FileDialogOptions& options,
                                  std::vector<std::string>& files) {
    QFileDialog dialog(DialogParent());
    Configure(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(options.multiSelect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files.clear();
    for (const QString& f : dialog.selectedFiles())
        files.push_back(PathFromQString(f));
    return !files.empty();
}

bool QtUiServices::SaveFileDialog(const FileDialogOptions& options, std::string& file) {
    QFileDialog dialog(DialogParent());
    Configure(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    file = PathFromQString(dialog.selectedFiles().front());
    return true;
}

bool QtUiServices::SelectFolderDialog(const std::string& title, std::string& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(DialogParent(), ToQString(title), PathToQString(folder));
    if (chosen.isEmpty())
        return false;
    folder = WithTrailingSeparator(PathFromQString(chosen));
    return true;
}

void QtUiServices::ShowException(const std::string& message) {
    RunBox(message, ApplicationTitle(), MsgButtons::Ok, MsgIcon::Error, 0);
}

void QtUiServices::Beep() {
    QApplication::beep();
}

bool QtUiServices::OpenDocument(const std::string& path, const std::string& workingFolder) {
    return OpenWithDesktop(path, workingFolder);
}

void QtUiServices::OpenDocumentThen(const std::string& path, const std::string& workingFolder,
                                    OpenedDocument done) {
    // The opener may run for as long as the program it starts: it is waited for on a
    // thread of its own, and only the answer comes back to the UI thread.
    std::thread([path, workingFolder, done = std::move(done)]() {
        const int status = OpenWithDesktopWaiting(path, workingFolder);
        if (QCoreApplication* application = QCoreApplication::instance(); application && done)
            QMetaObject::invokeMethod(
                application, [done, status]() { done(status); }, Qt::QueuedConnection);
    }).detach();
}

bool QtUiServices::OpenUrl(const std::string& url) {
    return OpenWithDesktop(url);
}

bool QtUiServices::RevealInFileManager(const std::string& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, kFileManagerPath,
                                                           kFileManagerInterface, "ShowItems");
        const QString uri = QUrl::fromLocalFile(PathToQString(path)).toString(QUrl::FullyEncoded);
        call << QStringList{uri} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kFileManagerTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return OpenContainingFolder(path);
}

bool QtUiServices::StartProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingFolder) {
    std::vector<std::string> command{program};
    command.insert(command.end(), args.begin(), args.end());
    std::string error;
    if (StartDetached(command, workingFolder, &error))
        return true;
    Report(program, error);
    return false;
}

bool QtUiServices::OpenTerminal(const std::string& folder) {
    std::string error;
    if (OpenTerminalIn(folder, &error))
        return true;
    Report("terminal", error);
    return false;
}

bool QtUiServices::OpenInEditor(const std::string& path) {
    std::string error;
    if (OpenInTextEditor(path, &error))
        return true;
    Report("editor", error);
    return false;
}

void QtUiServices::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::string QtUiServices::ClipboardText() {
    return FromQString(QGuiApplication::clipboard()->text());
}

void QtUiServices::RunModal(TForm& form, const std::string&) {
    QEventLoop loop;
    const std::weak_ptr<const bool> alive = form.Alive();
    // The form calls this when a result ends it, when it is hidden or when it is deleted.
    form.SetModalEndHandler([&loop] { loop.quit(); });
    if (form.ModalResult() == mrNone && form.Showing())
        loop.exec(QEventLoop::DialogExec);
    if (!alive.expired())
        form.SetModalEndHandler(nullptr);
}

void QtUiServices::ShowPopupMenu(TPopupMenu& menu, int x, int y) {
    menu.Items()->SubMenu()->exec(QPoint(x, y));
}

void QtUiServices::Quit() {
    // quit() would first ask every window to close, and a form answers a close request with
    // its own OnClose: the main form's closing would run again and any window that stays
    // open would cancel the end.
    QCoreApplication::exit(0);
}

std::vector<std::string> QtUiServices::ClipboardFiles() {
    std::vector<std::string> files;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return files;
    QList<QUrl> urls = mime->urls();
    // File managers of GNOME's family put "copy\nfile:///..." under their own type.
    constexpr const char* kGnomeFiles = "x-special/gnome-copied-files";
    if (urls.isEmpty() && mime->hasFormat(kGnomeFiles)) {
        const QStringList lines = QString::fromUtf8(mime->data(kGnomeFiles)).split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                urls.push_back(QUrl(lines[i].trimmed()));
    }
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            files.push_back(PathFromQString(url.toLocalFile()));
    return files;
}

void QtUiServices::ClearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void QtUiServices::SetClipboardPicture(const std::string& png, const std::string& svg) {
    auto* mime = new QMimeData;  // the clipboard takes it
    mime->setData("image/png", QByteArray(png.data(), static_cast<qsizetype>(png.size())));
    mime->setData("image/svg+xml", QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}
