/*
 * Carries a set of preference values into the scope window, the generator windows, the control bar
 * and the acquisition unit, and collects the values now in force. Prepare records which windows
 * are visible. Termine then applies the new values if the result is 1, refreshes the screen and
 * brings the windows back. Applique works out one plan from the new and previous values, and its
 * helpers read that plan to decide what to change. Settings are stored first and the redrawing
 * comes last, so that layouts and buttons are drawn from the new values.
 */
#include "scope/window/scope_preferences.h"

#include <QApplication>
#include <QDebug>
#include <exception>
#include <optional>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/cursors/screen_host.h"
#include "scope/display/resize_handling.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_colours.h"
#include "scope/display/window_gl_screen.h"
#include "scope/display/window_legends.h"
#include "scope/window/generator_window_link.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_settings_text.h"
#include "scope/window/scope_window.h"
#include "shell/bar_registry_options.h"
#include "shell/options_file.h"

// ---- The scope window's three setters -------------------------------------------------------

void TFicheOscillo_QL7_001::SetModeGL(bool modeGL1) {
  // The flag is written before the preparation is tried. On failure the nested call below writes
  // it back to false.
  barre().registre.modeGL = modeGL1;
  if (modeGL1) {
    if (FichePanneauX != nullptr) FichePanneauX->hide();
    if (FichePanneauY != nullptr) FichePanneauY->hide();
    // A preparation that fails says so once and falls back to the classic drawing.
    if (SceneGLFenetre(*this) == nullptr && !PrepareOpenGLFenetre(*this)) {
      // The nested call goes one level deep, since false skips this block. It runs the classic
      // path to its end, which also brings back the cursor panels hidden just above when
      // curseursVisibles is set.
      SetModeGL(false);
      return;
    }
    if (ficheEcran != nullptr) ficheEcran->setEnabled(true);
    MontreEcranGL(*this);
    MAJCurseurs(1);
    return;
  }
  QuitteOpenGL(*this);
  redimensionnementEcran(*this, true);
  MAJCurseurs(1);
  dessinNormalEcran(false);
  // In full screen (modePE) ficheEcran stays, because it is still in use there; otherwise the
  // classic drawing goes back to iEcran.
  if (ficheEcran != nullptr && !modePE) ficheEcran->hide();
  // curseursVisibles is not touched when the panels are hidden for OpenGL, so it still tells here
  // whether they have to come back.
  if (curseursVisibles) {
    if (FichePanneauX != nullptr) FichePanneauX->show();
    if (FichePanneauY != nullptr) FichePanneauY->show();
  }
  if (iEcran != nullptr) iEcran->show();
}

// A non-zero option is only stored. Zero also checks the Bode frequency limits at once: they are
// copied to locals, passed through IntervalleAuMoinsUneDecade, and handed to the analyser only if
// that returns true. DM1's own limits are not written directly here.
void TFicheOscillo_QL7_001::setOptionDecades(int optionDecades2) {
  optionDecades = optionDecades2;
  if (optionDecades != 0) return;
  float fMin = DM1.fBMin, fMax = DM1.fBMax;
  if (IntervalleAuMoinsUneDecade(fMin, fMax) && analyseBodeZ != nullptr) analyseBodeZ->setBodeZEtendueFreq(fMin, fMax);
}

// The option is stored first because the calls that follow work on the window and may read it.
// Only the value 1 shows the limitation controls; another value hides them and puts UeMaxBodeZ
// back to 10.
void TFicheOscillo_QL7_001::SetCompLimitationUe(int optionLimitationUe2) {
  optionLimitationUe = optionLimitationUe2;
  RepositionneCompLimitationUe(*this);
  // The analyser shown draws its range strip and wiring sketch again.
  if (analyseBodeZ != nullptr && DM1.modeGeneral == mgBode) analyseBodeZ->MAJBode();
  else if (analyseBodeZ != nullptr && DM1.modeGeneral == mgZ) analyseBodeZ->MAJZ();
  const bool visible = optionLimitationUe == 1;
  TLabelsBodeZ& lz = labelsBodeZ;
  // The casts give the list a single element type, as the controls are of different classes. A
  // control that was not created is skipped.
  for (QWidget* w : {static_cast<QWidget*>(TBLimitationUe), static_cast<QWidget*>(TBLimitationUeZ),
                     static_cast<QWidget*>(lz.LLImitationUe), static_cast<QWidget*>(lz.EditLimitationUe),
                     static_cast<QWidget*>(lz.LLimitationUeZ), static_cast<QWidget*>(lz.EditLimitationUeZ)})
    if (w != nullptr) w->setVisible(visible);
  if (!visible) {
    UeMaxBodeZ = 10.0f;
    return;
  }
  // The two sliders start from opposite ends, one at its maximum and the other at its minimum.
  // UeMaxBodeZ is not written directly on this path.
  if (TBLimitationUe != nullptr) TBLimitationUe->setPosition(TBLimitationUe->maximum());
  if (TBLimitationUeZ != nullptr) TBLimitationUeZ->setPosition(TBLimitationUeZ->minimum());
}

// ---- The live options -------------------------------------------------------------------------

void OptionsOscillo(const TFicheOscillo_QL7_001& f, const std::array<TFenetreGBFOscillo*, 2>& gbf, TOptionsPreferences& o) {
  // Only o is changed. Where a generator window or the measurement window is absent, its entries
  // in o keep what the caller put there, so o must arrive with usable values.
  const TReglagesOscillo& r = f.reglages;
  o.nCompro1 = r.nComproBalXY;
  o.optionSynchroAuto = r.optionSynchroAuto;
  o.idxEchantillonSpectre = r.idxEchantillonSpectre;
  o.nbInitialFrequencesBode = r.nbInitialFrequencesBode;
  // Without a unit the Bode output is reported as 1.
  o.SABodeUtilisee = f.QL7 != nullptr ? f.QL7->SABodeUtilisee : 1;
  o.idxTemporisationBode = f.idxTemporisationBodeZ;
  o.optionIntMinFreq = f.optionIntMinFreq;
  o.optionDecades = f.optionDecades;
  o.optionLimitationUe = f.optionLimitationUe;
  o.idxNbDivEcran = r.idxNbDivEcran;
  o.idxJeuCl = r.idxJeuCl;
  // While the windows are tiled their sizes are the tiling's: the sizes shown are the user's own,
  // kept for the end of the tiling.
  const TEtatMosaique& mosaique = f.barre().mosaique;
  o.optionTailleOscilloscopeXX =
      mosaique.modeMosaique ? mosaique.etats[0].AoptionTaille : r.optionTailleOscilloscopeXX;
  o.nbReglagesOSCMax = r.nbReglagesOSCMax;
  o.nbReglagesGBFMax = r.nbReglagesGBFMax;
  o.optionAffichageV_Eff = r.optionAffichageV_Eff;
  o.optionAffichageV_Moy = r.optionAffichageV_Moy;
  o.optionAffichagePhase = r.optionAffichagePhase;
  o.optionAffichageFrequence = r.optionAffichageFrequence;
  // The tiling's table has the scope at 0, so generator n is at n + 1: the second generator window
  // (n = 1) reads etats[2].
  for (std::size_t n = 0; n < 2; ++n) {
    if (gbf[n] == nullptr) continue;
    o.idxJeuClGBF[n] = gbf[n]->JeuCouleurs();
    o.optionTailleGBF[n] = mosaique.modeMosaique ? mosaique.etats[n + 1].AoptionTaille : gbf[n]->OptionTaille();
  }
  if (TLienFenetreMesures* m = FenetreMesures()) {
    const std::array<int, 3> t = m->optionsTransfert();
    o.optionTransfertREGRESSI = t[0];
    o.optionTransfertEXCEL = t[1];
    o.optionTransfertOOo = t[2];
  }
}

// ---- The application --------------------------------------------------------------------------

TApplicationPreferences::TApplicationPreferences(TFicheOscillo_QL7_001& f, std::array<TFenetreGBFOscillo*, 2> gbf,
                                                 TBarrePreferences barre)
    : f_(f), gbf_(gbf), barre_(std::move(barre)) {}

// Must run before Termine, because MontreFenetres relies on gbfVisibles. Full screen is left
// first, so the visibility recorded is that of the ordinary windows.
void TApplicationPreferences::Prepare() {
  if (f_.modePE) {
    f_.changeModePE(false);
    if (barre_.relachePleinEcran) barre_.relachePleinEcran();
  }
  oscilloVisible = f_.isVisible();
  for (std::size_t n = 0; n < 2; ++n) gbfVisibles[n] = gbf_[n] != nullptr && gbf_[n]->Fenetre().isVisible();
}

// n holds the values wanted and a the values before. The steps follow a fixed order: stored
// options and modes first, the start-up configuration after the settings it records, and the
// redrawing last.
void TApplicationPreferences::Applique(const TOptionsPreferences& n, const TOptionsPreferences& a) {
  TContexteApplicationPreferences c;
  c.accesAdminPm = barre_.accesAdminPm;
  TReglagesBarre& barre = f_.barre();
  c.modeMosaique = barre.mosaique.modeMosaique;
  c.larScr = f_.lien.RectWorkArea.width();
  c.AoptionTailleOscilloscope = barre.mosaique.etats[0].AoptionTaille;
  for (std::size_t g = 0; g < 2; ++g) c.AoptionTailleGBF[g] = barre.mosaique.etats[g + 1].AoptionTaille;
  // Zero outputs stand for no unit, so the plan can be made without one.
  c.nbSA = f_.QL7 != nullptr ? f_.QL7->nbSA : 0;
  c.idxLangue = barre_.idxLangue;
  // The plan is kept in the object and made before any setting is changed. The helpers called
  // below test it instead of comparing the values again.
  plan = PlanPreferences(n, a, c);
  TOptionsRegistreBarre& registre = barre.registre;
  TOptionsControlees& options = barre.options;

  // 1. Controlled-options access.
  if (plan.controleOptions) options.optionControleOptions = n.optionControleOptions;
  // 2. Drawing (a failed OpenGL set-up leaves the classic drawing chosen).
  if (plan.changeModeGL) f_.SetModeGL(n.modeGL);
  registre.EffetPassageOGL = n.EffetPassageOGL;
  // 4 .. 6. Sizes, style, colour sets.
  AppliqueTailles(n);
  AppliqueCouleurs(n);
  // 7, 8. Frame sizes of sweep and XY, and of the spectrum.
  AppliqueMesures(n);
  // 9. Automatic synchronisation: the next frame starts a new one.
  if (plan.changeSynchroAuto) {
    f_.reglages.optionSynchroAuto = n.optionSynchroAuto;
    f_.declenchement.trame0SynchroAuto = true;
    if (f_.acquisitionX != nullptr) f_.acquisitionX->optionsVersMoteur();
  }
  // 10. History sizes: the entries held are kept as far as the new size allows.
  if (plan.changeHistoriqueOSC) {
    f_.reglages.nbReglagesOSCMax = n.nbReglagesOSCMax;
    f_.historiqueO.Redimensionne(n.nbReglagesOSCMax);
    f_.MAJBoutonsHistorique();
  }
  if (plan.changeHistoriqueGBF) {
    f_.reglages.nbReglagesGBFMax = n.nbReglagesGBFMax;
    for (TFenetreGBFOscillo* g : gbf_)
      if (g != nullptr) g->setNbReglagesMax(n.nbReglagesGBFMax);
  }
  // 11. One or several spectra.
  if (plan.changeModeSpectre) {
    options.optionModeSpectre2 = n.OptionModeSpectre2;
    f_.DM1.modeSpectre2 = n.OptionModeSpectre2;
    if (n.OptionModeSpectre2 == 0 && f_.nbCnxActifsSpec > 1) {
      // Only the first active spectrum channel stays.
      bool premier = true;
      // The first active entry gets true and clears premier, so later active ones get false;
      // inactive entries are skipped. For example 0, 1, 1 becomes 0, 1, 0.
      for (std::size_t i = 0; i < f_.CASpectre.size(); ++i) {
        if (!f_.CASpectre[i]) continue;
        f_.CASpectre[i] = premier;
        premier = false;
      }
      // The mode is entered again only if the spectrum (mode 2) is the current one; in another
      // mode the reduced channel choice is just kept.
      if (f_.DM1.modeGeneral == 2) f_.setModeGeneral(2, false);
    }
  }
  // 12 .. 14. Bode.
  AppliqueBode(n);
  // 15. Start-up configuration.
  if (plan.configurationDemarrage) AppliqueDemarrage();
  // 16. Transfers.
  if (TLienFenetreMesures* m = FenetreMesures())
    m->setOptionsTransfert({n.optionTransfertREGRESSI, n.optionTransfertEXCEL, n.optionTransfertOOo});
  options.cheminREGRESSI = n.cheminRegressi;
  // 17. Advice (the hint service reads the option as hints are asked for).
  registre.OptionConseils = n.optionConseils;
  registre.optionTips = n.optionTips;
  // 18. Value displays: the legends' rows, hints and tags follow them.
  if (n.optionAffichageV_Eff != a.optionAffichageV_Eff || n.optionAffichageV_Moy != a.optionAffichageV_Moy ||
      n.optionAffichagePhase != a.optionAffichagePhase || n.optionAffichageFrequence != a.optionAffichageFrequence)
    f_.appliqueOptionsValeurs(n.optionAffichageV_Eff, n.optionAffichageV_Moy, n.optionAffichagePhase,
                              n.optionAffichageFrequence);
  // 19. Manual entry.
  if (plan.changeSaisieManuelle) {
    registre.optionSaisieManuelle = n.optionSaisieManuelle;
    f_.activationEdits(n.optionSaisieManuelle);
    for (TFenetreGBFOscillo* g : gbf_)
      if (g != nullptr) g->activationEdits(n.optionSaisieManuelle);
  }
  // 20, 21. An administrator's options; the configurations file's place.
  bool relire = false;
  // The option is read before and after the call rather than compared with n, so relire is true
  // only if the stored value really changed. determineDDA is called in either case, with false
  // when nothing changed.
  if (plan.optionsAdministrateur) {
    const int avant = options.optionConfigurations_;
    options.OptionsAdministrateur(n.optionControleOptions, n.optionConfigurations);
    relire = avant != options.optionConfigurations_;
  }
  if (barre_.determineDDA) barre_.determineDDA(relire);
  // 22. Language.
  if (plan.changeLangue && barre_.switchLanguage) barre_.switchLanguage(n.idxLangue);
  // 24. Redrawing.
  Redessine(n);
}

// For the scope only the setting is stored here; the window itself is laid out again in Redessine.
void TApplicationPreferences::AppliqueTailles(const TOptionsPreferences& n) {
  f_.coChTaille = plan.coChTaille;
  // While the windows are tiled a new size goes to the sizes from before the tiling, which its
  // end gives the windows (and which they write when the program ends tiled).
  TEtatMosaique& mosaique = f_.barre().mosaique;
  if (plan.changeTailleOscillo) {
    if (mosaique.modeMosaique) mosaique.etats[0].AoptionTaille = n.optionTailleOscilloscopeXX;
    else f_.reglages.optionTailleOscilloscopeXX = n.optionTailleOscilloscopeXX;
  }
  for (std::size_t g = 0; g < 2; ++g) {
    if (!plan.changeTailleGBF[g] || gbf_[g] == nullptr) continue;
    if (mosaique.modeMosaique) mosaique.etats[g + 1].AoptionTaille = n.optionTailleGBF[g];
    else gbf_[g]->setOptionTaille(n.optionTailleGBF[g]);
  }
}

// The new set goes into the look before RePrepareCouleurs and before anything is drawn or
// compiled, since those steps use the colours.
void TApplicationPreferences::AppliqueCouleurs(const TOptionsPreferences& n) {
  // The style is the bar's: the scope and the bar read it there when they paint their faces.
  if (plan.changeStyle) {
    f_.barre().registre.style = n.style;
    for (TFenetreGBFOscillo* g : gbf_)
      if (g != nullptr) g->setStyle(n.style);
  }
  if (plan.changeJeuCl) {
    f_.reglages.idxJeuCl = n.idxJeuCl;
    f_.look.couleurs.prepareJeuCl(n.idxJeuCl);
    RePrepareCouleurs(f_);
    if (barre_.prepareJeuCl) barre_.prepareJeuCl(n.idxJeuCl);
    if (f_.barre().registre.modeGL && SceneGLFenetre(f_) != nullptr) {
      // The screen's display lists hold the colours they were compiled with: the scene is made
      // again in the new set (classic drawing, with its message, when that fails).
      QuitteOpenGL(f_);
      // The flag is set again after leaving OpenGL, because the mode chosen has not changed. If
      // the preparation fails, SetModeGL(false) clears it and completes the return to the classic
      // drawing.
      f_.barre().registre.modeGL = true;
      if (PrepareOpenGLFenetre(f_)) MontreEcranGL(f_);
      else f_.SetModeGL(false);
    } else {
      // The new division count is used here even if it is the same as before, as the classic
      // screen has to be rebuilt in the new colours.
      f_.preparePDessinO();
      if (f_.pEcran2 != nullptr) f_.setNbDivEcran(n.idxNbDivEcran, f_.pEcran2->width(), f_.pEcran2->height());
    }
  }
  for (std::size_t g = 0; g < 2; ++g) {
    if (!plan.changeJeuClGBF[g] || gbf_[g] == nullptr) continue;
    gbf_[g]->ChangeJeuCouleurs(n.idxJeuClGBF[g]);
  }
}

// Changing a frame size makes the series already acquired unusable, so the scope's flags (DM1) and
// the measurement window's data (DM2) are cleared together. The scope's sweep is set again only if
// the current mode uses the size changed.
void TApplicationPreferences::AppliqueMesures(const TOptionsPreferences& n) {
  TDonnees& dm = f_.DM1;
  TLienFenetreMesures* m = FenetreMesures();
  // modeQuitte is the mode just cleared and autre the one to try next, with Bode as the last
  // resort. Quitting 0 also covers mode 1. For example (0, 2) with the window in mode 1, no
  // spectrum and Bode data present leads to mgBode. With no data left the window's mode stays as
  // it is, and the measurements command is disabled.
  const auto apresEffacement = [&](int modeQuitte, int autre) {
    if (m == nullptr) return;
    TDonnees& dm2 = m->DM2();
    // The window leaves the mode whose series were just cleared for one that still has some.
    if (dm2.modeGeneral == modeQuitte || (modeQuitte == 0 && dm2.modeGeneral == 1)) {
      if (autre == 2 ? dm2.spectreDispoDo : dm2.BalXYDispoDo) m->setModeGeneral(autre, 0);
      else if (dm2.BodeDispoDo) m->setModeGeneral(mgBode, 0);
    }
    const bool donnees = dm2.BalXYDispoDo || dm2.spectreDispoDo || dm2.BodeDispoDo;
    if (f_.AGererMesures != nullptr) f_.AGererMesures->setEnabled(donnees);
    f_.prepareCBAjouterCourbes();
  };
  if (plan.changeCompro) {
    f_.reglages.nComproBalXY = n.nCompro1;
    dm.spectreDispoDo = dm.fourierDispoDo = dm.BalXYDispoDo = false;
    if (dm.modeGeneral == 0 || dm.modeGeneral == 1) f_.setBalayageX(dm.idxBalayageDo);
    if (m != nullptr) {
      m->DM2().idxBalayageDo = -1;
      m->RAZDM(0);
    }
    apresEffacement(0, 2);
  }
  if (plan.changeResolutionSpectre) {
    f_.reglages.idxEchantillonSpectre = n.idxEchantillonSpectre;
    // The coefficient doubles with the index from 2 up, and the lower bound keeps the shift from
    // being negative: indexes 0 and 1 give 1, 2 gives 2, 3 gives 4.
    f_.reglages.coEchantillonSpectre = static_cast<float>(1 << std::max(0, n.idxEchantillonSpectre - 1));
    // The unit's acquisition size follows the same index and is renewed before setBalayageX is
    // called below, so both agree by then.
    if (f_.QL7 != nullptr)
      f_.QL7->taRAMAcqMaxSpectre =
          TailleAcquisitionSpectre(f_.QL7->BaseNbPtsSpectre, n.idxEchantillonSpectre, f_.nbCnxActifsSpec);
    dm.spectreDispoDo = dm.fourierDispoDo = dm.BalXYDispoDo = false;
    if (dm.modeGeneral == 2) f_.setBalayageX(dm.idxResSpectreDo);
    if (m != nullptr) {
      m->DM2().idxResSpectreDo = -1;
      m->RAZDM(2);
    }
    apresEffacement(2, 0);
  }
}

void TApplicationPreferences::AppliqueBode(const TOptionsPreferences& n) {
  f_.reglages.nbInitialFrequencesBode = n.nbInitialFrequencesBode;
  // This change is found by comparing with the unit itself, not through the plan. The emission is
  // updated only in Bode mode and, on a unit with two outputs, only if the second generator window
  // exists.
  if (f_.QL7 != nullptr && f_.QL7->SABodeUtilisee != n.SABodeUtilisee) {
    f_.QL7->SABodeUtilisee = n.SABodeUtilisee;
    if (f_.DM1.modeGeneral == mgBode && (f_.QL7->nbSA != 2 || gbf_[1] != nullptr)) f_.MAJEmission(15);
  }
  f_.idxTemporisationBodeZ = n.idxTemporisationBode;
  // The duration is derived from the index, so the two must be changed together.
  f_.dureeTempoBodeZ = DureeTemporisationBode(n.idxTemporisationBode);
  if (plan.changeIntMinFreq) {
    f_.optionIntMinFreq = n.optionIntMinFreq;
    f_.intMinFreq = IntervalleMinFrequences(n.optionIntMinFreq);
  }
  // The settings are memorised after the setter, so that the entry holds the new option. When both
  // this option and the limitation change, two memorisations are made.
  if (plan.changeDecades) {
    f_.setOptionDecades(n.optionDecades);
    f_.MemoriserReglages();
  }
  if (plan.changeLimitationUe) {
    f_.SetCompLimitationUe(n.optionLimitationUe);
    f_.MemoriserReglages();
  }
}

// Takes the settings as they are now, as text, for the next start-up. This has to come after the
// steps that change them. An output keeps the text RNM if it has no window, its emission mode is 0
// or its window gives no text.
void TApplicationPreferences::AppliqueDemarrage() {
  TReglagesO courants;
  f_.memoriseUnReglageO(courants);
  QString oscillo;
  TRVersS(courants, f_.UniteTexteReglages(), oscillo);
  QString textes[2] = {QStringLiteral("RNM"), QStringLiteral("RNM")};
  const int nbSA = f_.QL7 != nullptr ? f_.QL7->nbSA : 0;
  // nbSA is 0 without a unit, so the loop body can use QL7 freely. modeEmissionPm counts outputs
  // from 1, hence g + 1.
  for (int g = 0; g < 2 && g < nbSA; ++g) {
    TFenetreGBFOscillo* fenetre = gbf_[static_cast<std::size_t>(g)];
    if (fenetre == nullptr || f_.QL7->modeEmissionPm[g + 1] == 0) continue;
    if (const std::optional<QString> t = fenetre->TexteReglagesCourants()) textes[g] = *t;
  }
  TOptionsControlees& o = f_.barre().options;
  o.srOscillo_DEM_ = oscillo;
  // Only outputs the unit has are stored. With nbSA = 1 the second text is left alone in the
  // options, and an empty string is passed for it below.
  if (nbSA >= 1) o.sRGBF1_DEM = textes[0];
  if (nbSA >= 2) o.sRGBF2_DEM = textes[1];
  o.ConfigurationDemarrage(barre_.typeCentrale, oscillo, nbSA >= 1 ? textes[0] : QString(),
                           nbSA >= 2 ? textes[1] : QString());
}

// Windows disabled or hidden here stay so until MontreFenetres, which Termine calls at the end.
void TApplicationPreferences::Redessine(const TOptionsPreferences& n) {
  const bool marque = plan.Marque();
  if (marque) {
    f_.setEnabled(false);
    for (TFenetreGBFOscillo* g : gbf_)
      if (g != nullptr) g->Fenetre().setEnabled(false);
  }
  // Without a new layout the screen keeps its size, so the divisions can be set from it directly.
  // With one, they wait until the layout below has given the screen its new size.
  if (plan.changeNbDiv && !plan.redimOscillo && f_.pEcran2 != nullptr) {
    f_.setNbDivEcran(n.idxNbDivEcran, f_.pEcran2->width(), f_.pEcran2->height());
    if (f_.AGererMesures != nullptr) f_.AGererMesures->setEnabled(false);
  }
  if (plan.redimOscillo) {
    // The division count goes with the new layout.
    if (plan.changeNbDiv) f_.reglages.idxNbDivEcran = n.idxNbDivEcran;
    // Hidden first, so that the intermediate stages of the new layout are not seen.
    f_.hide();
    f_.DimensionnementGeneral(true);
    if (plan.changeNbDiv && f_.pEcran2 != nullptr)
      f_.setNbDivEcran(n.idxNbDivEcran, f_.pEcran2->width(), f_.pEcran2->height());
    if (f_.barre().registre.modeGL) MontreEcranGL(f_);
  }
  for (std::size_t g = 0; g < 2; ++g) {
    if (!plan.redimGBF[g] || gbf_[g] == nullptr) continue;
    gbf_[g]->Fenetre().hide();
    gbf_[g]->dimensionnementGeneral();
  }
  if (plan.dessineBoutons) {
    if (barre_.dessineTousSB) barre_.dessineTousSB();
    f_.dessineTousSB();
    if (f_.QL7 != nullptr && f_.QL7->typeCentrale == 5) f_.DESSINBoutonsChoixCanalAudio();
  }
  // A window laid out again or marked for drawing takes the call with false. The call with true is
  // made only when signauxGBF is the sole reason, so a window gets one call at most.
  for (std::size_t g = 0; g < 2; ++g) {
    if (gbf_[g] == nullptr) continue;
    if (plan.redimGBF[g] || plan.dessineGBF[g]) gbf_[g]->dessineTousSB(false);
    else if (plan.signauxGBF) gbf_[g]->dessineTousSB(true);
  }
}

// Runs after a cancelled dialog too, so it relies on the current settings and not on the plan.
void TApplicationPreferences::MetAJourEcran() {
  const int mg = f_.DM1.modeGeneral;
  if ((mg == mgBode || mg == mgZ) && f_.analyseBodeZ != nullptr) f_.analyseBodeZ->MAJInfoAcqBodeZ(mg);
  f_.prepareTV1();
  if (f_.barre().registre.modeGL && SceneGLFenetre(f_) != nullptr) {
    // The analysers' quadrants laid out for the screen's view and their lists compiled again;
    // the curves compiled again from the first list, shown by the redraw below.
    if (mg == mgBode || mg == mgZ) QuadrantsBodeZGL(f_);
    f_.MAJCurseurs(1);
    f_.baseTemps.GLLCFin = -1;
    f_.MAJCourbesGL();
  } else {
    f_.MAJCurseurs(1);
  }
  f_.dessinNormalEcran(false);
  // The legends are placed, then sized, then drawn; drawing earlier would use the old layout.
  DispositionLegendesVoies(f_);
  DimensionnementLegendes(f_);
  dessineLegendesO(f_);
}

// A result other than 1 changes no option and only refreshes the screen. If a standard exception
// is thrown while applying, it is logged, the remaining steps and the refresh are skipped, and the
// options already applied stay.
void TApplicationPreferences::Termine(int resultat, const TOptionsPreferences& enAttente,
                                      const TOptionsPreferences& actuelles) {
  try {
    if (resultat == 1) Applique(enAttente, actuelles);
    MetAJourEcran();
  } catch (const std::exception& ex) {
    qWarning() << "preferences:" << ex.what();
  }
  // Outside the try block, so that windows hidden or disabled by Redessine come back even after a
  // logged failure.
  MontreFenetres();
}

void TApplicationPreferences::MontreFenetres() {
  f_.show();
  f_.update();
  f_.setEnabled(true);
  for (std::size_t n = 0; n < 2; ++n) {
    TFenetreGBFOscillo* g = gbf_[n];
    if (g == nullptr) continue;
    // A generator window returns only if Prepare found it visible, and not in Bode mode. It is
    // enabled in either case, so that it can be used when it is shown later.
    if (gbfVisibles[n] && f_.DM1.modeGeneral != mgBode) g->Fenetre().show();
    g->Fenetre().setEnabled(true);
  }
}
