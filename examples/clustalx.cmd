# The ClustalX colour scheme with its column rules on fifteen plant ferredoxins
# (examples/ferredoxin.blc), and identity bars coloured by height: pale below half,
# mid blue to 80%, dark blue above. Run from the repository root:
#   build/bin/zantrel examples/clustalx.cmd
block_file examples/ferredoxin.blc
output_file clustalx.ps
portrait
pointsize 7
define_font 0 Courier DEFAULT
colour_scheme clustalx 1
define_colour 20 0.8 0.85 1.0
define_colour 21 0.45 0.55 0.95
define_colour 22 0.1 0.15 0.6
add_seq 0 2
setup
sub_id 2 "identity"
apply_scheme clustalx 1 3 999 17 background
bars identity 1 3 999 17 2 2 colours 20 20 21 22 22
