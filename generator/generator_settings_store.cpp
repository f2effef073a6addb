/*
 * Keeps one generator window's values under a store key built from the unit's name and the
 * output's number. Reading repairs the numbers and chooses where the start-up texts come from;
 * writing stores what it is given. Both go through the same name builders, so a changed name
 * applies to both and values stored under the old one are no longer found.
 */
#include "generator/generator_settings_store.h"

#include <algorithm>

#include "shell/options_file.h"

QString CleGBF(const QString& nomCentrale, int numGBF) {
  return QStringLiteral("Software\\Pelmorax\\%1\\GBF%2").arg(nomCentrale).arg(numGBF);
}

QString NomValeurJeuCouleursGBF(int numGBF) {
  return QStringLiteral("Jeu de couleurs GBF%1").arg(numGBF);
}

QString NomValeurTailleGBF(int numGBF) { return QStringLiteral("Taille du GBF%1").arg(numGBF); }

TReglagesFenetreGBF LitReglagesGBF(platform::SettingsStore& store, const TContexteReglagesGBF& c,
                                   QString& sRGBF1, QString& sRGBF2) {
  TReglagesFenetreGBF r;
  const int n = c.numGBF;
  // Any number other than 2 is handled as output 1, here and for the default text.
  QString& propre = n == 2 ? sRGBF2 : sRGBF1;
  const QString defaut =
      n == 2 ? TexteGBF2Defaut(c.typeCentraleActive) : TexteGBF1Defaut(c.typeCentraleActive);
  if (store.openKey(CleGBF(c.nomCentrale, n), false)) {
    r.idxJeuClGBF = store.readInteger(NomValeurJeuCouleursGBF(n)).value_or(0);
    r.optionTailleGBF = store.readInteger(NomValeurTailleGBF(n)).value_or(100);
    if (c.versionsIdentiques) {
      // With another option the caller's text stays as it was.
      if (c.optionControleOptions == 1)
        propre = store.readString(kValeurDemarrageGBF).value_or(defaut);
    } else {
      // After an update both outputs start from the defaults of the unit type.
      sRGBF1 = TexteGBF1Defaut(c.typeCentraleActive);
      // Here optionControleOptions is not consulted, and the other output's text is replaced too.
      sRGBF2 = TexteGBF2Defaut(c.typeCentraleActive);
    }
    store.closeKey();
    // A stored 30 becomes 60 and 250 becomes 100.
    r.optionTailleGBF = std::clamp(r.optionTailleGBF, 60, 100);
  } else if (c.optionControleOptions == 1) {
    propre = defaut;
  }
  if (r.idxJeuClGBF < 0 || r.idxJeuClGBF > 12) r.idxJeuClGBF = 0;
  return r;
}

void EcritReglagesGBF(platform::SettingsStore& store, const TContexteReglagesGBF& c,
                      TReglagesFenetreGBF& r, const QString& sDemarrage) {
  if (!c.CentraleInstallee) return;
  if (!store.openKey(CleGBF(c.nomCentrale, c.numGBF), true)) return;
  store.writeInteger(NomValeurJeuCouleursGBF(c.numGBF), r.idxJeuClGBF);
  if (c.modeMosaique) r.optionTailleGBF = c.AoptionTailleGBF;
  store.writeInteger(NomValeurTailleGBF(c.numGBF), r.optionTailleGBF);
  if (c.optionControleOptions == 1) store.writeString(kValeurDemarrageGBF, sDemarrage);
  store.closeKey();
}
