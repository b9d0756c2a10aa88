#!/usr/bin/env bash
# The generated head-measurement guide opens into a page that holds its text:
# head_measurement_pdf.sh PDF
set -euo pipefail
pdf="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
pdftoppm -png -r 30 -f 1 -l 1 "$pdf" "$scratch/page"
page="$(find "$scratch" -name 'page*.png' -print -quit)"
[ -s "$page" ] || { echo "pdftoppm made no page of $pdf" >&2; exit 1; }
text="$(pdftotext -f 1 -l 2 "$pdf" -)"
for phrase in "head circumference" "intertragus distance" "interaural-delay scale"; do
    grep -qi "$phrase" <<< "$text" || { echo "$pdf does not mention $phrase" >&2; exit 1; }
done
