#pragma once
// The language the program starts in. The code comes from the "Langue" value of the program's
// settings key ("SYSTEME" when the key does not exist; empty when the value is missing). The
// first of these rules that applies loads its file:
//   1. the code is "FRA" and the French file exists;
//   2. the code is "ENG" and the English file exists;
//   3. the user's language is French and the French file exists;
//   4. the English file exists.
// When none applies, nothing is loaded and the catalogue keeps its French texts.
#include <QString>
#include <optional>

namespace platform {
class SettingsStore;
}

inline const QString kCleProgramme = QStringLiteral("Software\\Pelmorax");
inline const QString kValeurLangue = QStringLiteral("Langue");

struct TChoixLangue {
  QString CodeLangue;            // the chosen code, or the code read when nothing was loaded
  std::optional<int> Resultat;   // ChargeFichierLangue's result; none when nothing was loaded
};

// Reads the code from the store (the key is opened, never created) and applies the rules for
// the program file cheminProgramme. langueSystemeFrancaise: the user's locale is French.
TChoixLangue ChoisitLangueDemarrage(platform::SettingsStore& reglages,
                                    const QString& cheminProgramme,
                                    bool langueSystemeFrancaise);
// The same for the running program and the user's locale.
TChoixLangue ChoisitLangueDemarrage(platform::SettingsStore& reglages);
