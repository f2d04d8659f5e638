# Purging the package unmasks ctrl-alt-del.target, if it masked it and it is masked still.
if [ "$1" = purge ] && [ -e /var/lib/roadkiosk/ctrl-alt-del-masked ]; then
    if [ "$(readlink /etc/systemd/system/ctrl-alt-del.target 2>/dev/null)" = /dev/null ]; then
        rm -f /etc/systemd/system/ctrl-alt-del.target
    fi
    rm -f /var/lib/roadkiosk/ctrl-alt-del-masked
fi
