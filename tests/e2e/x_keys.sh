# Keys sent so that none can be lost, and a check that none stays held.
# Source it after xvfb_session.sh.

# The keycodes the X server holds down now, space-separated; empty when none.
keys_held() {
    /usr/bin/python3 - <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
keys = (ctypes.c_char * 32)()
x11.XQueryKeymap(ctypes.c_void_p(display), keys)
print(" ".join(str(i * 8 + b) for i in range(32) for b in range(8) if keys.raw[i] >> b & 1))
PY
}

no_key_held() {
    local held
    held=$(keys_held)
    [ -z "$held" ] || fail "keys left held in the X server after $1: $held"
}

# Gives window $1 the focus, then presses and releases key $2 through the
# server's test extension: the release reaches the server even when the
# press closed the window.
press_in() {
    xdotool windowfocus --sync "$1" 2>/dev/null || return 1
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] || return 1
    xdotool keydown "$2" keyup "$2"
}
