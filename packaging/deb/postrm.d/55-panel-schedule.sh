# A purge forgets that the panel's schedule was turned on; the operator's drop-ins stay.
if [ "$1" = purge ]; then
    rm -f /etc/systemd/system/timers.target.wants/roadkiosk-night.timer \
        /etc/systemd/system/timers.target.wants/roadkiosk-morning.timer
fi
