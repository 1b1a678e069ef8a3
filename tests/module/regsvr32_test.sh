#!/bin/sh
# regsvr32 unregisters the module and leaves none of its keys, then registers it again.
#   regsvr32_test.sh WINE DLL CLSID...
wine=$1
dll=$(winepath -w "$2")
shift 2
fail() { echo "$1"; "$wine" regsvr32 /s "$dll" </dev/null; exit 1; }

"$wine" regsvr32 /s /u "$dll" </dev/null || fail "regsvr32 /u failed"
left=$("$wine" reg query 'HKCR' </dev/null 2>/dev/null | tr -d '\r' | grep -iE '^HKEY_CLASSES_ROOT\\(QuillAll|SimpleTree)\.')
[ -z "$left" ] || fail "ProgID keys left behind: $left"
for clsid in "$@"; do
  if "$wine" reg query "HKCR\\CLSID\\{$clsid}" </dev/null >/dev/null 2>&1; then fail "class key {$clsid} left behind"; fi
done
if "$wine" reg query 'HKCR\TypeLib\{84DC37D3-B301-49C6-894F-96D4621FFBA8}' </dev/null >/dev/null 2>&1; then
  fail "type library key left behind"
fi
"$wine" regsvr32 /s "$dll" </dev/null || fail "regsvr32 failed"
"$wine" reg query 'HKCR\QuillAll.TLXTaskPanelItems\CurVer' </dev/null >/dev/null 2>&1 || fail "not registered again"
echo "unregistered cleanly and registered again"
