# The kiosk session's user: a system user with the groups a seat's display and input need.
if [ "$1" = configure ]; then
    if ! getent passwd roadkiosk >/dev/null; then
        mkdir -p /var/lib/roadkiosk
        adduser --system --group --home /var/lib/roadkiosk/home --shell /usr/sbin/nologin \
            --gecos "road network kiosk" roadkiosk >/dev/null
    fi
    # A purge removes the home but keeps the user: an install after it makes the home again.
    if [ ! -d /var/lib/roadkiosk/home ]; then
        install -d -m 0755 -o roadkiosk -g roadkiosk /var/lib/roadkiosk/home
    fi
    for group in video input render audio; do
        if getent group "$group" >/dev/null; then
            adduser roadkiosk "$group" >/dev/null
        fi
    done
fi
