# Where the Qt SDK for Windows comes from. Source it, then call
# find_windows_sdk: it sets WINDOWS_SDK_ARCHIVE, or says what is missing and
# returns 1 (none anywhere) or 2 (COOKIORA_WIN_SDK names none). In this order:
#   COOKIORA_WIN_SDK   the archive itself, or a folder that holds it;
#   the per-user cache ${XDG_CACHE_HOME:-~/.cache}/cookiora/, where
#                      scripts/build-windows-sdk.sh puts the one it makes.
WINDOWS_SDK_NAME=qt6.4.2-mingw-w64-x86_64.tar.xz
WINDOWS_SDK_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/cookiora

find_windows_sdk() {
    WINDOWS_SDK_ARCHIVE=
    if [ -n "${COOKIORA_WIN_SDK:-}" ]; then
        local given=$COOKIORA_WIN_SDK
        [ -d "$given" ] && given="$given/$WINDOWS_SDK_NAME"
        if [ -f "$given" ]; then
            WINDOWS_SDK_ARCHIVE=$(cd "$(dirname "$given")" && pwd)/$(basename "$given")
            return 0
        fi
        echo "COOKIORA_WIN_SDK names no Qt SDK for Windows: no $given." >&2
        return 2
    fi
    if [ -f "$WINDOWS_SDK_CACHE/$WINDOWS_SDK_NAME" ]; then
        WINDOWS_SDK_ARCHIVE=$WINDOWS_SDK_CACHE/$WINDOWS_SDK_NAME
        return 0
    fi
    cat >&2 <<MSG
The Qt SDK for Windows is not here: neither COOKIORA_WIN_SDK nor
$WINDOWS_SDK_CACHE/$WINDOWS_SDK_NAME.
One command makes it from Debian's sources (about an hour on two cores):
    scripts/build-windows-sdk.sh
MSG
    return 1
}
