# Removing the package ends the panel's schedule; whether it was on is kept for a reinstall.
if [ "$1" = remove ] && [ -d /run/systemd/system ]; then
    systemctl stop roadkiosk-night.timer roadkiosk-morning.timer >/dev/null 2>&1 || true
fi
