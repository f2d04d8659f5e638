# Content releases (roadkiosk-tool publish, rollback, status).
# The store, /var/lib/roadkiosk/content, belongs to the system user roadkiosk-store, which alone
# writes in it: members of roadkiosk-content publish and roll back as that user through sudo
# (/etc/sudoers.d/roadkiosk), and root's tools become it. The kiosk's content folders are links
# through its current release. The sample content becomes the first release on the first install
# only: upgrades, reinstalls and removals never touch a published release.
if [ "$1" = configure ]; then
    content_root=/var/lib/roadkiosk/content
    getent group roadkiosk-content >/dev/null || groupadd --system roadkiosk-content
    if ! getent passwd roadkiosk-store >/dev/null; then
        adduser --system --group --no-create-home --home /nonexistent --shell /usr/sbin/nologin \
            --gecos "road network kiosk content store" roadkiosk-store >/dev/null
    fi
    install -d -m 0755 /var/lib/roadkiosk
    if [ -d "$content_root" ] && [ ! -L "$content_root" ] && [ "$(stat -c %U "$content_root")" != roadkiosk-store ]; then
        # A store of roadkiosk 0.1.0: root and the group wrote in it, and a member could leave
        # anything there. Take it from the group first, everything at once and no link followed
        # (chown -R does not traverse links, -h changes a link itself), so that nobody but root
        # changes it from here on; then let go of what the tools never make, and give it to the
        # store's user. Releases and the live one stay.
        chown -R -h -P root:root "$content_root"
        chmod 0755 "$content_root"
        releases=$content_root/releases
        if [ -L "$releases" ] || { [ -e "$releases" ] && [ ! -d "$releases" ]; }; then
            echo "roadkiosk: $releases was no folder; removed" >&2
            rm -f "$releases"
        fi
        if [ -d "$releases" ]; then
            chmod -R u+rwX,go-w,go+rX,g-s "$releases"
            find -P "$releases" -mindepth 1 \( \( ! -type d ! -type f \) -o \( -type f -links +1 \) \) \
                -printf "roadkiosk: removed %P from the releases: no publish makes such a thing\n" -delete >&2
        fi
        rm -rf "$content_root/.lock" "$content_root/current.next"
        chown -R -h -P roadkiosk-store:roadkiosk-store "$content_root"
    fi
    [ -e "$content_root" ] || [ -L "$content_root" ] ||
        install -d -m 0755 -o roadkiosk-store -g roadkiosk-store "$content_root"
    before=/var/lib/roadkiosk/content-before-releases
    if [ ! -e "$content_root/current" ] && [ ! -L "$content_root/current" ]; then
        if [ -d "$before" ]; then
            # It was live before the upgrade, so it stays live whatever the check says of it.
            roadkiosk-tool publish "$before" --force \
                --source "the content beside the program before the upgrade" >/dev/null
        else
            roadkiosk-tool publish /usr/share/roadkiosk/sample-content \
                --source "the sample content of the roadkiosk package" >/dev/null
        fi
    fi
    rm -rf "$before"
    # A store the tools cannot take is left as it is, and said so; publish refuses it until mended.
    if ! said=$(roadkiosk-tool status 2>&1 >/dev/null); then
        echo "roadkiosk: the content store needs a look: $said" >&2
    fi
fi
