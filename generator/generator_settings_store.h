#pragma once
// What each generator window keeps in the settings store, under its own key
// "Software\Pelmorax\<unit name>\GBF<n>": its colour set, its size and the start-up settings
// text of its output.
#include <QString>

#include "platform/settings_store.h"

// What the reading and the writing need of the control bar and the unit.
struct TContexteReglagesGBF {
  QString nomCentrale;
  int numGBF = 1;
  int typeCentraleActive = 4;
  bool versionsIdentiques = true;  // the stored program version is the running one
  int optionControleOptions = 0;   // 1: the start-up texts come from the settings store
  bool CentraleInstallee = false;
  bool modeMosaique = false;
  int AoptionTailleGBF = 100;  // while tiled: the size from before the tiling (the mosaic's)
};

struct TReglagesFenetreGBF {
  int idxJeuClGBF = 0;        // 0..12
  int optionTailleGBF = 100;  // 60..100 %
};

QString CleGBF(const QString& nomCentrale, int numGBF);
QString NomValeurJeuCouleursGBF(int numGBF);
QString NomValeurTailleGBF(int numGBF);
inline const QString kValeurDemarrageGBF = QStringLiteral("Démarrage");

// Reads the window's values (a missing key or value, or one that is not a number, gives the
// default) and, as the rules of the start-up texts say, fills the bar's start-up texts of the
// outputs (sRGBF1, sRGBF2). A stored colour set outside 0..12 gives set 0; a stored size is
// brought into 60..100.
TReglagesFenetreGBF LitReglagesGBF(platform::SettingsStore& store, const TContexteReglagesGBF& c,
                                   QString& sRGBF1, QString& sRGBF2);

// Writes the window's values when the unit is installed (its key created when missing): the
// colour set, the size (while the windows are tiled the one from before the tiling) and, with
// option 1, the start-up text of the output. r.optionTailleGBF takes the size written.
void EcritReglagesGBF(platform::SettingsStore& store, const TContexteReglagesGBF& c,
                      TReglagesFenetreGBF& r, const QString& sDemarrage);
