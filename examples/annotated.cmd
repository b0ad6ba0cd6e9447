# The character and region commands of step 2 on six plant-type ferredoxins
# (examples/annotated.blc, mature chains): the four cysteines that hold the iron-sulphur
# cluster white on black, the cluster-binding loop boxed, hydrophobic and acidic residues
# coloured, aromatic runs outlined. Run from the repository root:
#   build/bin/zantrel examples/annotated.cmd
block_file examples/annotated.blc
output_file annotated.ps
portrait
pointsize 10
define_font 0 Helvetica DEFAULT
define_font 1 Helvetica-Bold DEFAULT
define_font 2 Times-Italic DEFAULT
# Colours: pale blue and pale yellow backgrounds, dark red and dark blue for letters and lines.
define_colour 1 0.85 0.92 1.0
define_colour 2 1.0 1.0 0.75
define_colour 3 0.75 0.0 0.0
define_colour 4 0.0 0.0 0.6
setup
#
# Gaps as hyphens, printed in italics.
sub_chars ALL SPACE -
font_chars - ALL 2
# Hydrophobic residues on pale blue, acidic residues in bold dark red.
scol_chars LIVFMWY ALL 1
ccol_chars DE ALL 3
font_chars DE ALL 1
# Runs of aromatic residues outlined.
surround_chars FWY ALL
# The cluster-binding loop (columns 38-48) on pale yellow, boxed in dark blue.
colour_region 38 1 48 6 2
colour_line_region 38 1 48 6 4
box_region 38 1 48 6
# The four cysteines of the cluster: black shade, white letters (C99 is white).
shade_chars C 38 1 48 6 0
shade_chars C 77 1 77 6 0
ccol_chars C ALL 99
# Cys 18 of the dicot sequences only: a grey shade and a line under it.
shade_region 18 2 18 6 0.6
line BOTTOM 18 6 18
# Maize's Tyr 37 and the conserved Glu 92 singled out.
font_residue 37 1 1
ccolour_res 37 1 4
shade_res 92 1 0.8
colour_res 92 2 2
# A frame around the whole alignment.
line TOP 1 1 98
line BOTTOM 1 6 98
line LEFT 1 1 6
line RIGHT 98 1 6
# One more free line above each block.
reserve_space_top 1
