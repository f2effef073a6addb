// The QL7 unit's acquisition registers and runs: the shadow registers computed from the
// settings and sent in a fixed order, the start and stop of acquisitions, direct measurement,
// and the orders in which the unit interleaves the samples of its inputs.
//
// The unit delivers one sample of each signal input per sampling instant: first one input per
// channel (input c, or input c+4 when c is not acquired), then the remaining inputs 4..7, each
// group in increasing channel order.
#include <QString>
#include <algorithm>
#include <limits>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_input_state.h"
#include "devices/ql7/ql7_register_bytes.h"
#include "devices/ql7/ql7_registers.h"
#include "platform/numerics.h"

namespace {

using ql7::kNbEntrees;

using ql7::CanalDifferentiel;
using ql7::DecoupeEnOctets;
using ql7::EcritOctets;
using ql7::EntreeActive;

int CodeCalibre(const TQL7& u, int entree) {
  if (entree < 0 || entree >= static_cast<int>(u.VoiesX.size())) return 0;
  const int idx = std::clamp(u.VoiesX[static_cast<std::size_t>(entree)].idxCalibreEA, 0, 3);
  return ql7::kCodesCalibre[idx];
}

// Changes bits of the control register: the register is read and written back.
void ChangeControle(TQL7& u, std::uint8_t aMettre, std::uint8_t aEnlever) {
  const std::uint8_t valeur = u.GetRegistre(ql7::reg::Controle);
  u.SetRegistre(ql7::reg::Controle, static_cast<std::uint8_t>((valeur | aMettre) & ~aEnlever));
}

// Code of the direct measurement of an input (registers 53+2i and 54+2i).
std::uint16_t LitMesureDirecte(TQL7& u, int entree) {
  const auto adresse = static_cast<std::uint8_t>(ql7::reg::MesureDirecte + 2 * entree);
  const int lo = u.GetRegistre(adresse);
  const int hi = u.GetRegistre(static_cast<std::uint8_t>(adresse + 1));
  return static_cast<std::uint16_t>(((hi * 16) & 0xFFF) | (lo / 16));
}

int EnEntier(std::int64_t valeur) {
  return static_cast<int>(std::clamp<std::int64_t>(valeur, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Position of the first occurrence of the input's digit in an order string; -1 when absent.
int Position(const QString& ordre, int entree) {
  return entree < 0 || entree > 9 ? -1 : static_cast<int>(ordre.indexOf(QChar('0' + entree)));
}

}  // namespace

// ---- Shadow registers ----------------------------------------------------------------------

void TQL7::prepareTousPRX(bool applique) {
  nbVoiesActivesX = 0;
  nbVoiesSignaux = 0;
  std::fill(VoiesActivesX.begin(), VoiesActivesX.end(), -1);
  std::fill(VoiesActivesSignaux.begin(), VoiesActivesSignaux.end(), -1);
  PR_VoiesAA00 = 0;
  const auto ajoute = [](std::vector<int>& liste, int& n, int entree) {
    if (n < static_cast<int>(liste.size())) liste[static_cast<std::size_t>(n)] = entree;
    ++n;
  };
  for (int j = 0; j < kNbEntrees; ++j) {
    if (!EntreeActive(*this, j)) continue;
    if (j >= nbCanauxUt && CanalDifferentiel(*this, j % 4)) {
      // The minus side of a differential pair: no samples of its own.
      ajoute(VoiesActivesX, nbVoiesActivesX, j);
    } else {
      PR_VoiesAA00 = static_cast<std::uint8_t>(PR_VoiesAA00 | (1 << j));
      ajoute(VoiesActivesX, nbVoiesActivesX, j);
      ajoute(VoiesActivesSignaux, nbVoiesSignaux, j);
    }
  }
  if (nbVoiesActivesX == 0) return;

  // Transfer size, rounded up to whole FIFO blocks; the unit then acquires one point more so
  // that the last block is complete.
  const std::int64_t nbSignaux = std::max(1, nbVoiesSignaux);
  std::int64_t valeurs = nbSignaux * nbPts0X;
  if (NbPtsFifo > 0 && valeurs % NbPtsFifo != 0) {
    valeurs = (valeurs / NbPtsFifo + 1) * NbPtsFifo;
    nbPtsR = EnEntier(valeurs / nbSignaux + 1);
  } else {
    nbPtsR = EnEntier(valeurs / nbSignaux);
  }
  nbValTVx = EnEntier(valeurs);

  std::int64_t motCalibres = 0;
  for (int j = 0; j < kNbEntrees; ++j) {
    if (j >= 4 && CanalDifferentiel(*this, j % 4)) {
      motCalibres += static_cast<std::int64_t>(CodeCalibre(*this, j % 4)) *
                     cGainX[static_cast<std::size_t>(j)];
    } else if (EntreeActive(*this, j)) {
      motCalibres +=
          static_cast<std::int64_t>(CodeCalibre(*this, j)) * cGainX[static_cast<std::size_t>(j)];
    }
  }
  DecoupeEnOctets(motCalibres, PR_CalEA01, PR_CalEA02, PR_CalEA03);

  PR_ModeDiff0C = 0;
  for (int c = 0; c < 4; ++c) {
    if (CanalDifferentiel(*this, c))
      PR_ModeDiff0C = static_cast<std::uint8_t>(PR_ModeDiff0C | (1 << c));
  }

  const std::int64_t periodes = std::max<std::int64_t>(0, platform::Round(dt0X / 1e-7) - 1);
  DecoupeEnOctets(periodes, PR_skip04, PR_skip05, PR_skip06, PR_skip07, PR_skip08);
  DecoupeEnOctets(nbPtsR, PR_nbpts09, PR_nbpts0A, PR_nbpts0B);

  std::uint8_t declenchement = 0;
  if (modeDecl == 1) {
    if (voieSynchro >= 0) declenchement |= ql7::declenchement::Seuil;
    if (sensDeclSeuil == 0) declenchement |= ql7::declenchement::Sens;
    // The source input in bits 4..7.
    if (voieSynchro >= 0)
      declenchement = static_cast<std::uint8_t>(declenchement + voieSynchro * 16);
  } else if (modeDecl == 2) {
    declenchement = ql7::declenchement::Externe;
    if (sensDeclEchelon == 0) declenchement |= ql7::declenchement::Sens;
  }
  PR_DeclenchementG1D = declenchement;

  const int seuil = modeDecl == 1 ? ValUx(voieSynchro, USeuilDecl) : 0;
  DecoupeEnOctets(seuil, PR_SeuilTrig1E, PR_SeuilTrig1F);

  if (modeDecl == 1 || modeDecl == 2) {
    if (tauxPretrig > 0.0f) {
      const std::int64_t n = ql7::PointsPretrig(static_cast<long double>(tauxPretrig), nbPtsAffX);
      tPretrig = static_cast<float>(n * dt0X);
      nbPtsPretrig = EnEntier(n + 3);
      DecoupeEnOctets(n + 3, PR_NbPtsPreTrig20, PR_NbPtsPreTrig21, PR_NbPtsPreTrig22);
    } else {
      nbPtsPretrig = 3;
      DecoupeEnOctets(3, PR_NbPtsPreTrig20, PR_NbPtsPreTrig21, PR_NbPtsPreTrig22);
    }
  } else {
    nbPtsPretrig = 0;
    DecoupeEnOctets(0, PR_NbPtsPreTrig20, PR_NbPtsPreTrig21, PR_NbPtsPreTrig22);
  }

  // Hysteresis: the code of +25 mV on the trigger input, shifted right by 8.
  PR_HysteresisTrig23 = modeDecl == 1 ? ql7::Octet(ValUx(voieSynchro, 0.025f), 1) : 0;

  PrepareIdxTraitME();

  if (applique) {
    CentralePretePourAcq = false;
    prepareInterfacePourAcq(false);
  }
}

bool TQL7::prepareInterfacePourAcq(bool /*forceK4*/) {
  if (CentralePretePourAcq) return true;
  namespace r = ql7::reg;
  SetRegistre(r::VoiesAA, PR_VoiesAA00);
  EcritOctets(*this, r::CalEA, {PR_CalEA01, PR_CalEA02, PR_CalEA03});
  EcritOctets(*this, r::Skip, {PR_skip04, PR_skip05, PR_skip06, PR_skip07, PR_skip08});
  EcritOctets(*this, r::NbPts, {PR_nbpts09, PR_nbpts0A, PR_nbpts0B});
  SetRegistre(r::ModeDiff, PR_ModeDiff0C);
  SetRegistre(r::Declenchement, PR_DeclenchementG1D);
  EcritOctets(*this, r::SeuilTrig, {PR_SeuilTrig1E, PR_SeuilTrig1F});
  EcritOctets(*this, r::NbPtsPreTrig, {PR_NbPtsPreTrig20, PR_NbPtsPreTrig21, PR_NbPtsPreTrig22});
  SetRegistre(r::HysteresisTrig, PR_HysteresisTrig23);
  CentralePretePourAcq = true;
  return true;
}

// ---- Acquisition runs ------------------------------------------------------------------------

void TQL7::declencheAcq() {
  TCentrale::declencheAcq();
  // Without a signal input the unit would deliver nothing (and the FIFO pause would divide by
  // zero): nothing starts.
  if (nbVoiesActivesX == 0 || nbVoiesSignaux <= 0) return;
  acqPeriodiqueEnCours = true;
  ++NbProcessus;
  const std::int64_t pause =
      platform::Trunc(static_cast<long double>(NbPtsFifo) * 1000.0L / nbVoiesSignaux * dt0X) + 1;
  tSleepFifo = EnEntier(std::max<std::int64_t>(pause, 10));
  tSleepTrame = EnEntier(
      platform::Trunc(30.0L * static_cast<long double>(nbPts0X) * nbVoiesSignaux / 1000.0L) + 1);
  ChangeControle(*this, ql7::controle::Acquisition, 0);
  chronometre->Declenche();
}

void TQL7::arreteAcq() {
  ChangeControle(*this, 0, ql7::controle::Acquisition);
  // Only a stop that ends something started is timed and counted off: stopping a unit at rest
  // (as a change of unit does) keeps the last timings and never takes the counter below zero.
  // The counter decides, not acqPeriodiqueEnCours: callers clear that flag to end a frame at
  // once and then stop the unit, and that stop is timed and counted.
  if (NbProcessus > 0) {
    tAcqTotal = static_cast<double>(chronometre->Mesure());
    tAcqRecup = tAcqTotal - tAcqAttDecl;
    tAcqAttDecl1 = tAcqAttDecl;
    tAcqTotal1 = tAcqTotal;
    tAcqRecup1 = tAcqRecup;
    --NbProcessus;
  }
  acqPeriodiqueEnCours = false;
}

void TQL7::declencheAcqContinue() {
  acqPeriodiqueContinueEnCours = true;
  ++NbProcessus;
  ChangeControle(*this, ql7::controle::Continue, 0);
  ChangeControle(*this, ql7::controle::Acquisition, 0);
}

void TQL7::arreteAcqContinue() {
  ChangeControle(*this, 0, ql7::controle::Acquisition);
  ChangeControle(*this, 0, ql7::controle::Continue);
  if (NbProcessus > 0) --NbProcessus;
  acqPeriodiqueContinueEnCours = false;
}

void TQL7::MesureDirecte() {
  ChangeControle(*this, ql7::controle::MesureDirecte, 0);
  declencheAcq();
  const int n = std::min(nbVoiesSignaux, static_cast<int>(VoiesActivesSignaux.size()));
  for (int j = 0; j < n; ++j) {
    const int c = VoiesActivesSignaux[static_cast<std::size_t>(j)];
    if (c < 0 || c >= static_cast<int>(VoiesX.size())) continue;
    const std::uint16_t code = LitMesureDirecte(*this, c);
    VoiesX[static_cast<std::size_t>(c)].mesDir = code;
    VoiesX[static_cast<std::size_t>(c)].mesDirR = static_cast<float>(Ux(c, code));
  }
  ChangeControle(*this, 0, ql7::controle::MesureDirecte);
  arreteAcq();
}

int TQL7::Acquisition1Voie(int voie1, std::uint16_t& mesure1) {
  if (!EntreeActive(*this, voie1)) {
    mesure1 = 0;
    return 1;
  }
  ChangeControle(*this, ql7::controle::MesureDirecte, 0);
  declencheAcq();
  ChangeControle(*this, ql7::controle::LectureUneVoie, 0);
  const std::uint16_t code = LitMesureDirecte(*this, voie1);
  ChangeControle(*this, 0, ql7::controle::LectureUneVoie);
  ChangeControle(*this, 0, ql7::controle::MesureDirecte);
  arreteAcq();
  mesure1 = code;
  return 0;
}

// ---- De-interleaving -------------------------------------------------------------------------

void TQL7::PrepareIdxTraitME() {
  QString s;
  for (int j = 0; j < 4; ++j) {
    if (EntreeActive(*this, j)) s += QChar('0' + j);
  }
  for (int j = 4; j < kNbEntrees; ++j) {
    if (EntreeActive(*this, j) && !CanalDifferentiel(*this, j % 4)) s += QChar('0' + j);
  }
  const auto prend = [&s](int entree, QString& ordre) {
    const int position = Position(s, entree);
    if (position < 0) return false;
    ordre += s.at(position);
    s.remove(position, 1);
    return true;
  };
  sOrdreTraitt.clear();
  for (int c = 0; c < 4; ++c) {
    if (!prend(c, sOrdreTraitt)) prend(c + 4, sOrdreTraitt);
  }
  for (int c = 0; c < 4; ++c) prend(c + 4, sOrdreTraitt);
  const int n = std::min({nbVoiesSignaux, static_cast<int>(VoiesActivesSignaux.size()),
                          static_cast<int>(idxTraitME.size())});
  for (int j = 0; j < n; ++j) {
    idxTraitME[static_cast<std::size_t>(j)] =
        Position(sOrdreTraitt, VoiesActivesSignaux[static_cast<std::size_t>(j)]);
  }
}

void TQL7::PrepareIdxTraitPm(const std::vector<int>& cnxActifs, std::vector<int>& idxTraitt1) {
  int n = 0;
  while (n < nbCanauxUt && n < static_cast<int>(cnxActifs.size()) &&
         cnxActifs[static_cast<std::size_t>(n)] >= 0)
    ++n;
  if (n == 0) return;
  if (static_cast<int>(OrdreTraitt.size()) < n) OrdreTraitt.resize(static_cast<std::size_t>(n), -1);
  if (static_cast<int>(idxTraitt1.size()) < n) idxTraitt1.resize(static_cast<std::size_t>(n), -1);

  sOrdreTraitt.clear();
  std::vector<std::vector<int>> groupes(4);
  for (int k = 0; k < n; ++k) {
    const int canal = cnxActifs[static_cast<std::size_t>(k)];
    const int entree = canal < static_cast<int>(VoiesRDesCanaux.size())
                           ? VoiesRDesCanaux[static_cast<std::size_t>(canal)]
                           : -1;
    OrdreTraitt[static_cast<std::size_t>(k)] = entree;
    if (entree >= 0 && entree < kNbEntrees) sOrdreTraitt += QChar('0' + entree);
  }
  // Inputs grouped by channel, each group in increasing input order.
  for (int entree = 0; entree < kNbEntrees; ++entree) {
    if (Position(sOrdreTraitt, entree) >= 0)
      groupes[static_cast<std::size_t>(entree % 4)].push_back(entree);
  }
  if (OrdreRecup.size() < 4) OrdreRecup.resize(4, -1);
  std::fill(OrdreRecup.begin(), OrdreRecup.begin() + 4, -1);
  sOrdreRecup.clear();
  std::size_t place = 0;
  for (int passe = 0; passe < 2; ++passe) {
    for (auto& groupe : groupes) {
      if (groupe.empty()) continue;
      if (place >= OrdreRecup.size()) OrdreRecup.resize(place + 1, -1);
      OrdreRecup[place++] = groupe.front();
      sOrdreRecup += QChar('0' + groupe.front());
      groupe.erase(groupe.begin());
    }
  }
  for (int k = 0; k < n && k < sOrdreTraitt.size(); ++k) {
    idxTraitt1[static_cast<std::size_t>(k)] =
        static_cast<int>(sOrdreRecup.indexOf(sOrdreTraitt.at(k)));
  }
}
