/*
 * Carries out text commands on a real stage and navigator held together. A line is split into
 * arguments, checked against a table of verbs and argument counts, and passed to the handler of
 * its verb, which acts on the navigator or on a control and gives an error text, empty on success.
 * The state is read separately afterwards, as JSON gathered from both navigator and stage. Time
 * for the display moves by explicit ticks, so a shown screen plays on only through the tick and
 * settle commands.
 */
#include "tools/driver/StageDriver.h"

#include "nav/StageSize.h"
#include "screens/Timeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QImage>
#include <QJsonArray>
#include <QMetaObject>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace roadkiosk {

namespace {

// Real elapsed time, not the stage's clock, so time passed on with letTimePass does not use it up.
constexpr int settleLimitMilliseconds = 20000;

std::vector<QString> splitArgumentsOf(const std::string& line)
{
    std::vector<QString> arguments;
    std::string current;
    // `any` tells an empty quoted argument from no argument: two spaces in a row add nothing,
    // while show home "" gives three arguments, the last one empty. Quotes may also open inside a
    // word, so a"b c"d becomes ab cd, and an unclosed quote runs to the end of the line.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                arguments.push_back(QString::fromStdString(current));
            current.clear();
            any = false;
        } else if (c != '\r') {
            current += c;
            any = true;
        }
    }
    if (any)
        arguments.push_back(QString::fromStdString(current));
    return arguments;
}

// How many arguments each verb takes after it, at least and at most.
struct Verb {
    const char* name;
    std::size_t fewest, most;
};
constexpr Verb verbs[] = {
    {"click", 1, 1}, {"settle", 0, 0}, {"tick", 0, 1},  {"zoom", 2, 3},
    {"pan", 2, 3},   {"show", 1, 3},   {"state", 0, 0}, {"shot", 1, 1},
};

// JSON has no words for these, and a null would hide what the number was.
QJsonValue number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return value;
}

const char* pictureState(PictureItem::State state)
{
    switch (state) {
    case PictureItem::State::Shown: return "shown";
    case PictureItem::State::Empty: return "empty";
    case PictureItem::State::Loading: break;
    }
    // Loading leaves the switch by break to reach this return; without a default case, a compiler
    // can warn when a new state is not handled.
    return "loading";
}

} // namespace

std::vector<QString> StageDriver::splitArguments(const std::string& line) { return splitArgumentsOf(line); }

StageDriver::StageDriver(const QString& contentFolder)
    : StageDriver(contentFolder, buildTimeline(ROADKIOSK_WEBSITE_ADDRESS))
{
}

StageDriver::StageDriver(const QString& contentFolder, ScreenCatalogue catalogue, bool spares)
    : stage_({contentFolder, false, false, spares}), catalogue_(std::move(catalogue)), navigator_(catalogue_, stage_)
{
    // The navigator has to be the stage's receiver before start() below, since the first screen
    // may already give the stage something to report.
    stage_.setEvents(&navigator_);
    // The stage's clock is the steady one plus the time passed by hand, read anew at each call, so
    // letTimePass takes effect at once without waiting.
    stage_.setClock([this] { return realClock_() + timePassed_; });
    stage_.window().resize(stageSize.width, stageSize.height);
    stage_.window().show();
    navigator_.start();
}

QJsonObject StageDriver::state(const QString& error) const
{
    QJsonObject state;
    const Position& position = navigator_.currentPosition();
    state["position"] = static_cast<qint64>(navigator_.position());
    state["scene"] = QString::fromStdString(position.scene);
    // An unlabelled position gives a JSON null rather than an empty text, as a missing error does
    // further down.
    state["label"] = position.label.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(position.label));
    state["playing"] = navigator_.playing();
    QJsonObject fields;
    for (const auto& [id, text] : shownFieldTexts(stage_))
        fields[id] = text;
    state["fields"] = fields;
    QJsonArray pictures;
    for (const PictureItem* picture : shownPictures(stage_))
        pictures.append(QJsonObject{{"path", picture->path()},
                                    {"x", number(picture->x())},
                                    {"y", number(picture->y())},
                                    {"scale", number(picture->pictureScale())},
                                    {"state", pictureState(picture->state())}});
    state["pictures"] = pictures;
    QJsonArray wired;
    for (const WiredControl& control : navigator_.wiredControls())
        wired.append(QString::fromStdString(control.controlId));
    state["wired"] = wired;
    state["ended"] = navigator_.ended();
    QJsonArray opened;
    for (const QString& address : stage_.openedAddresses())
        opened.append(address);
    state["opened"] = opened;
    QJsonObject targets;
    for (const auto& [id, transform] : gestureTargets(stage_, navigator_.gestureClip()))
        targets[id] = QJsonObject{{"x", number(transform.x)},
                                  {"y", number(transform.y)},
                                  {"scaleX", number(transform.scaleX)},
                                  {"scaleY", number(transform.scaleY)}};
    state["targets"] = targets;
    state["error"] = error.isEmpty() ? QJsonValue() : QJsonValue(error);
    return state;
}

QString StageDriver::run(const std::vector<QString>& arguments)
{
    const QString error = carryOut(arguments);
    // Outside a running event loop, the screens left behind are deleted only when asked to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return error;
}

QString StageDriver::carryOut(const std::vector<QString>& arguments)
{
    if (arguments.empty())
        return "no command";
    const QString& verb = arguments.front();
    const auto known = std::find_if(std::begin(verbs), std::end(verbs), [&](const Verb& v) { return verb == v.name; });
    if (known == std::end(verbs))
        return "unknown command: " + verb;
    // The verb itself is the first argument and is not counted: zoom 2 is refused with "zoom takes
    // 2 to 3 arguments, not 1".
    const std::size_t given = arguments.size() - 1;
    if (given < known->fewest || given > known->most) {
        const QString takes = known->fewest == known->most ? QString::number(known->fewest)
                                                           : QString("%1 to %2").arg(known->fewest).arg(known->most);
        return QString("%1 takes %2 argument%3, not %4").arg(verb, takes, known->most == 1 ? "" : "s").arg(given);
    }
    // A missing optional argument reads as an empty text, so the handlers treat a left-out
    // argument and a quoted empty one alike.
    const auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : QString(); };
    if (verb == "state")
        return {};
    if (verb == "click")
        return click(argument(1));
    if (verb == "settle")
        return settle();
    if (verb == "tick") {
        bool ok = false;
        const int count = argument(1).isEmpty() ? 1 : argument(1).toInt(&ok);
        if (!argument(1).isEmpty() && (!ok || count < 0))
            return "tick needs a count";
        // Events are handled after each tick, so what one tick sets off can arrive before the
        // next. The rest check comes after the tick, so even a resting display gets one; tick 0
        // does nothing.
        for (int i = 0; i < count && !navigator_.ended(); ++i) {
            navigator_.tick();
            QCoreApplication::processEvents();
            if (!navigator_.playing())
                break; // resting: further ticks change nothing, and a huge count must not hang
        }
        return {};
    }
    if (verb == "show")
        return show(argument(1), argument(2), argument(3));
    if (verb == "zoom" || verb == "pan")
        return gesture(verb, argument(1), argument(2), argument(3));
    if (verb == "shot")
        return shot(argument(1));
    // Each verb in the table has returned by now. One added to the table without a branch above
    // would end here and report success without doing anything.
    return {};
}

QString StageDriver::click(const QString& id)
{
    if (navigator_.ended())
        return "the program has ended";
    QQuickItem* control = id.isEmpty() ? nullptr : findControl(stage_, id);
    if (!control)
        return "no control " + id + " on this screen";
    // Tested before the button check only to give a text field its own message; either way the
    // click is refused.
    if (isMadeFrom(control, "KioskField"))
        return id + " is a text field, not a button";
    if (!isMadeFrom(control, "KioskButton"))
        return id + " is not a button";
    if (!control->isVisible())
        return id + " is hidden";
    // The same path as a tap: the control's own clicked signal.
    QMetaObject::invokeMethod(control, "clicked");
    QCoreApplication::processEvents();
    return {};
}

QString StageDriver::settle()
{
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events first, because an arriving read or picture may lower the pending
    // work or set the display playing again. The screen counts as settled only when it is neither
    // playing nor waiting for work. An ended program also counts as success, and the time limit
    // stops a screen that loops or a read that never completes.
    while (!navigator_.ended()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (navigator_.playing())
            navigator_.tick();
        else if (stage_.workPending() == 0)
            return {};
        else
            QThread::msleep(1); // a read or a decode is on its way: no need to spin
        if (clock.elapsed() > settleLimitMilliseconds)
            return "did not settle";
    }
    return {};
}

QString StageDriver::show(const QString& label, QString scene, QString mode)
{
    if (label.isEmpty())
        return "show needs a label";
    // The scene may be left out before the mode, so show home play arrives with "play" in the
    // scene's place and is moved over here. A scene named stop or play can therefore not be asked
    // for, and show home stop play is refused as two modes.
    if (scene == "stop" || scene == "play") {
        if (!mode.isEmpty())
            return "show takes one mode, not " + scene + " and " + mode;
        mode = scene;
        scene.clear();
    }
    if (!mode.isEmpty() && mode != "stop" && mode != "play")
        return "unknown mode " + mode + ": stop or play";
    if (navigator_.ended())
        return "the program has ended";
    // The result is judged by the visit number: if it is the same after showScreen and the program
    // has not ended, no screen was entered and the label or scene is reported as unknown. It must
    // be read before the call. Without a mode the screen is entered stopped.
    const auto before = navigator_.visit();
    navigator_.showScreen({label.toStdString(), scene.toStdString()}, mode == "play" ? NavMode::Play : NavMode::Stop);
    QCoreApplication::processEvents();
    if (navigator_.visit() != before || navigator_.ended())
        return {};
    return scene.isEmpty() ? "no screen " + label + " in this scene" : "no screen " + label + " in " + scene;
}

QString StageDriver::gesture(const QString& verb, const QString& a, const QString& b, QString target)
{
    bool okA = false, okB = false;
    const double first = a.toDouble(&okA), second = b.toDouble(&okB);
    if (!okA || !okB)
        return verb + " needs two numbers";
    if (navigator_.ended())
        return "the program has ended";
    const std::string& clip = navigator_.gestureClip();
    // The clip must be named by the navigator and also found on the stage; only then can it stand
    // in as the default target. A target given by hand is looked up the same way, so the navigator
    // gets no step for an object the stage cannot find.
    if (clip.empty() || !stage_.transformOf(clip))
        return "no map on this screen takes a " + verb;
    if (target.isEmpty())
        target = QString::fromStdString(clip);
    if (!stage_.transformOf(target.toStdString()))
        return "no object " + target + " on the map";
    if (verb == "zoom")
        navigator_.zoomStep(target.toStdString(), first, second);
    else
        navigator_.panStep(target.toStdString(), first, second);
    return {};
}

QString StageDriver::shot(const QString& file)
{
    if (file.isEmpty())
        return "shot needs a file";
    // Lets pending changes reach the items before the window is grabbed. The suffix of the file
    // name picks the image format, so a name with an unknown suffix ends in the error below.
    QCoreApplication::processEvents();
    const QImage image = stage_.window().grabWindow();
    return image.save(file) ? QString() : "could not write " + file;
}


} // namespace roadkiosk
