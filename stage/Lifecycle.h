#pragma once

#include <QString>

namespace roadkiosk {

// The kiosk says nothing about its content; it says when it starts, with its version and the
// content release it shows, for whoever runs the fleet. Under systemd the line goes to the journal
// with fields of its own (ROADKIOSK_EVENT=started, ROADKIOSK_VERSION, ROADKIOSK_RELEASE), else to
// standard error.
void sayStarted(const QString& contentFolder);

// The release the content folder's links lead into (releases/<name>/FXML), or "none" for plain
// folders.
QString releaseInUse(const QString& contentFolder);

} // namespace roadkiosk
