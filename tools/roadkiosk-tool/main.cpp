/*
 * Runs one verb of a command line tool that checks, shows, publishes and packs a kiosk's content.
 * A table of verbs and options feeds both the usage text and the parser, so an option added there
 * is known to both. main finds the verb, has parse turn the arguments into a folder, flags and
 * values, and hands these to the function that does the work, whose result becomes the exit
 * status. Verbs that lay out screens prepare the environment first and create the QGuiApplication
 * after it, because Qt reads the platform and cache settings as it starts.
 */
#include "app/KioskSettings.h"
#include "tools/roadkiosk-tool/Atlas.h"
#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/ScreenLayoutsOnStage.h"
#include "tools/roadkiosk-tool/ContentPackage.h"
#include "tools/roadkiosk-tool/ContentRelease.h"
#include "tools/roadkiosk-tool/Drive.h"
#include "tools/roadkiosk-tool/KioskMetrics.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The verbs and their options, from which both the usage and the parsing come.
struct VerbOption {
    // Written with its two dashes, as in "--json". parse skips these two characters to register
    // the option, but files it in Arguments under the full spelling, which is what main looks up.
    const char* name;
    const char* value = nullptr; // what the value is called in the usage; none for a flag
    bool needed = false;         // shown without brackets; the verb says when it is missing
};
// A row of the table. Whether folder is "DIR" or "[DIR]" changes the usage alone: parse tests for
// an empty one, and a verb that cannot do without a folder checks that itself in main.
struct Verb {
    const char* name;
    const char* folder; // "DIR", "[DIR]", or empty for a verb that takes none
    std::vector<VerbOption> options;
    const char* description;
};

const std::vector<Verb>& verbs()
{
    // Built on the first call and kept until the program ends, so the pointers that verbNamed
    // hands out stay good.
    static const std::vector<Verb> table = {
        {"check", "[DIR]", {{"--json"}}, R"(read the content as the kiosk does and report what will go wrong on which
screen, one line per finding, the worst first; exit 0 when there is nothing
but information, 1 on errors or warnings, 2 when DIR cannot be read)"},
        {"drive", "[DIR]", {{"--settings", "FILE"}}, R"(run the real program offscreen; read commands from standard input, one per line
(click ID, settle, tick N, zoom SX SY [ID], pan DX DY [ID],
 show LABEL [SCENE] [stop|play], state, shot FILE) and print one JSON line of
state after each)"},
        {"atlas", "[DIR]", {{"--out", "OUT", true}, {"--settings", "FILE"}}, R"(enter every screen in turn offscreen and write one PNG per screen, a contact
sheet (index.html, overview.png) and screens.json to OUT)"},
        {"publish", "DIR", {{"--force"}, {"--content-root", "ROOT"}, {"--source", "TEXT"}},
         R"(copy DIR, read as you, into a new release, check that copy and, when it has
no errors, make it the live content in one step; warnings are shown and kept
for status. With errors nothing is published and the exit status is 1;
--force publishes it all the same. Links that lead out of DIR are refused.
--source says what the release came from, for status (DIR when not given).
Members of roadkiosk-content publish as the store's user, through sudo
(publish - is that side, reading the content as a stream on standard input))"},
        {"rollback", "", {{"--content-root", "ROOT"}},
         "make the release that was live before the current one live again"},
        {"status", "", {{"--content-root", "ROOT"}}, R"(the live release, when and from what it was published, its check summary,
the releases kept, where rollback goes, and a content package that failed)"},
        {"pack", "DIR",
         {{"--version", "V", true}, {"--out", "FOLDER", true}, {"--maintainer", "\"NAME <ADDRESS>\""}, {"--force"}},
         R"(check DIR and build FOLDER/roadkiosk-content_V_all.deb, a package that
publishes DIR on every kiosk that installs it; refused when DIR has errors or
the package exists, unless --force. The maintainer defaults to DEBFULLNAME
and DEBEMAIL)"},
        {"metrics", "",
         {{"--out", "DIR"}, {"--content-root", "ROOT"}, {"--run-state", "DIR"}, {"--session-state", "DIR"},
          {"--tally", "DIR"}},
         R"(write DIR/roadkiosk.prom (DIR: /var/lib/prometheus/node-exporter) for
node-exporter's textfile collector: the program's version, the live release
and its check summary, the content package's state, the session's last start
and its runs' ends by cause (from /run/roadkiosk), the visits by family of
screens and the last touch (from /var/lib/roadkiosk/session), and whether the
clock is synchronised. Root's timer runs it, and the session after each run)"},
    };
    return table;
}

// Null for a name that is not in the table. main asks this before anything else, since parse
// dereferences the result unchecked.
const Verb* verbNamed(const std::string& name)
{
    for (const Verb& verb : verbs())
        if (name == verb.name)
            return &verb;
    return nullptr;
}

// A verb's synopsis, its options in the order of the table, broken before 100 columns.
std::string synopsisOf(const Verb& verb)
{
    std::vector<std::string> words{verb.name};
    if (*verb.folder)
        words.emplace_back(verb.folder);
    for (const VerbOption& option : verb.options) {
        std::string word = option.name;
        if (option.value)
            word += std::string(" ") + option.value;
        // The brackets mark an option as one that may be left out. They become part of the word,
        // so an option and its value are not parted by a line break.
        words.push_back(option.needed ? word : "[" + word + "]");
    }
    std::string synopsis = "  ";
    std::size_t lineStart = 0;
    for (const std::string& word : words) {
        // The width so far, the word and a space before it may come to 96. At column 90 a word of
        // 5 fits (90 + 5 + 1 = 96) and one of 6 starts a new line. The second condition keeps the
        // first word from being broken off, when the line holds nothing but its indent of 2.
        if (synopsis.size() - lineStart + word.size() + 1 > 96 && synopsis.size() - lineStart > 2) {
            synopsis += "\n        ";
            // Points just past the line break, so the 8 spaces of the indent count towards the
            // width of the new line.
            lineStart = synopsis.size() - 8;
        } else if (synopsis.size() - lineStart > 2)
            synopsis += ' ';
        synopsis += word;
    }
    return synopsis;
}

std::string usageText()
{
    std::string text = R"(Usage: roadkiosk-tool VERB [DIR] [OPTIONS]

For the people who maintain a kiosk's content. DIR is a content folder holding FXML, FOTO,
PETA and FOTO JBT; it defaults to the folder of the installed program.

Verbs:
)";
    for (const Verb& verb : verbs()) {
        text += synopsisOf(verb) + "\n";
        // The descriptions are raw strings with their own line breaks; splitting them here lets
        // every line get the same indent.
        std::istringstream lines(verb.description);
        for (std::string line; std::getline(lines, line);)
            text += "                " + line + "\n";
    }
    text += R"(  --help        this text
  --version     the version

ROOT is where releases are kept; it defaults to /var/lib/roadkiosk/content, where the installed
package's kiosk reads its content. drive and atlas show the website address of the kiosk's
settings, as the kiosk does: the package's /usr/share/roadkiosk/kiosk.conf and over it
/etc/roadkiosk/kiosk.conf, or the FILE --settings names in its place.
)";
    return text;
}

// Qt knows this folder once an application object exists, so the callers create the
// QGuiApplication first.
QString defaultContentFolder() { return QCoreApplication::applicationDirPath(); }

// The verbs that run the real stage do so offscreen, unless the caller names a platform.
void preferOffscreen()
{
    // Has to come before the QGuiApplication, which picks its platform when it is constructed. A
    // variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The verbs that lay screens out only to check them: Qt's notes on the way (no runtime folder for
// root in a maintainer script, say) would stand among the findings; a fatal one is still written.
void layOutQuietly()
{
    preferOffscreen();
    // Holds for the whole process and is not put back. Warnings and lesser messages are dropped
    // from here on, including those of the application's own start, as the callers install this
    // before creating it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::cerr << "roadkiosk-tool: " << message.toLocal8Bit().constData() << "\n";
    });
}

// A verb's arguments: at most one folder, the flags and the options with a value it knows.
struct Arguments {
    // Absent when no folder was given, which lets each verb choose between a default and a
    // refusal. For publish it may also be "-", which stands for the stream on standard input.
    std::optional<std::string> folder;
    // Keyed with the dashes, as are the values below: "--json", not "json".
    std::set<std::string> flags;
    // Holds just the options that were given, so a lookup also tells whether one was. When an
    // option is repeated, the parser's last value counts.
    std::map<std::string, std::string> values;
};

// Returns the exit status 2 along with writing the message and the usage, so a caller can return
// the call itself.
int usageError(const std::string& verb, const std::string& trouble)
{
    std::cerr << "roadkiosk-tool " << verb << ": " << trouble << "\n\n" << usageText();
    return 2;
}

// The argument as it was given, for an option the parser names without its dashes.
std::string givenAs(const QStringList& given, const QString& name)
{
    // Looks for the name with one dash, with two, or with a value attached, and cuts off the
    // value: for "jsn" the argument "--jsn=1" gives "--jsn". With no match the two-dash spelling
    // is used.
    for (const QString& argument : given)
        if (argument == "--" + name || argument == "-" + name || argument.startsWith("--" + name + "="))
            return argument.section(QLatin1Char('='), 0, 0).toLatin1().toStdString();
    return "--" + name.toStdString();
}

// Needs argv[1] to be a verb of the table. On failure the message has already been written and
// status holds the exit code; on success status is left alone. It uses the parser's parse rather
// than process, which would need an application object and would end the program itself on an
// error.
std::optional<Arguments> parse(int argc, char** argv, int& status)
{
    const std::string verbName = argv[1];
    const Verb& verb = *verbNamed(verbName);
    QCommandLineParser parser;
    // Makes "-json" mean the same as "--json". By default the parser would read it as the four
    // short options j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const VerbOption& option : verb.options) {
        const QString name = QString::fromLatin1(option.name + 2);
        // Giving the parser a value name is what makes it expect a value; without one the option
        // is a flag.
        parser.addOption(option.value ? QCommandLineOption(name, {}, QString::fromLatin1(option.value))
                                      : QCommandLineOption(name));
    }
    // Byte for byte, as Latin-1: a folder's name need not be UTF-8, and the options are ASCII.
    QStringList given{QString::fromLatin1(argv[0])};
    // Starts after the verb, which would otherwise be taken for the folder. The program's name
    // stays in front because the parser skips the first entry of its list.
    for (int i = 2; i < argc; ++i)
        given << QString::fromLatin1(argv[i]);
    // The parser's failure is narrowed down to name the option as the user knows it: first an
    // unknown option, then a missing value, then a value on a flag. The parser's own text is the
    // last resort.
    if (!parser.parse(given)) {
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
            status = usageError(verbName, "unknown option " + givenAs(given, unknown.front()));
            return std::nullopt;
        }
        for (const VerbOption& option : verb.options) {
            const QString name = QString::fromLatin1(option.name);
            // The parser takes whatever argument follows as the value, so a value can be missing
            // only at the very end, as in "atlas --out". Dropping one character of the name also
            // covers the spelling with a single dash.
            if (option.value && (given.last() == name || given.last() == name.mid(1))) {
                status = usageError(verbName, std::string(option.name) + " needs a value");
                return std::nullopt;
            }
            // Catches a flag written with a value, such as "--json=1" or "-json=1".
            if (!option.value && std::any_of(given.begin(), given.end(), [&](const QString& argument) {
                    return argument.startsWith(name + "=") || argument.startsWith(name.mid(1) + "=");
                })) {
                status = usageError(verbName, std::string(option.name) + " takes no value");
                return std::nullopt;
            }
        }
        status = usageError(verbName, parser.errorText().toStdString());
        return std::nullopt;
    }
    Arguments arguments;
    for (const VerbOption& option : verb.options) {
        const QString name = QString::fromLatin1(option.name + 2);
        if (!parser.isSet(name))
            continue;
        // Turning the text back into Latin-1 undoes the conversion made above and gives the very
        // bytes of the command line, also for names that are not UTF-8.
        if (option.value)
            arguments.values[option.name] = parser.value(name).toLatin1().toStdString();
        else
            arguments.flags.insert(option.name);
    }
    for (const QString& positional : parser.positionalArguments()) {
        const std::string folder = positional.toLatin1().toStdString();
        // rollback, status and metrics have an empty folder entry and so refuse a positional
        // argument.
        if (!*verb.folder) {
            status = usageError(verbName, "takes no folder (" + folder + ")");
            return std::nullopt;
        }
        // A second folder is refused rather than replacing the first, which would leave the user
        // unsure which one was worked on.
        if (arguments.folder) {
            status = usageError(verbName, "one folder only, not both " + *arguments.folder + " and " + folder);
            return std::nullopt;
        }
        arguments.folder = folder;
    }
    return arguments;
}

QString absolute(const std::string& folder) { return QDir(QString::fromLocal8Bit(folder.c_str())).absolutePath(); }

// The checks of what lies over what, and of what each list entry says, look at the screens as
// laid out on the real stage, offscreen; a folder that cannot be read is laid out not at all.
// None, said on standard error, when a screen cannot be made: then nothing can be vouched for.
// Needs a QGuiApplication.
std::optional<roadkiosk::ScreenLayouts> screenLayoutsOf(const std::string& verb, const QString& folder)
{
    // The listing is opened merely to see whether the folder can be read; the error code keeps a
    // failure from throwing. An unreadable folder gives empty layouts, not none, so the caller
    // goes on, whereas none makes check and pack stop with 2.
    std::error_code error;
    std::filesystem::directory_iterator listing(folder.toStdString(), error);
    if (error)
        return roadkiosk::ScreenLayouts{};
    roadkiosk::LaidOutScreens laidOut = roadkiosk::screenLayoutsOnStage(folder);
    if (!laidOut.fault.empty()) {
        std::cerr << "roadkiosk-tool " << verb << ": " << laidOut.fault << "; the program is broken, "
                  << "so nothing was checked (reinstall it)\n";
        return std::nullopt;
    }
    // The move is written out because a member of a local variable would otherwise be copied on
    // return.
    return std::move(laidOut.layouts);
}

// A private folder for the caches of one run, removed at its end.
class ScratchFolder {
public:
    // Create this before the QGuiApplication, so that the caches are sought in the new folder from
    // the start. If the folder cannot be made, path_ stays empty and both variables keep what they
    // had.
    ScratchFolder()
    {
        std::string made = (std::filesystem::temp_directory_path() / "roadkiosk-tool-XXXXXX").string();
        // Replaces the six X's in place, so made holds the real name afterwards, and creates the
        // folder open to its owner alone.
        if (::mkdtemp(made.data())) {
            path_ = made;
            ::setenv("XDG_CACHE_HOME", made.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
        }
    }
    ~ScratchFolder()
    {
        // Taking an error code keeps the destructor from throwing; what cannot be removed is left
        // behind without a word.
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the folder a second time, or while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path path_;
};

// The website address the kiosk shows: from the package's defaults and the kiosk's own settings
// file over them, or the one --settings names in its place; what cannot be used is said as the
// kiosk says it.
std::string websiteAddressOf(const std::string& verb, const Arguments& arguments)
{
    roadkiosk::SettingsFiles files;
    // Naming a file replaces the operator's file alone; operatorNamed marks it as one the caller
    // asked for.
    if (const auto named = arguments.values.find("--settings"); named != arguments.values.end()) {
        files.operatorSettings = QString::fromLocal8Bit(named->second.c_str());
        files.operatorNamed = true;
    }
    const roadkiosk::SettingsReading reading = roadkiosk::readKioskSettings(files);
    // Problems do not stop the verb: they go to standard error, apart from the JSON lines that
    // drive writes to standard output, and the address that was read is used all the same.
    for (const QString& problem : reading.problems)
        std::cerr << "roadkiosk-tool " << verb << ": " << problem.toLocal8Bit().constData() << "\n";
    return reading.settings.websiteAddress.toStdString();
}

// Without --content-root the address keeps its defaults. With it, trial is set, which publish
// consults before changing user. The path is tidied as text without following links: from /srv/a,
// "../b/./c" becomes /srv/b/c.
roadkiosk::StoreAddress storeOf(const Arguments& arguments)
{
    const auto given = arguments.values.find("--content-root");
    if (given == arguments.values.end())
        return {};
    return {std::filesystem::absolute(given->second).lexically_normal(), true};
}

} // namespace

int main(int argc, char** argv)
{
    // Looks at the first argument alone, so "check --help" reaches parse and is refused as an
    // unknown option. With no arguments the same text is shown, but the status is 2 so that a
    // script notices.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << usageText();
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "roadkiosk-tool " << ROADKIOSK_VERSION << "\n";
        return 0;
    }
    const std::string verb = argv[1];
    if (!verbNamed(verb))
        return usageError(verb, "unknown verb");
    // Read only after parse has failed, which sets it as well.
    int status = 2;
    if (verb == "check") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        // The order matters here: arguments are checked before Qt starts, the platform and message
        // handler are set next, and the folder is resolved once the application exists, since the
        // default depends on it.
        layOutQuietly();
        QGuiApplication application(argc, argv);
        const QString folder = arguments->folder ? absolute(*arguments->folder) : defaultContentFolder();
        const auto layouts = screenLayoutsOf(verb, folder);
        // Having no layouts means a screen could not be made, which screenLayoutsOf has already
        // reported.
        if (!layouts)
            return 2;
        return roadkiosk::runContentCheck(folder.toStdString(), arguments->flags.count("--json") > 0, std::cout,
                                          *layouts);
    }
    if (verb == "drive") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        const std::string websiteAddress = websiteAddressOf(verb, *arguments);
        preferOffscreen();
        QGuiApplication application(argc, argv);
        const QString folder = arguments->folder ? absolute(*arguments->folder) : defaultContentFolder();
        return roadkiosk::drive(folder, std::cin, std::cout, websiteAddress);
    }
    if (verb == "atlas") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        // The table's needed mark only shapes the usage, so the missing option has to be caught
        // here.
        if (!arguments->values.count("--out"))
            return usageError(verb, "--out OUT is needed");
        const std::string websiteAddress = websiteAddressOf(verb, *arguments);
        preferOffscreen();
        QGuiApplication application(argc, argv);
        const QString folder = arguments->folder ? absolute(*arguments->folder) : defaultContentFolder();
        // A folder that cannot be read would give screens full of nothing: refuse it as check does.
        std::error_code error;
        std::filesystem::directory_iterator listing(folder.toStdString(), error);
        if (error) {
            std::cerr << "roadkiosk-tool atlas: cannot read the content folder " << folder.toStdString() << " ("
                      << error.message() << ")\n";
            return 2;
        }
        // The isatty call tells atlas whether standard error, where its messages go, is a
        // terminal.
        return roadkiosk::atlas(folder, QString::fromLocal8Bit(arguments->values.at("--out").c_str()), std::cerr,
                                isatty(2) != 0, websiteAddress);
    }
    if (verb == "publish") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        // Unlike check, drive and atlas, publish does not fall back to the program's folder: what
        // goes live has to be named.
        if (!arguments->folder)
            return usageError(verb, "which folder? (roadkiosk-tool publish DIR)");
        const roadkiosk::StoreAddress store = storeOf(*arguments);
        roadkiosk::stopOnInterruption();
        // A real folder is handled by publishContent and the steps further down are skipped. A
        // folder that is really called "-" can be given as "./-".
        if (*arguments->folder != "-") {
            roadkiosk::PublishRequest request;
            request.folder = std::filesystem::absolute(*arguments->folder).lexically_normal();
            request.store = store;
            request.force = arguments->flags.count("--force") > 0;
            if (const auto source = arguments->values.find("--source"); source != arguments->values.end())
                request.source = source->second;
            return roadkiosk::publishContent(request, std::cout, std::cerr);
        }
        // The store's side: the content comes as a stream on standard input, never as a path.
        if (arguments->values.count("--source"))
            return usageError(verb, "--source goes with a folder; the stream carries its own");
        // sudo sets SUDO_UID, so its presence shows that the run was started through sudo; such a
        // run keeps to the default store.
        if (store.trial && std::getenv("SUDO_UID"))
            return usageError(verb, "--content-root is not for sudo");
        // Root gives up its rights for the default store, while a store named by --content-root is
        // worked on as the calling user. This comes before the scratch folder, the caches and the
        // release are made, so that they are created as the store's user. An empty text means it
        // worked.
        if (!store.trial && ::geteuid() == 0)
            if (const std::string trouble = roadkiosk::becomeStoreUser(); !trouble.empty()) {
                std::cerr << "roadkiosk-tool publish: " << trouble << "\n";
                return 2;
            }
        ::umask(022);
        // The store's user has no home: the fonts' and Qt's caches live for this run only.
        const ScratchFolder scratch;
        // Set before any QML is loaded, so that compiled QML is not written to a disk cache.
        qputenv("QML_DISABLE_DISK_CACHE", "1");
        layOutQuietly();
        QGuiApplication application(argc, argv);
        roadkiosk::ReceiveRequest request;
        request.store = store;
        request.force = arguments->flags.count("--force") > 0;
        // Lets the receiver have a folder laid out when it is ready for that, as the content has
        // yet to be read from the stream. The application it needs and the verb it captures by
        // reference both outlive the call below.
        request.layOut = [&](const std::filesystem::path& folder) {
            return screenLayoutsOf(verb, QString::fromStdString(folder.string()));
        };
        // The 0 is the descriptor of standard input, from which the content is read.
        return roadkiosk::receiveContent(request, 0, std::cout, std::cerr);
    }
    if (verb == "rollback" || verb == "status") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        // Neither rollback nor status lays out screens, so no QGuiApplication is created for them.
        if (verb == "rollback") {
            roadkiosk::stopOnInterruption();
            return roadkiosk::rollbackContent(storeOf(*arguments), std::cout, std::cerr);
        }
        return roadkiosk::contentStatus(storeOf(*arguments), std::cout, std::cerr);
    }
    if (verb == "pack") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        // One message with the whole form serves for a missing folder, version or output folder.
        if (!arguments->folder || !arguments->values.count("--version") || !arguments->values.count("--out"))
            return usageError(verb, "pack DIR --version V --out FOLDER");
        layOutQuietly();
        QGuiApplication application(argc, argv);
        roadkiosk::stopOnInterruption();
        roadkiosk::PackRequest request;
        request.folder = std::filesystem::absolute(*arguments->folder).lexically_normal();
        const auto layouts = screenLayoutsOf(verb, QString::fromStdString(request.folder.string()));
        // Comes before --force is looked at, so forcing does not build a package when the screens
        // could not be made.
        if (!layouts)
            return 2;
        request.layouts = *layouts;
        request.version = arguments->values.at("--version");
        request.outFolder = std::filesystem::absolute(arguments->values.at("--out"));
        request.force = arguments->flags.count("--force") > 0;
        // Left untouched when the option is absent, so that the default applies.
        if (const auto maintainer = arguments->values.find("--maintainer"); maintainer != arguments->values.end())
            request.maintainer = maintainer->second;
        return roadkiosk::packContent(request, std::cout, std::cerr);
    }
    if (verb == "metrics") {
        const auto arguments = parse(argc, argv, status);
        if (!arguments)
            return status;
        roadkiosk::MetricsSources sources;
        sources.store = storeOf(*arguments);
        // Ties each folder option to the field it overrides; the pointers lead into sources, which
        // lives until the verb returns. An option that was not given leaves its field at the
        // default.
        const std::map<std::string, std::filesystem::path*> folders{{"--out", &sources.out},
                                                                    {"--run-state", &sources.runState},
                                                                    {"--session-state", &sources.sessionState},
                                                                    {"--tally", &sources.tally}};
        for (const auto& [option, folder] : folders)
            if (const auto given = arguments->values.find(option); given != arguments->values.end())
                *folder = std::filesystem::absolute(given->second).lexically_normal();
        ::umask(022);
        return roadkiosk::writeKioskMetrics(sources, std::cerr);
    }
    // Reached only by a verb that stands in the table but has no branch above, as names outside
    // the table were refused at the start. A new verb needs both.
    return usageError(verb, "unknown verb");
}
