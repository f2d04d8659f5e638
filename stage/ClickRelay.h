#pragma once

#include <QObject>

#include <functional>

namespace roadkiosk {

// Carries the clicked() signal of a control declared in QML to the core; a child of the control,
// so the wiring ends with the shown content.
class ClickRelay final : public QObject {
    Q_OBJECT
public:
    ClickRelay(QObject* control, std::function<void()> deliver) : QObject(control), deliver_(std::move(deliver)) {}

public slots:
    void relay() { deliver_(); }

private:
    std::function<void()> deliver_;
};

} // namespace roadkiosk
