#!/usr/bin/env bash
# Builds the Qt SDK that the Windows program is cross-built against: Qt for
# x86_64-w64-mingw32 from Debian's own source packages (qt6-base, qt6-svg) at
# the version of the build machine's Qt, whose moc, rcc and uic it uses. It
# holds what the program and its tests need: Core, Gui, Widgets, Test and Svg,
# the Windows, offscreen and minimal platforms, the Windows Vista style, and
# the SVG icon engine and image format.
#
# The archive lands in ${XDG_CACHE_HOME:-~/.cache}/cookiora/, where
# scripts/build-windows.sh looks for it. About an hour on two cores. Run it
# again after an interruption and it goes on where it stopped.
#
# The sources come through a private apt configuration beside the build that
# adds deb-src entries for the archive this machine already uses; the
# system's own apt sources are left as they are. apt checks the sources
# against the archive's signed index.
#
# Environment: JOBS (default: the number of processors),
#              COOKIORA_SDK_WORK (scratch folder, default: in the cache).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/cookiora
work=${COOKIORA_SDK_WORK:-$cache/sdk-build}
jobs=${JOBS:-$(nproc)}
toolchain=$root/packaging/windows/mingw-w64-toolchain.cmake
archive=$cache/qt6.4.2-mingw-w64-x86_64.tar.xz
prefix=$work/qt6-mingw

step=0
steps=9
say() {
    step=$((step + 1))
    printf '== [%d/%d %s] %s\n' "$step" "$steps" "$(date +%H:%M:%S)" "$*"
}
done_mark() { [ -f "$work/done-$1" ]; }
mark_done() { touch "$work/done-$1"; }

source "$root/scripts/setup_deps.sh"
install_missing "${WINDOWS_SDK_PACKAGES[@]}"

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
base_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
svg_version=$(dpkg-query -W -f='${source:Version}' libqt6svg6)
upstream=${qt_version%%+*}
upstream=${upstream%%-*}
archive=$cache/qt$upstream-mingw-w64-x86_64.tar.xz
cat <<MSG
Building Qt $upstream for Windows (qt6-base $base_version, qt6-svg $svg_version) into
  $archive
This takes about an hour on two cores ($jobs jobs here). Interrupted, it goes
on from where it stopped when started again. Scratch files: $work
MSG
mkdir -p "$work"

# A private apt setup: the machine's own entries, each also for sources.
# (Its package lists also serve the one binary package fetched below.)
apt_dir=$work/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
say "Source package lists"
if ! done_mark lists; then
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\(.*\)/deb \1\ndeb-src \1/p' "$list" >>"$apt_dir/sources.list"
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        sed 's/^Types:.*/Types: deb deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
    done
    apt-get "${apt_opts[@]}" update -qq
    mark_done lists
fi

cd "$work"
say "Sources of qt6-base and qt6-svg"
mkdir -p src
if ! done_mark base-source; then
    (cd src && apt-get "${apt_opts[@]}" source --download-only -qq "qt6-base=$base_version")
    mark_done base-source
fi
# Some archives serve a package's index but not its files. qt6-svg's
# tarball is Qt's own qtsvg release, so that release, checked against the
# checksum in the archive's signed index, serves as well.
svg_orig=qt6-svg_${upstream}.orig.tar.xz
svg_sum=$(apt-cache "${apt_opts[@]}" showsrc qt6-svg | awk -v v="$svg_version" -v f="$svg_orig" '
    /^Version:/ { ours = ($2 == v) }
    /^Checksums-Sha256:/ { on = ours; next }
    /^[^ ]/ { on = 0 }
    on && $3 == f { print $1; exit }')
if ! done_mark svg-source; then
    if (cd src && apt-get "${apt_opts[@]}" source --download-only -qq "qt6-svg=$svg_version" 2>/dev/null); then
        mark_done svg-source
    elif [ -n "${COOKIORA_QTSVG_SOURCE:-}" ]; then
        echo "$svg_sum  $COOKIORA_QTSVG_SOURCE" | sha256sum -c --quiet - ||
            { echo "$COOKIORA_QTSVG_SOURCE is not qtsvg $upstream as the archive lists it (sha256 $svg_sum)" >&2; exit 1; }
        cp "$COOKIORA_QTSVG_SOURCE" "src/$svg_orig"
        mark_done svg-source
    else
        svg_missing="This archive does not serve qt6-svg's source files. Qt Svg is built last; to
build it, start this script again with COOKIORA_QTSVG_SOURCE naming Qt's
qtsvg-everywhere-src-$upstream.tar.xz (Debian's own tarball of it: sha256 $svg_sum)."
        echo "$svg_missing"
    fi
fi

say "Unpacking, with Debian's patches"
base_src=$work/src/qtbase
svg_src=$work/src/qtsvg
if ! done_mark base-unpacked; then
    rm -rf "$base_src"
    (cd src && dpkg-source -x qt6-base_"${base_version#*:}".dsc "$base_src" >/dev/null)
    mark_done base-unpacked
fi

say "Fitting the sources to a build without Wintab, OpenGL and Direct2D"
if ! done_mark fitted; then
    # Debian's tarball leaves out the Wintab headers (their licence is not
    # free) that the Windows platform's tablet support includes. Wine's own
    # headers (LGPL, in libwine-dev) declare the same interface; they only
    # need Wine's macros that pick the A or W name.
    wintab=$base_src/src/3rdparty/wintab
    mkdir -p "$work/wine" "$wintab/wine"
    (cd "$work/wine" && { ls libwine-dev_*.deb >/dev/null 2>&1 || apt-get "${apt_opts[@]}" download -qq libwine-dev; } &&
        dpkg-deb -x libwine-dev_*.deb tree)
    cp "$work"/wine/tree/usr/include/wine/wine/windows/{wintab.h,pktdef.h} "$wintab/wine/"
    cat >"$wintab/wintab.h" <<'EOF'
/* Wine's Wintab declarations, with the macros of Wine's headers they use. */
#pragma once
#include <windows.h>
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(name) name##W
#else
#define WINELIB_NAME_AW(name) name##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine/wintab.h"
EOF
    printf '#pragma once\n#include "wine/pktdef.h"\n' >"$wintab/pktdef.h"
    # Without OpenGL the "dynamicgl" feature still reads as on, and the window
    # code then asks an OpenGL context that is not built.
    sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$base_src/src/plugins/platforms/windows/qwindowswindow.cpp"
    # The DirectWrite font database is only compiled with Direct2D; without
    # it the platform keeps to the GDI font database.
    sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
        "$base_src/src/plugins/platforms/windows/qwindowsintegration.cpp"
    grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$base_src/src/plugins/platforms/windows/qwindowswindow.cpp"
    grep -q 'QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)' "$base_src/src/plugins/platforms/windows/qwindowsintegration.cpp"
    mark_done fitted
fi

# Prints one line per whole ten per cent of a build's steps.
progress() {
    awk -v what="$1" '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            p = int(100 * n[1] / n[2] / 10) * 10
            if (p > last) { printf "   %s: %d%% (%d of %d)\n", what, p, n[1], n[2]; fflush(); last = p }
        }'
}

# Builds the configured module NAME (build-NAME), its log kept, and installs it.
build_and_install() {
    NINJA_STATUS='[%f/%t] ' cmake --build "$work/build-$1" --parallel "$jobs" 2>&1 |
        tee "$work/build-$1.log" | progress "$1"
    [ "${PIPESTATUS[0]}" = 0 ] || { tail -n 30 "$work/build-$1.log" >&2; exit 1; }
    cmake --install "$work/build-$1" >/dev/null
}

common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF)

say "Configuring qtbase"
if ! done_mark base-configured; then
    cmake -S "$base_src" -B "$work/build-qtbase" "${common[@]}" -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
        -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=ON -DFEATURE_network=OFF -DFEATURE_sql=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_fontconfig=OFF -DFEATURE_freetype=ON \
        -DFEATURE_system_freetype=OFF -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_png=ON -DFEATURE_system_png=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
        -DFEATURE_ico=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
        -DFEATURE_glib=OFF -DFEATURE_windeployqt=OFF -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_macdeployqt=OFF >"$work/configure-qtbase.log" 2>&1 ||
        { tail -n 30 "$work/configure-qtbase.log" >&2; exit 1; }
    mark_done base-configured
fi

say "Building qtbase"
if ! done_mark base-installed; then
    build_and_install qtbase
    mark_done base-installed
fi

say "Building qtsvg"
if ! done_mark svg-installed; then
    if [ -n "${svg_missing:-}" ]; then
        echo "qtbase is built. $svg_missing" >&2
        exit 3
    fi
    if [ ! -d "$svg_src" ]; then
        if [ -f "src/qt6-svg_${svg_version#*:}.dsc" ] && [ -f "src/qt6-svg_${svg_version#*:}.debian.tar.xz" ]; then
            (cd src && dpkg-source -x "qt6-svg_${svg_version#*:}.dsc" "$svg_src.partial" >/dev/null)
        else
            # Qt's release alone: Debian's one change to it is that an SVG
            # font's units per em start defined (CVE-2023-32573).
            mkdir -p "$svg_src.partial"
            tar -xJf "src/$svg_orig" -C "$svg_src.partial" --strip-components=1
            sed -i 's/^\(    qreal m_unitsPerEm\);$/\1 = 1000;/' "$svg_src.partial/src/svg/qsvgfont_p.h"
            grep -q 'qreal m_unitsPerEm = 1000;' "$svg_src.partial/src/svg/qsvgfont_p.h"
        fi
        mv "$svg_src.partial" "$svg_src"
    fi
    cmake -S "$svg_src" -B "$work/build-qtsvg" "${common[@]}" -DCMAKE_PREFIX_PATH="$prefix" \
        >"$work/configure-qtsvg.log" 2>&1 || { tail -n 30 "$work/configure-qtsvg.log" >&2; exit 1; }
    build_and_install qtsvg
    mark_done svg-installed
fi

say "Trimming the SDK"
# What building and running a program does not use: documentation, qmake's
# module files, and wrappers that point back into this build machine. (Qt's
# CMake targets include mkspecs/win32-g++, so mkspecs stays.)
rm -rf "$prefix/doc" "$prefix/mkspecs/modules" "$prefix/lib/pkgconfig" "$prefix/metatypes"
rm -f "$prefix/bin/qmake" "$prefix/bin/qtpaths" "$prefix/bin/target_qt.conf" \
      "$prefix/bin/android_emulator_launcher.sh"
find "$prefix" -name '*.prl' -delete
find "$prefix" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cat >"$prefix/BUILDINFO.txt" <<EOF
Qt $upstream for Windows x86_64, cross-built with Debian's mingw-w64 GCC (posix threads)
from Debian's qt6-base $base_version and qt6-svg $svg_version, by Cookiora's
scripts/build-windows-sdk.sh. Host tools (moc, rcc, uic): the build machine's Qt.
EOF

say "Packing"
tar -C "$work" --owner=0 --group=0 --numeric-owner --sort=name -cf - qt6-mingw |
    xz -T"$jobs" -6 >"$archive.partial"
mv "$archive.partial" "$archive"
ls -l "$archive"
echo "The Qt SDK for Windows is ready; scripts/build-windows.sh finds it here."
