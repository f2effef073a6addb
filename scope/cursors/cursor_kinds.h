#pragma once
// The cursor kinds of the sweep, XY and spectrum modes: what quantity a pair of cursors stands
// for, on which bounds it lives on each screen, and its read-out texts. Each kind works on the
// window's cursor state and updates its pair on the live screen (GDI or OpenGL, as the context
// says) following the common rule of cursor_pair.h.
#include "scope/cursors/cursor_state.h"

struct TContexteCurseurs;

// Sweep, vertical cursors: times t0O and tFinO, never before the record nor beyond it.
class TCurseursTemps {
 public:
  TCurseursTemps(TEtatCurseurs& c, const TContexteCurseurs& x) : c_(c), x_(x) {}
  void MAJ(int priorite);
  // The four time texts; a span of 1e-9 s or less empties them and keeps 1/Δt and its
  // uncertainty.
  static void Textes(TEtatCurseurs& c);

 private:
  TEtatCurseurs& c_;
  const TContexteCurseurs& x_;
};

// XY, vertical cursors: voltages UMinOX and UMaxOX of the abscissa channel.
class TCurseursTensionX {
 public:
  TCurseursTensionX(TEtatCurseurs& c, const TContexteCurseurs& x) : c_(c), x_(x) {}
  void MAJ(int priorite);

 private:
  TEtatCurseurs& c_;
  const TContexteCurseurs& x_;
};

// Spectrum, vertical cursors: frequencies fMinOSPEC_LIN and fMaxOSPEC_LIN, never negative.
class TCurseursFrequence {
 public:
  TCurseursFrequence(TEtatCurseurs& c, const TContexteCurseurs& x) : c_(c), x_(x) {}
  void MAJ(int priorite);

 private:
  TEtatCurseurs& c_;
  const TContexteCurseurs& x_;
};

// Sweep and XY, horizontal cursors: voltages UMinOY and UMaxOY of the mode's grid channel.
class TCurseursTension {
 public:
  TCurseursTension(TEtatCurseurs& c, const TContexteCurseurs& x) : c_(c), x_(x) {}
  void MAJ(int priorite);

 private:
  TEtatCurseurs& c_;
  const TContexteCurseurs& x_;
};

// Spectrum, horizontal cursors: amplitudes UMinOY and UMaxOY of the spectrum's grid channel.
class TCurseursAmplitude {
 public:
  TCurseursAmplitude(TEtatCurseurs& c, const TContexteCurseurs& x) : c_(c), x_(x) {}
  void MAJ(int priorite);

 private:
  TEtatCurseurs& c_;
  const TContexteCurseurs& x_;
};
