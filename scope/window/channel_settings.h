#pragma once
// The channels of the scope: which display channels are active in each general mode (one set
// per mode), their lists in channel order and the index of each channel's measured record,
// their sensitivities and reading uncertainties, the grid channel of each mode, the spectrum's
// one-channel and several-channel activation rules and the enabled state of a channel's
// controls.
#include <QString>
#include <array>

#include "scope/window/scope_window_state.h"

class TCentrale;
struct TDonnees;

inline constexpr int kNbCanauxFenetre = 4;
using TDrapeauxCanaux = std::array<bool, kNbCanauxFenetre>;
using TEntiersCanaux = std::array<int, kNbCanauxFenetre>;
using TReelsCanaux = std::array<float, kNbCanauxFenetre>;

// A list of active channels in increasing order, -1 in the remaining slots, and its inverse
// (each channel's position in the list, or -1).
struct TListeCanaux {
  TEntiersCanaux liste{-1, -1, -1, -1};
  int nb = 0;
  TEntiersCanaux dans{-1, -1, -1, -1};
};
TListeCanaux ListeCanauxActifs(const TDrapeauxCanaux& actifs, int nbCanauxUt);
// The unit's active inputs 0..3 in ascending order, as the Bode and impedance runs measure
// them (the minus side of a differential input, which has no samples of its own, is not one).
TListeCanaux EntreesActivesUnite(const TCentrale& u);

// What the screen gives the sensitivity and cursor computations.
struct TGeometrieCanaux {
  int nbDivVO = 10;
  int nbDivSpec_v = 10;
  float ppdOv = 50.0f;
  float ppdOh = 50.0f;
  float ppdSPEC_VertSansC = 50.0f;
};

// The grid channel of each mode and the units of the horizontal and vertical cursors.
struct TQuadrillageCanaux {
  int canalQuadrilleeBalPhys = 0;
  int canalQuadrilleeXYPhys = 0;
  QString UniteCursV = QStringLiteral("s");
  QString uniteCursH = QStringLiteral("V");
};

// The channel operations, working on the window's per-channel state (its active sets, lists,
// record indexes, sensitivities and uncertainties) and on its grid channels.
class TCanaux {
 public:
  TCanaux(TEtatCanauxOscillo& etat, TQuadrillageCanaux& quadrillage)
      : e(etat), q(quadrillage) {}

  // Switches channel canal (carried by unit input voieR) on or off in the current mode of DM1
  // and rebuilds that mode's list, the record arrays and the channel-to-record indexes.
  void activeEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR);
  void desactiveEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR);
  // The sensitivity index i of channel c in the current mode, with the reading uncertainties.
  void setSensibilite(TCentrale& u, TDonnees& DM1, const TGeometrieCanaux& g, int c, int i);
  // The grid channel of the current mode, falling back on the lowest active channel.
  void setCanalQuadrille(const TCentrale& u, TDonnees& DM1, int c);

 private:
  void ChangeEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR, bool active);
  TEtatCanauxOscillo& e;
  TQuadrillageCanaux& q;
};

// The grid channel of the sweep (or spectrum): c when active, else the lowest active, else 0.
int CanalQuadrilleActif(int c, const TDrapeauxCanaux& actifs, int nbCanauxUt);
// The grid channel of the XY mode, never the abscissa channel.
int CanalQuadrilleXY(int c, int actuel, int CanalAbsPhys, const TDrapeauxCanaux& actifs,
                     int nbCanauxUt);

// A spectrum activation request as a channel to switch on and channels to switch off.
inline constexpr int kAucunCanal = -1;
inline constexpr int kTousLesAutres = -2;
struct TDemandeSpectre {
  int a = kAucunCanal;  // channel to switch on
  int d = kAucunCanal;  // channel to switch off, kAucunCanal or kTousLesAutres
};
// One-channel spectrum (modeSpectre2 = 0): switching a channel on switches the others off.
TDemandeSpectre DemandeSpectre(int modeSpectre2, int canal, bool active,
                               const TDrapeauxCanaux& CASpectre);

// Enabled state of a channel's controls (ActDesactComposantsVoie).
struct TEtatComposantsVoie {
  bool voieActive = false;  // SBVoiesActives
  bool sensibilites = false;
  bool capteurs = false;
  bool capteursInchanges = false;  // Bode and impedance leave the sensor buttons alone
  bool modeDiff = false;
  bool filtres = false;
  bool tbPosition = false;
  bool bbCentrage = false, bbHaut = false, bbBas = false;
  bool inversion = false, decal = false, tbDecal = false;
  bool spectreSignaux = false;
};
struct TEntreeComposantsVoie {
  int modeGeneral = 0;
  bool active = false;
  bool sbActive = false;
  bool caOsc = false, caSpectre = false, vaBode = false, vaZ = false;
  bool modeDiffPossible = false;
  int modeSpectre2 = 0;
  int nbCnxActifsSpec = 0;
  int position = 0, positionMin = -100, positionMax = 100;
  bool sbDecalBas = false;
};
TEtatComposantsVoie EtatComposantsVoie(const TEntreeComposantsVoie& e);

// Horizontal cursors kept on the screen and apart: OpenGL in divisions (at least 0.2 apart,
// within ±0.499 × nbDivVO), GDI in pixel rows (at least 8 apart, y growing downward).
void BorneCurseursHGL(float& haut, float& bas, int nbDivVO);
void BorneCurseursHGDI(int& yHaut, int& yBas, int yEcranHaut, int yEcranBas);
