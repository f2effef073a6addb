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

bool CodeServiDansBoucle(int code, TBoucle boucle) {
  // Columns: continuous sweep, single-shot sweep, continuous XY, single-shot XY, continuous
  // spectrum, single-shot spectrum.
  using L = std::array<bool, kNbBoucles>;
  static constexpr int tous[] = {1,  3,  6,  7,  8,  9,  10, 11, 15, 16, 21, 22, 23, 29, 30, 32,
                                 35, 37, 38, 40, 42, 47, 50, 55, 56, 60, 65, 70, 71, 80, 82,
                                 code_sortie::kTailleEcran};
  L colonnes{};
  if (std::find(std::begin(tous), std::end(tous), code) != std::end(tous)) {
    colonnes = {true, true, true, true, true, true};
  } else if (code == 2 || code == 14) {
    colonnes = {true, true, true, true, false, false};
  } else if (code == 17) {
    colonnes = {false, true, true, true, false, false};
  } else if (code == 24 || code == 26 || code == 27 || code == 31 || code == 51) {
    colonnes = {false, false, false, false, true, true};
  } else if (code == 33 || code == 34) {
    colonnes = {true, true, true, false, true, false};
  } else if (code == 43 || code == 44) {
    colonnes = {true, true, true, false, false, false};
  } else if (code == 48) {
    colonnes = {false, true, false, false, false, false};
  }
  return colonnes[static_cast<std::size_t>(boucle)];
}

bool DrapeauServiDansBoucle(TDrapeauEFDT drapeau, TBoucle boucle) {
  const bool permanente = BouclePermanente(boucle);
  const bool balayageOuXYPermanent =
      boucle == TBoucle::BalayagePermanent || boucle == TBoucle::XYPermanent;
  switch (drapeau) {
    case D::ChangeSensibilite:
    case D::changeInversion:
    case D::changeActiveDecalSens:
    case D::changeDecalSens:
      return balayageOuXYPermanent;
    case D::changePositionVert:
    case D::Quitter:
    case D::sortieNormaleMP:
      return permanente;
    default:
      return true;
  }
}

const std::array<TDrapeauEFDT, kNbDrapeauxEFDT>& ChaineDrapeaux(TBoucle boucle) {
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
  // The single-shot chain; the flags after memorise have no effect there.
  static const std::array<D, kNbDrapeauxEFDT> monocoup = {
      D::ChangeChoixVoieAudio, D::ChangeVoieCap,      D::changeActiveDecalSens, D::Capture,
      D::changeSeuil,          D::changeTypeDecl,     D::changeSensDecl,        D::changePretrig,
      D::changeCanalSynchro,   D::MiseEnRouteGBF,     D::ArretGBF,              D::Quitter,
      D::changePE,             D::memorise,           D::ChangeSensibilite,     D::changeInversion,
      D::changeDecalSens,      D::changePositionVert, D::sortieNormaleMP};
  if (boucle == TBoucle::BalayagePermanent) return balayage;
  if (BouclePermanente(boucle)) return xySpectre;
  return monocoup;
}

void TProtocoleSortie::PosteCode(int code) {
  if (code == 0) return;
  if (typeSortieMP == 0) {
    typeSortieMP = code;
  } else if (typeSortieMP != code &&
             std::find(suivants_.begin(), suivants_.end(), code) == suivants_.end()) {
    suivants_.push_back(code);
  }
  sortieBoucleX = true;
}

void TProtocoleSortie::LeveDrapeau(TDrapeauEFDT drapeau) {
  drapeaux_[Index(drapeau)] = true;
  if (typeSortieMP == 0) sortieBoucleX = false;
}

void TProtocoleSortie::LeveDrapeauMemorise() { drapeaux_[Index(D::memorise)] = true; }

bool TProtocoleSortie::UnDrapeauLeve() const {
  return std::any_of(drapeaux_.begin(), drapeaux_.end(), [](bool b) { return b; });
}

bool TProtocoleSortie::PasseAuCodeSuivant() {
  if (suivants_.empty()) {
    typeSortieMP = 0;
    return false;
  }
  typeSortieMP = suivants_.front();
  suivants_.pop_front();
  return true;
}

void TProtocoleSortie::EffaceCodes() {
  typeSortieMP = 0;
  suivants_.clear();
}
