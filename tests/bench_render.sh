#!/bin/sh
# Times a colour-mode run of zantrel over a generated 500-sequence x 8000-column alignment.
# Usage: tests/bench_render.sh [build folder]   (default: build). Not part of CTest.
# ZAN_BENCH_KEEP=1 keeps the generated files.
set -eu
build=${1:-build}
zantrel="$build/bin/zantrel"
[ -x "$zantrel" ] || { echo "no $zantrel: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${ZAN_BENCH_KEEP:-}" ] && trap - EXIT && echo "files kept in $work"

# The block file: 500 headers, then one body line of 500 residues per column.
awk 'BEGIN {
  nseq = 500; columns = 8000; letters = "ACDEFGHIKLMNPQRSTVWY-";
  print "Generated alignment for the render benchmark";
  for (s = 1; s <= nseq; s++) printf(">seq%d generated sequence %d\n", s, s);
  print "* iteration 1";
  srand(11);
  for (c = 1; c <= columns; c++) {
    line = "";
    for (s = 1; s <= nseq; s++) line = line substr(letters, 1 + int(rand() * 21), 1);
    print line;
  }
  print "*";
}' > "$work/bench.blc"

# Colour mode (a colour definition), a background, shading and coloured residues.
{
  echo "MAX_NSEQ 600"
  echo "MAX_SEQ_LEN 8100"
  echo "OUTPUT_FILE $work/bench.ps"
  echo "BLOCK_FILE $work/bench.blc"
  echo "LANDSCAPE"
  echo "POINTSIZE 10"
  echo "DEFINE_FONT 0 Courier DEFAULT"
  echo "DEFINE_COLOUR 1 0.9 0.9 0.6"
  echo "DEFINE_COLOUR 2 RGB 0.2 0.2 0.8"
  echo "BACKGROUND_COLOUR 1"
  echo "SETUP"
  echo "SHADE_CHARS GP ALL 0.8"
  echo "CCOL_CHARS KR ALL 2"
} > "$work/bench.cmd"

echo "alignment: 500 sequences x 8000 columns, colour mode"
start=$(date +%s.%N)
"$zantrel" -s -f "$work/bench.cmd" 2>"$work/messages" || { cat "$work/messages" >&2; exit 1; }
end=$(date +%s.%N)
echo "zantrel: $(awk -v a="$start" -v b="$end" 'BEGIN { printf("%.2f", b - a) }') s," \
     "$(wc -c < "$work/bench.ps") bytes of PostScript, $(grep -c '^showpage' "$work/bench.ps") pages"
