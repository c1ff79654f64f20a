#!/usr/bin/env bash
# The real program with the keyboard alone, as a screen reader hears it:
# Enter on a cookie draws ("Please Wait", then the fortune, are heard), Tab
# and Enter go Back to the cookie drawn, Enter draws again, and no page opens
# on the way. The same session as the accessibility walk's.
exec bash "$(dirname "$0")/e2e_accessibility.sh" "$1" "$2" keyboard
