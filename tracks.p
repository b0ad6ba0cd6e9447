%!PS-Adobe
%%Creator: ZANTREL Version 2.0
%%Title: Zantrel Output
% Written by zantrel, the alignment formatter of the zantrel suite
% Turns a multiple sequence alignment and its command file into annotated pages
% Send the pages to a PostScript printer or viewer
%
/P {moveto show} def
/L {moveto lineto stroke} def
/ML {moveto lineto lineto lineto lineto} def
2 setlinecap
/C99 {1.000000 1.000000 1.000000 setrgbcolor } def
/C100 {0.000000 0.000000 0.000000 setrgbcolor } def
120 currentscreen 3 -1 roll pop setscreen
