#pragma once
// The scope's preferences in the settings store: one key per unit model,
// "Software\Pelmorax\<unit name>\Oscilloscope", read when the scope window is created and written
// when it is destroyed. A QL7 without its own key takes the values of the older shared key
// "Software\Pelmorax\Oscilloscope" once; the old key and the generators' old keys are deleted
// at the next writing.
//
// Every index read from the store is clamped to its table, so that a hand-edited or damaged
// value can never index outside one.
#include <QString>
#include <array>

#include "platform/settings_store.h"
#include "shell/bar_settings.h"

inline const QString kCleAncienneOscillo = QStringLiteral("Software\\Pelmorax\\Oscilloscope");
inline const QString kCleAncienneGBF1 = QStringLiteral("Software\\Pelmorax\\GBF1");
inline const QString kCleAncienneGBF2 = QStringLiteral("Software\\Pelmorax\\GBF2");
inline const QString kClePelmorax = QStringLiteral("Software\\Pelmorax");

// Vertical division counts, by idxNbDivEcran.
inline constexpr std::array<int, 4> kNbDivEcran{8, 10, 16, 20};
// Initial frequency counts of a Bode run, by nbInitialFrequencesBode.
inline constexpr std::array<int, 4> kNbInitialFrequencesBode{35, 69, 141, 301};

// The key of a unit: "Software\Pelmorax\" + its name + "\Oscilloscope".
QString CleOscilloCentrale(const QString& nomCentrale);

// The values kept in the store. The control bar's values that the scope reads and writes with
// its own (graphics mode, start-up text, multi-spectrum option) are the bar's (TReglagesBarre).
struct TReglagesOscillo {
  float nComproBalXY = 2;  // XY point density 1.0 .. 5.0
  int nbReglagesOSCMax = 20;
  int nbReglagesGBFMax = 20;
  int idxNbDivEcran = 1;
  int idxJeuCl = 0;
  int optionSynchroAuto = 0;
  int optionTailleOscilloscopeXX = 100;
  int idxEchantillonSpectre = 1;
  int nbInitialFrequencesBode = 1;
  int SortiePourBode = 1;
  bool optionAffichageV_Eff = false;
  bool optionAffichageV_Moy = false;
  bool optionAffichagePhase = false;
  bool optionAffichageFrequence = false;
  // The spectrum's front-panel choice, 0 FFT, 1 Fourier series (the period search button): the
  // window sets it and the spectrum calculation reads it here; written, never read back.
  int optionTypeSpectre = 0;
  // Derived.
  float coDiv = 1.25f;  // D[idxNbDivEcran] / D[0]
  float coEchantillonSpectre = 1;
  // The old keys are deleted at the next writing.
  bool supprimerCleV2 = false;
};

// The bar's values kept by a scope window that has no control bar: drawing with OpenGL, several
// spectra and the pastel faces of style 1.
TReglagesBarre ReglagesBarreSansBarre();

// What the reading needs of the unit.
struct TCentralePourReglages {
  int typeCentrale = 0;
  QString nomCentrale;
  int idxEchantillonSpectreMAX = 4;
  float nComproBalXYParDefaut = 2;
  int VersionPmMax = 2;
};

// Reads the values (missing ones take their defaults), clamps and derives them.
// `barre` receives the bar's values that are read when optionControleOptions is 1 (the
// start-up text, the unit type's default one when none is stored), and the multi-spectrum
// option.
TReglagesOscillo LitReglagesOscillo(platform::SettingsStore& store, const TCentralePourReglages& unite,
                                    TReglagesBarre& barre);
// The clamps and derivations alone (applied by LitReglagesOscillo).
void BorneReglagesOscillo(TReglagesOscillo& r, const TCentralePourReglages& unite);
// Writes the values under the unit key (deleting the old keys first when asked) and the
// language CodeLangue under "Software\Pelmorax". SABodeUtilisee is the unit's generator output
// for Bode. While the windows are tiled the size written is the one from before the tiling.
void EcritReglagesOscillo(platform::SettingsStore& store, const TCentralePourReglages& unite,
                          TReglagesOscillo& r, TReglagesBarre& barre, int SABodeUtilisee,
                          const QString& CodeLangue);
