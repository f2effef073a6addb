#pragma once
// The linear law of an input: value = a × volts + b (the plain voltage law by default).
struct TLoiEntree {
  double a = 1.0;
  double b = 0.0;
};
