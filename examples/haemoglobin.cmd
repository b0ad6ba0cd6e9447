# Human haemoglobin's helices over four globins (examples/globins4.blc), composed of generated
# command files: the beta chain's helices from the PDB entry's HELIX records, the alpha chain's
# from DSSP, and residue numbers of the alpha chain. Run from the repository root:
#   build/bin/zantrel examples/haemoglobin.cmd     (writes haemoglobin.ps)
# examples/haemoglobin/README.md has the commands that wrote the included files.
block_file examples/globins4.blc
output_file haemoglobin.ps
portrait
pointsize 9
# Five blank lines under the sequences: beta helices (5) and their names (6), alpha helices (7)
# and their numbers (8), the alpha chain's residue numbers (9).
add_seq 4 5
define_font 0 Helvetica DEFAULT
define_font 1 Helvetica-Oblique REL 0.8
setup
sub_id 5 "Hb beta (PDB)"
sub_id 6 " "
sub_id 7 "Hb alpha (DSSP)"
sub_id 8 " "
sub_id 9 " "
font_region 1 6 171 6 1
font_region 1 8 171 8 1
include haemoglobin/beta.cmd
include haemoglobin/alpha.cmd
include haemoglobin/numbers.cmd
