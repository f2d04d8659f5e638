#include "stage/FaultReport.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace roadkiosk {

namespace {

// What led to a fatal fault is usually in the few messages before it (the plugin that was not
// found, the display that did not answer).
constexpr std::size_t keptLines = 16;

struct KeptMessages {
    std::mutex mutex;
    std::array<std::string, keptLines> lines;
    std::size_t next = 0;
};

KeptMessages& kept()
{
    static KeptMessages messages; // the message handler has no other place to keep them
    return messages;
}

[[noreturn]] void writeKeptAndEnd(const QByteArray& fault)
{
    KeptMessages& messages = kept();
    {
        const std::lock_guard lock(messages.mutex);
        for (std::size_t i = 0; i < keptLines; ++i) {
            const std::string& line = messages.lines[(messages.next + i) % keptLines];
            if (!line.empty())
                std::fprintf(stderr, "roadkiosk: %s\n", line.c_str());
        }
    }
    std::fprintf(stderr, "roadkiosk: %s\n", fault.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void keepOrEnd(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        writeKeptAndEnd(message.toLocal8Bit());
    KeptMessages& messages = kept();
    const std::lock_guard lock(messages.mutex);
    messages.lines[messages.next] = message.toLocal8Bit().toStdString();
    messages.next = (messages.next + 1) % keptLines;
}

} // namespace

void keepMessagesUntilFatal() { qInstallMessageHandler(keepOrEnd); }

void endOnFault(const QString& fault) { writeKeptAndEnd(fault.toLocal8Bit()); }

} // namespace roadkiosk
