/*
 * Drives one offscreen stage through the catalogue positions that have a setup and saves a picture
 * of each. The loop also gathers each screen's JSON state, a row of HTML and a thumbnail, from
 * which screens.json, index.html and overview.png are made once the loop is over. A file that
 * cannot be written does not stop the run: it is noted in one shared list, and that list decides
 * the closing message and the exit status.
 */
#include "tools/roadkiosk-tool/Atlas.h"

#include "screens/Timeline.h"
#include "tools/driver/StageDriver.h"
#include "tools/roadkiosk-tool/Json.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace roadkiosk {

namespace {

constexpr int thumbnailWidth = 180;
constexpr int thumbnailHeight = 320;
// Twelve thumbnails of 180 pixels make the overview 2160 pixels wide.
constexpr int columns = 12;

// Written whole or not at all: a half-written page would pass for an atlas.
QString trouble(QSaveFile& file)
{
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason.isEmpty() ? QStringLiteral("unknown trouble") : reason;
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // A short write counts as a failure too. QSaveFile keeps the bytes in a temporary file until
    // commit, so a file already at this path stays as it was when writing fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return trouble(file);
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> writeWhole(const QString& path, const QImage& image)
{
    QSaveFile file(path);
    // The format is named because a device, unlike a path, gives QImage no file suffix to choose
    // it from.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG"))
        return trouble(file);
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

int atlas(const QString& contentFolder, const QString& outFolder, std::ostream& progress, bool terminal,
          const std::string& websiteAddress)
{
    if (!QDir().mkpath(outFolder)) {
        progress << "roadkiosk-tool atlas: cannot write " << outFolder.toStdString() << "\n";
        return 2;
    }
    StageDriver driver(contentFolder, buildTimeline(websiteAddress));
    driver.run("settle");
    const ScreenCatalogue& catalogue = driver.navigator().catalogue();
    // Counted ahead for the progress line only, with the same test for a setup as the loop below.
    std::size_t total = 0;
    for (const Position& position : catalogue.positions())
        total += position.setup ? 1 : 0;

    std::vector<std::pair<QString, QString>> unwritten; // file, why
    QJsonArray screens;
    std::vector<std::pair<QString, QImage>> thumbnails;
    QString rows;
    std::size_t number = 0;
    // The index runs over all positions, since enterPosition and atlasName take a catalogue index,
    // while number counts only those with a setup. If just positions 0 and 2 have one, they are
    // screens 1 and 2.
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup)
            continue;
        ++number;
        if (terminal)
            progress << "\rscreen " << number << " of " << total << std::flush;
        // Entered the way the display enters it: by position, whatever its label.
        driver.navigator().removeAllPictures();
        // The pictures were removed first, so the screen is entered with none left over from the
        // one before.
        driver.navigator().enterPosition(index);
        // A message from this run goes into the screen's entry in screens.json. It neither
        // prevents the shot nor changes the exit status.
        QString error = driver.run("settle");
        const QString file = QString::fromStdString(atlasName(catalogue, index)) + ".png";
        const QImage shot = driver.stage().window().grabWindow();
        // A failed write replaces the message from settling in the screen's state, and is listed
        // with its reason for the end of the run.
        if (const auto why = writeWhole(QDir(outFolder).filePath(file), shot)) {
            error = "could not write " + file;
            unwritten.emplace_back(file, *why);
        }
        QJsonObject state = driver.state(error);
        state["file"] = file;
        screens.append(state);
        // The shot is fitted into 180 by 320 without distortion. One of 1080 by 1920 fills the
        // cell exactly; another shape is smaller in one direction and leaves black beside or below
        // it in the overview.
        thumbnails.emplace_back(file, shot.scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
        // Scene and label go in through a single arg call, so a percent sign with a digit in the
        // scene is not taken for the label's place. Both are escaped because they land in HTML
        // text.
        rows += QString("<figure><a href=\"%1\"><img src=\"%1\" width=\"%2\"></a><figcaption>%3 %4</figcaption></figure>\n")
                    .arg(file)
                    .arg(thumbnailWidth)
                    .arg(QString::fromStdString(position.scene).toHtmlEscaped(),
                         QString::fromStdString(position.label).toHtmlEscaped());
    }
    if (terminal)
        progress << "\n";

    const auto keep = [&](const QString& file, std::optional<QString> why) {
        if (why)
            unwritten.emplace_back(file, *why);
    };
    keep("screens.json", writeWhole(QDir(outFolder).filePath("screens.json"),
                                    QByteArray::fromStdString(jsonText(screens, JsonLayout::Indented))));
    keep("index.html",
         writeWhole(QDir(outFolder).filePath("index.html"),
                    ("<!doctype html><meta charset=\"utf-8\"><title>roadkiosk screens</title>"
                     "<style>body{font-family:sans-serif;background:#222;color:#ddd}figure{display:inline-block;margin:6px}"
                     "figcaption{font-size:12px}</style>\n" +
                     rows)
                        .toUtf8()));

    // Rounds up to whole rows: 24 thumbnails give (24 + 11) / 12 = 2 rows, 25 give 3.
    const int sheetRows = static_cast<int>((thumbnails.size() + columns - 1) / columns);
    QImage overview(columns * thumbnailWidth, sheetRows * thumbnailHeight, QImage::Format_RGB32);
    overview.fill(Qt::black);
    QPainter painter(&overview);
    // Fills row by row from the top left: thumbnail 13 lands in column 1 of row 1, at x 180 and y
    // 320.
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        painter.drawImage(static_cast<int>(i % columns) * thumbnailWidth, static_cast<int>(i / columns) * thumbnailHeight,
                          thumbnails[i].second);
    // Painting has to end before the image is saved.
    painter.end();
    keep("overview.png", writeWhole(QDir(outFolder).filePath("overview.png"), overview));
    if (!unwritten.empty()) {
        for (const auto& [file, why] : unwritten)
            progress << "roadkiosk-tool atlas: cannot write " << QDir(outFolder).filePath(file).toStdString() << ": "
                     << why.toStdString() << "\n";
        // The 3 stands for screens.json, index.html and overview.png, which come on top of one PNG
        // per screen. Another file written through keep has to be counted here.
        progress << "roadkiosk-tool atlas: " << unwritten.size() << " of " << number + 3
                 << " files not written; the atlas in " << outFolder.toStdString() << " is not whole\n";
        return 2;
    }
    progress << "roadkiosk-tool atlas: " << number << " screens written to " << outFolder.toStdString() << "\n";
    return 0;
}

} // namespace roadkiosk
