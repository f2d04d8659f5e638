#pragma once

#include "nav/ScreenCatalogue.h"
#include "nav/ScreenNavigator.h"
#include "stage/QtStage.h"
#include "tools/driver/StageInspection.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <string>
#include <vector>

namespace roadkiosk {

// The real program on the real stage, offscreen, driven one command at a time: the tool's drive
// verb, the atlas and the integration tests all go through here.
class StageDriver {
public:
    explicit StageDriver(const QString& contentFolder);
    // The same with another timeline, for the tests; without spares, every screen not kept is made
    // in the tap.
    StageDriver(const QString& contentFolder, ScreenCatalogue catalogue, bool spares = true);

    // Carries out one command (click ID, settle, tick N, zoom SX SY [ID], pan DX DY [ID] (the ID
    // defaults to the clip the screen listens on),
    // show LABEL [SCENE] [stop|play], state, shot FILE); gives an error message, or an empty text.
    QString run(const std::vector<QString>& arguments);
    QString run(const QString& line) { return run(splitArguments(line.toStdString())); }
    // The state after the last command, as the drive verb prints it.
    QJsonObject state(const QString& error = {}) const;

    ScreenNavigator& navigator() { return navigator_; }
    QtStage& stage() { return stage_; }
    // For taps with real pointer events: the time a visitor takes to look at a new screen passes
    // for the stage at once, so that their next tap is one it takes.
    void letTimePass(std::chrono::milliseconds time) { timePassed_ += time.count(); }

    // Splits a command line at spaces; a double-quoted argument may hold spaces.
    static std::vector<QString> splitArguments(const std::string& line);

private:
    QString carryOut(const std::vector<QString>& arguments);
    QString click(const QString& id);
    QString settle();
    QString show(const QString& label, QString scene, QString mode);
    QString gesture(const QString& verb, const QString& a, const QString& b, QString target);
    QString shot(const QString& file);

    QtStage stage_;
    QtStage::Clock realClock_ = QtStage::steadyClock();
    qint64 timePassed_ = 0;
    ScreenCatalogue catalogue_;
    ScreenNavigator navigator_;
};

} // namespace roadkiosk
