# A publication-style figure of four globins (examples/globins4.blc): conserved columns shaded,
# identical columns boxed in bold, the helices A to H of sperm whale myoglobin drawn under the
# alignment and labelled. Run from the repository root:  make demo  (or build/bin/zantrel examples/demo.cmd)
block_file examples/globins4.blc
output_file demo.ps
portrait
pointsize 9
do_ticks
# Two blank lines under the four sequences: the helix track (5) and its labels (6).
add_seq 4 2
define_font 0 Helvetica DEFAULT
define_font 1 Helvetica-Bold DEFAULT
define_font 2 Helvetica-Oblique DEFAULT
define_font 3 Helvetica-Bold REL 0.8
setup
#
# Conservation over the four globins, one value per column (10 = identical). Columns 29-30,
# 91-92 and 114-115 are gaps in all four and keep 0, so that no mask below marks them.
calcons 1 1 28 4
calcons 31 1 90 4
calcons 93 1 113 4
calcons 116 1 171 4
mask SETUP
mask CONSERVATION 1 1 171 4 6
mask SHADE ALL 0.85
mask RESET
mask CONSERVATION 1 1 171 4 8
mask SHADE ALL 0.7
mask RESET
mask CONSERVATION 1 1 171 4 10
mask SHADE ALL 0.55
mask FONT ALL 1
mask BOX ALL
mask RESET
#
# The sequences' names, and the two added lines.
sub_id 1 "Hb beta"
sub_id 2 "Hb alpha"
sub_id 3 "Mb"
sub_id 4 "Lamprey Hb"
sub_id 5 "Mb helices"
sub_id 6 " "
id_font 5 2
#
# Helices of myoglobin, numbered by its own residues from here on.
relative_to 3
helix 3 5 18
helix 20 5 35
helix 36 5 42
helix 51 5 57
helix 58 5 77
helix 86 5 95
helix 100 5 118
helix 124 5 149
coil 19 5 19
coil 43 5 50
coil 78 5 85
coil 96 5 99
coil 119 5 123
text 10 6 "A"
text 27 6 "B"
text 39 6 "C"
text 54 6 "D"
text 67 6 "E"
text 90 6 "F"
text 109 6 "G"
text 136 6 "H"
font_region 1 6 153 6 3
# The distal and proximal histidines of the haem pocket.
text 64 6 "E7"
text 93 6 "F8"
