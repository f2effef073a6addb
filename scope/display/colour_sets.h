#pragma once
// The 13 colour sets of the scope window: background, panels, button faces and captions,
// section titles and the scope screen's background (GDI and OpenGL).
#include <array>
#include <cstdint>

#include "platform/canvas/colour.h"
#include "scope/screen/gl_records.h"

// One colour set.
struct TJeuCouleursO {
  platform::TColor JCLBase = 0;             // background of the window
  platform::TColor JCLFd2 = 0;              // parameter panels; face of a button up
  platform::TColor JCLBoutonDesactive = 0;  // face of a disabled button
  platform::TColor JCLBoutonDown = 0;       // face of a button down; sampling read-outs
  platform::TColor JCLRG = 0;               // group panels
  platform::TColor JCLLAbels = 0;           // section titles
  platform::TColor JCLTexteActif = 0;       // caption of an enabled button up
  platform::TColor JCLTexteInactif = 0;     // caption of a disabled button
  platform::TColor JCLTexteDown = 0;        // caption of a button down
  platform::TColor JCLFondEcranOGL = 0;     // screen background, OpenGL
  platform::TColor JCLFondEcran = 0;        // screen background, GDI, and its panels

  bool operator==(const TJeuCouleursO&) const = default;
};

inline constexpr int kNbJeuxCouleurs = 13;

// Colour set idx (0..12); sets 0 to 8 are derived from a few source colours by darkening and
// lightening, sets 9 to 12 are given field by field. idx outside 0..12 gives set 0.
TJeuCouleursO JeuCouleurs(int idx);

// The colour state of the scope window: the chosen set and the working copies that the
// buttons, track bars and screens read.
struct TCouleursOscillo {
  std::int32_t idxJeuCl = 0;  // persistent index of the set
  TJeuCouleursO JeuCl = JeuCouleurs(0);
  platform::TColor clFd2 = 0;
  platform::TColor clBoutonDown = 0;
  platform::TColor clBoutonDesactive = 0;
  platform::TColor clRG = 0;
  platform::TColor clEcranO = 0;    // GDI screen background
  platform::TColor clEcranOGL = 0;  // OpenGL screen background
  TMateriau materiauFondEcran;      // OpenGL screen background material
  TMateriau matPanneau;             // material of the OpenGL read-out panels

  // Stores idx1 and, when it is 0..12, takes that set; otherwise every colour stays.
  void prepareJeuCl(std::int32_t idx1);
  // The working copies, the screen colours and the materials from JeuCl. The window applies
  // them to its panels and labels, and the screen model takes clEcranO and clEcranOGL.
  void RePrepareCouleurs();
};
