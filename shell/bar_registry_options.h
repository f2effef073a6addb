#pragma once
// The control bar's values in the settings store: read at its creation with their defaults and
// clamps, written when it saves its options.
#include "platform/settings_store.h"

inline const QString kCleOscilloscope = QStringLiteral("Software\\Pelmorax\\Oscilloscope");

struct TOptionsRegistreBarre {
  bool versionsIdentiques = false;
  int idxJeuClBarre = 0;  // 0..12
  bool modeGL = false;
  bool EffetPassageOGL = false;
  bool OptionConseils = true;
  bool optionTips = true;
  int style = 0;  // 0..3
  bool optionSaisieManuelle = false;
  bool StyleOGLteste = false;
  bool OptionChoixDeCentrale = false;

  // "Version Pm" of the program key (the key is only opened).
  void LitVersion(platform::SettingsStore& reglages);
  // The colour set, the display and option values, with the first-start rule for the style.
  void Lecture(platform::SettingsStore& reglages);
  // Writes the program key's values (created when missing).
  void Ecriture(platform::SettingsStore& reglages) const;
};
