/*
 * Identifies the widget behind a request, applies the settings that the window computes itself for
 * the Bode and impedance panels, and passes the other panel operations on to the window state f_
 * or its analyser analyseBodeZ. ControleAnalyse turns a sender into a control and, for button
 * arrays, an index. controleAnalyse then applies the resistor, erase, amplitude and help rows
 * through the stateless functions at the top, writing their results into f_, where the next sweep
 * finds them. The screen EcranO may be absent, so code that uses it directly tests it first.
 */
#include "scope/acquisition/analysis_panel_controls.h"

#include <algorithm>
#include <array>

#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/display/mode_panels.h"
#include "scope/window/scope_window.h"

// Each index is clamped before its lookup, so (1, 2) gives 20 × 100 = 2000 and (7, -1) gives 50 ×
// 1 = 50. The text is formatted from the computed product, which keeps number and text in
// agreement.
TResistanceReferenceZ ResistanceReferenceZ(int idxZResA, int idxZResMult) {
  constexpr std::array<float, 3> mantisses{10, 20, 50};
  constexpr std::array<float, 4> multiplicateurs{1, 10, 100, 1000};
  TResistanceReferenceZ r;
  r.RModeZ = mantisses[static_cast<std::size_t>(std::clamp(idxZResA, 0, 2))] *
             multiplicateurs[static_cast<std::size_t>(std::clamp(idxZResMult, 0, 3))];
  r.sRModeZ = FormateNombre(1, 6, r.RModeZ);
  return r;
}

// The button states are those after the click. With the last-sweep button clicked, down gives 1,
// and up gives 2 if the other is up too. Up while the other is down returns actuel, so a release
// does not overwrite the choice of the button still pressed. The second return mirrors this for
// the all-sweeps button, with 0 as its own choice.
int EffacementAcqs(int actuel, bool dernierClique, bool dernierBas, bool toutesBas) {
  if (dernierClique) return dernierBas ? 1 : (!toutesBas ? 2 : actuel);
  return toutesBas ? 0 : (!dernierBas ? 2 : actuel);
}

// Each step is a tenth of a volt: 20 gives 2.0 and 100 gives 10.0. The cast precedes the division
// so that 25 gives 2.5 and not 2.
float UeMaxBodeDepuisPosition(int position) { return static_cast<float>(position) / 10.0f; }

// Maps 20..100 linearly onto 10..2 volts: position 60 gives 10 - 40 / 80 * 8 = 6. The cast must
// stay inside the division, since 40 / 80 in integers is 0.
float UeMaxZDepuisPosition(int position) {
  return 10.0f - static_cast<float>(position - 20) / 80.0f * 8.0f;
}

// ---- The window's side of the rows ----------------------------------------------------------------

TControleAnalyse TAcquisitionFenetre::ControleAnalyse(const QObject* sender, int& index) const {
  using A = TControleAnalyse;
  // The widget pointers below can be null, so a null sender is turned away before any comparison.
  if (sender == nullptr) return A::Aucun;
  // Controls that stand alone, matched by object address. A new single control needs a row here,
  // otherwise its sender ends as Aucun.
  const std::pair<const QObject*, A> uniques[] = {
      {f_.SBSpecEchFreqLin, A::SBSpecEchFreqLin}, {f_.SBSpecEchFreqLog, A::SBSpecEchFreqLog},
      {f_.SBNormeCOM, A::SBNormeCOM}, {f_.SBRecherchePeriode, A::SBRecherchePeriode},
      {f_.SBEnvoiSpectreGBF, A::SBEnvoiSpectreGBF}, {f_.SBSpecEtCourbeX, A::SBSpecEtCourbeX},
      {f_.SBSpectreMonoVoieCourbe, A::SBSpectreMonoVoieCourbe},
      {f_.SBSpectreMonoVoieBarres, A::SBSpectreMonoVoieBarres},
      {f_.LPositionFrequence, A::LPositionFrequence}, {f_.TBPosFreqSPEC, A::TBPosFreqSPEC},
      {f_.TBPosTSpec, A::TBPosTSpec}, {f_.SBBodeGain, A::SBBodeGain}, {f_.SBBodePhase, A::SBBodePhase},
      {f_.SBBodeNyquist, A::SBBodeNyquist}, {f_.SBBodeBlack, A::SBBodeBlack}, {f_.SBZReZ, A::SBZReZ},
      {f_.SBZImZ, A::SBZImZ}, {f_.SBZModZ, A::SBZModZ}, {f_.SBZPhiZ, A::SBZPhiZ},
      {f_.SBZNyquist, A::SBZNyquist}, {f_.SBBodeGaindB, A::SBBodeGaindB}, {f_.SBBodeGainT, A::SBBodeGainT},
      {f_.SBZZLog, A::SBZZLog}, {f_.SBZZLin, A::SBZZLin}, {f_.SBBodeEchFreqLog, A::SBBodeEchFreqLog},
      {f_.SBBodeEchFreqLin, A::SBBodeEchFreqLin}, {f_.SBBodePhaseRadian, A::SBBodePhaseRadian},
      {f_.SBBodePhaseDegre, A::SBBodePhaseDegre}, {f_.SBBodeNyquistPtCritique, A::SBBodeNyquistPtCritique},
      {f_.SBBodeNyquistOrtho, A::SBBodeNyquistOrtho}, {f_.SBBodeBranchements, A::SBBodeBranchements},
      {f_.SBZoomFreqBodeZMoins, A::SBZoomFreqBodeZMoins}, {f_.SBZoomFreqBodeZPlus, A::SBZoomFreqBodeZPlus},
      {f_.SBZPhaseRadian, A::SBZPhaseRadian}, {f_.SBZPhaseDegre, A::SBZPhaseDegre},
      {f_.SBZNyquistOrtho, A::SBZNyquistOrtho}, {f_.SBBodeEffDernAcq, A::SBBodeEffDernAcq},
      {f_.SBBodeEffToutesAcq, A::SBBodeEffToutesAcq}, {f_.SBZEffDernAcq, A::SBZEffDernAcq},
      {f_.SBZEffToutesAcq, A::SBZEffToutesAcq}, {f_.SBZBranchements, A::SBZBranchements},
      {f_.TBLimitationUe, A::TBLimitationUe}, {f_.TBLimitationUeZ, A::TBLimitationUeZ}};
  // A match here returns without writing index, which therefore keeps the caller's value for
  // single controls.
  for (const auto& [objet, controle] : uniques)
    if (objet != nullptr && objet == sender) return controle;
  // Searches one button array and writes index only on a match, so the families that do not hold
  // the sender cannot disturb the position found by the one that does.
  const auto famille = [&](const auto& boutons, A controle) {
    for (std::size_t i = 0; i < boutons.size(); ++i) {
      if (boutons[i] != nullptr && static_cast<const QObject*>(boutons[i]) == sender) {
        index = static_cast<int>(i);
        return controle;
      }
    }
    return A::Aucun;
  };
  // The list is built in full before the loop starts, so every family is searched even after a
  // match; the loop then picks the first result other than Aucun.
  for (A a : {famille(f_.SBResSpec, A::SBResSpec), famille(f_.SBEchtSpec, A::SBEchtSpec),
              famille(f_.SBSpectreSignaux, A::SBSpectreSignaux), famille(f_.SBBodeVoiesEn, A::SBBodeVoiesEn),
              famille(f_.SBZEAiZ, A::SBZEAiZ), famille(f_.SBZEAiR, A::SBZEAiR), famille(f_.SBZSAi, A::SBZSAi),
              famille(f_.SBZChxResA, A::SBZChxResA), famille(f_.SBZChxResMult, A::SBZChxResMult)})
    if (a != A::Aucun) return a;
  return A::Aucun;
}

// Works on the sender's address rather than on d.analyse. The order matters: help is served first
// because the Bode one must open during a sweep, then a running acquisition ends the method, and
// only then are settings changed.
void TAcquisitionFenetre::controleAnalyse(const TDemandeControle& d, bool enAcquisition) {
  // A missing button counts as up.
  const auto bas = [](const TSpeedButtonWidget* b) { return b != nullptr && b->Down(); };
  const QObject* e = static_cast<const QObject*>(d.emetteur);
  // The wiring help of the Bode panel opens in both branches, the impedance panel's only when
  // idle (nothing is said of it during a sweep).
  if (e == f_.SBBodeBranchements || (e == f_.SBZBranchements && !enAcquisition)) {
    // Without a help file or a handler to open it the click does nothing, but it still returns
    // here and never reaches the settings below. The cast of e is valid because e has just matched
    // one of the two help buttons.
    if (!f_.lien.FichierAideCHM.isEmpty() && f_.lien.ouvreAide)
      f_.lien.ouvreAide(f_.lien.FichierAideCHM, SujetDuTag(static_cast<const TSpeedButtonWidget*>(e)->Tag));
    return;
  }
  // The other rows act only when idle: their values are read when the next sweep starts.
  if (enAcquisition) return;
  // The resistor choices are button arrays, so they need the index that IdentifieControle returns
  // in id.i; the rows further down compare single widgets directly.
  const TIdentiteControle id = f_.IdentifieControle(const_cast<QObject*>(e));
  if (id.famille == TFamilleControle::SBZChxResA || id.famille == TFamilleControle::SBZChxResMult) {
    // The clamped index is what gets stored, so idxZResA and idxZResMult stay within their tables.
    // A click changes one of the two, and the value is recomputed from both: mantissa 2 with
    // multiplier 1 gives 50 × 10 = 500.
    if (id.famille == TFamilleControle::SBZChxResA) f_.idxZResA = std::clamp(id.i, 0, 2);
    else f_.idxZResMult = std::clamp(id.i, 0, 3);
    const TResistanceReferenceZ r = ResistanceReferenceZ(f_.idxZResA, f_.idxZResMult);
    f_.RModeZ = r.RModeZ;
    f_.sRModeZ = r.sRModeZ;
    if (f_.EditZResA != nullptr) {
      f_.EditZResA->setText(f_.sRModeZ);
      // Places the unit label flush with the right edge of the edit and keeps its height.
      if (f_.LZResUnite != nullptr)
        f_.LZResUnite->move(f_.EditZResA->x() + f_.EditZResA->width(), f_.LZResUnite->y());
    }
    MemoriserReglages();
  } else if (e == f_.SBBodeEffDernAcq || e == f_.SBBodeEffToutesAcq) {
    // The previous choice goes in as actuel because the function may have to hand it back
    // unchanged.
    f_.EffacementAcqsBode = EffacementAcqs(f_.EffacementAcqsBode, e == f_.SBBodeEffDernAcq,
                                           bas(f_.SBBodeEffDernAcq), bas(f_.SBBodeEffToutesAcq));
    MemoriserReglages();
  } else if (e == f_.SBZEffDernAcq || e == f_.SBZEffToutesAcq) {
    f_.EffacementAcqsZ = EffacementAcqs(f_.EffacementAcqsZ, e == f_.SBZEffDernAcq,
                                        bas(f_.SBZEffDernAcq), bas(f_.SBZEffToutesAcq));
    MemoriserReglages();
  } else if (e == f_.TBLimitationUe) {
    // Both bars write the same field, so the bar moved last sets the limit for both panels. Unlike
    // the resistor and erase rows, neither bar calls MemoriserReglages.
    f_.UeMaxBodeZ = UeMaxBodeDepuisPosition(d.position);
  } else if (e == f_.TBLimitationUeZ) {
    f_.UeMaxBodeZ = UeMaxZDepuisPosition(d.position);
  }
}

// ---- The spectrum, Bode and impedance operations that the rows call ---------------------------

void TAcquisitionFenetre::setIdxNouvResSpectre(int index) { f_.idxNouvResSpectre = index; }

void TAcquisitionFenetre::setEchSpectreX(int index) { f_.setEchSpectreX(index, true, true); }

void TAcquisitionFenetre::setEchtSpectre(int index, bool MAJPostCentral) { f_.setEchtSpectre(index, MAJPostCentral); }

// SignauxAffSpec is indexed by channel, SSD_ by the position that CnxDansVMS gives for that
// channel: if CnxDansVMS[2] is 0, channel 2 drives SSD_[0]. A negative position, or one past the
// end of SSD_, changes only the channel's own flag.
void TAcquisitionFenetre::setSignauxAffSpec(int canal, bool affiche) {
  if (canal < 0 || canal >= 4) return;
  const auto c = static_cast<std::size_t>(canal);
  f_.SignauxAffSpec[c] = affiche;
  const int r = f_.CnxDansVMS[c];
  if (r >= 0 && static_cast<std::size_t>(r) < f_.DM1.SSD_.size()) f_.DM1.SSD_[static_cast<std::size_t>(r)] = affiche;
}

void TAcquisitionFenetre::setModeSpectreAvecSansSIGNAUX(bool dessin) { f_.setModeSpectreAvecSansSIGNAUX(dessin); }

// Sets the window's value and the screen's copy without drawing; the caller redraws afterwards.
void TAcquisitionFenetre::typeEchelleFreqSpectre(int type) {
  f_.TypeEchFreqSPEC = type;
  if (f_.EcranO != nullptr) f_.EcranO->typeEchSPECFreqE = type;
}

void TAcquisitionFenetre::SetTypeEchelleFreqSPEC(int type) { f_.SetTypeEchelleFreqSPEC(type); }

// The leading :: is required: the method hides the free function of the same name, and a plain
// call would find the method, which takes no argument.
void TAcquisitionFenetre::MAJActivationComposantsSpectre() { ::MAJActivationComposantsSpectre(f_); }

void TAcquisitionFenetre::activeBoutonsDessinSpectre(bool actifs) {
  for (TSpeedButtonWidget* b : {f_.SBSpectreMonoVoieBarres, f_.SBSpectreMonoVoieCourbe})
    if (b != nullptr) b->setEnabled(actifs);
}

void TAcquisitionFenetre::changeTypeSpectre(int type) { f_.changeTypeSpectre(type); }

void TAcquisitionFenetre::EnvoiSpectreSurGBF() { f_.EnvoiSpectreSurGBF(); }

void TAcquisitionFenetre::centrageFrequenceSpectre() { f_.centrageFrequenceSpectre(); }

void TAcquisitionFenetre::setPosFrequenceSPEC(int position) { f_.setPosFrequenceSPEC(position); }

void TAcquisitionFenetre::changePostSpec(int position) { f_.changePostSpec(position); }

// Presses the button of a diagram that was switched on by the program rather than by a click, so
// that the panel agrees with the modes. A value outside the table presses nothing.
void TAcquisitionFenetre::enfonceDiagramme(TControleAnalyse bouton) {
  using A = TControleAnalyse;
  const std::pair<A, TSpeedButtonWidget*> boutons[] = {
      {A::SBBodeGain, f_.SBBodeGain}, {A::SBBodePhase, f_.SBBodePhase}, {A::SBBodeNyquist, f_.SBBodeNyquist},
      {A::SBBodeBlack, f_.SBBodeBlack}, {A::SBZReZ, f_.SBZReZ}, {A::SBZImZ, f_.SBZImZ},
      {A::SBZModZ, f_.SBZModZ}, {A::SBZPhiZ, f_.SBZPhiZ}, {A::SBZNyquist, f_.SBZNyquist}};
  for (const auto& [a, b] : boutons)
    if (a == bouton && b != nullptr) b->setDown(true);
}

void TAcquisitionFenetre::setModesBode(bool gain, bool phase, bool nyquist, bool black) {
  f_.analyseBodeZ->setModesBode(gain, phase, nyquist, black);
}

void TAcquisitionFenetre::setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) {
  f_.analyseBodeZ->setModesZ(re, im, mod, phi, nyquist);
}

void TAcquisitionFenetre::setBodeTypeEch(int typeEchFreq, int typeEchGain) {
  f_.analyseBodeZ->setBodeTypeEch(typeEchFreq, typeEchGain);
}

void TAcquisitionFenetre::setZTypeEch(int typeEchFreq, int typeEchZZ) {
  f_.analyseBodeZ->setZTypeEch(typeEchFreq, typeEchZZ);
}

void TAcquisitionFenetre::SetUnitePhase(int unite) { f_.SetUnitePhase(unite); }

void TAcquisitionFenetre::MAJBode() { f_.analyseBodeZ->MAJBode(); }

void TAcquisitionFenetre::MAJZ() { f_.analyseBodeZ->MAJZ(); }

void TAcquisitionFenetre::dessineBode() { f_.analyseBodeZ->dessineBode(); }

void TAcquisitionFenetre::DessineZ() { f_.analyseBodeZ->DessineZ(); }

void TAcquisitionFenetre::MAJCurseurs(bool priorite) { f_.MAJCurseurs(priorite); }

void TAcquisitionFenetre::changePointCritique(bool voir) { f_.analyseBodeZ->changePointCritique(voir); }

// The screen is laid out again from the current modes and scales before drawing, since the
// diagrams are drawn into that layout.
void TAcquisitionFenetre::redessineBode() {
  if (f_.EcranO != nullptr) {
    const TDonnees& d = f_.DM1;
    f_.EcranO->dimensionnementBode(d.ModesBode[0], d.ModesBode[1], d.ModesBode[2], d.ModesBode[3],
                                   d.typeEchBodeGain, d.typeEchBodeZFreq);
  }
  f_.analyseBodeZ->dessineBode();
}

void TAcquisitionFenetre::setNyquistOrthoEcran(bool impedance, bool ortho) {
  if (f_.EcranO == nullptr) return;
  if (impedance) f_.EcranO->NyquistZOrtho = ortho;
  else f_.EcranO->NyquistOrtho = ortho;
}

float TAcquisitionFenetre::zoomEchFIBZ() { return f_.zoomEchFIBZ; }

void TAcquisitionFenetre::setZoomFreqBodeZ(float zoom) { f_.setZoomFreqBodeZ(zoom); }

void TAcquisitionFenetre::changeVoieEntreeBode(int voie) { f_.analyseBodeZ->changeVoieEntreeBode(voie); }

void TAcquisitionFenetre::ChangeVoieZ(int vz, int vActivee) { f_.analyseBodeZ->ChangeVoieZ(vz, vActivee); }

// A channel is on exactly when VoieZZR or VoieZR names it: with 0 and 1, channels 0 and 1 go on
// and 2 and 3 go off. Both fields must therefore be up to date before the call. The buttons are
// set from the same test, so they match the activation.
void TAcquisitionFenetre::activeVoiesZ() {
  const auto mesuree = [this](int i) { return i == f_.VoieZZR || i == f_.VoieZR; };
  for (int i = 0; i < 4; ++i) f_.activationCanalX(i, mesuree(i));
  for (int i = 0; i < 4; ++i)
    if (TSpeedButtonWidget* b = f_.SBVoiesActives[static_cast<std::size_t>(i)]) b->setDown(mesuree(i));
}

// Only modes 3 (Bode) and 4 (impedance) start a sweep; other modes do nothing.
void TAcquisitionFenetre::runBodeZ(int mode) {
  if (mode == 3) f_.analyseBodeZ->monocoupBODE_V3_5_0_0();
  else if (mode == 4) f_.analyseBodeZ->monocoupZ();
}

void TAcquisitionFenetre::entreModeApresRun(int mode) {
  // The window's copy of the continuous mode, which the new mode's buttons show, first.
  versFenetre();
  setModeGeneral(mode, true);
  // The analysers draw their diagrams as they are entered; the other modes' screens are
  // composed again, as after the mode's button when nothing runs.
  if (mode <= 2) {
    // Modes 3 and 4 skip this block, because entering them has already drawn their diagrams;
    // drawing here would repeat the work.
    if (modeGL()) dessineGL();
    else recomposeEcran(mode);
  }
  prepareTV1();
}
