/*
 * Checks that dropping files on the main window's file list opens a grid. A drag-enter and then a
 * drop carrying two local grid URLs are sent to the list's viewport, and only the first, b.grd,
 * ends up shown.
 */
#include <QCoreApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include "MainWindowFixture.h"
#include "platform/forms/TFileListBox.h"

namespace {

class WiringTest : public MainWindowTest {};

TEST_F(WiringTest, AGridDroppedOnTheFileListOpens) {
    Make();
    form->Show();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(Data() + "b.grd")),
                  QUrl::fromLocalFile(QString::fromStdString(Data() + "c.grd"))});
    QWidget* target = form->FileListBox1->List()->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"b.grd"});
}

}  // namespace
