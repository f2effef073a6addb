/*
 * Picks the start-up language from the stored code, the language files present and the user's
 * locale, then loads the chosen file into the catalogue. The settings are only read: a fallback
 * choice is returned to the caller, not written back.
 */
#include "foundation/language_choice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include "foundation/language_file.h"
#include "platform/settings_store.h"

namespace {

QString LitCodeLangue(platform::SettingsStore& reglages) {
  // Neither "SYSTEME" nor an empty code matches a language below, so both leave the choice to the
  // locale.
  if (!reglages.openKey(kCleProgramme, false)) return QStringLiteral("SYSTEME");
  const QString code = reglages.readString(kValeurLangue).value_or(QString());
  reglages.closeKey();
  return code;
}

}  // namespace

TChoixLangue ChoisitLangueDemarrage(platform::SettingsStore& reglages,
                                    const QString& cheminProgramme,
                                    bool langueSystemeFrancaise) {
  const QString fra = QStringLiteral("FRA");
  const QString eng = QStringLiteral("ENG");
  const auto existe = [&](const QString& code) {
    return QFileInfo(CheminFichierLangue(cheminProgramme, code)).isFile();
  };

  TChoixLangue choix;
  choix.CodeLangue = LitCodeLangue(reglages);
  QString charge;
  if (choix.CodeLangue == fra && existe(fra)) {
    charge = fra;
  } else if (choix.CodeLangue == eng && existe(eng)) {
    charge = eng;
  } else if (langueSystemeFrancaise && existe(fra)) {
    // Also reached with a stored "ENG" whose file is missing: a French locale then gets French.
    charge = fra;
  } else if (existe(eng)) {
    charge = eng;
  }
  if (!charge.isEmpty()) {
    // Set before loading, so CodeLangue names the file tried even when Resultat reports a failure.
    choix.CodeLangue = charge;
    choix.Resultat = ChargeFichierLangue(charge, cheminProgramme);
  }
  return choix;
}

TChoixLangue ChoisitLangueDemarrage(platform::SettingsStore& reglages) {
  return ChoisitLangueDemarrage(reglages, QCoreApplication::applicationFilePath(),
                                QLocale::system().language() == QLocale::French);
}
