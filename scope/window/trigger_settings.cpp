/*
 * Carries the trigger settings between the window's record and the acquisition unit, and works out
 * which trigger controls are usable. Type, edge and channel changes each store the choice in
 * TReglagesDeclenchement, set trame0SynchroAuto again from the automatic type, then call the unit.
 * AppliqueCanalSynchro records the input the unit retained in voieSynchro; AppliqueSeuil,
 * PenteEntreeSynchro and SeuilDeclMax later read that index to find the sensor law or range, so
 * the channel has to be set before them.
 */
#include "scope/window/trigger_settings.h"

#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

// The limit of four keeps a valid channel usable as an index into the four-entry arrays, even on a
// unit with more channels; -1, meaning none, fails the first test.
bool CanalSynchroValide(int canal, int nbCanauxUt) {
  return canal >= 0 && canal < nbCanauxUt && canal < 4;
}

// With a bar from -100 to 100 and a maximum of 5 V, position -50 gives 50 / 200 × 5 × 2 = 2.5 V.
// An empty bar range gives 0 instead of a division by zero.
float SeuilDepuisPosition(int position, int tbMin, int tbMax, float uSeuilDeclMax) {
  const int etendue = tbMax - tbMin;
  if (etendue == 0) return 0.0f;
  return static_cast<float>(-static_cast<double>(position) / etendue * uSeuilDeclMax * 2.0);
}

// Inverse of SeuilDepuisPosition, rounded to a whole step: 2.5 V on a -100..100 bar with a 5 V
// maximum gives -50. A zero maximum gives the centre, 0.
int PositionDepuisSeuil(float uSeuil, int tbMin, int tbMax, float uSeuilDeclMax) {
  if (!(uSeuilDeclMax != 0.0f)) return 0;
  return -platform::Round32(static_cast<long double>(tbMax - tbMin) * uSeuil / uSeuilDeclMax /
                            2.0L);
}

// The shown level is computed from USeuilDecl as read after the call, not from valSeuil, so it
// follows what the unit holds. If voieSynchro points to no input, the law stays a = 1, b = 0 and
// the level is shown in plain volts.
void AppliqueSeuil(TCentrale& u, float valSeuil) {
  u.setSeuilDecl(valSeuil);
  double a = 1.0;
  double b = 0.0;
  if (u.voieSynchro >= 0 && static_cast<std::size_t>(u.voieSynchro) < u.VoiesX.size()) {
    const TCapteur& cap = u.VoiesX[static_cast<std::size_t>(u.voieSynchro)].cap;
    a = cap.a[0];
    b = cap.b[0];
  }
  u.vSeuilDecl = static_cast<float>(a * u.USeuilDecl + b);
}

QString TexteSeuil(const TCentrale& u) {
  return QStringLiteral("  ") + FormateNombre(3, 4, u.vSeuilDecl) + u.unitevSeuil;
}

void AppliqueTypeDecl(TReglagesDeclenchement& r, TCentrale& u, int typeDecl) {
  r.TypeDecl = typeDecl;
  r.trame0SynchroAuto = typeDecl == kDeclAutomatique;
  if (typeDecl == kDeclAutomatique) {
    u.setModeDeclenchement(0, false);
    AppliqueSeuil(u, 0.0f);
  } else {
    u.setModeDeclenchement(typeDecl, true);
  }
}

// The edge is stored even when nothing is sent. The test is on the unit's own mode, because under
// the automatic type it differs from TypeDecl.
void AppliqueSensDecl(TReglagesDeclenchement& r, TCentrale& u, int sensDecl) {
  r.trame0SynchroAuto = r.TypeDecl == kDeclAutomatique;
  r.sensDecl = sensDecl;
  if (u.modeDecl == 1) {
    u.setSensDeclSeuil(sensDecl, true);
  } else if (u.modeDecl == 2) {
    u.setSensDeclEchelon(sensDecl, true);
  }
}

// An index outside VoiesRDesCanaux sends nothing and returns the button of the present channel,
// but trame0SynchroAuto has already been set again by then.
int AppliqueCanalSynchro(TReglagesDeclenchement& r, TCentrale& u, int indexCanal) {
  r.trame0SynchroAuto = r.TypeDecl == kDeclAutomatique;
  if (indexCanal < 0 || static_cast<std::size_t>(indexCanal) >= u.VoiesRDesCanaux.size())
    return CanalSynchroValide(r.canalSynchro, u.nbCanauxUt) ? r.canalSynchro : -1;
  r.canalSynchro = indexCanal;
  // The unit has the last word: its answer replaces the requested index in both records, and
  // voieSynchroVA is copied only after this call. If channel 1 is asked for and 0 is retained,
  // button 0 is the one to press.
  const int retenu =
      u.setVoieSynchro(u.VoiesRDesCanaux[static_cast<std::size_t>(indexCanal)], true);
  u.voieSynchro = retenu;
  r.canalSynchro = retenu;
  r.canalSynchroVA = u.voieSynchroVA;
  return CanalSynchroValide(retenu, u.nbCanauxUt) ? retenu : -1;
}

std::optional<TEtatComposantsDeclenchement> EtatComposantsDeclenchement(
    int typeDecl, int canalSynchro, int modeGeneral, const std::array<bool, 4>& CAOsc,
    const std::array<bool, 4>& CASpectre, int nbCanauxUt, bool chxSensDeclExterne) {
  if (typeDecl < kDeclAucun || typeDecl > kDeclAutomatique) return std::nullopt;
  TEtatComposantsDeclenchement e;
  const bool seuil = typeDecl == kDeclSeuil;
  const bool selonActivite = seuil || typeDecl == kDeclAutomatique;
  e.fronts = seuil || typeDecl == kDeclAutomatique ||
             (typeDecl == kDeclExterne && chxSensDeclExterne);
  // Entries beyond the unit's channels stay empty, so their buttons are left alone. For a
  // threshold trigger in mode 0 with two channels and CAOsc true, false, the result is true,
  // false, empty, empty.
  for (int i = 0; i < nbCanauxUt && i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!selonActivite) {
      e.voies[k] = false;
    } else if (modeGeneral == 0 || modeGeneral == 1) {
      e.voies[k] = CAOsc[k];
    } else if (modeGeneral == 2) {
      e.voies[k] = CASpectre[k];
    }  // Bode and impedance: the buttons keep their state
  }
  if (CanalSynchroValide(canalSynchro, nbCanauxUt)) {
    if (selonActivite) e.boutonCanal = TBoutonSynchro::Presse;
    else if (typeDecl == kDeclExterne) e.boutonCanal = TBoutonSynchro::Relache;
  }
  e.boutonsSeuil = seuil;
  e.editSeuil = seuil;
  e.tbSeuil = seuil;
  e.pretrig = typeDecl != kDeclAucun;
  e.ecrireTexteSeuil = seuil;
  return e;
}

double PenteEntreeSynchro(const TCentrale& u) {
  if (u.voieSynchro < 0 || static_cast<std::size_t>(u.voieSynchro) >= u.VoiesX.size()) return 1.0;
  // The result is used as a divisor, so a zero or non-finite slope becomes 1; the sign is dropped
  // because only a magnitude is wanted.
  const double a = std::fabs(u.VoiesX[static_cast<std::size_t>(u.voieSynchro)].cap.a[0]);
  return std::isfinite(a) && a > 0 ? a : 1.0;
}

float SeuilDeclMax(const TEntreeSeuilMax& e, const TCentrale& u, float actuel) {
  // Past this test the channel is 0..3, which the indexing of sensX and sensSpec below relies on.
  if (e.modeGeneral > 2 || !CanalSynchroValide(e.canalSynchro, u.nbCanauxUt)) return actuel;
  if (u.voieSynchro < 0 || static_cast<std::size_t>(u.voieSynchro) >= u.VoiesX.size())
    return actuel;
  const auto c = static_cast<std::size_t>(e.canalSynchro);
  const TVoie& entree = u.VoiesX[static_cast<std::size_t>(u.voieSynchro)];
  // The screen's span is in the channel's quantity: in volts at the input it is that span over
  // the sensor's slope (1 for a plain voltage input).
  const double pente = PenteEntreeSynchro(u);
  // With 1 unit per division, 10 divisions, a slope of 2 and a 10 V range, the screen allows 0.9 ×
  // 10 / 2 = 4.5 V and the input 9 V, so 4.5 V is kept.
  if (e.modeGeneral < 2) {
    return static_cast<float>(
        MinReel(e.sensX[c] * 0.9 * e.nbDivVO / pente, 0.9 * static_cast<double>(entree.calibreR)));
  }
  const bool capteur = c < u.VoiesDesCanaux.size() && u.VoiesDesCanaux[c] != 0 && c < u.VoiesX.size();
  const double limite = capteur ? 0.9 * static_cast<double>(u.VoiesX[c].cap.calCapteur)
                                : 0.9 * static_cast<double>(entree.calibreR);
  return static_cast<float>(MinReel(e.sensSpec[c] * 0.9 * e.nbDivSpec_v * 2.0 / pente, limite));
}
