# Installs the Debian packages named in the arguments that are missing.
# Source it, then call install_missing PKG...

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing ${missing[*]}"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What building the program needs, and what it needs to look right.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6 libfontconfig-dev
                libgl-dev fonts-dejavu-core fonts-dejavu-extra)
# What the tests add: an X server and tools to drive the real program.
TEST_PACKAGES=(xvfb xauth xdotool xclip x11-utils openbox wmctrl desktop-file-utils appstream man-db dpkg-dev libx11-dev clang libclang-rt-14-dev at-spi2-core python3-pyatspi dbus dbus-x11)
# A dark desktop style the look is checked under, and the Wayland desktops
# (headless weston, and GNOME's mutter, with XWayland; Qt's Wayland plugin)
# the program runs on.
TEST_PACKAGES+=(adwaita-qt6 weston mutter xwayland qt6-wayland)
# What the package check adds: the Debian package tools and their checkers.
TEST_PACKAGES+=(debhelper lintian devscripts)
# The Windows program: Debian's mingw-w64 compilers (posix threads) and NSIS to
# cross-build and package it, Wine and an X server to test it.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                        mingw-w64-tools xz-utils nsis)
# locales: the Japanese locale's source, made for the run under code page 932.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng unzip python3
                       locales)
# What scripts/build-windows-sdk.sh adds: the source tools, and the build
# machine's Qt, whose moc, rcc and uic the SDK uses.
WINDOWS_SDK_PACKAGES=("${WINDOWS_BUILD_PACKAGES[@]}" dpkg-dev cmake ninja-build qt6-base-dev
                      qt6-base-dev-tools libqt6svg6 patch)
