# Content releases (roadkiosk-tool publish, rollback, status).
# The kiosk's content folders are links through /var/lib/roadkiosk/content/current, which the
# group roadkiosk-content may switch without root. The sample content becomes the first release
# on the first install only: upgrades, reinstalls and removals never touch a published release.
if [ "$1" = configure ]; then
    content_root=/var/lib/roadkiosk/content
    getent group roadkiosk-content >/dev/null || groupadd --system roadkiosk-content
    install -d -m 0755 /var/lib/roadkiosk
    install -d -m 2775 -o root -g roadkiosk-content "$content_root" "$content_root/releases"
    before=/var/lib/roadkiosk/content-before-releases
    if [ ! -e "$content_root/current" ] && [ ! -L "$content_root/current" ]; then
        if [ -d "$before" ]; then
            # It was live before the upgrade, so it stays live whatever the check says of it.
            roadkiosk-tool publish "$before" --force --content-root "$content_root" \
                --source "the content beside the program before the upgrade" >/dev/null
        else
            roadkiosk-tool publish /usr/share/roadkiosk/sample-content --content-root "$content_root" \
                --source "the sample content of the roadkiosk package" >/dev/null
        fi
    fi
    rm -rf "$before"
fi
