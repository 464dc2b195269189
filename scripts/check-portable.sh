#!/usr/bin/env bash
# Fails when the portable folders include an operating-system or toolkit header, or test for a platform.
set -u
cd "$(dirname "$0")/.."
hits=$(grep -rnE '#\s*include\s*[<"](windows\.h|winuser\.h|dinput\.h|commctrl\.h|shellapi\.h|gtk/|gdk/|glib|cairo|X11/|unistd\.h|sys/)|\b_WIN32\b|__linux__' \
    core render shell 2>/dev/null)
if [ -n "$hits" ]; then
    echo "System headers or platform tests outside platform/:"
    echo "$hits"
    exit 1
fi
echo "core/, render/ and shell/ are portable"
