// The number at the start of a typed text, read the same way whatever locale the host
// process runs in.
#pragma once

// Leading white space, an optional sign, digits with an optional point and an optional
// exponent: "12.5", " -3", ".5e1x" (5). A text that does not start so, and the names
// "inf" and "nan" or hexadecimal that the C library would accept, give 0. A number too
// large for a double gives an infinity of its sign, one too small 0.
double parseDecimalText(const char* text);
