// The K4 driver's acquisition run: start and stop, the sample reader that turns the unit's byte
// stream into blocks of values, and the single direct reading of the inputs.
#include <QChar>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "devices/k4/k4_driver.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

// Waits of the start, stop and notice exchanges.
constexpr std::uint32_t kAttenteEchoMs = 100;
constexpr std::uint32_t kAttenteCaractereAvisMs = 100;
// Slow mode: how long one call waits for the start of the notice.
constexpr std::uint32_t kAttenteAvisLentMs = 200;
// Longest sleep of a wait that pumps the window messages.
constexpr std::int64_t kPasAttenteMs = 20;

// Steps of the reader.
constexpr int kEtapeAvis = 1;
constexpr int kEtapeRecherchePretrig = 2;
constexpr int kEtapeRenvoiPretrig = 3;
constexpr int kEtapeFlux = 4;

int Signe(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// n + 1 saturated, for the polling periods.
int PlusUn(std::int32_t n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// The hexadecimal code of a direct reading: hexadecimal digits only, at most 0xFFFF.
bool LitCodeHexa(const QString& texte, int& code) {
  if (texte.isEmpty() || texte.size() > 4) return false;
  int valeur = 0;
  for (QChar c : texte) {
    const int chiffre = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                        : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
                        : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                                                                            : -1;
    if (chiffre < 0) return false;
    valeur = valeur * 16 + chiffre;
  }
  code = valeur;
  return true;
}

}  // namespace

// ---- Start and stop ------------------------------------------------------------------------------

void TTORVAK4::declencheAcq() {
  if (AcqEmiK4EnCours) arreteTout();
  // Polling periods of the loops: one block's worth of samples, and 30 µs per value of a sweep.
  const long double voies = std::max(nbVoiesSignaux, 1);
  tSleepFifo = PlusUn(platform::Trunc32(static_cast<long double>(NbPtsFifo) * 1000 / voies *
                                        static_cast<long double>(dt0X)));
  tSleepTrame = PlusUn(platform::Trunc32(30.0L * static_cast<long double>(nbPts0X) *
                                         nbVoiesSignaux / 1000));
  platform::Sleep(10);
  // With the output on, the unit plays the table sent here. A table the unit did not take
  // whole leaves the unit possibly still reading it: no start is written after it.
  if (nbVoiesEmission == 1 && !transmissionRAMEmission()) return;
  declencheTout();
}

void TTORVAK4::declencheTout() {
  if (AcqEmiK4EnCours || !CentralePretePourAcq) return;
  NBValTrame = std::int64_t{nbVoiesActivesX} * (nbPts0X + pretrigCache + 1);
  idxValfront = 0;
  idxValFinX = 0;
  nbValLues = 0;
  nbValLuesPretrig = 0;
  positionTrame_ = 0;
  attenteDeclenchement = true;
  etapeAcq = kEtapeAvis;
  lien().EcrireUnCaractere(carDecl);
  if (lien().AttendreUnCaractereTimeOut(carDecl, kAttenteEchoMs)) {
    acqPeriodiqueEnCours = true;
    AcqEmiK4EnCours = true;
    chronometre->Declenche();
  }
}

void TTORVAK4::arreteAcq() {
  if (AcqEmiK4EnCours) arreteTout();
}

void TTORVAK4::arreteTout() {
  // A run that the caller ended by clearing acqPeriodiqueEnCours is still running on the unit
  // (AcqEmiK4EnCours): it is stopped too, so that the unit does not keep streaming and drop
  // the next commands.
  if (CentralePresente && (acqPeriodiqueEnCours || acqPeriodiqueContinueEnCours ||
                           AcqEmiK4EnCours)) {
    lien().EcrireUnCaractere(QChar(k4::kESC));
    lien().AttendreUnCaractereTimeOut(QChar(k4::kESC), kAttenteEchoMs);
  }
  acqPeriodiqueEnCours = false;
  acqPeriodiqueContinueEnCours = false;
  AcqEmiK4EnCours = false;
}

int TTORVAK4::TailleTransfertFifo(int aTaille) {
  TailleFifo = aTaille;
  return TailleFifo;
}

void TTORVAK4::ViderFifo() {}

// ---- Direct reading ------------------------------------------------------------------------------

void TTORVAK4::MesureDirecte() {
  const int actives = std::min(nbVoiesActivesX, static_cast<int>(VoiesActivesX.size()));
  for (int k = 0; k < actives; ++k) {
    const int a = VoiesActivesX[static_cast<std::size_t>(k)];
    if (a < 0) break;
    const QString reponse = lien().Send_K4(QStringLiteral("A") + QString::number(2 * a));
    int code = 0;
    if (!LitCodeHexa(reponse, code)) break;
    if (a >= static_cast<int>(VoiesX.size())) continue;
    TVoie& voie = VoiesX[static_cast<std::size_t>(a)];
    voie.mesDir = static_cast<std::uint16_t>(code);
    voie.mesDirR = static_cast<float>(Ux(a, code));
  }
}

// ---- Sample reader -------------------------------------------------------------------------------

bool TTORVAK4::AttenteAvecMessages(std::int64_t n) {
  const std::int64_t debut = platform::GetTickCount();
  for (;;) {
    platform::ProcessMessages();
    if (!acqPeriodiqueEnCours) return false;
    const std::int64_t reste = n - (platform::GetTickCount() - debut);
    if (reste <= 0) return true;
    platform::Sleep(std::min(reste, kPasAttenteMs));
    platform::ProcessMessages();
    if (!acqPeriodiqueEnCours) return false;
  }
}

bool TTORVAK4::LitTrame() {
  const int sortie = emissionUtilisateur[1] ? 1 : 0;
  const int total = nbVoiesActivesX + sortie;
  if (idxValfront < 0 ||
      idxValfront + nbVoiesActivesX > static_cast<std::int64_t>(RAMAcq.size())) {
    return false;  // no room left: the sweep cannot grow
  }
  while (positionTrame_ < total) {
    const int v = lien().LitValeurBrute();
    if (v < 0) return false;
    const int k = positionTrame_ - sortie;  // the output's value is dropped
    if (k >= 0) {
      RAMAcq[static_cast<std::size_t>(idxValfront + k)] = static_cast<std::uint16_t>(v << 4);
    }
    ++positionTrame_;
  }
  positionTrame_ = 0;
  idxValfront += nbVoiesActivesX;
  nbValLues += nbVoiesActivesX;
  return true;
}

int TTORVAK4::LireFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (aPtrFifoQL7 == nullptr) return 0;
  if (attenteDeclenchement) return LitAvisDeclenchement(aPtrFifoQL7);
  if (nbVoiesActivesX <= 0) return 0;
  switch (etapeAcq) {
    case kEtapeRecherchePretrig:
      return ChercheDeclenchement(aPtrFifoQL7);
    case kEtapeRenvoiPretrig:
      return RenvoieBlocPretrig(aPtrFifoQL7);
    case kEtapeFlux:
      return LitFlux(aPtrFifoQL7);
    default:
      return 0;  // a start whose notice exchange failed
  }
}

int TTORVAK4::LitAvisDeclenchement(TPtrFifoQL7 aPtrFifoQL7) {
  auto& l = lien();
  etapeAcq = kEtapeAvis;
  platform::ProcessMessages();
  if (!acqPeriodiqueEnCours) return 0;

  const std::uint32_t attente =
      modeAcq == 0 ? static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                         platform::Round(static_cast<long double>(dt0X) * 10 * 1000), 1,
                         std::numeric_limits<std::int32_t>::max()))
                   : kAttenteAvisLentMs;
  // Without the notice's first character the trigger has not come yet, in either mode: the run
  // stays awaiting it and the next call looks again.
  if (l.AttendreUnCaractereTimeOut(QLatin1Char(':'), attente)) {
    attenteDeclenchement = false;
    acqPeriodiqueEnCours = true;
    QChar c;
    do {
      if (!l.LireUnCaractereTimeOut(c, kAttenteCaractereAvisMs)) return 0;
      platform::ProcessMessages();
      if (!acqPeriodiqueEnCours) return 0;
    } while (c != QLatin1Char('@'));
    if (!l.AttendreUnCaractereTimeOut(QChar(k4::kLF), kAttenteCaractereAvisMs)) return 0;
    if (!l.AttendreUnCaractereTimeOut(QChar(k4::kCR), kAttenteCaractereAvisMs)) return 0;
    if (modeAcq == 0) {
      // Fast mode: the sweep is recorded; "D" asks for it.
      l.EcrireUnCaractere(QLatin1Char('D'));
      if (!l.AttendreUnCaractereTimeOut(QLatin1Char('D'), kAttenteEchoMs)) return 0;
    }
    if (!l.AttendreUnCaractereTimeOut(QLatin1Char(':'), kAttenteCaractereAvisMs)) return 0;
  } else {
    platform::ProcessMessages();
    if (!acqPeriodiqueEnCours) return 0;
  }

  // The driver looks for the trigger instant itself only when the unit was given a threshold.
  etapeAcq = modeDecl == 1 && synchroDisponible() ? kEtapeRecherchePretrig : kEtapeFlux;
  if (attenteDeclenchement) return 0;
  return LireFifo(aPtrFifoQL7);
}

int TTORVAK4::ChercheDeclenchement(TPtrFifoQL7 aPtrFifoQL7) {
  const int nva = nbVoiesActivesX;
  const std::int64_t n = std::int64_t{nbPtsPretrig} + pretrigCache;
  const double s = USeuilDecl;
  if (!AttenteAvecMessages(std::max<std::int64_t>(
          platform::Round(static_cast<long double>(n) * dt0X * 1000 * 1.05L), 2))) {
    return 0;
  }
  // The n + 1 first frames; a frame that does not come whole is finished at the next call.
  const std::int64_t attendues = (n + 1) * nva;
  while (nbValLues < attendues) {
    if (!LitTrame()) return 0;
  }
  idxFinPretrigRenvoi = 0;
  idxFrontPretrigRenvoi = 0;
  dtPretrig = 0;

  const int va = voieSynchroVA >= 0 && voieSynchroVA < nva ? voieSynchroVA : 0;
  auto code = [&](std::int64_t trame) {
    return RAMAcq[static_cast<std::size_t>(trame * nva + va)] / 16;
  };
  auto u = [&](std::int64_t trame) { return Ux(voieSynchro, code(trame)); };

  // The crossing nearest to the end: the last frame before it.
  const std::int64_t g = nbValLues / nva - 1;
  std::int64_t j = std::max<std::int64_t>(g - 1, 0);
  while (j > 0 && Signe(u(j + 1) - s) * Signe(u(j) - s) != -1) --j;
  // A crossing before the asked pretrigger (or none at all) would move the data down from
  // before the start of the buffer: the data then stay where they are.
  const std::int64_t d = std::max<std::int64_t>(j - nbPtsPretrig, 0);
  if (d > 0) {
    const std::int64_t decalage = d * nva;
    std::copy(RAMAcq.begin() + decalage, RAMAcq.begin() + nbValLues, RAMAcq.begin());
    nbValLues -= static_cast<int>(decalage);
    idxValfront -= decalage;
  }
  idxValFinX = 0;

  const std::int64_t trames = nbValLues / nva;
  const int c0 = nbPtsPretrig + 1 < trames ? code(nbPtsPretrig) : 0;
  const int c1 = nbPtsPretrig + 1 < trames ? code(std::int64_t{nbPtsPretrig} + 1) : 0;
  if (c0 != c1) {
    uPre = static_cast<float>(Ux(voieSynchro, c0));
    uPost = static_cast<float>(Ux(voieSynchro, c1));
    const double dt = (s - uPre) / (static_cast<double>(uPost) - uPre) * dt0X;
    // Not a number (inputs without gain) counts as no delay.
    dtPretrig = dt > 0 ? std::min(dt, dt0X) : 0.0;
  }
  etapeAcq = kEtapeRenvoiPretrig;
  return LireFifo(aPtrFifoQL7);
}

int TTORVAK4::RenvoieBlocPretrig(TPtrFifoQL7 aPtrFifoQL7) {
  const int taille = static_cast<int>(aPtrFifoQL7->size());
  const int e = std::min(idxFinPretrigRenvoi + taille - 1, nbValLues - 1);
  idxFrontPretrigRenvoi = e;
  const int m = std::max(e - idxFinPretrigRenvoi + 1, 0);
  std::copy_n(RAMAcq.begin() + idxFinPretrigRenvoi, m, aPtrFifoQL7->begin());
  idxFinPretrigRenvoi = e + 1;
  if (idxFinPretrigRenvoi >= nbValLues) {
    etapeAcq = kEtapeFlux;
    idxValFinX = nbValLues;
  }
  return m;
}

int TTORVAK4::LitFlux(TPtrFifoQL7 aPtrFifoQL7) {
  const std::int64_t debut = idxValfront;
  const long double limite = 1.1L * NbPtsFifo + static_cast<long double>(debut);
  while (static_cast<long double>(idxValfront + nbVoiesActivesX) < limite &&
         nbValLues < NBValTrame) {
    if (!LitTrame()) return 0;
  }
  return RenvoieBlocFifo(aPtrFifoQL7);
}

int TTORVAK4::RenvoieBlocFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (idxValfront < NbPtsFifo + idxValFinX && nbValLues < NBValTrame) return 0;
  idxValfront = std::min(NBValTrame - 1, idxValfront);
  // A block never exceeds the caller's buffer, whatever NbPtsFifo is.
  const std::int64_t bloc =
      std::min<std::int64_t>(NbPtsFifo, static_cast<std::int64_t>(aPtrFifoQL7->size()));
  const std::int64_t m = std::max<std::int64_t>(std::min(idxValfront - idxValFinX + 1, bloc), 0);
  std::copy_n(RAMAcq.begin() + idxValFinX, m, aPtrFifoQL7->begin());
  idxValFinX += m;
  return static_cast<int>(m);
}
