#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, installs it into a temporary root with dpkg, checks
# the desktop entry and the AppStream metainfo, and runs the installed program through the
# headless tour: it must find its resources where it was installed, not in the build tree.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

deb="$("$src/scripts/package" --no-build "$build")"
target="$work/root"
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
touch "$target/var/lib/dpkg/status"
# The target root has no packages of its own, so its dependencies cannot be met there; they are
# checked against this machine's packages instead, where the program runs.
if ! dpkg --root="$target" --force-depends --force-not-root --force-script-chrootless -i "$deb" \
     > "$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  exit 1
fi
for dep in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//'); do
  dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q "install ok installed" ||
    { echo "declared dependency $dep is not a package of this machine"; exit 1; }
done

app_id="io.github.quran_reader.QuranReader"
for f in usr/bin/quran_reader "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/icons/hicolor/256x256/apps/$app_id.png" usr/share/quran-reader/resources/res/ui.plist \
         usr/share/doc/quran-reader/copyright; do
  [ -e "$target/$f" ] || { echo "not installed: /$f"; exit 1; }
done
[ ! -e "$target/usr/share/quran-reader/resources/fileserver" ] || { echo "the file server's tree was installed"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$target/usr/share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$target/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null
fi

shots="$work/shots"
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|g" "$src/scripts/demo.script" > "$work/tour.script"
cd "$work"  # nowhere near the build tree
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$target/usr/bin/quran_reader" --headless --verbose --data-dir "$work/data" \
  --script "$work/tour.script" > "$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 30 "$work/log"
  echo "the installed program ended with $status"
  exit 1
fi
grep -q "resources: $target/usr/share/quran-reader/resources" "$work/log" ||
  { grep "resources" "$work/log" | head -3; echo "the installed program did not use its installed resources"; exit 1; }
shot_count="$(ls "$shots" | wc -l)"
[ "$shot_count" -ge 7 ] || { echo "the tour saved $shot_count screenshots"; exit 1; }
echo "installed $(basename "$deb") and ran the tour from $target"
