#include "tools/roadkiosk-tool/Atlas.h"

#include "tools/driver/StageDriver.h"
#include "tools/roadkiosk-tool/Json.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <vector>

namespace roadkiosk {

namespace {

constexpr int thumbnailWidth = 180;
constexpr int thumbnailHeight = 320;
constexpr int columns = 12;

} // namespace

int atlas(const QString& contentFolder, const QString& outFolder, std::ostream& progress, bool terminal)
{
    if (!QDir().mkpath(outFolder)) {
        progress << "roadkiosk-tool atlas: cannot write " << outFolder.toStdString() << "\n";
        return 2;
    }
    StageDriver driver(contentFolder);
    driver.run("settle");
    const ScreenCatalogue& catalogue = driver.navigator().catalogue();
    std::size_t total = 0;
    for (const Position& position : catalogue.positions())
        total += position.setup ? 1 : 0;

    QJsonArray screens;
    std::vector<std::pair<QString, QImage>> thumbnails;
    QString rows;
    std::size_t number = 0;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup)
            continue;
        ++number;
        if (terminal)
            progress << "\rscreen " << number << " of " << total << std::flush;
        // Entered the way the display enters it: by position, whatever its label.
        driver.navigator().removeAllPictures();
        driver.navigator().enterPosition(index);
        QString error = driver.run("settle");
        const QString file = QString::fromStdString(atlasName(catalogue, index)) + ".png";
        const QImage shot = driver.stage().window().grabWindow();
        if (!shot.save(QDir(outFolder).filePath(file)))
            error = "could not write " + file;
        QJsonObject state = driver.state(error);
        state["file"] = file;
        screens.append(state);
        thumbnails.emplace_back(file, shot.scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
        rows += QString("<figure><a href=\"%1\"><img src=\"%1\" width=\"%2\"></a><figcaption>%3 %4</figcaption></figure>\n")
                    .arg(file)
                    .arg(thumbnailWidth)
                    .arg(QString::fromStdString(position.scene).toHtmlEscaped(),
                         QString::fromStdString(position.label).toHtmlEscaped());
    }
    if (terminal)
        progress << "\n";

    QFile json(QDir(outFolder).filePath("screens.json"));
    if (json.open(QIODevice::WriteOnly))
        json.write(QByteArray::fromStdString(jsonText(screens, JsonLayout::Indented)));

    QFile html(QDir(outFolder).filePath("index.html"));
    if (html.open(QIODevice::WriteOnly))
        html.write(("<!doctype html><meta charset=\"utf-8\"><title>roadkiosk screens</title>"
                    "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:6px}"
                    "figcaption{font-size:12px}</style>\n" +
                    rows)
                       .toUtf8());

    const int sheetRows = static_cast<int>((thumbnails.size() + columns - 1) / columns);
    QImage overview(columns * thumbnailWidth, sheetRows * thumbnailHeight, QImage::Format_RGB32);
    overview.fill(Qt::black);
    QPainter painter(&overview);
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        painter.drawImage(static_cast<int>(i % columns) * thumbnailWidth, static_cast<int>(i / columns) * thumbnailHeight,
                          thumbnails[i].second);
    painter.end();
    overview.save(QDir(outFolder).filePath("overview.png"));
    progress << "roadkiosk-tool atlas: " << number << " screens written to " << outFolder.toStdString() << "\n";
    return 0;
}

} // namespace roadkiosk
