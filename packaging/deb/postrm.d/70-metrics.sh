# Without the package its metrics go: node-exporter would serve the last ones for ever. A running
# node-exporter keeps the loopback address until it is restarted: the package opens no door.
if [ "$1" = remove ] || [ "$1" = purge ]; then
    rm -f /var/lib/prometheus/node-exporter/roadkiosk.prom
fi
if [ "$1" = remove ]; then
    deb-systemd-helper mask roadkiosk-metrics.timer >/dev/null || true
fi
if [ "$1" = purge ]; then
    deb-systemd-helper purge roadkiosk-metrics.timer >/dev/null || true
    deb-systemd-helper unmask roadkiosk-metrics.timer >/dev/null || true
    rm -rf /var/lib/roadkiosk/metrics /var/lib/roadkiosk/session
fi
