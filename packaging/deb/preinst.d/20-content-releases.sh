# Upgrading from a package that kept its content in plain folders beside the program: move what
# lies there (an operator's own files, perhaps) aside to become the first release, and clear the
# way for the links.
if [ "$1" = upgrade ] || [ "$1" = install ]; then
    for folder in FXML FOTO PETA "FOTO JBT"; do
        if [ -d "/usr/lib/roadkiosk/$folder" ] && [ ! -L "/usr/lib/roadkiosk/$folder" ]; then
            mkdir -p /var/lib/roadkiosk/content-before-releases
            rm -rf "/var/lib/roadkiosk/content-before-releases/$folder"
            mv "/usr/lib/roadkiosk/$folder" /var/lib/roadkiosk/content-before-releases/
        fi
    done
fi
