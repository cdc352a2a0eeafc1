#pragma once

// Sine and cosine of an angle in 1/256 turn (64 = a quarter turn). The index is taken modulo 256,
// so callers may pass a sum of angles without folding it first.
double Sin256(int angle);
double Cos256(int angle);
