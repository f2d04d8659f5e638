# The metrics timer, on from the first install (as Debian's helpers do: an operator's disable is
# kept); node-exporter restarted, should it run, to take the loopback address.
if [ "$1" = configure ] || [ "$1" = abort-upgrade ]; then
    deb-systemd-helper unmask roadkiosk-metrics.timer >/dev/null || true
    if deb-systemd-helper --quiet was-enabled roadkiosk-metrics.timer; then
        deb-systemd-helper enable roadkiosk-metrics.timer >/dev/null || true
    else
        deb-systemd-helper update-state roadkiosk-metrics.timer >/dev/null || true
    fi
    # systemd has read the units again (the kiosk unit's part, before this one).
    if [ -d /run/systemd/system ]; then
        deb-systemd-invoke start roadkiosk-metrics.timer >/dev/null 2>&1 || true
        deb-systemd-invoke try-restart prometheus-node-exporter.service >/dev/null 2>&1 || true
    fi
fi
