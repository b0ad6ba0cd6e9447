# Secondary structure of chain A of 2hhb.dssp (DSSP), drawn on line 7
# Helix: codes HGI; strand: codes EB; coil: every other residue
# Placed on sequence 2 (HBA_HUMAN), its first residue numbered 1: exact match, offset 0 (A 1 is residue 1)
RELATIVE_TO 2 1
COIL 1 7 3
# H1: A 4 to A 17
HELIX 4 7 17
TEXT 10 8 "H1"
# H2: A 18 to A 20
HELIX 18 7 20
TEXT 19 8 "H2"
# H3: A 21 to A 35
HELIX 21 7 35
TEXT 28 8 "H3"
COIL 36 7 36
# H4: A 37 to A 42
HELIX 37 7 42
TEXT 39 8 "H4"
COIL 43 7 52
# H5: A 53 to A 71
HELIX 53 7 71
TEXT 62 8 "H5"
COIL 72 7 72
# H6: A 73 to A 75
HELIX 73 7 75
TEXT 74 8 "H6"
# H7: A 76 to A 79
HELIX 76 7 79
TEXT 77 8 "H7"
COIL 80 7 80
# H8: A 81 to A 86
HELIX 81 7 86
TEXT 83 8 "H8"
# H9: A 87 to A 91
HELIX 87 7 91
TEXT 89 8 "H9"
COIL 92 7 95
# H10: A 96 to A 112
HELIX 96 7 112
TEXT 104 8 "H10"
COIL 113 7 118
# H11: A 119 to A 136
HELIX 119 7 136
TEXT 127 8 "H11"
COIL 137 7 141
RELATIVE_TO 0
