# Forget the unit; the user stays, as the files it may own do.
if [ "$1" = remove ] || [ "$1" = purge ]; then
    if [ -d /run/systemd/system ]; then
        systemctl daemon-reload >/dev/null 2>&1 || true
    fi
fi
if [ "$1" = purge ]; then
    rm -rf /var/lib/roadkiosk/home
fi
