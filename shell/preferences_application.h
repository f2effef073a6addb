#pragma once
// Applying the preferences: what "Appliquer" changes, decided from the pending options and the
// live ones, before the windows carry it out (the scope window's Options). Each change is made
// only where the pending value differs from the live one, and the redrawing it needs is marked:
// the scope re-sized or its buttons redrawn, each generator re-sized or redrawn, the bar's
// buttons redrawn.
#include <QStringList>
#include <array>

#include "shell/preferences.h"

// What the decision reads besides the two option sets.
struct TContexteApplicationPreferences {
  bool accesAdminPm = false;
  bool modeMosaique = false;
  int larScr = 1920;  // width of the work area
  int AoptionTailleOscilloscope = 100;  // the scope size chosen before tiling
  std::array<int, 2> AoptionTailleGBF{100, 100};
  int nbSA = 2;
  int idxLangue = 0;
};

struct TPlanPreferences {
  bool controleOptions = false;  // the controlled-options access written (administrators)
  bool changeModeGL = false;
  bool changeNbDiv = false;
  // Sizes: the ratio of the scope's size change, and where the new sizes go.
  float coChTaille = 1;
  bool changeTailleOscillo = false;
  std::array<bool, 2> changeTailleGBF{false, false};
  bool changeStyle = false;
  bool changeJeuCl = false;
  std::array<bool, 2> changeJeuClGBF{false, false};
  bool changeCompro = false;
  bool changeResolutionSpectre = false;
  bool changeSynchroAuto = false;
  bool changeHistoriqueOSC = false;
  bool changeHistoriqueGBF = false;
  bool changeModeSpectre = false;
  bool changeIntMinFreq = false;
  bool changeDecades = false;
  bool changeLimitationUe = false;
  bool configurationDemarrage = false;
  bool changeSaisieManuelle = false;
  bool optionsAdministrateur = false;
  bool changeLangue = false;
  // Redrawing marks.
  bool redimOscillo = false;
  bool dessineBoutons = false;  // the bar's, the scope's and the audio input buttons
  std::array<bool, 2> redimGBF{false, false};
  std::array<bool, 2> dessineGBF{false, false};  // all of a generator's buttons
  bool signauxGBF = false;  // the generators' signal buttons only (the scope's colour set)
  bool Marque() const;
};

// The changes of the pending options over the live ones. The start-up configuration is taken
// when its box is ticked and the user controls the options (controleOptions 1) or is an
// administrator.
TPlanPreferences PlanPreferences(const TOptionsPreferences& enAttente, const TOptionsPreferences& actuelles,
                                 const TContexteApplicationPreferences& contexte);

// The size ratio of a scope size change, for a work area S pixels wide:
// (new / 100 × (S − 576) + 576) / (old / 100 × (S − 576) + 576).
float RapportTailleOscillo(int nouvelle, int ancienne, int larScr);
// The smallest frequency step of the Bode runs for the option 0 .. 3: 2, 1, 0.5, 0.1 Hz.
float IntervalleMinFrequences(int option);
// The Bode interval under the option "at least one decade": [fMin, max(fMax, 10 fMin)] when
// fMax / fMin is below 10.01 or cannot be compared; else unchanged. False when unchanged.
bool IntervalleAuMoinsUneDecade(float& fMin, float& fMax);
// The unit's largest spectrum acquisition: base × 2^(resolution − 1) × the spectrum channels.
int TailleAcquisitionSpectre(int baseNbPts, int idxEchantillonSpectre, int nbCanauxSpectre);
// The Bode settling time of the option index, in seconds.
inline float DureeTemporisationBode(int idx) { return static_cast<float>(idx) / 20.0f; }
