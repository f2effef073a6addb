#pragma once
// The measurement window's general mode, the kind of stored data shown (DM2.modeGeneral: 0
// sweep, 1 XY, 2 spectrum, 3 Bode, 4 impedance): the switch setModeGeneral, the handler of the
// mode and view buttons, the XY abscissa and the gridded series (MAJidxVoies), the state of the
// mode buttons, the layout of the tool-bar panels and the preparation at each opening. A switch
// keeps the sub-mode and applies it again.
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "measurements/render/preview_flags.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar.h"
#include "scope/acquisition/measurement_record.h"

// The XY abscissa and the gridded series of the sweep, XY and spectrum modes, made consistent
// with the drawn series. Bode and impedance: nothing.
void MAJidxVoies(TDonnees& dm);

// Every series of dm marked as listed, so that the next listing shows only those added later.
void MarqueSeriesListees(TDonnees& dm);

// Enabled and pressed states of the mode and view buttons for a record.
struct TEtatBoutonsModes {
  std::array<bool, 5> actif{};  // SBModeBalayage .. SBModeZ
  int modeEnfonce = 0;
  std::array<bool, 4> vuesBode{};
  bool SBGAinDB = false, SBH = false, SBFreqLog = false, SBFreqLin = false;
  std::array<bool, 5> vuesZ{};
  bool SBZLogZ = false, SBZZ = false, SBFreqLogZ = false, SBFreqLinZ = false;
};
TEtatBoutonsModes EtatBoutonsModes(const TDonnees& dm);

// True when a switch from aMg to mg1 crosses the table's families (sweep and XY; spectrum;
// Bode; impedance), which lay the table out again.
bool ChangeFamilleTableau(int aMg, int mg1);

// An item of a check list of the image-saving window.
struct TElementListe {
  QString texte;
  bool coche = true;
  bool actif = true;
  int serie = -1;  // the series the item names (index into the mode's series), -1 when none
};
// Completes a legend list at an opening: items 0 .. marque enabled again (the list emptied when
// the mark is below 0), then one checked, enabled item per name after the mark.
void CompleteListeLegendes(std::vector<TElementListe>& liste, int marque, const std::vector<QString>& noms);

// What a general-mode switch asks of the window and its neighbours (table, cursors, legends,
// diagram settings, floating window).
class THoteModesGeneraux {
 public:
  virtual ~THoteModesGeneraux() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void setModeGeneralEcrans(int mg) = 0;
  virtual void debutPassageModeGeneral() = 0;  // bloqueRedimPEcran off, deferred resize taken here
  virtual void redimensionnementEcran() = 0;
  virtual void fenetreSousModeAuPremierPlan() = 0;
  virtual void OscilloSetZoomCourant() = 0;
  virtual void MAJCurseursExp(int option) = 0;
  virtual void MAJTableau(bool option) = 0;
  virtual void MAJLD() = 0;
  virtual void MAJCbAxes() = 0;
  virtual void MAJCBVoiesAbscisse() = 0;
  virtual void OscilloMAJVoieQuadrillee() = 0;
  virtual void MAJExtremitesGradBode() = 0;
  virtual void MAJExtremitesGradZ() = 0;
  virtual void afficheMesuresT() = 0;
  virtual void afficheMesuresUY() = 0;
  virtual void afficheMesuresUX() = 0;
  virtual void afficheMesuresF() = 0;
  virtual void afficheMesuresBODE() = 0;
  virtual void afficheMesuresZ() = 0;
  virtual void setModeFenetreMesures(int mg) = 0;
  virtual void prepareComposantsGenerauxExp() = 0;
  virtual void repeint() = 0;
  virtual void Dessine() = 0;
  virtual void setVoieAbscisse(int voie) = 0;
  virtual void setModesBodeExp(const std::array<bool, 4>& modes) = 0;
  virtual void setBodeTypeEchExp(int freq, int gain) = 0;
  virtual void setModesZExp(const std::array<bool, 5>& modes) = 0;
  virtual void setZTypeEchExp(int freq, int zz) = 0;
  virtual void montreBoutons(const TEtatBoutonsModes&) = 0;
  virtual void PrepareCLBDesLegendes() = 0;
  virtual void rechercheLimitesFreqDessinees() = 0;
  virtual void MAJLongEntetes() = 0;
  virtual void centreDiagrammes() = 0;  // prXCentreBode, prYCentreBode (or Z) := 0.5
  virtual void MAJTitreImage() = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  virtual bool fenetreMesuresVisible() const = 0;
};

class TModesGeneraux {
 public:
  TModesGeneraux(TDonnees& dm, TSousModes& sousModes, THoteModesGeneraux& hote,
                 TDrapeauxApercu& drapeaux = DrapeauxApercu());

  void setModeGeneral(int mg1, int oCurseurs);
  void prepareBtnModeGeneralExp();
  void PrepareExploitation();
  // The mode and view buttons' handler; `enfonce` is the view button's state after the click.
  void CBModeGeneralChange(TBoutonOutil bouton, bool enfonce);
  void CBVoieAbscisseChange(int itemIndex);
  void CBCourbeXChange(bool coche);

  int aMg = -1;
  bool bloqueCBModeGeneralChange = false;
  bool enregistrerX = false;
  bool MAJTableauFaite = false;
  // The image-saving window's Bode and impedance legend lists completed at each opening. The
  // sweep and XY lists (the time base offered in sweep only, the XY abscissa's legend withheld)
  // follow the mode through the legends' update, MAJLD.
  std::vector<TElementListe> CLBEnrLegendesBode, CLBEnrLegendesZ;

 private:
  TDonnees& dm_;
  TSousModes& sousModes_;
  THoteModesGeneraux& hote_;
  TDrapeauxApercu& drapeaux_;
};
