#!/bin/sh
# cscript exits 0 even after a script error, so the script's own output is the verdict.
wine=$1
script=$(winepath -w "$2")
out=$("$wine" cscript //nologo "$script" 2>&1)
echo "$out"
printf '%s\n' "$out" | tr -d '\r' | grep -qx 'done' || { echo "script did not finish"; exit 1; }
printf '%s\n' "$out" | tr -d '\r' | grep -qx 'IsVisible=False' || { echo "IsVisible was not answered"; exit 1; }
