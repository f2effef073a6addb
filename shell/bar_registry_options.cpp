/*
 * Reads and writes the bar's options in a settings store, using a default for each value absent
 * from it. LitVersion must run before Ecriture to recognise settings of another version, since
 * Ecriture stores the current identifier.
 */
#include "shell/bar_registry_options.h"

#include <algorithm>

#include "foundation/language_choice.h"
#include "shell/options_file.h"

namespace {
const QString kVersionPm = QStringLiteral("Version Pm");
}

void TOptionsRegistreBarre::LitVersion(platform::SettingsStore& reglages) {
  versionsIdentiques = false;
  if (reglages.openKey(kCleProgramme, false)) {
    versionsIdentiques = reglages.readString(kVersionPm).value_or(QString()) == kGuidPelmorax;
    reglages.closeKey();
  }
}

void TOptionsRegistreBarre::Lecture(platform::SettingsStore& reglages) {
  if (reglages.openKey(kCleOscilloscope, false)) {
    // Clamped so that whatever number is stored, the index names one of the sets 0 to 12.
    idxJeuClBarre = std::clamp(reglages.readInteger(QStringLiteral("Jeu de couleurs")).value_or(0), 0, 12);
    reglages.closeKey();
  } else {
    idxJeuClBarre = 0;
    modeGL = false;
    EffetPassageOGL = false;
  }
  if (reglages.openKey(kCleProgramme, false)) {
    modeGL = reglages.readBool(QStringLiteral("Affichage OPENGL")).value_or(false);
    EffetPassageOGL = reglages.readBool(QStringLiteral("Effets Passages OPENGL")).value_or(false);
    OptionConseils = reglages.readBool(QStringLiteral("Conseils")).value_or(true);
    optionTips = reglages.readBool(QStringLiteral("Tips")).value_or(true);
    style = std::clamp(reglages.readInteger(QStringLiteral("Style")).value_or(0), 0, 3);
    optionSaisieManuelle = reglages.readBool(QStringLiteral("SaisieManuelle")).value_or(false);
    StyleOGLteste = reglages.readBool(QStringLiteral("StyleOGLTeste")).value_or(false);
    OptionChoixDeCentrale = true;
    // While the stored flag is absent or false, the values just read are overridden: modeGL
    // becomes true and style 0 becomes 3, while styles 1 to 3 stay. Once Ecriture has saved the
    // flag, later readings keep the stored choices.
    if (!StyleOGLteste) {
      if (style == 0) style = 3;
      modeGL = true;
      StyleOGLteste = true;
    }
    reglages.closeKey();
  } else {
    OptionConseils = true;
    optionTips = true;
    style = 0;
    optionSaisieManuelle = false;
    StyleOGLteste = false;
    OptionChoixDeCentrale = true;
  }
}

void TOptionsRegistreBarre::Ecriture(platform::SettingsStore& reglages) const {
  // Nothing is saved when the key cannot be opened. idxJeuClBarre is read from the other key and
  // is not written here.
  if (!reglages.openKey(kCleProgramme, true)) return;
  reglages.writeString(kVersionPm, kGuidPelmorax);
  reglages.writeBool(QStringLiteral("Conseils"), OptionConseils);
  reglages.writeBool(QStringLiteral("Tips"), optionTips);
  reglages.writeInteger(QStringLiteral("Style"), style);
  reglages.writeBool(QStringLiteral("SaisieManuelle"), optionSaisieManuelle);
  reglages.writeBool(QStringLiteral("Affichage OPENGL"), modeGL);
  reglages.writeBool(QStringLiteral("Effets Passages OPENGL"), EffetPassageOGL);
  reglages.writeBool(QStringLiteral("StyleOGLTeste"), StyleOGLteste);
  reglages.closeKey();
}
