/*
 * Holds the requests that controls make to a running acquisition loop and the tables telling which
 * loop serves which request. A request arrives either as an exit code, kept in typeSortieMP with
 * later ones queued in suivants_, or as a flag in drapeaux_. After a frame the loop walks
 * ChaineDrapeaux for the flags, and it advances through the codes with PasseAuCodeSuivant.
 * sortieBoucleX is the state both kinds share: a code sets it, and a flag clears it only when no
 * code is pending.
 */
#include "scope/acquisition/exit_protocol.h"

#include <algorithm>

using D = TDrapeauEFDT;

bool BouclePermanente(TBoucle boucle) {
  return boucle == TBoucle::BalayagePermanent || boucle == TBoucle::XYPermanent ||
         boucle == TBoucle::SpectrePermanent;
}

const char* NomBoucle(TBoucle boucle) {
  switch (boucle) {
    case TBoucle::BalayagePermanent: return "BalayagePermanent";
    case TBoucle::BalayageMonocoup: return "BalayageMonocoup";
    case TBoucle::XYPermanent: return "XYPermanent";
    case TBoucle::XYMonocoup: return "XYMonocoup";
    case TBoucle::SpectrePermanent: return "SpectrePermanent";
    case TBoucle::SpectreMonocoup: return "SpectreMonocoup";
  }
  return "?";
}

const char* NomDrapeau(TDrapeauEFDT drapeau) {
  // Indexed by the enumeration value, so the names must keep the order of TDrapeauEFDT; a flag
  // added there needs its name at the same position.
  static const char* const noms[kNbDrapeauxEFDT] = {
      "ChangeChoixVoieAudioEFDT", "ChangeVoieCapEFDT",        "ChangeSensibiliteEFDT",
      "changeInversionEFDT",      "changeActiveDecalSensEFDT", "changeDecalSensEFDT",
      "CaptureEFDT",              "changeSeuilEFDT",          "changePretrigEFDT",
      "changeTypeDeclEFDT",       "changeSensDeclEFDT",       "changeCanalSynchroEFDT",
      "changePositionVertEFDT",   "QuitterEFDT",              "MiseEnRouteGBFEFDT",
      "ArretGBFEFDT",             "sortieNormaleMPEFDT",      "changePEEFDT",
      "memoriseEFDT"};
  return noms[static_cast<std::size_t>(drapeau)];
}

bool CodeServiDansBoucle(TCodeSortie code, TBoucle boucle) {
  using C = TCodeSortie;
  // Columns: continuous sweep, single-shot sweep, continuous XY, single-shot XY, continuous
  // spectrum, single-shot spectrum.
  using L = std::array<bool, kNbBoucles>;
  // Starts all false, so a code without a case below counts as served by no loop.
  L colonnes{};
  switch (code) {
    case C::ArretPermanent: case C::Sensibilite: case C::ModeDiff: case C::TypeDecl:
    case C::SeuilSaisi: case C::SensDecl: case C::CanalSynchro: case C::Pretrig: case C::Quitter:
    case C::ModeGeneral: case C::Memoriser: case C::GestionMesures: case C::ParametreGBF:
    case C::SynchroAutoSansDeclenchement: case C::Filtre: case C::Options: case C::Configurations:
    case C::SeuilVolts: case C::PleinEcran: case C::MenuEcran: case C::ModeGBF:
    case C::Mosaique: case C::ReglagesDemarrage: case C::MiseEnRouteGBF: case C::ArretGBF:
    case C::VoieCapteur: case C::ChangementCentrale: case C::PasDeDeclenchement:
    case C::PasDEchantillons: case C::SourceAudio: case C::FluxAudioInterrompu: case C::TailleEcran:
    case C::ReglagePrecedent: case C::ReglageSuivant:
      colonnes = {true, true, true, true, true, true};
      break;
    case C::ActivationVoie: case C::BaseDeTemps:
      colonnes = {true, true, true, true, false, false};
      break;
    case C::VoieAbs:
      colonnes = {false, true, true, true, false, false};
      break;
    case C::ActivationVoieSpectre: case C::DureeSpectre: case C::SpectreAvecSignaux:
    case C::TypeSpectre: case C::EnvoiSpectreGBF:
      colonnes = {false, false, false, false, true, true};
      break;
    case C::ActivationDecalBal: case C::DecalBal:
      colonnes = {true, true, true, false, false, false};
      break;
    case C::ArretMonocoup:
      colonnes = {false, true, false, false, false, false};
      break;
    // The capture's code only makes the frame loop leave: its end-of-frame flag takes the
    // capture. The Bode and impedance runs serve the others themselves.
    case C::Aucun: case C::Capture: case C::PointBodeZ: case C::ArretBode: case C::ArretZ:
      break;
  }
  // The column is the value of TBoucle, so reordering that enumeration would shift each row. For
  // example, BaseDeTemps in SpectrePermanent reads column 4 and gives false.
  return colonnes[static_cast<std::size_t>(boucle)];
}

bool DrapeauServiDansBoucle(TDrapeauEFDT drapeau, TBoucle boucle) {
  // A request the front panel deferred to the end of the frame is served after the frame
  // whatever the loop, a single shot's included: the sweep and XY modes' channel settings, the
  // positions and quit. Only the continuous stop belongs to the continuous loops.
  switch (drapeau) {
    case D::ChangeSensibilite:
    case D::changeInversion:
    case D::changeActiveDecalSens:
    case D::changeDecalSens:
      // In spectrum mode DecisionPendantAcquisition never defers sensitivity, inversion or the
      // vernier value: it answers with an exit code or at once.
      return boucle != TBoucle::SpectrePermanent && boucle != TBoucle::SpectreMonocoup;
    case D::sortieNormaleMP:
      return BouclePermanente(boucle);
    default:
      return true;
  }
}

const std::array<TDrapeauEFDT, kNbDrapeauxEFDT>& ChaineDrapeaux(TBoucle boucle) {
  // Each of the three chains must list all 19 flags once. A shorter list would still compile, its
  // tail filled with the value 0, ChangeChoixVoieAudio, and the omitted flag would not be reached.
  static const std::array<D, kNbDrapeauxEFDT> balayage = {
      D::ChangeChoixVoieAudio, D::ChangeVoieCap,     D::ChangeSensibilite, D::changeInversion,
      D::changeActiveDecalSens, D::changeDecalSens,  D::Capture,           D::changeSeuil,
      D::changePretrig,        D::changeTypeDecl,    D::changeSensDecl,    D::changeCanalSynchro,
      D::changePositionVert,   D::Quitter,           D::MiseEnRouteGBF,    D::ArretGBF,
      D::sortieNormaleMP,      D::changePE,          D::memorise};
  static const std::array<D, kNbDrapeauxEFDT> xySpectre = {
      D::ChangeChoixVoieAudio, D::ChangeVoieCap,     D::ChangeSensibilite, D::changeInversion,
      D::changeActiveDecalSens, D::changeDecalSens,  D::Capture,           D::changeSeuil,
      D::changePretrig,        D::changeTypeDecl,    D::changeSensDecl,    D::changeCanalSynchro,
      D::changePositionVert,   D::Quitter,           D::sortieNormaleMP,   D::MiseEnRouteGBF,
      D::ArretGBF,             D::changePE,          D::memorise};
  // The single-shot chain; the continuous stop, last, has no effect there.
  static const std::array<D, kNbDrapeauxEFDT> monocoup = {
      D::ChangeChoixVoieAudio, D::ChangeVoieCap,   D::ChangeSensibilite,  D::changeInversion,
      D::changeActiveDecalSens, D::changeDecalSens, D::Capture,            D::changeSeuil,
      D::changeTypeDecl,       D::changeSensDecl,  D::changePretrig,      D::changeCanalSynchro,
      D::changePositionVert,   D::MiseEnRouteGBF,  D::ArretGBF,           D::Quitter,
      D::changePE,             D::memorise,        D::sortieNormaleMP};
  // The chains differ in order only. For instance, the continuous sweep tests the two GBF flags
  // before sortieNormaleMP, the other continuous loops after it.
  if (boucle == TBoucle::BalayagePermanent) return balayage;
  if (BouclePermanente(boucle)) return xySpectre;
  return monocoup;
}

// Posting Filtre, Quitter and Filtre again leaves Filtre pending and Quitter waiting: the repeat
// is dropped, since a code is held at most once. The exit flag is set even for a repeat, but not
// for Aucun.
void TProtocoleSortie::PosteCode(TCodeSortie code) {
  if (code == TCodeSortie::Aucun) return;
  if (typeSortieMP == TCodeSortie::Aucun) {
    typeSortieMP = code;
  } else if (typeSortieMP != code &&
             std::find(suivants_.begin(), suivants_.end(), code) == suivants_.end()) {
    suivants_.push_back(code);
  }
  sortieBoucleX = true;
}

void TProtocoleSortie::LeveDrapeau(TDrapeauEFDT drapeau) {
  drapeaux_[Index(drapeau)] = true;
  // Clearing the exit flag lets the current frame finish, as the flag is served only afterwards.
  // With a code pending it must stay set, or that code would wait for the frame to end.
  if (typeSortieMP == TCodeSortie::Aucun) sortieBoucleX = false;
}

void TProtocoleSortie::LeveDrapeauMemorise() { drapeaux_[Index(D::memorise)] = true; }

bool TProtocoleSortie::UnDrapeauLeve() const {
  return std::any_of(drapeaux_.begin(), drapeaux_.end(), [](bool b) { return b; });
}

// With Filtre pending and Quitter waiting, the first call returns true and makes Quitter pending;
// the second returns false and leaves Aucun. The exit flag is not touched, so the caller manages
// it.
bool TProtocoleSortie::PasseAuCodeSuivant() {
  if (suivants_.empty()) {
    typeSortieMP = TCodeSortie::Aucun;
    return false;
  }
  typeSortieMP = suivants_.front();
  suivants_.pop_front();
  return true;
}

// Leaves sortieBoucleX and the end-of-frame flags as they are; the flags have their own reset in
// RAZDrapeauxEFDT.
void TProtocoleSortie::EffaceCodes() {
  typeSortieMP = TCodeSortie::Aucun;
  suivants_.clear();
}
