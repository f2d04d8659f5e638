# The kiosk session's user: a system user in only the groups its seat needs. seatd hands it the
# display and input devices and admits the group video; render opens a GPU's render node. It is
# in no input group: that would let it read every keyboard.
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
    for group in video render; do
        if getent group "$group" >/dev/null; then
            adduser roadkiosk "$group" >/dev/null
        fi
    done
    # Versions before 0.2.0 took a logind session and needed these.
    for group in input audio; do
        if id -nG roadkiosk | tr ' ' '\n' | grep -qx "$group"; then
            deluser roadkiosk "$group" >/dev/null
        fi
    done
fi
