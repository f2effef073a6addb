#pragma once
// The preferences carried into the scope window, the generator windows, the measurement window,
// the control bar and the unit once the dialog was closed with "Appliquer", with every redraw
// and re-sizing they need; and, applied or not, the screen brought up to date and the windows
// shown and enabled again.
#include <QString>
#include <array>
#include <functional>

#include "shell/preferences.h"
#include "shell/preferences_application.h"

class TFicheOscillo_QL7_001;
class TFenetreGBFOscillo;

// What the application reaches of the control bar besides its settings (the scope window's
// barre(): graphics, style, advice, manual entry, controlled options, start-up texts, Regressi,
// the mosaic); the bar fills it in, tests their own.
struct TBarrePreferences {
  bool accesAdminPm = false;
  int typeCentrale = 0;
  int idxLangue = 0;
  std::function<void(int idx)> prepareJeuCl;  // the bar's colour set
  std::function<void()> dessineTousSB;        // the bar's buttons
  // The configurations file's place again, and its configurations read when it moved.
  std::function<void(bool relire)> determineDDA;
  // The language of the index made the program's, every text switched.
  std::function<void(int idx)> switchLanguage;
  // The bar's full-screen button released.
  std::function<void()> relachePleinEcran;
};

// The live options of the scope and of the generator windows (the bar's own are the bar's).
void OptionsOscillo(const TFicheOscillo_QL7_001& f, const std::array<TFenetreGBFOscillo*, 2>& gbf,
                    TOptionsPreferences& o);

class TApplicationPreferences {
 public:
  TApplicationPreferences(TFicheOscillo_QL7_001& f, std::array<TFenetreGBFOscillo*, 2> gbf, TBarrePreferences barre);

  // Before the dialog: full screen left; the windows' visibility kept.
  void Prepare();
  // "Appliquer": every pending option that differs from the live one `actuelles`.
  void Applique(const TOptionsPreferences& enAttente, const TOptionsPreferences& actuelles);
  // In every case: the screen of the present mode brought up to date.
  void MetAJourEcran();
  // Finally, also after an error: the scope shown, repainted and enabled; each generator shown
  // when it was visible before the dialog (not in the Bode mode) and enabled.
  void MontreFenetres();
  // Once the dialog is closed with `resultat` (1 "Appliquer"): the options applied, the screen
  // brought up to date, and whatever failed in between, the windows shown and enabled again.
  void Termine(int resultat, const TOptionsPreferences& enAttente, const TOptionsPreferences& actuelles);

  TPlanPreferences plan;
  bool oscilloVisible = true;
  std::array<bool, 2> gbfVisibles{false, false};

 private:
  void AppliqueTailles(const TOptionsPreferences& n);
  void AppliqueCouleurs(const TOptionsPreferences& n);
  void AppliqueMesures(const TOptionsPreferences& n);
  void AppliqueBode(const TOptionsPreferences& n);
  void AppliqueDemarrage();
  void Redessine(const TOptionsPreferences& n);
  TFicheOscillo_QL7_001& f_;
  std::array<TFenetreGBFOscillo*, 2> gbf_;
  TBarrePreferences barre_;
};
