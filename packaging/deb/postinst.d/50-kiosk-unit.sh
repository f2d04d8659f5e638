# The unit is installed disabled; an upgrade restarts a running kiosk on the new program.
if [ "$1" = configure ] && [ -d /run/systemd/system ]; then
    systemctl daemon-reload >/dev/null 2>&1 || true
    if [ -n "$2" ]; then
        systemctl try-restart roadkiosk.service >/dev/null 2>&1 || true
    fi
fi
