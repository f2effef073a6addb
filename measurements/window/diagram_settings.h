#pragma once
// The settings that shape the measurement window's diagrams: the Bode and impedance diagrams
// shown and their scales, the impedance display ranges, the frequency limits after a deletion,
// the points of each series inside the drawn frequency range, and the channel lists of the XY
// abscissa combo and of the floating window's graduated-axis combo. Every setting goes to the
// graph screen and to the other screens registered (saved image, printed page), which take the
// graph screen's frequency limits.
#include <QString>
#include <array>
#include <vector>

#include "measurements/window/series_legends.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// What the settings ask of the window.
class THoteDiagrammes {
 public:
  virtual ~THoteDiagrammes() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  virtual void OscilloSetZoomCourant() = 0;
  virtual void Dessine() = 0;
  virtual void setModeFenetreMesures(int mg) = 0;
  virtual void fenetreSousModeAuPremierPlan() = 0;
  virtual void presseSBBodeGain() = 0;
  virtual void presseSBZModZ() = 0;
  virtual void MAJCbAxes() = 0;
};

// A combo's items and its selected item (-1 none).
struct TListeCombo {
  std::vector<QString> items;
  int selection = -1;
  std::vector<int> voies;  // the channel each item names
};

// The text an item of the abscissa combo is drawn with: up to the first "//" removed.
QString TexteItemAbscisse(const QString& texte);
// CBVoieAbscisse: the drawn channels in drawing order; the abscissa channel selected.
TListeCombo ListeVoiesAbscisse(const TDonnees& dm);
// CBAxes: the drawn channels with their sensitivity per division (the record's own), the
// abscissa channel left out in XY; nothing in Bode and impedance.
TListeCombo ListeAxes(const TDonnees& dm);

// kMinB and kMaxB (kMaxB_) of every Bode or impedance series for the graph screen's range.
void rechercheLimitesFreqDessinees(TDonnees& dm, const TEcranOscillo& ecran);

class TReglagesDiagrammes {
 public:
  TReglagesDiagrammes(TDonnees& dm, TEcranOscillo& graphe, THoteDiagrammes& hote) : dm_(dm), graphe_(graphe), hote_(hote) {}

  // False when nothing changed.
  bool setModesBodeExp(const std::array<bool, 4>& modes);
  bool setBodeTypeEchExp(int typeFreq, int typeGain);
  bool setModesZExp(const std::array<bool, 5>& modes);
  bool setZTypeEchExp(int typeFreq, int typeZZ);
  void calibragesZ();
  // The frequency limits from the stored impedance series. Without a series, or with every
  // series on one frequency, the range stays usable (never inverted nor of zero width).
  void MAJLimitesFrequences();
  // Channel voie (an index into VM) becomes the XY abscissa.
  void setVoieAbscisse(int voie, TListesEnr& listes);

  int AncVoieAbsDo = -1;
  std::vector<TEcranOscillo*> autresEcrans;  // saved image, printed page

 private:
  std::vector<TEcranOscillo*> Ecrans();
  TDonnees& dm_;
  TEcranOscillo& graphe_;
  THoteDiagrammes& hote_;
};
