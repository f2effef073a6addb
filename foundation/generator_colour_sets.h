#pragma once
// The thirteen colour sets of a generator window. Set 0 differs between the two windows of a
// unit (output 2 is darker, with the same button faces), so that they are told apart at a glance.
// The generator windows paint with them and the preferences preview them, so they sit below both.
#include <optional>

#include "platform/canvas/colour.h"

struct TJeuCouleursGBF {
  platform::TColor JCLBase = 0;             // the window's background
  platform::TColor JCLFd2X = 0;             // inactive tabs; base of the panel colours
  platform::TColor JCLFdBtn = 0;            // button faces
  platform::TColor JCLBoutonDesactive = 0;  // disabled button faces
  platform::TColor JCLBoutonDown = 0;       // pressed button faces, the active tab
  platform::TColor JCLRG = 0;               // the panels
  platform::TColor JCLLabels = 0;           // labels, group-box captions, captions of dark tabs
  platform::TColor JCLTexteActif = 0;       // caption of an enabled button
  platform::TColor JCLTexteInactif = 0;     // caption of a disabled button
  platform::TColor JCLTexteDown = 0;        // caption of a pressed button

  bool operator==(const TJeuCouleursGBF&) const = default;
};

inline constexpr int kNbJeuxCouleursGBF = 13;

// Set idx (0..12) of generator window numGBF (1 or 2); nothing for an index outside 0..12.
std::optional<TJeuCouleursGBF> JeuCouleursGBF(int idx, int numGBF);

// The dark sets (white captions: 3, 4, 7, 9, 10, 11), which take the second row of the
// settings-history arrows.
bool JeuSombreGBF(int idx);

// Fixed colours of every generator window.
inline constexpr platform::TColor kCouleurTitreGBF = platform::RGBColor(0x6B, 0x7B, 0x89);
inline constexpr platform::TColor kCouleurTexteTitreGBF = platform::RGBColor(0xE6, 0xE6, 0xE6);
