/*
 * Places, shows and enables the controls of the scope window's spectrum, Bode and impedance
 * panels. For the spectrum and sampling controls, widget sizes and the current mode are gathered
 * into a plain input structure, a layout function turns it into rectangles, and these are written
 * back to the widgets. Both spectrum functions end by placing the sampling fields, which depend on
 * where other controls already stand. The panel column is kept in look.colonne, where each panel
 * starts below the bottom of the one above, and the chosen scales are kept in DM1.
 */
#include "scope/display/mode_panels.h"

#include <QLabel>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/display/activation_rules.h"
#include "scope/display/layout_formulas.h"
#include "scope/display/spectrum_panel_layout.h"
#include "scope/window/scope_window.h"

using disposition::r;
using disposition::t;

namespace {

// Accepts a missing widget and never gives a width or height below 1. A speed button holds its own
// Width and Height besides the Qt geometry, so both are set together.
void PoseSpectre(QWidget* w, const TPlace& p) {
  if (w == nullptr) return;
  w->setGeometry(p.Left, p.Top, std::max(p.Width, 1), std::max(p.Height, 1));
  if (auto* b = dynamic_cast<TSpeedButtonWidget*>(w)) {
    b->Width = std::max(p.Width, 1);
    b->Height = std::max(p.Height, 1);
  }
}

// A label is measured by the room its text needs, not by its present geometry, which may stem from
// an earlier layout. A missing widget gives a default QSize, which Qt defines as -1 by -1.
QSize TailleDe(const QWidget* w) {
  if (w == nullptr) return {};
  if (const auto* l = dynamic_cast<const QLabel*>(w)) return l->sizeHint();
  return w->size();
}

void Montre(QWidget* w, bool visible) {
  if (w != nullptr) w->setVisible(visible);
}

// Without a unit all four channels count. The result stays within 1 to 4, as it bounds the loops
// over the per-channel buttons.
int NbCanauxFenetre(const TFicheOscillo_QL7_001& f) {
  return f.QL7 != nullptr ? std::clamp(f.QL7->nbCanauxUt, 1, 4) : 4;
}

// The window's factors as the layout uses them.
TEchelles EchellesDe(const TFicheOscillo_QL7_001& f) {
  return TEchelles{f.coDimH, f.coDimV, f.look.taille.espHorBtn};
}

}  // namespace

// Places the sampling frequency and period fields in the panel of the current mode, then fits the
// height of that panel and moves the panels below it.
void PrepareAffParamEchantillonnage(TFicheOscillo_QL7_001& f) {
  if (f.PanelTemps_ == nullptr || f.PanelSpectre_ == nullptr) return;
  const TEchelles e = EchellesDe(f);
  TEntreeEchantillonnage s;
  s.optionAffichageTeFe = f.optionAffichageTeFe == 1;
  s.modeGeneral = f.DM1.modeGeneral;
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first free row:
  // a top of 10 and a height of 20 give 29 + 1 = 30.
  s.basDecalBal = f.TBDecalBAL != nullptr ? f.TBDecalBAL->geometry().bottom() + 1 : 0;
  s.basResSpec2 = f.SBResSpec.size() > 2 ? f.SBResSpec[2]->geometry().bottom() + 1 : 0;
  s.LFe = TailleDe(f.LFe);
  s.LTe = TailleDe(f.LTe);
  const TDispositionEchantillonnage d = DispositionEchantillonnage(e, s);
  // When the layout function reports no change, parents, places and panel heights all stay as they
  // are.
  if (!d.change) return;
  // The fields sit in the panel of the mode: the time panel, or the spectrum panel.
  QWidget* hote = f.DM1.modeGeneral == 2 ? static_cast<QWidget*>(f.PanelSpectre_) : f.PanelTemps_;
  for (QWidget* w : {static_cast<QWidget*>(f.LFe), static_cast<QWidget*>(f.EditFe),
                     static_cast<QWidget*>(f.LTe), static_cast<QWidget*>(f.EditTe)}) {
    if (w == nullptr) continue;
    // In Qt, setParent hides a widget and moves it to the corner of its new parent. It must
    // therefore come before the placing and the showing below.
    if (d.visibles && w->parentWidget() != hote) w->setParent(hote);
  }
  if (d.visibles) {
    PoseSpectre(f.LFe, d.LFe);
    PoseSpectre(f.EditFe, d.EditFe);
    PoseSpectre(f.LTe, d.LTe);
    PoseSpectre(f.EditTe, d.EditTe);
  }
  for (QWidget* w : {static_cast<QWidget*>(f.LFe), static_cast<QWidget*>(f.EditFe),
                     static_cast<QWidget*>(f.LTe), static_cast<QWidget*>(f.EditTe)})
    Montre(w, d.visibles);
  // Panel heights, then the chain of the panels below (in the window's coordinates).
  f.PanelTemps_->resize(f.PanelTemps_->width(), d.hauteurPanneaux);
  // Both panels get the same height although the fields sit in only one, so the chain below holds
  // for either.
  f.PanelSpectre_->resize(f.PanelSpectre_->width(), d.hauteurPanneaux);
  TDispositionColonne& c = f.look.colonne;
  c.PanelTemps_.Height = d.hauteurPanneaux;
  c.PanelSpectre_.Height = d.hauteurPanneaux;
  // The column is stored in layout coordinates. The offset to the window is measured on the mode
  // panel: stored at 0 and standing at y = 30, it gives 30, which is added to each panel moved
  // below.
  const int dy = f.PanelMode->y() - c.PanelMode.Top;
  // Each top is read from the bottom of the panel above, so these assignments must keep their
  // order.
  c.PanelDeclenchement.Top = c.PanelTemps_.Bottom() + 1;
  c.PanelGestionMesures.Top = c.PanelDeclenchement.Bottom() + 1;
  // The last panel takes what is left of the column, less a small margin: with a column of 700, a
  // top of 500 and a factor of 1 it is 700 - 500 - 2 = 198.
  c.PanelGestionMesures.Height =
      f.look.hauteurColonne - c.PanelGestionMesures.Top - t(2 * f.coDimV);
  f.PanelDeclenchement->move(f.PanelDeclenchement->x(), c.PanelDeclenchement.Top + dy);
  // The stored height may turn out zero or negative in a short window; the widget itself gets at
  // least 1.
  f.PanelGestionMesures->setGeometry(f.PanelGestionMesures->x(), c.PanelGestionMesures.Top + dy,
                                     f.PanelGestionMesures->width(),
                                     std::max(c.PanelGestionMesures.Height, 1));
}

// Measures the labels, has the whole spectrum panel laid out and writes the rectangles to its
// controls. Visibility and enabling are left to MAJActivationComposantsSpectre.
void MAJPositionnementComposantsSpectre(TFicheOscillo_QL7_001& f) {
  if (f.PanelSpectre_ == nullptr) return;
  const TEchelles e = EchellesDe(f);
  TEntreeSpectre s;
  s.clientLargeur = f.PanelSpectre_->width();
  s.hauteurPanneau = f.PanelTemps_ != nullptr ? f.PanelTemps_->height() : f.PanelSpectre_->height();
  s.ModeSpectre = f.DM1.ModeSpectre;
  s.idxMin = f.look.plageSpectre.m;
  s.idxMax = f.look.plageSpectre.q;
  s.nbResSpec = static_cast<int>(f.SBResSpec.size());
  s.LTitreSpectre = TailleDe(f.LTitreSpectre);
  s.LSpectreEchelleTemps = TailleDe(f.LSpectreEchelleTemps);
  s.LPositiontSpecX = TailleDe(f.LPositiontSpecX);
  s.LEchelleFrequenceSpectre = TailleDe(f.LEchelleFrequenceSpectre);
  s.LPositionFrequence = TailleDe(f.LPositionFrequence);
  s.LResolutionSpectreX = TailleDe(f.LResolutionSpectreX);
  s.LEchelleVerticaleSpec = TailleDe(f.LEchelleVerticaleSpec);
  const TDispositionSpectre d = DispositionSpectre(e, s);
  f.look.spectre = d;
  PoseSpectre(f.LTitreSpectre, d.LTitreSpectre);
  // The time scale controls belong to mode 1 only; in other modes they keep their old geometry,
  // and the activation function hides them.
  if (f.DM1.ModeSpectre == 1) {
    PoseSpectre(f.LSpectreEchelleTemps, d.LSpectreEchelleTemps);
    if (f.LSpectreEchelleTemps != nullptr)
      f.LSpectreEchelleTemps->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Buttons below m are not placed, which does no harm as the activation function shows only
    // those from m to q. The clamp and the bound of 16 keep the index inside the layout's array.
    const int m = std::clamp(f.look.plageSpectre.m, 0, 15);
    for (std::size_t k = static_cast<std::size_t>(m); k < f.SBEchtSpec.size() && k < 16; ++k)
      PoseSpectre(f.SBEchtSpec[k], d.SBEchtSpec[k]);
    PoseSpectre(f.LPositiontSpecX, d.LPositiontSpecX);
    PoseSpectre(f.TBPosTSpec, d.TBPosTSpec);
  }
  PoseSpectre(f.LEchelleFrequenceSpectre, d.LEchelleFrequenceSpectre);
  PoseSpectre(f.SBSpecEchFreqLin, d.SBSpecEchFreqLin);
  PoseSpectre(f.SBSpecEchFreqLog, d.SBSpecEchFreqLog);
  for (std::size_t i = 0; i < f.SBEchFreqSpecLin.size() && i < 10; ++i)
    PoseSpectre(f.SBEchFreqSpecLin[i], d.SBEchFreqSpecLin[i]);
  // The logarithmic buttons take the places of the linear ones, since the activation function
  // shows just one of the two rows at a time.
  for (std::size_t i = 0; i < f.SBEchFreqSpecLog.size() && i < 10; ++i)
    PoseSpectre(f.SBEchFreqSpecLog[i], d.SBEchFreqSpecLin[i]);
  PoseSpectre(f.LPositionFrequence, d.LPositionFrequence);
  PoseSpectre(f.TBPosFreqSPEC, d.TBPosFreqSPEC);
  PoseSpectre(f.LResolutionSpectreX, d.LResolutionSpectreX);
  PoseSpectre(f.PBAcqSpectre, d.PBAcqSpectre);
  for (std::size_t j = 0; j < f.SBResSpec.size() && j < d.SBResSpec.size(); ++j)
    PoseSpectre(f.SBResSpec[j], d.SBResSpec[j]);
  PoseSpectre(f.LEchelleVerticaleSpec, d.LEchelleVerticaleSpec);
  PoseSpectre(f.SBSensSpecEchdB, d.SBSensSpecEchdB);
  PoseSpectre(f.SBSensSpecEchVolt, d.SBSensSpecEchVolt);
  // The index is held inside the table before the frequency per division is read from it.
  const int idxLin = std::clamp(f.DM1.idxEchFreqSPEC_LIN_Do, 0,
                                static_cast<int>(kFreqParDivSpectreLin.size()) - 1);
  f.DM1.FreqParDivSPEC_LIN_Do = kFreqParDivSpectreLin[static_cast<std::size_t>(idxLin)];
  f.PanelSpectre_->update();
  // Comes last, because it reads the bottom of the third resolution button, which was placed just
  // above.
  PrepareAffParamEchantillonnage(f);
}

// Decides which spectrum controls are shown, enabled and pressed, and moves the current frequency
// scales to ones that are on offer.
void MAJActivationComposantsSpectre(TFicheOscillo_QL7_001& f) {
  const TPlageEchellesTemps p = f.look.plageSpectre;
  const bool signaux = f.DM1.ModeSpectre == 1;
  Montre(f.LSpectreEchelleTemps, signaux);
  Montre(f.TBPosTSpec, signaux);
  Montre(f.LPositiontSpecX, signaux);
  for (std::size_t i = 0; i < f.SBEchtSpec.size(); ++i) {
    const int k = static_cast<int>(i);
    f.SBEchtSpec[i]->setVisible(signaux && k >= p.m && k <= p.q);
  }
  // An index outside the list presses no button.
  if (signaux && f.DM1.idxEchtSpectreDo >= 0 &&
      f.DM1.idxEchtSpectreDo < static_cast<int>(f.SBEchtSpec.size()))
    f.SBEchtSpec[static_cast<std::size_t>(f.DM1.idxEchtSpectreDo)]->setDown(true);
  // The frequency scales of the type in use, enabled by what the sampling allows.
  const double fN = f.DM1.freqEchDo / 2.0;
  const int D = f.EcranO->nbDivSpec_h;
  const bool lineaire = f.TypeEchFreqSPEC == 0;
  for (std::size_t i = 0; i < f.SBEchFreqSpecLin.size(); ++i) {
    TSpeedButtonWidget* b = f.SBEchFreqSpecLin[i];
    b->setVisible(lineaire);
    // Both rows are enabled or disabled here, even the hidden one, because the fallback below
    // reads isEnabled() for the linear and the logarithmic scale alike.
    b->setEnabled(EchelleFreqLinOfferte(static_cast<int>(i), fN, D));
    if (!lineaire) continue;
    b->Tag = TagEchelleFreqSpectre(static_cast<int>(i));
  }
  for (std::size_t j = 0; j < f.SBEchFreqSpecLog.size(); ++j) {
    TSpeedButtonWidget* b = f.SBEchFreqSpecLog[j];
    b->setVisible(!lineaire);
    b->setEnabled(EchelleFreqLogOfferte(static_cast<int>(j), fN));
    if (lineaire) continue;
    b->Tag = TagEchelleFreqSpectre(static_cast<int>(j));
  }
  // The current scales fall back while their button is not offered.
  const auto recule = [](int& idx, const std::vector<TSpeedButtonWidget*>& boutons) {
    // Steps down to the nearest enabled button: index 7 with only 0 to 4 enabled becomes 4. Index
    // 0 is accepted even when its button is disabled, so the search always ends.
    idx = std::min(idx, static_cast<int>(boutons.size()) - 1);
    while (idx > 0 && !boutons[static_cast<std::size_t>(idx)]->isEnabled()) --idx;
    idx = std::max(idx, 0);
  };
  // With no buttons, the fallback would turn any index into 0; the test keeps the chosen scale
  // until buttons exist.
  if (!f.SBEchFreqSpecLin.empty()) recule(f.DM1.idxEchFreqSPEC_LIN_Do, f.SBEchFreqSpecLin);
  if (!f.SBEchFreqSpecLog.empty()) recule(f.DM1.idxEchFreqSPEC_LOG_Do, f.SBEchFreqSpecLog);
  // Read again, as the fallback may have changed the index; otherwise the drawing would use the
  // step of a scale no longer selected.
  f.DM1.FreqParDivSPEC_LIN_Do = kFreqParDivSpectreLin[static_cast<std::size_t>(
      std::clamp(f.DM1.idxEchFreqSPEC_LIN_Do, 0, static_cast<int>(kFreqParDivSpectreLin.size()) - 1))];
  for (TSpeedButtonWidget* b : f.SBResSpec) b->setVisible(true);
  for (std::size_t i = 0; i < f.SBEchtSpec.size(); ++i)
    if (!signaux || static_cast<int>(i) > p.q) f.SBEchtSpec[i]->setVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(f.TBPosFreqSPEC),
                     static_cast<QWidget*>(f.LPositionFrequence),
                     static_cast<QWidget*>(f.LEchelleFrequenceSpectre),
                     static_cast<QWidget*>(f.LResolutionSpectreX)})
    Montre(w, true);
  f.PanelSpectre_->update();
  PrepareAffParamEchantillonnage(f);
}

// Enables or disables the controls of the Bode panel (mode 3) or the impedance panel (mode 4). A
// control comes on only if actif is true and its own condition holds, so false turns off all those
// handled here.
void ActiveComposantsBodeZ(TFicheOscillo_QL7_001& f, bool actif) {
  const int mode = f.DM1.modeGeneral;
  if (mode != 3 && mode != 4) return;
  const auto active = [](QWidget* w, bool a) {
    if (w != nullptr) w->setEnabled(a);
  };
  const int n = NbCanauxFenetre(f);
  // The wiring topic opens the help file: without one the button is off, like the other help.
  const bool aide = !f.lien.FichierAideCHM.isEmpty();
  if (mode == 3) {
    // These two act on existing curves, so they need a count of at least 1.
    active(f.SBBodeEffDernAcq, actif && f.DM1.nbCourbesBode >= 1);
    active(f.SBBodeEffToutesAcq, actif && f.DM1.nbCourbesBode >= 1);
    active(f.SBBodeBranchements, actif && aide);
    active(f.EditBodeFreqMin, actif);
    active(f.EditBodeFreqmax, actif);
    for (int i = 0; i < n; ++i) {
      const auto c = static_cast<std::size_t>(i);
      active(f.SBBodeVoiesEn[c], actif && f.VABode[c]);
    }
    for (int i = 0; i < n; ++i) {
      const auto c = static_cast<std::size_t>(i);
      active(f.SBVoiesActives[c], actif);
      // The differential button follows its channel button: it is on only while that one is down.
      // The null test must stand before the call to Down().
      active(f.SBModeDiff[c], actif && f.SBVoiesActives[c] != nullptr && f.SBVoiesActives[c]->Down());
    }
    active(f.TBLimitationUe, actif);
    active(f.labelsBodeZ.EditLimitationUe, actif);
  } else {
    active(f.SBZEffDernAcq, actif && f.DM1.nbCourbesZ >= 1);
    active(f.SBZEffToutesAcq, actif && f.DM1.nbCourbesZ >= 1);
    active(f.SBZBranchements, actif && aide);
    active(f.EditBodeFreqMin, actif);
    active(f.EditBodeFreqmax, actif);
    for (auto* tab : {&f.SBZEAiZ, &f.SBZEAiR, &f.SBZChxResMult})
      for (TSpeedButtonWidget* b : *tab) active(b, actif);
    for (TSpeedButtonWidget* b : f.SBZSAi) active(b, actif);
    for (TSpeedButtonWidget* b : f.SBZChxResA) active(b, actif);
    active(f.TBLimitationUeZ, actif);
    active(f.labelsBodeZ.EditLimitationUeZ, actif);
  }
  // The bounds sit just inside 5 and 1, so a zoom that misses a limit by rounding still counts as
  // there: 4.97 turns the plus button off, and 1.0 the minus button.
  active(f.SBZoomFreqBodeZPlus, actif && f.zoomEchFIBZ < 4.95f);
  active(f.SBZoomFreqBodeZMoins, actif && f.zoomEchFIBZ > 1.05f);
}

// The Bode and impedance panels share a single set of frequency controls, which is moved into the
// panel of the current mode.
void PlacePartieFreqBodeZ(TFicheOscillo_QL7_001& f) {
  QWidget* hote = f.DM1.modeGeneral == 4 ? static_cast<QWidget*>(f.PanelZ) : f.PanelBode;
  if (hote == nullptr) return;
  for (QWidget* w : {static_cast<QWidget*>(f.LFreqBode), static_cast<QWidget*>(f.LBodeEchelleFreq),
                     static_cast<QWidget*>(f.SBBodeEchFreqLog), static_cast<QWidget*>(f.SBBodeEchFreqLin),
                     static_cast<QWidget*>(f.LBodeEtendueFreq), static_cast<QWidget*>(f.IPosFreqBode),
                     static_cast<QWidget*>(f.LZoomFreq), static_cast<QWidget*>(f.labelsBodeZ.EditZoomFreq),
                     static_cast<QWidget*>(f.SBZoomFreqBodeZPlus),
                     static_cast<QWidget*>(f.SBZoomFreqBodeZMoins), static_cast<QWidget*>(f.EditBodeFreqMin),
                     static_cast<QWidget*>(f.EditBodeFreqmax), static_cast<QWidget*>(f.labelsBodeZ.Lfg1),
                     static_cast<QWidget*>(f.labelsBodeZ.Lfg2)}) {
    // A control already in the right panel is left alone, including its visibility.
    if (w == nullptr || w->parentWidget() == hote) continue;
    // The geometry is saved first, because setParent moves the control to the corner and hides it;
    // it is then put back and shown again.
    const QRect place = w->geometry();
    w->setParent(hote);
    w->setGeometry(place);
    w->show();
  }
}

// In this layout the measurements panel comes straight below the Bode panel. It overwrites the
// same column entry that PrepareAffParamEchantillonnage sets, so the last of the two to run
// decides where the panel stands.
void PlacePanelGestionMesuresAnalyseur(TFicheOscillo_QL7_001& f) {
  if (f.PanelGestionMesures == nullptr || f.PanelBode == nullptr) return;
  TDispositionColonne& c = f.look.colonne;
  // Without a mode panel to measure the offset on, layout coordinates are taken as window
  // coordinates.
  const int dy = f.PanelMode != nullptr ? f.PanelMode->y() - c.PanelMode.Top : 0;
  c.PanelGestionMesures.Top = c.PanelBode.Bottom() + 1;
  c.PanelGestionMesures.Height = f.look.hauteurColonne - c.PanelGestionMesures.Top - t(2 * f.coDimV);
  f.PanelGestionMesures->setGeometry(f.PanelGestionMesures->x(), c.PanelGestionMesures.Top + dy,
                                     f.PanelGestionMesures->width(),
                                     std::max(c.PanelGestionMesures.Height, 1));
}
