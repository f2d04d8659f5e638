# Removing the package ends the kiosk session first.
if [ "$1" = remove ] && [ -d /run/systemd/system ]; then
    systemctl stop roadkiosk.service >/dev/null 2>&1 || true
fi
