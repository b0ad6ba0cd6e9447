# A colour scheme on a nucleotide alignment: clustalw's six test DNA sequences
# (examples/nuc6.blc) with A, C, G and T/U behind each base in the nucleotide colours, a
# logo in the same colours above and a consensus line below.
# Run from the repository root:  build/bin/zantrel examples/schemes.cmd
block_file examples/nuc6.blc
output_file schemes.ps
portrait
pointsize 8
define_font 0 Courier DEFAULT
define_font 1 Helvetica-Bold DEFAULT
colour_scheme nucleotide 1
add_seq 0 3
add_seq 6 1
setup
sub_id 3 "logo"
sub_id 10 "consensus"
apply_scheme nucleotide 1 4 999 9 background
logo 1 4 999 9 3 3 scheme nucleotide font 1
consensus 1 4 999 9 10 0.5
