# The unit is installed disabled. An upgrade never cuts a visitor off: a running kiosk takes the
# new program at its next rest on the menu. Before 0.2.0 the session was another kind (a logind
# session through PAM): that one is restarted at once.
if [ "$1" = configure ] && [ -d /run/systemd/system ]; then
    systemctl daemon-reload >/dev/null 2>&1 || true
    if [ -n "$2" ]; then
        if dpkg --compare-versions "$2" lt 0.2.0; then
            systemctl try-restart roadkiosk.service >/dev/null 2>&1 || true
        elif systemctl is-active --quiet roadkiosk.service; then
            @ROADKIOSK_PROGRAM_DIR@/kiosk-session upgraded || true
        fi
    fi
fi
