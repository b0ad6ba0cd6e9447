# The fixed command file of the block-file harness: most commands, all on ranges any alignment has.
block_file fuzz.blc
output_file rich.ps
portrait
pointsize 9
number_seqs
do_ticks
number_int 5
add_seq 0 1
define_font 0 Helvetica DEFAULT
define_font 1 Helvetica-Bold DEFAULT
define_font 2 Times-Italic REL 0.8
define_colour 1 0.85 0.92 1.0
define_colour hsb red 0 1 1 2
background_colour 1
setup
sub_chars ALL SPACE -
font_chars - ALL 2
scol_chars LIVFMWY ALL 1
ccol_chars DE ALL 2
surround_chars FWY ALL
shade_chars C ALL 0.3
inverse_chars P ALL
colour_region ALL 1
colour_line_region ALL 2
colour_text_region ALL 2
box_region ALL
shade_region ALL 0.9
font_region ALL 1
font_residue 1 1 2
shade_res 1 1 0.5
colour_res 1 1 2
ccolour_res 1 1 99
line BOTTOM 1 1 1
line TOP 1 1 1
sub_id 1 "added"
id_font 1 1
id_colour 1 2
calcons 1 1 1 1
mask SETUP
mask LEGAL "ARNDCQEGHILKMFPSTWYVBZX"
mask FRE ALL
mask SHADE ALL 0.7
mask INVERSE ALL
mask RESET
mask CONSERVATION ALL 5
mask BOX ALL
mask RESET
relative_to 2
helix 1 1 2
strand 1 1 1
coil 1 1 1
text 1 1 "T(1)"
reserve_space_top 1
reserve_space_bottom 1
