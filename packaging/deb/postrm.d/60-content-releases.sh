# Removing the package keeps every published release for the next install; purging removes them.
if [ "$1" = purge ]; then
    rm -rf /var/lib/roadkiosk/content
    rmdir /var/lib/roadkiosk 2>/dev/null || true
fi
