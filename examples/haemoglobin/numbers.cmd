# Text commands created for numbering
# Sequence Number: 2
# Starting Number: 1
# Interval:        10
# Position:        9
TEXT 19 9 "10"
TEXT 31 9 "20"
TEXT 41 9 "30"
TEXT 51 9 "40"
TEXT 67 9 "50"
TEXT 77 9 "60"
TEXT 87 9 "70"
TEXT 102 9 "80"
TEXT 112 9 "90"
TEXT 124 9 "100"
TEXT 134 9 "110"
TEXT 144 9 "120"
TEXT 154 9 "130"
TEXT 164 9 "140"
