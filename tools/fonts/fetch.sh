#!/usr/bin/env bash
# Fills the font folder that the UI library embeds (outside the source tree, see uilib/media/Media.cmake) with
# the thirteen TrueType files under the names the library expects, and their licence texts.
# Lato comes from Debian's fonts-lato; Heebo, Fira Sans Condensed and Fira Sans (which stands in for
# the commercial "Unit Pro") from npm at the versions and integrity hashes of package-lock.json.
# Does nothing when the folder already holds what this lock file and this script give.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
dest="${OVRA_FONT_DIR:-${XDG_CACHE_HOME:-$home/.cache}/virelan-ovra/fonts}"
stamp="$(cat "$here/package-lock.json" "$here/fetch.sh" | sha256sum | cut -d' ' -f1)"
[ -f "$dest/.stamp" ] && [ "$(cat "$dest/.stamp")" = "$stamp" ] && exit 0

if ! command -v npm >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nodejs npm
fi

mkdir -p "$(dirname "$dest")"
work="$(mktemp -d)"
staging="$(mktemp -d "$dest.new.XXXXXX")"
trap 'rm -rf "$work" "$staging"' EXIT
cp "$here/package.json" "$here/package-lock.json" "$work/"
(cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
modules="$work/node_modules/@expo-google-fonts"
lato=/usr/share/fonts/truetype/lato

mkdir -p "$staging/licences"
copy() { install -m 644 "$1" "$staging/$2"; }
copy "$lato/Lato-Medium.ttf" Lato-Medium.ttf
copy "$lato/Lato-Regular.ttf" Lato-Regular.ttf
# The npm packages name each face by its CSS weight: 300 Light, 400 Regular, 500 Medium, 700 Bold.
face() { echo "$1/$2/$3_$2.ttf"; }
for weight in 300Light 400Regular 500Medium; do
    copy "$(face "$modules/heebo" "$weight" Heebo)" "Heebo-${weight:3}.ttf"
done
for weight in 300Light 400Regular 500Medium 700Bold; do
    copy "$(face "$modules/fira-sans-condensed" "$weight" FiraSansCondensed)" "FiraSansCondensed-${weight:3}.ttf"
    copy "$(face "$modules/fira-sans" "$weight" FiraSans)" "Unit-Pro-${weight:3}.ttf"
done
# Debian keeps Lato's licence inside its copyright file; the npm packages carry theirs as LICENSE_FONT.
copy /usr/share/doc/fonts-lato/copyright licences/Lato-OFL.txt
copy "$modules/heebo/LICENSE_FONT" licences/Heebo-OFL.txt
copy "$modules/fira-sans-condensed/LICENSE_FONT" licences/FiraSansCondensed-OFL.txt
copy "$modules/fira-sans/LICENSE_FONT" licences/FiraSans-OFL.txt
echo "$stamp" >"$staging/.stamp"
chmod 755 "$staging"
# Another build's bootstrap may have put the same folder in place meanwhile: that one is as good.
rm -rf "$dest"
mv -T "$staging" "$dest" 2>/dev/null || [ "$(cat "$dest/.stamp" 2>/dev/null)" = "$stamp" ]
echo "Fonts in $dest"
