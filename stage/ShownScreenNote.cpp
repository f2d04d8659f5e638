#include "stage/ShownScreenNote.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

namespace roadkiosk {

ShownScreenNote::ShownScreenNote(QString file, QQuickWindow& window, const ScreenNavigator& navigator, QObject* parent)
    : QObject(parent), file_(std::move(file)), navigator_(navigator)
{
    if (file_.isEmpty())
        return;
    // Queued: the frame may be swapped on a render thread; the navigator lives on this one. At rest
    // no frame is drawn, so nothing runs.
    connect(&window, &QQuickWindow::frameSwapped, this, &ShownScreenNote::frameDrawn, Qt::QueuedConnection);
}

QByteArray ShownScreenNote::text(const ScreenCatalogue& catalogue, std::size_t index, qint64 since, qint64 pid)
{
    const Position& position = catalogue.at(index);
    QByteArray note;
    note += "scene=" + QByteArray::fromStdString(position.scene) + "\n";
    note += "label=" + QByteArray::fromStdString(position.label) + "\n";
    note += "atlas=" + QByteArray::fromStdString(atlasName(catalogue, index)) + "\n";
    note += "since=" + QByteArray::number(since) + "\n";
    note += "pid=" + QByteArray::number(pid) + "\n";
    return note;
}

void ShownScreenNote::frameDrawn()
{
    const std::size_t index = navigator_.position() - 1;
    if (noted_ == index)
        return;
    noted_ = index;
    // A note that cannot be written costs the operator's look only; the kiosk goes on.
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(text(navigator_.catalogue(), index, QDateTime::currentSecsSinceEpoch(), QCoreApplication::applicationPid()));
    out.commit();
}

} // namespace roadkiosk
