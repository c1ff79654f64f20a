#!/usr/bin/env bash
# Reads back from the built files what Windows and Explorer read from them:
# cookiora.exe's application manifest and version resource, the setup
# program's version resource, and the licences in the zip.
#   resources_check.sh COOKIORA_EXE SETUP_EXE ZIP VERSION
set -euo pipefail
exe=$1 setup=$2 zip=$3 version=$4
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

resources() { x86_64-w64-mingw32-windres -J coff -O rc -i "$1"; }
# The manifest as text: the RT_MANIFEST resource's quoted lines, unquoted.
manifest() {
    resources "$1" | sed -n '/^1 24 /,/^END$/p' | sed -n 's/^ *"\(.*\)\\n"$/\1/p' | sed 's/""/"/g'
}
# The value of string $2 in the version resource of file $1.
version_string() {
    resources "$1" | sed -n "s/^ *VALUE \"$2\", \"\(.*\)\"\$/\1/p"
}

m=$(manifest "$exe")
[ -n "$m" ] || fail "cookiora.exe has no application manifest"
[ "$(resources "$exe" | grep -c '^1 24 ')" = 1 ] || fail "cookiora.exe has more than one manifest"
python3 - "$m" <<'PY' || fail "cookiora.exe's manifest is not what Windows needs"
import sys, xml.etree.ElementTree as ET
root = ET.fromstring(sys.argv[1])
ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
      "c": "urn:schemas-microsoft-com:compatibility.v1",
      "ws05": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
      "ws16": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}
def one(path):
    found = root.findall(path, ns)
    assert len(found) == 1, f"{path}: {len(found)} found"
    return found[0]
os_ids = {e.get("Id") for e in root.findall("c:compatibility/c:application/c:supportedOS", ns)}
assert "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in os_ids, "no supportedOS for Windows 10 and 11"
settings = "v3:application/v3:windowsSettings/"
assert one(settings + "ws16:dpiAwareness").text == "PerMonitorV2"
assert one(settings + "ws05:dpiAware").text == "true/pm"
assert not [e for e in root.iter() if e.tag.endswith("activeCodePage")], "activeCodePage is set"
controls = one("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity")
assert controls.get("name") == "Microsoft.Windows.Common-Controls" and controls.get("version") == "6.0.0.0"
level = one("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel")
assert level.get("level") == "asInvoker", level.get("level")
print("manifest: Windows 10/11, PerMonitorV2, common controls 6, asInvoker, no activeCodePage")
PY

for file in "$exe" "$setup"; do
    name=$(basename "$file")
    [ "$(version_string "$file" ProductVersion)" = "$version" ] ||
        fail "$name's version resource gives version '$(version_string "$file" ProductVersion)'"
    copyright=$(version_string "$file" LegalCopyright)
    [[ "$copyright" == Copyright*"The Cookiora project" ]] || fail "$name's LegalCopyright is '$copyright'"
    echo "$name: version $version, $copyright"
done

listing=$(unzip -Z1 "$zip")
for licence in README Cookiora Qt-base Qt-svg GCC mingw-w64 LGPL-3 GPL-3 LGPL-2.1 GPL-2 Apache-2.0; do
    grep -qx "cookiora-$version-win64/licenses/$licence.txt" <<<"$listing" ||
        fail "the zip has no licenses/$licence.txt"
done
notice=$(unzip -p "$zip" "cookiora-$version-win64/licenses/README.txt")
for needed in "Qt 6.4.2" "qt6-base 6.4.2" "qt6-svg 6.4.2" "GCC Runtime Library Exception" "winpthreads"; do
    grep -qF "$needed" <<<"$notice" || fail "the licences' notice does not name '$needed'"
done
grep -qF "GCC RUNTIME LIBRARY EXCEPTION" <<<"$(unzip -p "$zip" "cookiora-$version-win64/licenses/GCC.txt")" ||
    fail "GCC.txt lacks the runtime library exception"
grep -qF "winpthreads" <<<"$(unzip -p "$zip" "cookiora-$version-win64/licenses/mingw-w64.txt")" ||
    fail "mingw-w64.txt does not cover winpthreads"
echo "PASS"
