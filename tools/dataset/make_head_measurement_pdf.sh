#!/usr/bin/env bash
# Typesets the head-measurement guide: make_head_measurement_pdf.sh SOURCE.ms OUT.pdf
# (groff's ms macros, pic for the drawing); written beside OUT first, so no half file is left.
set -euo pipefail
groff -ms -p -Tpdf "$1" > "$2.partial"
mv "$2.partial" "$2"
