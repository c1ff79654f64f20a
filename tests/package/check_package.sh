#!/usr/bin/env bash
# The Debian package: dpkg-buildpackage builds it, quietly, from a copy of the
# tree; lintian accepts it; its files validate and name the configured hosts;
# its program is hardened. As root it is then installed with apt: the program
# starts from its menu entry's command on a user session's search path and
# shows its window under Xvfb, loading its plugins and fonts only from the
# packages it declares and something from each of those; removed, it leaves
# nothing behind.
# Usage: check_package.sh SOURCE_DIR
# The maker's hosts come from COOKIORA_MAKER_SITE_HOST/COOKIORA_HELP_SITE_HOST
# when set, as in debian/rules.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# A private work directory, home and X server, all removed on exit.
source "$here/../e2e/xvfb_session.sh"
work=$WORK_DIR
app=org.cookiora.Cookiora

# dpkg-buildpackage writes beside the tree it builds, so it builds a copy.
mkdir "$work/src"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -
if ! (cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b \
    >"$work/build.log" 2>&1); then
    tail -n 40 "$work/build.log" >&2
    fail "dpkg-buildpackage failed"
fi
if grep -n -i -E 'warning|XDG_RUNTIME_DIR' "$work/build.log" >&2; then
    fail "the package build is not quiet"
fi
deb=$(echo "$work"/cookiora_*.deb)
dbgsym=$(echo "$work"/cookiora-dbgsym_*.deb)

if ! lintian -EvI --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian rejects $deb"
fi
grep -v '^running with root privileges' "$work/lintian.log" || echo "lintian -EvI --pedantic: no tags"

# The files, as the package lays them out.
root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/games/cookiora usr/share/applications/$app.desktop \
    usr/share/metainfo/$app.metainfo.xml usr/share/man/man6/cookiora.6.gz \
    usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/48x48/apps/$app.png usr/share/icons/hicolor/256x256/apps/$app.png \
    usr/share/doc/cookiora/copyright usr/share/doc/cookiora/changelog.gz; do
    [ -s "$root/$file" ] || fail "$file is not in the package"
done
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
man_warnings=$(man --warnings -l "$root/usr/share/man/man6/cookiora.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man page: $man_warnings"

# Every web address in the metainfo, and the package's home page, lie on the
# hosts the build was configured with.
cache="$work/src/build-deb/CMakeCache.txt"
maker=$(sed -n 's/^COOKIORA_MAKER_SITE_HOST:STRING=//p' "$cache")
help=$(sed -n 's/^COOKIORA_HELP_SITE_HOST:STRING=//p' "$cache")
[ -z "${COOKIORA_MAKER_SITE_HOST:-}" ] || [ "$maker" = "$COOKIORA_MAKER_SITE_HOST" ] ||
    fail "the package was built for $maker, not $COOKIORA_MAKER_SITE_HOST"
metainfo=$(cat "$root/usr/share/metainfo/$app.metainfo.xml")
for expected in "<url type=\"homepage\">http://$maker</url>" \
    "<url type=\"help\">http://$maker/cookiora/cookiora-help.html</url>" \
    "<url type=\"donation\">http://$help/donate.html</url>" \
    ">http://$maker/cookiora/screenshot.png</image>"; do
    [[ $metainfo == *"$expected"* ]] || fail "the metainfo lacks $expected"
done
grep -o 'https\?://[^<"]*' <<<"$metainfo" | grep -v -E "^http://($maker|$help)(/|\$)" >&2 &&
    fail "the metainfo links elsewhere than the configured hosts"
[ "$(dpkg-deb -f "$deb" Homepage)" = "http://$maker" ] || fail "the home page is not http://$maker"

# The program's hardening; whether it is fortified shows in its debug file.
build_id=$(readelf -n "$root/usr/games/cookiora" | awk '/Build ID/ { print $3 }')
dpkg-deb -x "$dbgsym" "$work/dbgsym"
bash "$here/check_hardening.sh" "$root/usr/games/cookiora" ON \
    "$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"

# Each package is declared once.
names() { tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/:any//; s/[[:space:]]//g' | grep -v '^$' || true; }
declared=$({ dpkg-deb -f "$deb" Depends | names; dpkg-deb -f "$deb" Recommends | names; } | sort)
[ -z "$(uniq -d <<<"$declared")" ] || fail "declared more than once: $(uniq -d <<<"$declared")"

[ "$(id -u)" -eq 0 ] || { echo "not root: skipping the install of $deb"; exit 0; }
if dpkg-query -W -f='${Status}' cookiora 2>/dev/null | grep "install ok installed" >/dev/null; then
    # Someone's own install: leave it, and test the package's install only
    # where it is not there.
    echo "cookiora is installed on this machine: skipping the install of $deb"
    echo "PASS"
    exit 0
fi

# What of the package's paths is already there (shared directories).
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\.||; s|/$||' | grep -v '^$')
existing=()
for path in "${paths[@]}"; do
    [ ! -e "$path" ] || existing+=("$path")
done
chmod 755 "$work" # apt reads the .deb as its own unprivileged user
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get $* failed"; }
}
# A failing check still takes away what it installed.
uninstall_and_clean_up() {
    [ -z "${installed:-}" ] ||
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq cookiora >/dev/null 2>&1 || true
    cleanup
}
trap uninstall_and_clean_up EXIT
installed=yes
apt_get install "$deb"

# The menu entry's command, found as a user's session finds it (Debian's
# /etc/profile path for users), is the installed program.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/$app.desktop)
program=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "${command%% *}") ||
    fail "Exec=$command is not on a user session's path"
[ "$program" = /usr/games/cookiora ] || fail "Exec=$command runs $program"

start_xvfb
"$program" &
APP_PID=$!
wait_for_window "$APP_PID" 30 438 >/dev/null || fail "the installed program showed no window"

# Which packages the running program's files come from.
mapfile -t mapped < <(awk '$6 ~ /^\// { print $6 }' "/proc/$APP_PID/maps" | sort -u)
owner_of() {
    # Debian 12 registers some libraries under /lib, which the loader finds
    # under /usr/lib.
    local found
    found=$(dpkg-query -S "$1" 2>/dev/null || dpkg-query -S "${1#/usr}" 2>/dev/null) || return 0
    grep -v '^diversion' <<<"$found" | sed -n '1 { s/: .*//; s/, .*//; s/:[a-z0-9_]*$//; p }' || true
}
used=()
for file in "${mapped[@]}"; do
    pkg=$(owner_of "$file")
    [ -n "$pkg" ] || continue
    used+=("$pkg")
    case $file in
    */qt6/plugins/* | /usr/share/fonts/*)
        grep -qx "$pkg" <<<"$declared" || fail "loads $file of $pkg, which the package does not declare"
        ;;
    esac
done
# Qt's Wayland platform is loaded only on a Wayland desktop without XWayland
# (e2e_wayland starts the program there); this run is on X11.
used+=(qt6-wayland)
for pkg in $declared; do
    printf '%s\n' "${used[@]}" | grep -x "$pkg" >/dev/null || fail "declares $pkg, of which the program loads nothing"
done
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

apt_get remove cookiora
installed=
status=$(dpkg-query -W -f='${db:Status-Status}' cookiora 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "cookiora is $status after removal"
for path in "${paths[@]}"; do
    [ ! -e "$path" ] || printf '%s\n' "${existing[@]}" | grep -x -- "$path" >/dev/null ||
        fail "$path is left after removal"
done
echo "PASS"
