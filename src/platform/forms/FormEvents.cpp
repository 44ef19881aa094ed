#include "platform/forms/FormEvents.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/QtText.h"
#include "platform/forms/TForm.h"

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

TForm* AcceptingForm(QObject* receiver) {
    if (!receiver->isWidgetType())
        return nullptr;
    TForm* form = GetParentForm(TControl::FromWidget(static_cast<QWidget*>(receiver)));
    return form && form->AcceptFiles() ? form : nullptr;
}

class FormEvents : public QObject {
  public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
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
};

}  // namespace

void InstallFormEvents() {
    static FormEvents* filter = nullptr;
    if (filter)
        return;
    filter = new FormEvents;
    QApplication::instance()->installEventFilter(filter);
}
