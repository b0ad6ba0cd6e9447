#!/usr/bin/env python3
"""Writes formatter/render/font_metrics_table.h from the URW base-35 AFM files that Ghostscript
draws the standard PostScript fonts with.

Run from the repository root:
  python3 tools/font_metrics_from_afm.py /usr/share/fonts/type1/urw-base35 \
      > formatter/render/font_metrics_table.h
"""
import os
import sys

FONTS = [
    ("Helvetica", "NimbusSans-Regular"),
    ("Helvetica-Bold", "NimbusSans-Bold"),
    ("Helvetica-Oblique", "NimbusSans-Italic"),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic"),
    ("Times-Roman", "NimbusRoman-Regular"),
    ("Times-Bold", "NimbusRoman-Bold"),
    ("Times-Italic", "NimbusRoman-Italic"),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic"),
    ("Courier", "NimbusMonoPS-Regular"),
    ("Courier-Bold", "NimbusMonoPS-Bold"),
    ("Courier-Oblique", "NimbusMonoPS-Italic"),
    ("Courier-BoldOblique", "NimbusMonoPS-BoldItalic"),
]
FIRST, LAST = 32, 126


def read_afm(path):
    glyphs = {}
    for line in open(path, encoding="latin-1"):
        if not line.startswith("C "):
            continue
        fields = {}
        for part in line.split(";"):
            words = part.split()
            if words:
                fields[words[0]] = words[1:]
        code = int(fields["C"][0])
        if FIRST <= code <= LAST:
            width = int(round(float(fields["WX"][0])))
            box = [int(round(float(v))) for v in fields["B"]]
            glyphs[code] = [width] + box
    return [glyphs.get(code, [0, 0, 0, 0, 0]) for code in range(FIRST, LAST + 1)]


def main():
    folder = sys.argv[1]
    tables = [(name, read_afm(os.path.join(folder, afm + ".afm"))) for name, afm in FONTS]
    # The fallback for other fonts: the widest advance and the largest box of any font above.
    fallback = []
    for i in range(LAST - FIRST + 1):
        rows = [t[i] for _, t in tables]
        fallback.append([max(r[0] for r in rows), min(r[1] for r in rows),
                         min(r[2] for r in rows), max(r[3] for r in rows),
                         max(r[4] for r in rows)])
    out = sys.stdout
    out.write("// Glyph metrics of the standard PostScript fonts (advance and ink box, 1/1000 em) for\n")
    out.write("// characters 32 to 126. Written by tools/font_metrics_from_afm.py from the URW base-35\n")
    out.write("// AFM files that Ghostscript draws these fonts with; do not edit by hand.\n")
    out.write("#pragma once\n\n#include <cstdint>\n\nnamespace zan {\n\n")
    out.write("struct GlyphMetrics {\n  std::int16_t advance, left, bottom, right, top;\n};\n\n")
    out.write("struct FontMetrics {\n  const char* name;\n  GlyphMetrics glyphs[%d];\n};\n\n"
              % (LAST - FIRST + 1))
    out.write("constexpr int first_metric_char = %d;\nconstexpr int last_metric_char = %d;\n\n"
              % (FIRST, LAST))
    out.write("// The last entry, without a name, serves every other font.\n")
    out.write("constexpr FontMetrics font_metrics_table[] = {\n")
    for name, glyphs in tables + [(None, fallback)]:
        out.write("    {%s,\n     {" % ('"%s"' % name if name else "nullptr"))
        cells = ["{%d, %d, %d, %d, %d}" % tuple(g) for g in glyphs]
        line = ""
        lines = []
        for cell in cells:
            if len(line) + len(cell) + 2 > 88:
                lines.append(line)
                line = ""
            line += cell + ", "
        lines.append(line)
        out.write("\n      ".join(l.rstrip() for l in lines))
        out.write("}},\n")
    out.write("};\n\n}  // namespace zan\n")


main()
