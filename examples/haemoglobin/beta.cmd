# Secondary structure of chain B of 2hhb.ent (PDB), drawn on line 5
# Helix: codes HGI; strand: codes EB; coil: every other residue
# Placed on sequence 1 (HBB_HUMAN), its first residue numbered 1: exact match, offset 0 (B 1 is residue 1)
RELATIVE_TO 1 1
COIL 1 5 3
# BA: B 4 to B 18
HELIX 4 5 18
TEXT 11 6 "BA"
# BB: B 19 to B 34
HELIX 19 5 34
TEXT 26 6 "BB"
# BC: B 35 to B 41
HELIX 35 5 41
TEXT 38 6 "BC"
COIL 42 5 49
# BD: B 50 to B 56
HELIX 50 5 56
TEXT 53 6 "BD"
# BE: B 57 to B 76
HELIX 57 5 76
TEXT 66 6 "BE"
COIL 77 5 84
# BF: B 85 to B 93
HELIX 85 5 93
TEXT 89 6 "BF"
COIL 94 5 98
# BG: B 99 to B 117
HELIX 99 5 117
TEXT 108 6 "BG"
COIL 118 5 122
# BH: B 123 to B 143
HELIX 123 5 143
TEXT 133 6 "BH"
COIL 144 5 146
RELATIVE_TO 0
