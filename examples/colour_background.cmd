# Colour mode with a background: fifteen plant ferredoxins (examples/ferredoxin.blc) on a pale
# yellow page, residues coloured by their kind, the cysteines of the iron-sulphur cluster on a
# red ground, and glycines and prolines shaded grey.
# Run from the repository root:  build/bin/zantrel examples/colour_background.cmd
block_file examples/ferredoxin.blc
output_file colour_background.ps
landscape
pointsize 9
number_seqs
define_font 0 Courier-Bold DEFAULT
define_font 1 Helvetica DEFAULT
# Colour 1 is the page; the others are named, in the RGB or HSB model, and numbered last.
define_colour 1 1.0 1.0 0.85
define_colour RGB acidic 0.85 0.1 0.1 2
define_colour RGB basic 0.1 0.2 0.85 3
define_colour RGB hydrophobic 0.1 0.5 0.1 4
define_colour HSB cluster 0.0 0.45 1.0 5
define_colour RGB names 0.3 0.3 0.3 6
background_colour 1
setup
ccol_chars DE ALL 2
ccol_chars KRH ALL 3
ccol_chars AVLIMFWY ALL 4
scol_chars C ALL 5
shade_chars GP ALL 0.8
id_font ALL 1
id_colour ALL 6
