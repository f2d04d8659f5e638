if [ "$1" = remove ] && [ -d /run/systemd/system ]; then
    deb-systemd-invoke stop roadkiosk-metrics.timer roadkiosk-metrics.service >/dev/null 2>&1 || true
fi
