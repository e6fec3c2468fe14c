#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, checks the installed tree and its desktop metadata,
# then runs the installed game headless from there, reading its resources from the prefix.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
prefix=/usr

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
for f in bin/pitchrun share/pitchrun/lang/en.xml share/pitchrun/lang/ru.xml \
         share/applications/org.pitchrun.pitchrun.desktop \
         share/icons/hicolor/scalable/apps/org.pitchrun.pitchrun.svg \
         share/metainfo/org.pitchrun.pitchrun.metainfo.xml; do
  [[ -e $root$prefix/$f ]] || fail "missing $prefix/$f"
done
if command -v help2man >/dev/null; then
  [[ -s $root$prefix/share/man/man6/pitchrun.6 ]] || fail "missing the manual page"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root$prefix/share/applications/org.pitchrun.pitchrun.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root$prefix/share/metainfo/org.pitchrun.pitchrun.metainfo.xml" >/dev/null \
    || fail "appstreamcli rejects the metadata"
fi

game=$root$prefix/bin/pitchrun
"$game" --headless --frames 30 --data-dir "$scratch/data" --cache-dir "$scratch/cache" \
  --report "$scratch/report.json" >/dev/null
grep -q '"frames"' "$scratch/report.json" || fail "the installed game wrote no report"

# Without its own texts, the installed game must say where it looked: only under its prefix.
rm "$root$prefix/share/pitchrun/lang/en.xml"
err=$("$game" --headless --frames 5 --scene FootballLvl --data-dir "$scratch/data2" --cache-dir "$scratch/cache" 2>&1 >/dev/null || true)
source_resources=$(cd "$(dirname "$0")/../../resources" && pwd)
[[ $err == *"$root$prefix/share/pitchrun"* ]] || fail "it did not look under its prefix: $err"
[[ $err != *"$source_resources"* ]] || fail "it read the source tree: $err"
echo "install: the installed game runs from $prefix"
