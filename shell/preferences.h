#pragma once
// The options of the preferences: the values a user sets on the dialog's eight pages. The dialog
// holds one set as its pending values (loaded from the live ones at every showing, changed by
// its controls only), and the application of the preferences compares them with the live set.
#include <QString>
#include <QStringList>
#include <array>

struct TOptionsPreferences {
  // Sweep and XY.
  float nCompro1 = 2;  // points of a frame, 1.0 .. 5.0
  int optionSynchroAuto = 0;
  // Spectrum: the resolution 1 .. 4 (0: the unit has no choice), one or several spectra.
  int idxEchantillonSpectre = 1;
  int OptionModeSpectre2 = 0;
  // Bode and impedance.
  int nbInitialFrequencesBode = 1;
  int SABodeUtilisee = 1;
  int idxTemporisationBode = 0;  // 0 .. 400, twentieths of a second
  int optionIntMinFreq = 0;
  int optionDecades = 0;
  int optionLimitationUe = 0;
  // Transfers.
  int optionTransfertREGRESSI = 0;
  int optionTransfertEXCEL = 0;
  int optionTransfertOOo = 0;
  QString cheminRegressi;
  // Display.
  bool modeGL = false;
  bool EffetPassageOGL = false;
  int idxNbDivEcran = 1;
  int idxJeuCl = 0;
  int optionTailleOscilloscopeXX = 100;
  std::array<int, 2> idxJeuClGBF{0, 0};
  std::array<int, 2> optionTailleGBF{100, 100};
  int style = 0;
  // General.
  bool configurationDemarrage = false;  // the present settings become the start-up ones
  bool optionTips = true;
  bool optionConseils = true;
  int optionConfigurations = 1;
  int optionControleOptions = 0;
  int idxLangue = 0;
  int nbReglagesOSCMax = 20;
  int nbReglagesGBFMax = 20;
  bool optionAffichageV_Eff = false;
  bool optionAffichageV_Moy = false;
  bool optionAffichagePhase = false;
  bool optionAffichageFrequence = false;
  bool optionSaisieManuelle = false;

  bool operator==(const TOptionsPreferences&) const = default;
};

// What the dialog shows besides the options: the unit's outputs, the user's rights, a Bode run
// under way, the office suite's name, the languages.
struct TContextePreferences {
  int nbSA = 2;
  bool accesAdminPm = false;
  int optionControleOptions = 0;  // the live option (the rights follow it)
  bool bodeEnCours = false;
  bool officeLibreUtilise = false;
  QStringList langues{QStringLiteral("Français")};
};

// The bounds of the history sizes.
inline constexpr int kNbReglagesMin = 10;
inline constexpr int kNbReglagesMax = 100;
