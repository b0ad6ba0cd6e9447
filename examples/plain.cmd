# The plain figure of an alignment: four globins (examples/globins4.blc) with their names,
# residue numbers every ten columns and tick marks, on landscape pages.
# Run from the repository root:  build/bin/zantrel examples/plain.cmd   (writes plain.ps)
block_file examples/globins4.blc
output_file plain.ps
landscape
pointsize 10
do_ticks
define_font 0 Courier DEFAULT
setup
