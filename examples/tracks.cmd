# Consensus line, similarity shading, conservation bars and a sequence logo on 45 globins
# (examples/globins45.blc: the HMMER tutorial globins aligned by clustalw). Six figure lines
# above the alignment carry the bars (lines 1-2) and the logo (lines 3-6), one below it the
# consensus. Run from the repository root:  build/bin/zantrel examples/tracks.cmd
block_file examples/globins45.blc
output_file tracks.ps
portrait
pointsize 7
define_font 0 Courier DEFAULT
define_font 1 Helvetica-Bold DEFAULT
colour_scheme clustalx 1
add_seq 0 6
add_seq 45 1
setup
sub_id 2 "conservation"
sub_id 6 "logo"
sub_id 52 "consensus"
# Bars from the ten-property conservation value of each column.
calcons 1 7 154 51
bars conservation 1 7 999 51 2 2
# Logo letters in their ClustalX colours.
logo 1 7 999 51 6 4 scheme clustalx font 1
# Upper case where all 45 agree, lower case where 70% do, + where a similarity group does.
consensus 1 7 999 51 52 0.7
font_region 1 52 999 52 1
# Residues of a group that holds at least 32 of the 45 residues of a column, shaded.
MASK SETUP
MASK SIMILAR 1 7 999 51 32
MASK SHADE 1 7 999 51 0.8
