# Ctrl-Alt-Del reboots no kiosk: ctrl-alt-del.target is masked once, at the first install that
# brings this, and noted; an operator's unmask is never undone by an upgrade. An existing unit of
# that name in /etc is the operator's, and left alone.
if [ "$1" = configure ] && [ ! -e /var/lib/roadkiosk/ctrl-alt-del-masked ]; then
    if [ ! -e /etc/systemd/system/ctrl-alt-del.target ] && [ ! -L /etc/systemd/system/ctrl-alt-del.target ]; then
        mkdir -p /etc/systemd/system
        ln -s /dev/null /etc/systemd/system/ctrl-alt-del.target
    fi
    mkdir -p /var/lib/roadkiosk
    echo "roadkiosk masked ctrl-alt-del.target once; purging the package unmasks it" >/var/lib/roadkiosk/ctrl-alt-del-masked
fi
