#!/usr/bin/env bash
# Checks the desktop integration and the Debian package as a distribution's reviewer
# would. Builds the program in build-package/ with Debian's build flags and installs
# it into a temporary prefix: the program answers --help and --version without a
# display, and the desktop entry, AppStream metadata, icons, manual page, copyright
# and changelog are in place, with one version throughout. desktop-file-validate and
# appstreamcli validate check the entry and the metadata. Then cpack builds the
# package, lintian checks it, dpkg installs it into the system, the installed program
# must still be running three seconds after it started on the headless platform, and
# the package is removed again. Any error or warning of these tools fails the check.
# It changes the system's installed packages, so it is meant for a throw-away machine
# and runs as root (or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi

build=build-package
prefix="$(mktemp -d)"
log="$(mktemp)"
app=""
installed=""
cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  if [ -n "$installed" ]; then $sudo_cmd dpkg -r srx8t-settings >/dev/null || true; fi
  rm -rf "$prefix" "$log"
}
trap cleanup EXIT

fail() {
  echo "package check FAILED: $*" >&2
  exit 1
}

# Runs a checking tool, shows what it says, and fails when it fails or, with
# --silent-when-clean, when it says anything at all.
check_with() {
  local silent=""
  if [ "$1" = "--silent-when-clean" ]; then silent=yes; shift; fi
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  echo "\$ $*"
  cat "$log"
  [ "$status" -eq 0 ] || fail "$1 exited with status $status"
  [ -z "$silent" ] || [ ! -s "$log" ] || fail "$1 complained"
}

# Debian's build flags: optimisation, stack protector, fortified functions and a
# read-only relocation table, as a distribution builds its packages.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSRX_BUILD_TESTS=OFF -DSRX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j"$(nproc)"

# The install rules, into a private prefix.
cmake --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/bin/srx8t-settings"
[ -x "$program" ] || fail "bin/srx8t-settings is not installed or not executable"

# One desktop entry; the metadata carries its name as id and launches it.
desktops=("$prefix"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] && [ -f "${desktops[0]}" ] || fail "not one desktop entry in share/applications: ${desktops[*]}"
desktop="${desktops[0]}"
app_id="$(basename "$desktop" .desktop)"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "share/metainfo/$app_id.metainfo.xml is not installed"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $app_id.desktop"
for key in "Name=SRX-8T Settings" "Exec=srx8t-settings" "Icon=srx8t-settings" "Type=Application" \
  "Categories=Settings;HardwareSettings;"; do
  grep -qxF "$key" "$desktop" || fail "the desktop entry lacks the line $key"
done
check_with --silent-when-clean desktop-file-validate "$desktop"
check_with appstreamcli validate --no-net --pedantic "$metainfo"

# The icon at every size the desktops ask for, and a scalable one.
icons="$prefix/share/icons/hicolor"
for size in 16 24 32 48 64 128 256; do
  icon="$icons/${size}x${size}/apps/srx8t-settings.png"
  [ -f "$icon" ] || fail "the $size-pixel icon is not installed"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "not a $size x $size PNG: $(file -b "$icon")"
done
file -b "$icons/scalable/apps/srx8t-settings.svg" | grep -q "SVG" || fail "the scalable icon is not an SVG"

# The manual page renders without a complaint from man.
manual="$prefix/share/man/man1/srx8t-settings.1.gz"
[ -f "$manual" ] || fail "share/man/man1/srx8t-settings.1.gz is not installed"
manual_warnings() { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" >/dev/null; }
check_with --silent-when-clean manual_warnings "$manual"
doc="$prefix/share/doc/srx8t-settings"
[ -f "$doc/copyright" ] && [ -f "$doc/changelog.gz" ] || fail "copyright or changelog.gz missing in $doc"

# The program answers before it looks for a display, and says one version.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help="$("${no_display[@]}" "$program" --help)"
grep -q "^Usage: srx8t-settings" <<<"$help" || fail "--help does not print the usage"
version="$("${no_display[@]}" "$program" --version)"
version="${version#srx8t-settings }"
[ "$(zcat "$doc/changelog.gz" | head -1)" = "srx8t-settings ($version) unstable; urgency=medium" ] ||
  fail "the changelog's latest entry is not for version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
zcat "$manual" | grep -q "^\.TH .* \"srx8t\\\\-settings $version\"" || fail "the manual page is not for version $version"
echo "install rules: program $version, desktop entry $app_id, metadata, icons, manual page, copyright, changelog"

# The Debian package.
rm -f "$build"/srx8t-settings_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/srx8t-settings_*.deb)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package: $(basename "$deb"); Depends: $depends"
case "$depends" in
  *libqt6widgets6*) ;;
  *) fail "the package does not depend on the Qt widgets library: dpkg-shlibdeps did not run" ;;
esac
# Without an X display the program needs Qt's Wayland platform.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/srx8t-settings "./usr/share/applications/$app_id.desktop" \
  "./usr/share/metainfo/$app_id.metainfo.xml" ./usr/share/icons/hicolor/256x256/apps/srx8t-settings.png \
  ./usr/share/man/man1/srx8t-settings.1.gz ./usr/share/doc/srx8t-settings/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
# Errors and warnings fail; the informational tags are shown for the reader.
check_with lintian --fail-on error,warning --display-info "$deb"

# Installed into the system, started, and removed again.
installed=yes
if ! $sudo_cmd dpkg -i "$deb"; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -f install -y -qq
fi
dpkg-query -W -f='${Status}' srx8t-settings | grep -q "install ok installed" || fail "dpkg did not install the package"
[ -x /usr/bin/srx8t-settings ] || fail "/usr/bin/srx8t-settings is missing after installing the package"
[ "$(man -w srx8t-settings)" = /usr/share/man/man1/srx8t-settings.1.gz ] || fail "man does not find the manual page"

QT_QPA_PLATFORM=offscreen /usr/bin/srx8t-settings >"$log" 2>&1 &
app=$!
sleep 3
if ! kill -0 "$app" 2>/dev/null; then
  wait "$app" && status=0 || status=$?
  app=""
  cat "$log" >&2
  fail "the installed program ended within three seconds (exit status $status)"
fi
kill "$app"
wait "$app" 2>/dev/null || true
app=""
echo "installed program: still running after three seconds"

$sudo_cmd dpkg -r srx8t-settings >/dev/null
installed=""
[ ! -e /usr/bin/srx8t-settings ] || fail "/usr/bin/srx8t-settings is still there after removing the package"
echo "package check passed"
