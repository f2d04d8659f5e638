# The kiosk session's user: a system user with the groups a seat's display and input need.
if [ "$1" = configure ]; then
    if ! getent passwd roadkiosk >/dev/null; then
        mkdir -p /var/lib/roadkiosk
        adduser --system --group --home /var/lib/roadkiosk/home --shell /usr/sbin/nologin \
            --gecos "road network kiosk" roadkiosk >/dev/null
    fi
    for group in video input render audio; do
        if getent group "$group" >/dev/null; then
            adduser roadkiosk "$group" >/dev/null
        fi
    done
fi
