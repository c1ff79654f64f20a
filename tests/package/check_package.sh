#!/usr/bin/env bash
# The install layout and the Debian package: `cmake --install` lays out a
# desktop program that the validators accept, and the .deb installs with apt,
# pulls in its runtime packages, and removes cleanly.
# Usage: check_package.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCOOKIORA_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$work/build" >/dev/null
DESTDIR="$work/root" cmake --install "$work/build" >/dev/null

app=org.cookiora.Cookiora
for file in usr/bin/cookiora usr/share/applications/$app.desktop \
    usr/share/metainfo/$app.metainfo.xml usr/share/man/man6/cookiora.6 \
    usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/48x48/apps/$app.png usr/share/icons/hicolor/256x256/apps/$app.png; do
    [ -s "$work/root/$file" ] || fail "$file not installed"
done
desktop-file-validate "$work/root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml"
man --warnings -l "$work/root/usr/share/man/man6/cookiora.6" >/dev/null

(cd "$work/build" && cpack >/dev/null)
deb=$(ls "$work"/build/cookiora_*.deb)
[ "$(id -u)" -eq 0 ] || { echo "not root: skipping the install of $deb"; exit 0; }
if dpkg-query -W -f='${Status}' cookiora 2>/dev/null | grep -q "install ok installed"; then
    # Someone's own install: leave it, and test the package's install only
    # where it is not there.
    echo "cookiora is installed on this machine: skipping the install of $deb"
    echo "PASS"
    exit 0
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
[ -x /usr/bin/cookiora ] || fail "the package did not install the program"
[ -f /usr/share/applications/$app.desktop ] || fail "no menu entry"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq cookiora >/dev/null
[ ! -e /usr/bin/cookiora ] && [ ! -e /usr/share/applications/$app.desktop ] ||
    fail "files left after removal"
echo "PASS"
