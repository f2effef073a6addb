// The general mode switch of the scope window: sweep, XY, spectrum, Bode and impedance. One
// operation moves the window from its mode to another (or applies the current one again): it
// records the new mode, undoes what the previous mode had set up (generator windows, the unit's
// calibration, the trigger settings, the mode's own controls), sets up every control of the
// new mode, tells the unit what it needs and ends with the channel legends. The rules it
// applies (what leaving a mode undoes, the channels' track bars, the help tags) are in
// general_mode_rules.*.
#include <QApplication>
#include <QLabel>
#include <algorithm>

#include "scope/display/window_gl_screen.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/floating_panels.h"
#include "scope/display/mode_panels.h"
#include "scope/display/scope_window_look.h"
#include "scope/display/window_legends.h"
#include "scope/display/window_texts.h"
#include "scope/window/general_mode_rules.h"
#include "scope/window/scope_window.h"
#include "scope/window/trigger_settings.h"

namespace {

// A title that changes with the mode: as wide as its text, on the same centre.
void TitreCentre(QLabel* titre, const QString& texte) {
  if (titre == nullptr) return;
  // The centre is read before anything changes, and the width only after the new text is set,
  // since sizeHint depends on it. A title at x 100 and 60 wide has its centre at 129; a text 80
  // wide then starts at 89.
  const int centre = titre->geometry().center().x();
  titre->setText(texte);
  titre->setAlignment(Qt::AlignHCenter);
  const int w = titre->sizeHint().width();
  titre->setGeometry(centre - w / 2, titre->y(), w, titre->height());
}

// Like the three helpers after it, ignores a null widget, so that the mode entries can list their
// controls without testing each one.
void MontreM(QWidget* w, bool visible) {
  if (w != nullptr) w->setVisible(visible);
}

void ActiveM(QWidget* w, bool actif) {
  if (w != nullptr) w->setEnabled(actif);
}

void EnfonceM(TSpeedButtonWidget* b, bool bas) {
  if (b != nullptr) b->setDown(bas);
}

// The entry is a catalogue number, turned into text at the time of the call, so the hint follows
// the language in use when the mode is entered.
void BulleM(QWidget* w, int entree) {
  if (w != nullptr) w->setToolTip(TexteAvecSauts(entree));
}

// The diagram buttons of an analyser shown and enabled, down for the diagrams shown.
template <std::size_t N>
void MontreDiagrammes(const std::array<TSpeedButtonWidget*, N>& boutons, const std::array<bool, N>& modes) {
  // Buttons and flags are paired by index alone. Callers must list the buttons in the order of the
  // record's flags: gain, phase, Nyquist, Black for ModesBode, and ReZ, ImZ, ModZ, PhiZ, Nyquist
  // for ModesZ.
  for (std::size_t k = 0; k < N; ++k) {
    MontreM(boutons[k], true);
    ActiveM(boutons[k], true);
    EnfonceM(boutons[k], modes[k]);
  }
}

// The analysers' frequency scale buttons: the record's scale down, with the help of mode mg.
void BoutonsEchelleFrequence(TFicheOscillo_QL7_001& f, int mg) {
  const TAidesMode aides = AidesMode(mg, f.DM1.modeSpectre2);
  // A recorded type of 1 presses the logarithmic button, any other value the linear one.
  EnfonceM(f.DM1.typeEchBodeZFreq == 1 ? f.SBBodeEchFreqLog : f.SBBodeEchFreqLin, true);
  if (f.SBBodeEchFreqLog != nullptr) f.SBBodeEchFreqLog->Tag = aides.SBBodeEchFreqLog;
  if (f.SBBodeEchFreqLin != nullptr) f.SBBodeEchFreqLin->Tag = aides.SBBodeEchFreqLin;
}

// The analyser's frequency range, at the window's frequency zoom, and the frequencies drawn
// within it.
void EtendueFrequences(TFicheOscillo_QL7_001& f, float fMin, float fMax) {
  // analyseBodeZ must exist here. The range is set first, then the window's own zoom is applied
  // again to it, and the search for the drawn frequencies comes last so that it works on both.
  TAnalyseBodeZ& a = *f.analyseBodeZ;
  a.setBodeZEtendueFreq(fMin, fMax);
  f.setZoomFreqBodeZ(f.zoomEchFIBZ);
  a.rechercheLimitesFreqDessineesBODEZ();
}

// The sweep's offset controls shown, with the trigger panel and the position bar, in the
// sweep and in XY.
void MontreDecalage(TFicheOscillo_QL7_001& f) {
  MontreM(f.PanelDeclenchement, true);
  f.MAJTBPosition();
  for (QWidget* w : {static_cast<QWidget*>(f.LDECALBalX1), static_cast<QWidget*>(f.LDECALBalX25),
                     static_cast<QWidget*>(f.TBDecalBAL), static_cast<QWidget*>(f.SBDecalBal)})
    MontreM(w, true);
  ActiveM(f.SBDecalBal, true);
  EnfonceM(f.SBDecalBal, f.DecalBalActif);
  if (f.TBDecalBAL != nullptr) {
    // The bar can be moved only while the offset switch is down, but it shows the stored offset in
    // either case: an offset of 0.25 puts it at 25.
    f.TBDecalBAL->setEnabled(f.DecalBalActif);
    f.TBDecalBAL->setPosition(platform::Round32(f.decalBal * 100.0L));
  }
}

// Sets a flag for the length of a scope, also when an exception passes.
class DrapeauM {
 public:
  // The earlier value is kept, not assumed to be false: a guard nested inside another on the same
  // flag puts back true, and the flag drops only when the outer guard ends. The flag must outlive
  // the guard, which holds a reference to it.
  explicit DrapeauM(bool& d) : d_(d), avant_(d) { d_ = true; }
  ~DrapeauM() { d_ = avant_; }
  DrapeauM(const DrapeauM&) = delete;
  DrapeauM& operator=(const DrapeauM&) = delete;

 private:
  bool& d_;
  bool avant_;
};

// The end of the entry into the sweep or XY: the channels' sensitivity offsets, the drawing mode,
// the cursors, then the mode's buttons (the mode's own one pressed, the hint of "add the curves"
// by mode) and a cleared screen.
void FinEntreeBalayageXY(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* boutonMode, int bulleAjouter) {
  // Curves are numbered by rank and channels by input, and CnxActifsBalXY leads from one to the
  // other. With channels 1 and 3 on, curve 0 takes the offset factor of channel 1 and curve 1 that
  // of channel 3. The bounds also cover a curve table shorter than the number of channels on.
  for (int k = 0; k < f.nbCnxActifsBalXY && static_cast<std::size_t>(k) < f.DM1.VM.size(); ++k) {
    const int c = f.CnxActifsBalXY[static_cast<std::size_t>(k)];
    if (c >= 0 && c < 4) f.DM1.VM[static_cast<std::size_t>(k)].decalVM = f.coDecalSens[static_cast<std::size_t>(c)];
  }
  ChoisitDessinVMO(f);
  f.MAJCurseurs(0);
  // Single shot and permanent acquisition exclude each other, so the single-shot button is offered
  // only outside the permanent mode.
  ActiveM(f.SBMonocoup, !f.ModePermanent);
  EnfonceM(boutonMode, true);
  // basculeMode cleared BalXYDispoDo at the start of the switch, so the button stays off until
  // sweep or XY data is available again.
  ActiveM(f.SBMemoriser, f.DM1.BalXYDispoDo);
  BulleM(f.SBMemoriser, 122);
  f.prepareCBAjouterCourbes();
  BulleM(f.SBAjouterCourbes_, bulleAjouter);
  if (f.SBAjouterCourbes_ != nullptr) f.SBAjouterCourbes_->ShowHint = true;
  f.dessinEffacementEcran();
  EnfonceM(f.SBAjouterCourbes_, f.AjouterLesCourbesBALXY);
}

}  // namespace

// ---- The switch ---------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::setModeGeneral(int mg1, bool avecTranslation) {
  // The sweep entry lets window messages run in its middle: a handler that asks for a mode
  // then gets it once this switch is over, never inside it.
  if (basculeEnCours) {
    // Only the latest request is kept: a second one made during the same switch replaces the
    // first. Its translation argument is not kept, and the loop below runs it with false.
    modeDemandePendantBascule = mg1;
    return;
  }
  // Forgets any earlier request, so that the loop below serves only those made during the switch
  // about to start.
  modeDemandePendantBascule = -1;
  basculeMode(mg1, avecTranslation);
  ChangementModeGL(*this, avecTranslation);
  // The limit of four rounds ends the case of two handlers that keep asking for each other's mode,
  // which would otherwise hold the window in this loop for ever.
  for (int tours = 0; modeDemandePendantBascule >= 0 && tours < 4; ++tours) {
    const int suivant = modeDemandePendantBascule;
    // Cleared before the switch, not after it, so that a request made during this round is still
    // there for the next one.
    modeDemandePendantBascule = -1;
    // A request for the mode just reached is dropped here, whereas a direct call with the present
    // mode applies it again in full; setNbDivEcran relies on that.
    if (suivant == DM1.modeGeneral) continue;
    // The mode reached last gets its OpenGL lists as any mode switch does.
    basculeMode(suivant, false);
    ChangementModeGL(*this, false);
  }
}

// Runs one complete switch: guards raised, new mode recorded, entry of that mode, epilogue. The
// entry itself calls quitteMode, at the point where the new mode needs the old one undone. The
// guards drop when the method returns, by whichever way.
void TFicheOscillo_QL7_001::basculeMode(int mg1, bool /*avecTranslation*/) {
  // An unknown mode leaves before the guards and before the record is touched, so the window stays
  // in its present mode.
  if (mg1 < mgBalayage || mg1 > mgZ) return;
  TCentrale* u = QL7;
  DrapeauM bascule(basculeEnCours);
  // The window's handlers leave the window alone meanwhile, the front panel's too.
  DrapeauM enReglage(reglagesEnCours);
  // Takes the place of the dispatcher's flag when there is no acquisition, because the guard needs
  // a variable to refer to. It is declared before the guard so that it outlives it.
  bool inutile = false;
  DrapeauM reglagesDispatcheur(acquisitionX != nullptr ? acquisitionX->dispatcheur.reglagesEnCours : inutile);

  // Common prologue. The measurement window's previews are no longer held back.
  if (TLienFenetreMesures* mesures = FenetreMesures()) mesures->RAZArretApercus();
  // Must come before modeGeneral is overwritten, as the entries pass ancModeGeneral to quitteMode.
  // When the present mode is applied again the two are equal, SortieMode returns its defaults and
  // nothing is undone.
  DM1.ancModeGeneral = DM1.modeGeneral;
  if (u != nullptr) u->attenteDeclenchement = false;
  DM1.modeGeneral = mg1;
  // The screen model learns the mode before the entries run, since they size and draw from it.
  if (EcranO != nullptr) EcranO->setModeGeneralE(mg1);
  setWindowTitle(TitreFenetreMode(mg1));
  // The sweep, XY and spectrum data no longer count as available after a switch. The flags of the
  // Bode and impedance records are not cleared here, so returning to an analyser can offer its
  // earlier record for storing.
  DM1.spectreDispoDo = DM1.fourierDispoDo = DM1.BalXYDispoDo = false;

  const bool analyseur = mg1 == mgBode || mg1 == mgZ;
  // The analysers exist at level 2 only: elsewhere a request for one runs the prologue and the
  // epilogue and nothing else.
  if (!analyseur || NiveauFonctions() == 2) {
    switch (mg1) {
      case mgBalayage:
        entreeBalayage();
        break;
      case mgXY:
        entreeXY();
        break;
      case mgSpectre:
        entreeSpectre();
        break;
      case mgBode:
        // The shared part comes first: it saves the trigger settings and leaves the previous mode
        // before entreeBode changes channels and controls. The impedance entry follows the same
        // order.
        entreeAnalyseur();
        entreeBode();
        break;
      case mgZ:
        entreeAnalyseur();
        entreeZ();
        break;
      default:
        break;
    }
  }
  epilogueMode();
}

void TFicheOscillo_QL7_001::epilogueMode() {
  MAJTagsLegendes();
  prepareEntetesVoies();
  // The number of lines per legend is worked out from the four display options before the legends
  // are sized and drawn below; changed after them, it would show only at the next layout.
  look.lignesVCA = determine_NBVCA(reglages.optionAffichageV_Eff, reglages.optionAffichageV_Moy,
                                   reglages.optionAffichagePhase, reglages.optionAffichageFrequence);
  MAJHints(*this);
  DimensionnementLegendes(*this);
  dessineLegendesO(*this);
  SuitDispositionPanneaux(*this);
}

// ---- Leaving a mode -------------------------------------------------------------------------------

void TFicheOscillo_QL7_001::boutonsSpectreCaches(int vers) {
  const int n = QL7 != nullptr ? std::clamp(QL7->nbCanauxUt, 0, 4) : 4;
  // Level 2 has one signal button per channel and the normalising button; below it a single button
  // stands for them. Only the set belonging to the level is hidden.
  if (NiveauFonctions() == 2) {
    // On the way to Bode the four signal buttons are hidden whatever the unit has; on the way to
    // another mode only those of the channels in use. Without a unit, n is 4 and the two cases
    // agree.
    const int k0 = vers == mgBode ? 4 : n;
    for (int k = 0; k < k0; ++k) MontreM(SBSpectreSignaux[static_cast<std::size_t>(k)], false);
    MontreM(SBNormeCOM, false);
  } else {
    MontreM(SBSpecEtCourbeX, false);
  }
  for (QWidget* w : {static_cast<QWidget*>(SBSpectreMonoVoieCourbe),
                     static_cast<QWidget*>(SBSpectreMonoVoieBarres),
                     static_cast<QWidget*>(SBRecherchePeriode), static_cast<QWidget*>(SBEnvoiSpectreGBF),
                     static_cast<QWidget*>(PBAcqSpectre), static_cast<QWidget*>(LAffichageSpectre),
                     static_cast<QWidget*>(LSpectreEchelleTemps)})
    MontreM(w, false);
}

// Carries out the list given by SortieMode, in the order of its fields. The new mode is already
// recorded in DM1 when it runs, so it works from its two arguments and not from DM1.modeGeneral.
void TFicheOscillo_QL7_001::quitteMode(int de, int vers) {
  // Below level 2 an analyser is recorded but never set up: leaving it undoes nothing (its
  // trigger settings were never saved).
  if ((de == mgBode || de == mgZ) && NiveauFonctions() != 2) return;
  const TSortieMode s = SortieMode(de, vers);
  TCentrale* u = QL7;
  // The outputs are stopped before the transition is sent, so that MAJEmission starts from
  // generators at rest. From Bode to impedance the list asks for no stop, entreeAnalyseur having
  // stopped them already.
  if (s.arreteGenerateurs && u != nullptr) u->arreteSA(3);
  if (s.contexteEmission != 0) MAJEmission(s.contexteEmission);
  const int nbCanaux = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 4;
  // Turns the choice of channels into a count from channel 0: four, the channels in use, or none.
  // Without a unit the channels in use count as four.
  const int nbVoies = s.voies == TVoiesQuittees::Quatre ? 4 : s.voies == TVoiesQuittees::Utilisees ? nbCanaux : 0;
  for (int v = 0; v < nbVoies; ++v) ActDesactComposantsVoie(v, false, true);
  if (s.cacheAbscisse) {
    MontreM(LAbscisse, false);
    for (TSpeedButtonWidget* b : SBVoiesAbs_) MontreM(b, false);
  }
  if (s.cacheSpectre) {
    boutonsSpectreCaches(vers);
    if (s.cacheEchellesFreqSpectre) {
      MontreM(SBSpecEchFreqLin, false);
      MontreM(SBSpecEchFreqLog, false);
    }
  }
  if (s.cachePanelBode) MontreM(PanelBode, false);
  if (s.cachePanelZ) MontreM(PanelZ, false);
  if (s.cacheDiagrammesBode)
    for (TSpeedButtonWidget* b : {SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack}) MontreM(b, false);
  if (s.cacheDiagrammesZ)
    for (TSpeedButtonWidget* b : {SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist}) MontreM(b, false);
  if (s.restaureGenerateurs) {
    const int nbSA = u != nullptr ? std::clamp(u->nbSA, 0, 2) : 0;
    // Outputs are numbered from 1. A generator window comes back only if its button on the bar is
    // down, and a missing callback counts as a button that is up; the button itself is enabled
    // again in both cases.
    for (int n = 1; n <= nbSA; ++n) {
      const bool voir = lien.voirGBFEnfonce && lien.voirGBFEnfonce(n);
      if (lien.montreGBF) lien.montreGBF(n, voir);
      if (lien.activeBoutonsGBF) lien.activeBoutonsGBF(n, true);
    }
    // The impedance analyser disables the mosaic also without outputs: it comes back always.
    if (lien.activeMosaique) lien.activeMosaique(true);
  }
  if (s.restaureDeclenchement) {
    // These values were stored by entreeAnalyseur, and they are given back only on the way to the
    // sweep, XY or the spectrum. Between the two analysers nothing is restored.
    tauxPretrigApp = TauxPretrigAppAvantBode;
    // The trigger type is held twice, by the window and by its trigger settings, and both copies
    // must be given back together.
    TypeDecl = TypeDeclAvantBode;
    declenchement.TypeDecl = TypeDeclAvantBode;
    declenchement.sensDecl = sensDeclAvantBode;
    declenchement.canalSynchro = canalSynchroAvantBode;
    if (u != nullptr) {
      // The trigger input must be set before AppliqueSeuil runs, because the level is converted by
      // the law of that input.
      u->voieSynchro = voieSynchroAvantBode;
      // The level in the unit and as shown, by the law of the trigger input given back.
      AppliqueSeuil(*u, USeuildeclAvantBode);
    }
  }
  if (u != nullptr && s.calibrage == TEchangeCalibrage::VersBodeZ) {
    // The state being left is stored before the other one is loaded; in the reverse order the
    // loaded calibration would be stored in its place and the old one lost. Bode and impedance
    // share one state, so going between them swaps nothing.
    u->MemoriseCalibrage(MemoCalibrageQL7DFT);
    u->RestitueCalibrage(MemoCalibrageQL7BodeZ);
  } else if (u != nullptr && s.calibrage == TEchangeCalibrage::VersBalayage) {
    u->MemoriseCalibrage(MemoCalibrageQL7BodeZ);
    u->RestitueCalibrage(MemoCalibrageQL7DFT);
  }
}

// ---- Shared pieces ----------------------------------------------------------------------------

void TFicheOscillo_QL7_001::incertitudesTemps() {
  // A local result keeps the record intact: when no sample interval is known the method returns
  // and the three stored uncertainties keep their values. Without a screen the pixel count is 0,
  // and the sample interval alone decides.
  TIncertitudesTemps i;
  if (!IncertitudesTemps(DM1.dtDo, DM1.balayageDo, EcranO != nullptr ? EcranO->ppdOh : 0.0f, i)) return;
  DM1.incertTEch = i.incertTEch;
  DM1.incertTPix = i.incertTPix;
  incertT = i.incertT;
}

// Gathers the state of channel k, lets BarresVoie work out both bars, then applies the result. k
// must be 0 to 3, as it indexes the arrays unchecked.
void TFicheOscillo_QL7_001::barresVoie(int k) {
  const auto c = static_cast<std::size_t>(k);
  TEntreeBarresVoie e;
  e.mode = DM1.modeGeneral;
  e.niveau = NiveauFonctions();
  e.nbDivVO = EcranO != nullptr ? EcranO->nbDivVO : 10;
  e.sbDecalBas = SBDecal[c] != nullptr && SBDecal[c]->Down();
  e.decalSens = decalSens_[c];
  e.zoomOSpec = zoomOSpec[c];
  e.posVertX = posVertX[c];
  e.posVertSpec = posVertSpec[c];
  const TBarresVoie b = BarresVoie(e);
  // The range goes in before the position, which belongs to the new range: entering the spectrum
  // at zoom 1 asks for 1000, beyond the 250 at which the sweep's bar ends.
  if (TTrackBarWidget* tb = TBdecal[c]) {
    tb->setMin(b.decalMin);
    tb->setMax(b.decalMax);
    tb->setFrequency(b.decalTick);
    tb->HelpContext = b.decalAide;
    tb->setEnabled(b.decalActif);
    tb->setPosition(b.decalPosition);
  }
  if (LDecalSensX1[c] != nullptr) LDecalSensX1[c]->setText(b.libelleX1);
  if (LdecalSensX25[c] != nullptr) LdecalSensX25[c]->setText(b.libelleX2);
  if (b.sbDecalChange) ActiveM(SBDecal[c], b.sbDecalActif);
  if (TTrackBarWidget* tb = TBPosition[c]) {
    // For the spectrum below level 2 the range, ticks and position stay as the previous mode left
    // them, and the bar is only disabled.
    if (b.posPlageChangee) {
      tb->setMin(b.posMin);
      tb->setMax(b.posMax);
      tb->setFrequency(b.posTick);
      tb->setPosition(b.posPosition);
    }
    tb->setEnabled(b.posActif);
  }
}

// Shows one of the two sets of time buttons and hides the other. The mode must already be
// recorded, since the help tags are looked up from DM1.modeGeneral.
void TFicheOscillo_QL7_001::boutonsBaseTemps(bool xy) {
  const TAidesMode aides = AidesMode(DM1.modeGeneral, DM1.modeSpectre2);
  std::vector<TSpeedButtonWidget*>& montres = xy ? SBDureesXY : SBBals1;
  std::vector<TSpeedButtonWidget*>& caches = xy ? SBBals1 : SBDureesXY;
  for (TSpeedButtonWidget* b : caches) MontreM(b, false);
  for (std::size_t k = 0; k < montres.size(); ++k) {
    TSpeedButtonWidget* b = montres[k];
    b->show();
    // Only the first nbBalsActifs buttons can be used; the rest are shown but disabled. With 12
    // active, button 11 is enabled and button 12 is not.
    b->setEnabled(static_cast<int>(k) < look.nbBalsActifs);
    if (static_cast<int>(k) == DM1.idxBalayageDo) b->setDown(true);
    // The tag is the mode's base plus the rank: button 3 gets 110403 in the sweep and 380403 in
    // XY. A base of 0 leaves the tag unchanged.
    if (aides.baseTemps != 0) b->Tag = aides.baseTemps + static_cast<int>(k);
  }
}

// Brings the whole trigger panel into line with the stored settings: buttons, level text, level
// bar and pretrigger. The settings must be final by now, so the entries call it after the channels
// and the trigger channel are in place. Without a unit it does nothing.
void TFicheOscillo_QL7_001::blocDeclenchement() {
  TCentrale* u = QL7;
  if (u == nullptr) return;
  // The unit triggers on the input of the trigger channel shown (after an analyser, the one
  // saved on the way in and given back).
  u->setVoieSynchro(u->voieSynchro, false);
  EnfonceM(SBMontant, declenchement.sensDecl == 0);
  EnfonceM(SBDescendant, declenchement.sensDecl != 0);
  // Types 1, 2 and 3 are level, external and automatic. Another value presses none of the three.
  EnfonceM(SBSynchroSeuil, TypeDecl == 1);
  EnfonceM(SBSynchroExt, TypeDecl == 2);
  EnfonceM(SBSynchroAuto, TypeDecl == 3);
  changeTypeDecl(TypeDecl);
  // Automatic triggering is offered only in permanent acquisition, external triggering only on a
  // unit that has the input, and level triggering without condition.
  ActiveM(SBSynchroAuto, ModePermanent);
  ActiveM(SBSynchroSeuil, true);
  ActiveM(SBSynchroExt, u->synchroExterneDispo);
  // No trigger channel (-1, or one without a button) presses no button.
  const int canal = declenchement.canalSynchro;
  if (canal >= 0 && canal < 4) EnfonceM(SBVoiesSynchro[static_cast<std::size_t>(canal)], true);
  if (EditUSeuilDecl != nullptr) {
    // While the text is written the edit's change handling is held back, so that it is not taken
    // for a level typed by the user.
    DrapeauM b(bloqueChangeEdit);
    EditUSeuilDecl->setText(QStringLiteral("  ") + FormateNombre(3, 4, u->vSeuilDecl) + u->unitevSeuil);
  }
  {
    DrapeauM b(bloqueTBUSeuil);
    // Must run before the position is worked out: it refreshes vSeuilDeclMax and keeps the unit's
    // level within it, and both enter the formula below.
    MAJTBUSeuil();
    // The bar is centred on 0 with its sign reversed: over -100 to 100, a level of 1 with a
    // maximum of 2 gives 200 x 1 / 2 / 2, hence position -50. A maximum of 0 would divide by zero,
    // so the bar is then left where it is.
    if (TBUSeuilX != nullptr && vSeuilDeclMax > 0)
      TBUSeuilX->setPosition(-platform::Trunc32(static_cast<long double>(TBUSeuilX->Max() - TBUSeuilX->Min()) *
                                                u->vSeuilDecl / vSeuilDeclMax / 2));
  }
  // Rounded once, so that the bar and the text show the same whole percentage.
  const int pretrig = platform::Round32(tauxPretrigApp);
  if (TBPretrig != nullptr) TBPretrig->setPosition(pretrig);
  if (EditPreTrig != nullptr) {
    DrapeauM b(bloqueChangeEdit);
    EditPreTrig->setText(QStringLiteral("  ") + QString::number(pretrig) + QStringLiteral(" %"));
  }
  prepareComposantsDeclenchement();
}

// The channels are switched on again one by one as the sweep, XY or spectrum mode is entered,
// and the first one on becomes the trigger channel: the one the user chose stays the trigger
// channel while it is on in the new mode.
void TFicheOscillo_QL7_001::reprendCanalSynchro(int canal) {
  // Channel -1 means that there was none, and a channel that is the trigger channel already needs
  // no change; both end here.
  if (canal < 0 || canal >= 4 || canal == declenchement.canalSynchro) return;
  // The spectrum keeps its own set of active channels, apart from the one shared by the sweep and
  // XY. The set must be the new mode's, hence the test on the mode already recorded.
  const ParCanal<bool>& actifs = DM1.modeGeneral == mgSpectre ? CASpectre : CAOsc;
  if (actifs[static_cast<std::size_t>(canal)]) changeCanalSynchro(canal);
}

// ---- Entering the analysers ------------------------------------------------------------------

void TFicheOscillo_QL7_001::entreeAnalyseur() {
  TCentrale* u = QL7;
  const int mg1 = DM1.modeGeneral;
  MontreM(PanelSpectre_, false);
  if (mg1 == mgZ) MontreM(PanelTemps_, false);
  // The trigger settings, saved on every entry (also from one analyser to the other).
  TauxPretrigAppAvantBode = tauxPretrigApp;
  // Saved before quitteMode is called at the end and before the analyser's own entry changes any
  // channel. The values are given back by quitteMode when an analyser is left for the sweep, XY or
  // the spectrum.
  TypeDeclAvantBode = TypeDecl;
  sensDeclAvantBode = declenchement.sensDecl;
  canalSynchroAvantBode = declenchement.canalSynchro;
  // Without a unit the level and input saved earlier stay as they were; quitteMode likewise skips
  // them when there is no unit.
  if (u != nullptr) {
    USeuildeclAvantBode = u->USeuilDecl;
    voieSynchroAvantBode = u->voieSynchro;
  }
  // The generator windows are hidden and their buttons on the bar disabled.
  const int nbSA = u != nullptr ? u->nbSA : 0;
  for (int n = 1; n <= std::min(nbSA, 2); ++n) {
    if (lien.montreGBF) lien.montreGBF(n, false);
    if (lien.activeBoutonsGBF) lien.activeBoutonsGBF(n, false);
  }
  // The impedance mode disables the mosaic even on a unit without outputs, Bode only where there
  // is at least one. quitteMode enables it again in both cases.
  if ((mg1 == mgZ || nbSA > 0) && lien.activeMosaique) lien.activeMosaique(false);
  if (u != nullptr) {
    // Both outputs are stopped before the memory is shared out, so that neither is running while
    // its share changes.
    u->arreteSA(3);
    u->taRAMAcqMaxBodeZ = 8192;
    // On a unit with two outputs the sharing waits for the second generator window; a missing
    // callback counts as a missing window. A unit with another number of outputs is not held back
    // by this test.
    const bool sansFenetre2 = u->nbSA == 2 && !(lien.GBFExiste && lien.GBFExiste(2));
    if (!sansFenetre2) u->PartageRAMTorva(mg1, VoieZSA_);
  }
  // Comes last, once the trigger settings are saved. Coming from the sweep, XY or the spectrum,
  // this is where the analysers' calibration replaces the present one.
  quitteMode(DM1.ancModeGeneral, mg1);
}

// Sets up the Bode screen after entreeAnalyseur has run. The controls come first, then the
// channels, the screen model, the frequency range and the analyser's own flags, and the drawing
// comes at the end, when all it reads is in place.
void TFicheOscillo_QL7_001::entreeBode() {
  TCentrale* u = QL7;
  MontreM(PanelTemps_, false);
  MontreM(PanelDeclenchement, false);
  // Needed when coming from impedance: SortieMode does not ask for the impedance panel to be
  // hidden between the two analysers, so it is done here.
  MontreM(PanelZ, false);
  PlacePartieFreqBodeZ(*this);
  MontreM(PanelBode, true);
  // An analyser runs on demand, so permanent acquisition is disabled and the single-shot button
  // becomes its start button, with its own help tag, hint and caption.
  ActiveM(SBModePermanent, false);
  ActiveM(SBMonocoup, true);
  SBMonocoup->Tag = AidesMode(mgBode, DM1.modeSpectre2).SBMonocoup;
  BulleM(SBMonocoup, 678);
  PrepareCaptionDemarrer(*this, mgBode, true);
  MontreM(LAbscisse, false);
  for (TSpeedButtonWidget* b : SBVoiesAbs_) {
    MontreM(b, false);
    ActiveM(b, false);
  }
  MontreDiagrammes<4>({SBBodeGain, SBBodePhase, SBBodeNyquist, SBBodeBlack}, DM1.ModesBode);
  BoutonsEchelleFrequence(*this, mgBode);
  EnfonceM(DM1.typeEchBodeGain == 1 ? SBBodeGaindB : SBBodeGainT, true);
  EnfonceM(SBBodeNyquistPtCritique, DM1.voirPointCritiqueX);
  EnfonceM(SBBodeNyquistOrtho, DM1.NyquistOrtho);
  // The four channels.
  for (int k = 0; k < 4; ++k) barresVoie(k);
  if (u != nullptr)
    for (int k = 0; k < 4; ++k) u->desactiveVoieA(static_cast<std::uint8_t>(k), false);
  // The count restarts from 0 after the inputs are switched off and before the channels are
  // activated again, so that channels counted in an earlier visit are not counted twice.
  nbVoiesActivesBODE = 0;
  // The false holds back the display update for all four: ranges, scales and phase unit are not
  // set yet. The call for channel 3 further down makes that update.
  for (int c = 0; c < 4; ++c) activationCanalX(c, VABode[static_cast<std::size_t>(c)], false);
  for (std::size_t k = 0; k < 4; ++k) {
    ActiveM(SBVoiesActives[k], true);
    EnfonceM(SBVoiesActives[k], VABode[k]);
    // Inversion, filters and sensitivities cannot be chosen by hand while the analyser is in use.
    ActiveM(SBInversion[k], false);
    for (TSpeedButtonWidget* b : SBFiltre[k]) ActiveM(b, false);
    for (TSpeedButtonWidget* b : sbSens[k]) ActiveM(b, false);
    // Read after the button has been set just above: a channel can be picked as the Bode input
    // only while it is on.
    const bool active = SBVoiesActives[k] != nullptr && SBVoiesActives[k]->Down();
    ActiveM(SBBodeVoiesEn[k], active);
    if (static_cast<int>(k) == voieEntreeBode_Phys) EnfonceM(SBBodeVoiesEn[k], true);
  }
  MAJActivationSBModeDiff();
  // The erase choice of the next run.
  EnfonceM(SBBodeEffToutesAcq, EffacementAcqsBode == 0);
  // 0 presses the button for all runs and 1 the one for the last run.
  EnfonceM(SBBodeEffDernAcq, EffacementAcqsBode == 1);
  // The display of the record.
  if (EcranO != nullptr) {
    // The screen model has its own copies of the display flags, in the order gain, phase, Nyquist,
    // Black. They must be set before the analyser lays out its quadrants below.
    EcranO->modeGainE = DM1.ModesBode[0];
    EcranO->modePhaseE = DM1.ModesBode[1];
    EcranO->modeNyquistE = DM1.ModesBode[2];
    EcranO->modeBlackE = DM1.ModesBode[3];
    EcranO->typeEchBodeFreqE = DM1.typeEchBodeZFreq;
    EcranO->typeEchBodeGainE = DM1.typeEchBodeGain;
  }
  EtendueFrequences(*this, DM1.fBMin, DM1.fBMax);
  TAnalyseBodeZ& a = *analyseBodeZ;
  a.setModesBode(DM1.ModesBode[0], DM1.ModesBode[1], DM1.ModesBode[2], DM1.ModesBode[3]);
  SetUnitePhase(DM1.UnitePhase);
  // Channel 3 gets the state it already has; the call is made for its last argument, which updates
  // the display now that the range, the scales and the phase unit are known.
  activationCanalX(3, VABode[3], true);
  EnfonceM(DM1.UnitePhase == 0 ? SBBodePhaseRadian : SBBodePhaseDegre, true);
  a.changePointCritique(DM1.voirPointCritiqueX);
  a.MAJBode();
  MAJCurseurs(false);
  // BodeDispoDo survives a mode switch, so a Bode record made before a visit to another mode can
  // still be stored on return.
  ActiveM(SBMemoriser, DM1.BodeDispoDo);
  BulleM(SBMemoriser, 718);
  EnfonceM(SBBode, true);
  prepareCBAjouterCourbes();
  BulleM(SBAjouterCourbes_, 717);
  // Ten bar units to the volt: 2.5 V puts the bar at 25. The impedance bar runs the other way.
  if (TBLimitationUe != nullptr) TBLimitationUe->setPosition(platform::Round32(UeMaxBodeZ * 10.0L));
  if (labelsBodeZ.EditLimitationUe != nullptr)
    labelsBodeZ.EditLimitationUe->setText(FormateNombre(3, 4, UeMaxBodeZ) + QStringLiteral("V"));
  PlacePanelGestionMesuresAnalyseur(*this);
  a.dessineBode();
  EnfonceM(SBAjouterCourbes_, AjouterLesCourbesBode);
}

// Sets up the impedance screen after entreeAnalyseur, in much the same order as entreeBode. Its
// channels are not chosen by the user: VoieZZR and VoieZR are on and the other ones off.
void TFicheOscillo_QL7_001::entreeZ() {
  TCentrale* u = QL7;
  MontreM(PanelTemps_, false);
  MontreM(PanelDeclenchement, false);
  MontreM(PanelBode, false);
  PlacePartieFreqBodeZ(*this);
  MontreM(PanelZ, true);
  dessineSBZModZ(*this);
  MontreDiagrammes<5>({SBZReZ, SBZImZ, SBZModZ, SBZPhiZ, SBZNyquist}, DM1.ModesZ);
  ActiveM(SBModePermanent, false);
  ActiveM(SBMonocoup, true);
  SBMonocoup->Tag = AidesMode(mgZ, DM1.modeSpectre2).SBMonocoup;
  BulleM(SBMonocoup, 848);
  PrepareCaptionDemarrer(*this, mgZ, true);
  const int nbCanaux = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 4;
  MontreM(LAbscisse, false);
  for (int k = 0; k < nbCanaux; ++k) {
    MontreM(SBVoiesAbs_[static_cast<std::size_t>(k)], false);
    ActiveM(SBVoiesAbs_[static_cast<std::size_t>(k)], false);
  }
  BoutonsEchelleFrequence(*this, mgZ);
  EnfonceM(DM1.typeEchZZ == 1 ? SBZZLog : SBZZLin, true);
  for (int k = 0; k < nbCanaux; ++k) {
    const auto c = static_cast<std::size_t>(k);
    barresVoie(k);
    if (u != nullptr) u->desactiveVoieA(static_cast<std::uint8_t>(k), false);
    // Two channels carry the measurement. Every input was just switched off, and the activation
    // itself follows once the display is set up; here only the buttons show the choice.
    EnfonceM(SBVoiesActives[c], k == VoieZZR || k == VoieZR);
    ActiveM(SBInversion[c], false);
    for (TSpeedButtonWidget* b : SBFiltre[c]) ActiveM(b, false);
    for (TSpeedButtonWidget* b : sbSens[c]) ActiveM(b, false);
  }
  // No differential input in the impedance set-up.
  MAJActivationSBModeDiff();
  EnfonceM(SBZEffToutesAcq, EffacementAcqsZ == 0);
  EnfonceM(SBZEffDernAcq, EffacementAcqsZ == 1);
  if (EcranO != nullptr) {
    EcranO->modeZReZE = DM1.ModesZ[0];
    EcranO->modeZImZE = DM1.ModesZ[1];
    EcranO->modeZModZE = DM1.ModesZ[2];
    EcranO->modeZPhiZE = DM1.ModesZ[3];
    EcranO->modeZNyquistE = DM1.ModesZ[4];
    EcranO->typeEchZFreqE = DM1.typeEchBodeZFreq;
    EcranO->typeEchZZE = DM1.typeEchZZ;
  }
  EtendueFrequences(*this, DM1.fZMin, DM1.fZMax);
  TAnalyseBodeZ& a = *analyseBodeZ;
  // The wiring panel placed for the limitation option, its controls shown with it (the display
  // worked out below draws the sketch again).
  RepositionneCompLimitationUe(*this);
  for (QWidget* w : {static_cast<QWidget*>(TBLimitationUe), static_cast<QWidget*>(TBLimitationUeZ),
                     static_cast<QWidget*>(labelsBodeZ.LLImitationUe), static_cast<QWidget*>(labelsBodeZ.EditLimitationUe),
                     static_cast<QWidget*>(labelsBodeZ.LLimitationUeZ), static_cast<QWidget*>(labelsBodeZ.EditLimitationUeZ)})
    MontreM(w, optionLimitationUe == 1);
  // The stored flags are made to differ from the requested ones, so that the impedance display
  // is worked out and drawn again.
  const bool reZ = DM1.ModesZ[0];
  DM1.ModesZ[0] = !reZ;
  // reZ holds the recorded flag, so the display asked for is the recorded one, although the field
  // was inverted just before. One differing flag is enough, and the other four are passed as they
  // are.
  a.setModesZ(reZ, DM1.ModesZ[1], DM1.ModesZ[2], DM1.ModesZ[3], DM1.ModesZ[4]);
  a.setZTypeEch(DM1.typeEchBodeZFreq, DM1.typeEchZZ);
  SetUnitePhase(DM1.UnitePhase);
  // Switches channel 3 off with a display update. The loop below then gives all four their final
  // state, so channel 3 comes on again if it is one of the two measuring channels.
  activationCanalX(3, false, true);
  EnfonceM(DM1.UnitePhase == 0 ? SBZPhaseRadian : SBZPhaseDegre, true);
  EnfonceM(SBZNyquistOrtho, DM1.ZNyquistOrtho);
  for (int k = 0; k < 4; ++k) activationCanalX(k, k == VoieZZR || k == VoieZR);
  for (int k = 0; k < 4; ++k) {
    TSpeedButtonWidget* b = SBVoiesActives[static_cast<std::size_t>(k)];
    EnfonceM(b, k == VoieZZR || k == VoieZR);
    // The hint is turned off because the buttons only show the wiring here; the sweep and XY
    // entries turn it on again.
    if (b != nullptr) b->ShowHint = false;
  }
  const auto presse = [](auto& boutons, int i) {
    // An index outside the list, such as -1, presses nothing.
    if (i >= 0 && static_cast<std::size_t>(i) < boutons.size()) EnfonceM(boutons[static_cast<std::size_t>(i)], true);
  };
  presse(SBZEAiZ, VoieZZR);
  presse(SBZEAiR, VoieZR);
  // Generator outputs are numbered from 1 and buttons from 0: output 2 presses button 1, and 0
  // presses none.
  presse(SBZSAi, VoieZSA_ - 1);
  presse(SBZChxResA, idxZResA);
  presse(SBZChxResMult, idxZResMult);
  MAJCurseurs(false);
  ActiveM(SBMemoriser, DM1.ZDispoDo);
  EnfonceM(SBZ, true);
  // The bar runs from 10 V at 20 to 2 V at 100 (the rule its change applies): its position is
  // that rule's inverse, so that any amplitude of 2 to 10 V stays within the bar.
  if (TBLimitationUeZ != nullptr)
    TBLimitationUeZ->setPosition(120 - platform::Round32(UeMaxBodeZ * 10.0L));
  if (labelsBodeZ.EditLimitationUeZ != nullptr)
    labelsBodeZ.EditLimitationUeZ->setText(FormateNombre(3, 4, UeMaxBodeZ) + QStringLiteral("V"));
  PlacePanelGestionMesuresAnalyseur(*this);
  // The full redraw waits until the panels have been placed and the display flags set.
  dessinNormalEcran(true);
  EnfonceM(SBAjouterCourbes_, AjouterLesCourbesZ);
}

// ---- Entering the sweep and XY ---------------------------------------------------------------

void TFicheOscillo_QL7_001::entreeBalayage() {
  // Sets up the sweep in numbered steps whose order matters: leave the old mode, show the
  // controls, switch the channels on, apply time base and sensitivities, then the trigger, and
  // last the buttons and the cleared screen.
  TCentrale* u = QL7;
  const int n = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 4;
  // 1.
  MontreM(PanelSpectre_, false);
  EnfonceM(SBModePermanent, ModePermanent);
  // The unit is told as well as the button, so that both agree on whether acquisition goes on by
  // itself.
  if (u != nullptr) u->acquisitionUtilisateur = ModePermanent;
  quitteMode(DM1.ancModeGeneral, mgBalayage);
  // Read after quitteMode, which gives back the trigger channel saved before an analyser, and
  // before the channels are activated again, which can change it. reprendCanalSynchro uses it
  // later.
  const int canalSynchroAvant = declenchement.canalSynchro;
  // 2.
  PrepareCaptionDemarrer(*this, mgBalayage, true);
  BulleM(SBMonocoup, 116);
  ActiveM(SBModePermanent, true);
  aecAuDeb_ = ModePermanent;
  // Follows the button as just set, not the stored mode; if there is no such button, single shot
  // is enabled.
  ActiveM(SBMonocoup, !(SBModePermanent != nullptr && SBModePermanent->Down()));
  // 3.
  MontreM(PanelTemps_, true);
  MontreDecalage(*this);
  // 4.
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    barresVoie(k);
    // A stored filter outside 0 to 3 is brought to the nearest one, so that the index into the
    // four buttons stays valid.
    const int f = std::clamp(filtre[c], 0, 3);
    EnfonceM(SBFiltre[c][static_cast<std::size_t>(f)], true);
  }
  // 5.
  DM1.trame = 0;
  DM1.trameAMemo = 0;
  MontreM(LAbscisse, true);
  for (int k = 0; k < n; ++k) {
    MontreM(SBVoiesAbs_[static_cast<std::size_t>(k)], true);
    // The abscissa buttons are shown in the sweep too, but only XY enables them.
    ActiveM(SBVoiesAbs_[static_cast<std::size_t>(k)], false);
  }
  // 6. Always the four channels, also on a unit with fewer: the last call updates the display.
  if (u != nullptr)
    for (int k = 0; k < n; ++k) u->desactiveVoieA(static_cast<std::uint8_t>(k), false);
  nbCnxActifsBalXY = 0;
  // The flags are copied because they are cleared on the next line and the loop then switches
  // channels on from the copy. Read from CAOsc itself, every channel would come out off.
  const ParCanal<bool> copie = CAOsc;
  CAOsc = {false, false, false, false};
  for (int c = 0; c < 4; ++c) activationCanalX(c, copie[static_cast<std::size_t>(c)], c == 3);
  prepareIDXTraitt();
  // 7.
  boutonsBaseTemps(false);
  PrepareAffParamEchantillonnage(*this);
  for (int c = 0; c < n; ++c) {
    const auto k = static_cast<std::size_t>(c);
    // The sweep and XY share these sensitivity indexes, while the spectrum has its own, so each
    // side returns to its own settings. The button is pressed only if the index has one.
    changeSensibiliteX(c, idxSensCAOsc[k]);
    if (idxSensCAOsc[k] >= 0 && static_cast<std::size_t>(idxSensCAOsc[k]) < sbSens[k].size())
      EnfonceM(sbSens[k][static_cast<std::size_t>(idxSensCAOsc[k])], true);
  }
  TitreCentre(LTitreTempsX_, TextesUI[260]);
  // 8.
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    ActiveM(SBVoiesActives[c], true);
    EnfonceM(SBVoiesActives[c], CAOsc[c]);
    if (SBVoiesActives[c] != nullptr) SBVoiesActives[c]->ShowHint = true;
  }
  // The same passage from curve rank to channel as for the sensitivity offsets: curve k takes the
  // vertical position of the channel that CnxActifsBalXY gives for it.
  for (int k = 0; k < DM1.nbVM && k < 4 && static_cast<std::size_t>(k) < DM1.VM.size(); ++k) {
    const int c = CnxActifsBalXY[static_cast<std::size_t>(k)];
    if (c >= 0 && c < 4) DM1.VM[static_cast<std::size_t>(k)].posVertVM = posVertX[static_cast<std::size_t>(c)];
  }
  MAJActivationVoie();
  // Lets the waiting window events run now that the channels are set. The flags raised in
  // basculeMode are still up, so handlers leave the settings alone and a request for another mode
  // is queued for setModeGeneral.
  platform::ProcessMessages();
  reprendCanalSynchro(canalSynchroAvant);
  // 9.
  blocDeclenchement();
  // 10. The time uncertainties, once a sample interval is known.
  incertitudesTemps();
  // 11.
  for (std::size_t k = 0; k < SBBals1.size(); ++k) SBBals1[k]->Tag = 110400 + static_cast<int>(k);
  // Clears the screen and presses the mode's button last, after the trigger and the time
  // uncertainties are in place.
  FinEntreeBalayageXY(*this, SBBalayage, 124);
}

// Follows the sweep's entry with three differences: the channels in use are handled and not always
// four, the abscissa channel is chosen, and the time panel is shown only at the very end.
void TFicheOscillo_QL7_001::entreeXY() {
  TCentrale* u = QL7;
  const int n = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 4;
  MontreM(PanelSpectre_, false);
  quitteMode(DM1.ancModeGeneral, mgXY);
  const int canalSynchroAvant = declenchement.canalSynchro;
  EnfonceM(SBModePermanent, ModePermanent);
  if (u != nullptr) u->acquisitionUtilisateur = ModePermanent;
  PrepareCaptionDemarrer(*this, mgXY, true);
  BulleM(SBMonocoup, 116);
  SBMonocoup->Tag = AidesMode(mgXY, DM1.modeSpectre2).SBMonocoup;
  ActiveM(SBModePermanent, true);
  aecAuDeb_ = ModePermanent;
  ActiveM(SBMonocoup, !(SBModePermanent != nullptr && SBModePermanent->Down()));
  MontreDecalage(*this);
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    barresVoie(k);
    EnfonceM(SBFiltre[c][static_cast<std::size_t>(std::clamp(filtre[c], 0, 3))], true);
  }
  DM1.trame = 0;
  DM1.trameAMemo = 0;
  if (u != nullptr)
    for (int k = 0; k < n; ++k) u->desactiveVoieA(static_cast<std::uint8_t>(k), false);
  nbCnxActifsBalXY = 0;
  // The channels keep their own flags; the last one updates the display.
  const ParCanal<bool> actifs = CAOsc;
  // Display updates are held back until the last channel in use. With two channels, channel 1
  // makes the update.
  for (int c = 0; c < n; ++c) activationCanalX(c, actifs[static_cast<std::size_t>(c)], c == n - 1);
  prepareIDXTraitt();
  boutonsBaseTemps(true);
  PrepareAffParamEchantillonnage(*this);
  for (int c = 0; c < n; ++c) {
    const auto k = static_cast<std::size_t>(c);
    changeSensibiliteX(c, idxSensCAOsc[k]);
    if (idxSensCAOsc[k] >= 0 && static_cast<std::size_t>(idxSensCAOsc[k]) < sbSens[k].size())
      EnfonceM(sbSens[k][static_cast<std::size_t>(idxSensCAOsc[k])], true);
  }
  TitreCentre(LTitreTempsX_, TextesUI[134]);
  // The abscissa: a channel whose input is active; the one in use pressed.
  MontreM(LAbscisse, true);
  // Must come before the buttons below, since it may change CanalAbsPhys, and after the channels
  // are activated, since the choice depends on the inputs that are on.
  CorrigeCanalAbs(CanalAbsPhys);
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    MontreM(SBVoiesAbs_[c], true);
    // An input can be the abscissa only while the unit has it active; without a unit none can be
    // chosen.
    ActiveM(SBVoiesAbs_[c], u != nullptr && c < u->VoiesX.size() && u->VoiesX[c].active);
  }
  if (CanalAbsPhys >= 0 && CanalAbsPhys < 4) EnfonceM(SBVoiesAbs_[static_cast<std::size_t>(CanalAbsPhys)], true);
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    ActiveM(SBVoiesActives[c], true);
    EnfonceM(SBVoiesActives[c], CAOsc[c]);
    if (SBVoiesActives[c] != nullptr) SBVoiesActives[c]->ShowHint = true;
  }
  for (int k = 0; k < DM1.nbVM && k < 4 && static_cast<std::size_t>(k) < DM1.VM.size(); ++k) {
    const int c = CnxActifsBalXY[static_cast<std::size_t>(k)];
    if (c >= 0 && c < 4) DM1.VM[static_cast<std::size_t>(k)].posVertVM = posVertX[static_cast<std::size_t>(c)];
  }
  MAJActivationVoie();
  platform::ProcessMessages();
  // The channel chosen before the inputs were switched on again is given back before
  // blocDeclenchement, which presses the button of the trigger channel in use.
  reprendCanalSynchro(canalSynchroAvant);
  blocDeclenchement();
  incertitudesTemps();
  FinEntreeBalayageXY(*this, SBXY, 676);
  MontreM(PanelTemps_, true);
}

// ---- Entering the spectrum ------------------------------------------------------------------

void TFicheOscillo_QL7_001::entreeSpectre() {
  TCentrale* u = QL7;
  const int n = u != nullptr ? std::clamp(u->nbCanauxUt, 0, 4) : 4;
  const bool niveau2 = NiveauFonctions() == 2;
  // 1.
  quitteMode(DM1.ancModeGeneral, mgSpectre);
  // Taken once quitteMode has given back any saved channel, and before the activations below can
  // replace it.
  const int canalSynchroAvant = declenchement.canalSynchro;
  PrepareCaptionDemarrer(*this, mgXY, true);
  BulleM(SBMonocoup, 116);
  SBMonocoup->Tag = AidesMode(mgSpectre, DM1.modeSpectre2).SBMonocoup;
  EnfonceM(SBModePermanent, ModePermanent);
  ActiveM(SBModePermanent, true);
  if (u != nullptr) u->acquisitionUtilisateur = ModePermanent;
  aecAuDeb_ = ModePermanent;
  ActiveM(SBMonocoup, !(SBModePermanent != nullptr && SBModePermanent->Down()));
  // 2.
  MontreM(PanelDeclenchement, true);
  // These offset controls belong to the sweep and XY, where MontreDecalage shows them again.
  for (QWidget* w : {static_cast<QWidget*>(LDECALBalX1), static_cast<QWidget*>(LDECALBalX25),
                     static_cast<QWidget*>(TBDecalBAL), static_cast<QWidget*>(SBDecalBal)})
    MontreM(w, false);
  // 3. and 4.
  for (int k = 0; k < n; ++k) {
    const auto c = static_cast<std::size_t>(k);
    ActiveM(SBVoiesActives[c], true);
    EnfonceM(SBVoiesActives[c], CASpectre[c]);
    ActiveM(SBVoiesAbs_[c], false);
    MontreM(SBDecal[c], false);
    barresVoie(k);
    if (!niveau2 && TBPosition[c] != nullptr) TBPosition[c]->show();
    EnfonceM(SBFiltre[c][static_cast<std::size_t>(std::clamp(filtre[c], 0, 3))], true);
    if (u != nullptr) {
      u->desactiveVoieA(static_cast<std::uint8_t>(k), false);
      // The sensitivity is looked up in the unit's table for this channel. If the table is too
      // short or the index out of range, the previous value stays. MAJTBUSeuil later uses sensSpec
      // for the trigger limits.
      const int idx = idxSensCASpectre[c];
      if (c < u->SensibsUt.size() && idx >= 0 && static_cast<std::size_t>(idx) < u->SensibsUt[c].size())
        sensSpec[c] = u->SensibsUt[c][static_cast<std::size_t>(idx)];
      if (c < u->sSensibsUt.size() && idx >= 0 && static_cast<std::size_t>(idx) < u->sSensibsUt[c].size())
        sSensSpec[c] = u->sSensibsUt[c][static_cast<std::size_t>(idx)];
    }
  }
  // 5.
  nbCnxActifsSpec = 0;
  const ParCanal<bool> actifs = CASpectre;
  for (int c = 0; c < n; ++c) {
    // The last activation updates the display only with modeSpectre2 at 1; otherwise no call in
    // this loop does, and the redraw at the end of the entry shows the result.
    const bool derniere = DM1.modeSpectre2 == 1 && c == n - 1;
    activationCanalX(c, actifs[static_cast<std::size_t>(c)], derniere);
  }
  // 6.
  prepareIDXTraitt();
  changeTypeDecl(TypeDecl);
  setBalayageX(DM1.idxResSpectreDo);
  // The time scales the record allows, before they are placed and shown.
  MAJNbBalsActifs(*this);
  MAJPositionnementComposantsSpectre(*this);
  MAJActivationComposantsSpectre(*this);
  PrepareAffParamEchantillonnage(*this);
  MontreM(SBSpecEchFreqLin, false);
  MontreM(SBSpecEchFreqLog, false);
  const auto presse = [](std::vector<TSpeedButtonWidget*>& boutons, int i) {
    // As with the impedance buttons, an index without a button presses nothing.
    if (i >= 0 && static_cast<std::size_t>(i) < boutons.size()) boutons[static_cast<std::size_t>(i)]->setDown(true);
  };
  // The linear and the logarithmic lists each have their stored choice pressed, so either is right
  // when the scale type changes.
  presse(SBEchFreqSpecLin, DM1.idxEchFreqSPEC_LIN_Do);
  presse(SBEchFreqSpecLog, DM1.idxEchFreqSPEC_LOG_Do);
  presse(SBResSpec, DM1.idxResSpectreDo);
  for (int c = 0; c < n; ++c) {
    const auto k = static_cast<std::size_t>(c);
    changeSensibiliteX(c, idxSensCASpectre[k]);
    if (idxSensCASpectre[k] >= 0 && static_cast<std::size_t>(idxSensCASpectre[k]) < sbSens[k].size())
      EnfonceM(sbSens[k][static_cast<std::size_t>(idxSensCASpectre[k])], true);
  }
  // 7.
  setModeSpectreAvecSansSIGNAUX(true);
  SetTypeEchelleFreqSPEC(TypeEchFreqSPEC);
  // Applies the position the bar already has, so that the stored frequency position agrees with
  // what the bar shows.
  if (TBPosFreqSPEC != nullptr) setPosFrequenceSPEC(TBPosFreqSPEC->Position());
  if (TBPosTSpec != nullptr) {
    bool inutile = false;
    // The dispatcher's flag is raised while the bar is moved, so that the move is not handled as
    // one made by the user. The local variable serves when there is no acquisition.
    DrapeauM b(acquisitionX != nullptr ? acquisitionX->dispatcheur.bloqueTBPostSpec : inutile);
    TBPosTSpec->setPosition(DM1.posDivtSpecDo);
  }
  // 8. The spectrum's buttons.
  const TAidesMode aides = AidesMode(mgSpectre, DM1.modeSpectre2);
  // True when exactly one channel is on, going by the count left by the activations above. The
  // period search needs this at both levels; at level 2 the curve and bar buttons need it too.
  const bool seul = nbCnxActifsSpec == 1;
  if (!niveau2) {
    MontreM(SBSpecEtCourbeX, true);
    ActiveM(SBSpecEtCourbeX, true);
    EnfonceM(SBSpecEtCourbeX, DM1.ModeSpectre == 1);
    ActiveM(SBRecherchePeriode, seul);
    EnfonceM(SBRecherchePeriode, reglages.optionTypeSpectre == 1);
    PrepareSBEnvoiSpectreGBF();
    ActiveM(SBSpectreMonoVoieCourbe, true);
    ActiveM(SBSpectreMonoVoieBarres, true);
    EnfonceM(SBSpectreMonoVoieCourbe, DM1.ModeDessinSpectre == 1);
    EnfonceM(SBSpectreMonoVoieBarres, DM1.ModeDessinSpectre == 0);
    if (SBAjouterCourbes_ != nullptr) SBAjouterCourbes_->ShowHint = false;
  } else {
    for (int k = 0; k < n; ++k) {
      const auto c = static_cast<std::size_t>(k);
      MontreM(SBSpectreSignaux[c], true);
      EnfonceM(SBSpectreSignaux[c], SignauxAffSpec[c]);
    }
    MontreM(SBNormeCOM, true);
    // Normalising compares curves, so it takes at least two: with one, the button is disabled and
    // up whatever the stored choice.
    ActiveM(SBNormeCOM, DM1.nbVMS > 1);
    EnfonceM(SBNormeCOM, DM1.ModeNormeCourbe == 0 && DM1.nbVMS > 1);
    ActiveM(SBRecherchePeriode, seul);
    // With several channels on the button is shown up, though the stored option is not changed and
    // appears again when one channel is left.
    EnfonceM(SBRecherchePeriode, seul && reglages.optionTypeSpectre == 1);
    PrepareSBEnvoiSpectreGBF();
    ActiveM(SBSpectreMonoVoieCourbe, seul);
    ActiveM(SBSpectreMonoVoieBarres, seul);
    EnfonceM(SBSpectreMonoVoieCourbe, seul && DM1.ModeDessinSpectre == 1);
    EnfonceM(SBSpectreMonoVoieBarres, seul && DM1.ModeDessinSpectre == 0);
    if (DM1.modeSpectre2 == 1) {
      BulleM(SBAjouterCourbes_, 728);
      if (SBAjouterCourbes_ != nullptr) SBAjouterCourbes_->ShowHint = true;
    } else if (SBAjouterCourbes_ != nullptr) {
      SBAjouterCourbes_->ShowHint = false;
    }
  }
  if (SBSpectreMonoVoieCourbe != nullptr) SBSpectreMonoVoieCourbe->Tag = aides.SBSpectreMonoVoieCourbe;
  if (SBSpectreMonoVoieBarres != nullptr) SBSpectreMonoVoieBarres->Tag = aides.SBSpectreMonoVoieBarres;
  if (TBPosFreqSPEC != nullptr) TBPosFreqSPEC->HelpContext = aides.TBPosFreqSPEC;
  if (TBPosTSpec != nullptr) TBPosTSpec->HelpContext = aides.TBPosTSpec;
  // The tag is the base plus the rank: button 2 gets 202021902.
  for (std::size_t k = 0; k < SBEchtSpec.size(); ++k) SBEchtSpec[k]->Tag = aides.SBEchtSpec + static_cast<int>(k);
  if (LPositionFrequence != nullptr) LPositionFrequence->Tag = aides.LPositionFrequence;
  // 9.
  BulleM(SBMemoriser, 729);
  MontreM(LSpectreEchelleTemps, DM1.ModeSpectre == 1);
  // Shown only when the spectrum takes longer than 0.15 s to acquire.
  MontreM(PBAcqSpectre, DM1.dureeSpecDo_ > 0.15f);
  for (QWidget* w : {static_cast<QWidget*>(SBRecherchePeriode), static_cast<QWidget*>(SBEnvoiSpectreGBF),
                     static_cast<QWidget*>(SBSpectreMonoVoieCourbe),
                     static_cast<QWidget*>(SBSpectreMonoVoieBarres), static_cast<QWidget*>(LAffichageSpectre)})
    MontreM(w, true);
  // 10.
  reprendCanalSynchro(canalSynchroAvant);
  // Comes after sensSpec and the trigger channel are set, as the level limits of the spectrum are
  // worked out from both.
  blocDeclenchement();
  MAJCurseurs(false);
  DM1.spectreDispoDo = DM1.fourierDispoDo = false;
  ActiveM(SBMonocoup, !ModePermanent);
  EnfonceM(SBSpectre, true);
  prepareCBAjouterCourbes();
  // Both availability flags were cleared just above, so the button is disabled until a spectrum
  // has been acquired.
  ActiveM(SBMemoriser, DM1.spectreDispoDo);
  // 12.
  MontreM(PanelTemps_, false);
  // The time and spectrum panels change places only now, when the controls of the spectrum panel
  // have been set.
  MontreM(PanelSpectre_, true);
  dessinNormalEcran(true);
  EnfonceM(SBAjouterCourbes_, AjouterLesCourbesSpec_);
  if (u != nullptr) {
    // The unit gets the trigger mode after blocDeclenchement has settled the type, and
    // prepareTousPRX follows with everything in place.
    u->setModeDeclenchement(ModeDeclenchementUnite(TypeDecl), true);
    u->prepareTousPRX(true);
  }
}

// ---- Trigger level limits, divisions, frequency zoom -------------------------------------------

void TFicheOscillo_QL7_001::MAJTBUSeuil() {
  TCentrale* u = QL7;
  const int mode = DM1.modeGeneral;
  // Limits are worked out only for the sweep, XY and the spectrum. In the analysers the earlier
  // limits stay, and only the bar's spacing is refreshed.
  if (u != nullptr && mode <= mgSpectre) {
    TEntreeSeuilMax e;
    e.modeGeneral = mode;
    e.canalSynchro = declenchement.canalSynchro;
    e.nbDivVO = GeometrieCanaux().nbDivVO;
    e.nbDivSpec_v = GeometrieCanaux().nbDivSpec_v;
    e.sensX = sensX;
    e.sensSpec = sensSpec;
    // The previous maximum is passed in along with the present settings, and the result takes its
    // place.
    declenchement.uSeuilDeclMax = SeuilDeclMax(e, *u, declenchement.uSeuilDeclMax);
    u->USeuilDecl = BorneAvecSigne(u->USeuilDecl, declenchement.uSeuilDeclMax);
    // The slope of the trigger input converts the limit to the quantity shown: a limit of 5 with a
    // slope of 0.2 gives 1. The level itself is then kept within that limit, sign included.
    vSeuilDeclMax = static_cast<float>(declenchement.uSeuilDeclMax * PenteEntreeSynchro(*u));
    u->vSeuilDecl = BorneAvecSigne(u->vSeuilDecl, vSeuilDeclMax);
    // The level buttons and the track bar of the front panel work with the same limits.
    if (acquisitionX != nullptr) {
      TDispatcheurChangements& d = acquisitionX->dispatcheur;
      d.uSeuilDeclMax = declenchement.uSeuilDeclMax;
      d.vSeuilDeclMax = vSeuilDeclMax;
      const int c = declenchement.canalSynchro;
      // A trigger channel outside 0 to 3 leaves the dispatcher's division as it was.
      if (c >= 0 && c < 4) d.divisionSynchro = mode == mgSpectre ? sensSpec[static_cast<std::size_t>(c)]
                                                                : sensX[static_cast<std::size_t>(c)];
    }
  }
  if (TBUSeuilX != nullptr) {
    // Ticks and page steps are the same quarter of the range: 50 for a bar from -100 to 100.
    const int g = GraduationSeuil(TBUSeuilX->Min(), TBUSeuilX->Max());
    TBUSeuilX->setFrequency(g);
    TBUSeuilX->setPageSize(g);
  }
}

void TFicheOscillo_QL7_001::MAJTBPosition() {}

// Changes the number of vertical divisions and applies the present mode again, since track bar
// ranges, trigger limits and legends depend on it. The stored index is the clamped one.
void TFicheOscillo_QL7_001::setNbDivEcran(int idxNbDivEcran0, int /*lar1*/, int /*hau1*/) {
  const TDivisionsEcran d = DivisionsEcran(idxNbDivEcran0);
  reglages.idxNbDivEcran = d.index;
  // The old counts are read before the screen model changes, because DivisionsEcranGL needs them
  // to keep the cursors at the same share of the grid.
  const int ancNbDivHO = EcranO != nullptr ? EcranO->nbDivHO : 0;
  const int ancNbDivVO = EcranO != nullptr ? EcranO->nbDivVO : 0;
  if (EcranO != nullptr) {
    EcranO->setNbDivVert_BalXY(d.index);
    EcranO->setNbDivVert_Spec(d.index);
  }
  MAJTBPosition();
  reglages.coDiv = d.coDiv;
  dOeilX = d.dOeilX;
  // The OpenGL screen: its view, frame, backgrounds and grids for the new divisions, and its
  // cursors at the same share of the grid.
  DivisionsEcranGL(*this, ancNbDivHO, ancNbDivVO);
  // The screen, its layers and the background of the present mode (each analyser with its own
  // quadrants).
  if (EcranO != nullptr) redimensionnementEcran(*this, false);
  // Old and new mode are equal, so nothing is undone, but the full entry runs and gives the bars
  // their new ranges: going from 10 to 16 divisions, the position bar passes from -100..100 to
  // -160..160.
  setModeGeneral(DM1.modeGeneral, false);
  if (DM1.modeGeneral == mgBalayage || DM1.modeGeneral == mgXY) {
    // Each active channel takes its position again from its bar, whose range has just been set for
    // the new divisions.
    for (int l = 0; l < std::clamp(nbCnxActifsBalXY, 0, 4); ++l) {
      const int c = CnxActifsBalXY[static_cast<std::size_t>(l)];
      if (c >= 0 && c < 4 && TBPosition[static_cast<std::size_t>(c)] != nullptr)
        changePositionVert(c, TBPosition[static_cast<std::size_t>(c)]->Position());
    }
  }
  MAJTBUSeuil();
}

// Works on a local copy of the zoom state and takes back what it settles on, so the stored zoom
// may differ from the one asked for. EtendueFrequences calls it with the present zoom to refresh
// the margin and position after a change of range.
void TFicheOscillo_QL7_001::setZoomFreqBodeZ(float zoom1) {
  TZoomFreqBodeZ z;
  z.zoomEchFIBZ = zoomEchFIBZ;
  // The calculation uses whole positions: the stored value is rounded going in and comes back as a
  // whole number.
  z.posFIBZ = platform::Round32(posFIBZ);
  z.iiBZx01 = look.iiBZ.iiBZx01;
  z.iiBZx02 = look.iiBZ.iiBZx02;
  z.setZoomFreqBodeZ(zoom1);
  zoomEchFIBZ = z.zoomEchFIBZ;
  margeIBZ = static_cast<float>(z.margeIBZ);
  posFIBZ = static_cast<float>(z.posFIBZ);
  if (labelsBodeZ.EditZoomFreq != nullptr) labelsBodeZ.EditZoomFreq->setText(z.texteZoom);
  const bool analyseur = DM1.modeGeneral == mgBode || DM1.modeGeneral == mgZ;
  // Both conditions must hold: an analyser is in use and the zoom can still move that way. In the
  // other modes both buttons are disabled.
  ActiveM(SBZoomFreqBodeZPlus, analyseur && z.zoomPlusActif);
  ActiveM(SBZoomFreqBodeZMoins, analyseur && z.zoomMoinsActif);
  // The strip at its new scale.
  if (analyseBodeZ != nullptr) analyseBodeZ->dessineIntervalleFreqBodeZ();
}
