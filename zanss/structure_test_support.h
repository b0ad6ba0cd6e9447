// What the zanss tests share: a DSSP file of two chains, the first with a break, an insertion
// code and a bridged cysteine.
#pragma once

namespace zan {

// DSSP residue lines: number in 6-10, insertion code 11, chain 12, residue 14, code 17.
constexpr char dssp_text[] =
    "==== Secondary Structure Definition by the program DSSP\n"
    "  #  RESIDUE AA STRUCTURE BP1 BP2  ACC\n"
    "    1    1 A M              0   0  100\n"
    "    2    2 A K  H  >        0   0  100\n"
    "    3    3 A a  H  >        0   0  100\n"
    "    4    4 A L  G  >        0   0  100\n"
    "    5        !              0   0    0\n"
    "    6    9 A E  E           0   0  100\n"
    "    7    9AA V  E           0   0  100\n"
    "    8        !*             0   0    0\n"
    "    9    1 B G  H           0   0  100\n"
    "   10    2 B W  T           0   0  100\n";

}  // namespace zan
