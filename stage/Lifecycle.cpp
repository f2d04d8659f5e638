/*
 * Announces the start once, by one of two routes: structured fields when standard error is the
 * journal's own stream, a plain line otherwise. The release name is read from where the content
 * links resolve on disk.
 */
#include "stage/Lifecycle.h"

#include <QDir>
#include <QFileInfo>

#include <systemd/sd-journal.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace roadkiosk {

namespace {

// Whether standard error is the journal's stream, as systemd says in JOURNAL_STREAM.
bool stderrIsTheJournal()
{
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat seen {};
    if (!stream || ::fstat(2, &seen) != 0)
        return false;
    unsigned long long device = 0, inode = 0;
    // The variable holds device:inode and is inherited, so it can outlive a redirection of
    // standard error; only matching both numbers shows that the stream is still the journal.
    return std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 && device == seen.st_dev && inode == seen.st_ino;
}

} // namespace

QString releaseInUse(const QString& contentFolder)
{
    const QString resolved = QFileInfo(QDir(contentFolder).filePath(QStringLiteral("FXML"))).canonicalFilePath();
    const QDir release = QFileInfo(resolved).dir();
    QDir releases = release;
    // A target of /srv/releases/42/FXML gives "42"; a missing FXML resolves to an empty path and
    // gives "none".
    if (resolved.isEmpty() || !releases.cdUp() || QFileInfo(releases.path()).fileName() != QStringLiteral("releases"))
        return QStringLiteral("none");
    return QFileInfo(release.path()).fileName();
}

void sayStarted(const QString& contentFolder)
{
    const QByteArray release = releaseInUse(contentFolder).toUtf8();
    const char* version = ROADKIOSK_VERSION;
    if (stderrIsTheJournal()) {
        // Each field is a format with its own arguments, hence the repeated values; the null ends
        // the list.
        sd_journal_send("MESSAGE=roadkiosk: started, version %s, content release %s", version, release.constData(),
                        "PRIORITY=6", "SYSLOG_IDENTIFIER=roadkiosk", "ROADKIOSK_EVENT=started",
                        "ROADKIOSK_VERSION=%s", version, "ROADKIOSK_RELEASE=%s", release.constData(), nullptr);
        return;
    }
    std::fprintf(stderr, "roadkiosk: started, version %s, content release %s\n", version, release.constData());
}

} // namespace roadkiosk
