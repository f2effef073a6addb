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
constexpr int kEtapeErreur = 5;
// Largest code of the unit's 12-bit converter.
constexpr int kCodeMaxFlux = 4095;
// A direct reading: three hexadecimal digits.
constexpr int kChiffresMesureDirecte = 3;

int Signe(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// n + 1 saturated, for the polling periods.
int PlusUn(std::int32_t n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// The code of a direct reading: a 12-bit code in three hexadecimal digits. Any other answer (a
// digit lost or repeated on the way) is no reading.
bool LitCodeHexa(const QString& texte, int& code) {
  if (texte.size() != kChiffresMesureDirecte) return false;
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
  // whole leaves the unit possibly still reading it: no start is written after it, the bytes
  // on the way are dropped and the unit is brought back before the next exchange.
  if (nbVoiesEmission == 1 && !transmissionRAMEmission()) {
    lien().PurgeReceptionFTDI();
    lien().PurgeEmissionFTDI();
    uniteAReprendre_ = true;
    if (!AcqEmiK4EnCours && CentralePretePourAcq) etapeAcq = kEtapeErreur;
    return;
  }
  declencheTout();
}

bool TTORVAK4::ReglagesConfirmes() const {
  return !(ccV_VoiesAAcqMod || ccP_TempsEchMod || ccN_NbPointsMod || ccE_SynchroMod ||
           ccO_PretrigMod);
}

void TTORVAK4::RetablitUnite() {
  auto& l = lien();
  uniteAReprendre_ = false;
  if (!l.liaisonOuverte()) return;
  l.EcrireUnCaractere(QChar(k4::kESC));
  l.AttendreUnCaractereTimeOut(QChar(k4::kESC), kAttenteEchoMs);
  l.PurgeReceptionFTDI();
  l.PurgeEmissionFTDI();
}

void TTORVAK4::declencheTout() {
  if (AcqEmiK4EnCours || !CentralePretePourAcq) return;
  if (uniteAReprendre_) RetablitUnite();
  // A setting that the unit did not acknowledge would make the sweep run on settings the driver
  // cannot vouch for.
  if (!ReglagesConfirmes()) {
    attenteDeclenchement = false;
    etapeAcq = kEtapeErreur;
    return;
  }
  lien().OublieValeurEnCours();
  finAttentePretrig_ = -1;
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
    const QString reponse = Echange(QStringLiteral("A") + QString::number(2 * a));
    int code = 0;
    if (!LitCodeHexa(reponse, code)) {
      RetablitUnite();
      break;
    }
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

int TTORVAK4::LitTrame() {
  const int sortie = emissionUtilisateur[1] ? 1 : 0;
  const int total = nbVoiesActivesX + sortie;
  if (idxValfront < 0 ||
      idxValfront + nbVoiesActivesX > static_cast<std::int64_t>(RAMAcq.size())) {
    return 0;  // no room left: the sweep cannot grow
  }
  while (positionTrame_ < total) {
    const int v = lien().LitValeurEchantillon(echeanceAppel_,
                                              [this] { return acqPeriodiqueEnCours; });
    if (v == k4::LiaisonK4::kValeurAbsente) return 0;
    // A lost byte, or a code that no 12-bit converter gives: the bytes are out of step.
    if (v < 0 || v > kCodeMaxFlux) return -1;
    const int k = positionTrame_ - sortie;  // the output's value is dropped
    if (k >= 0) {
      RAMAcq[static_cast<std::size_t>(idxValfront + k)] = static_cast<std::uint16_t>(v << 4);
    }
    ++positionTrame_;
  }
  positionTrame_ = 0;
  idxValfront += nbVoiesActivesX;
  nbValLues += nbVoiesActivesX;
  return 1;
}

int TTORVAK4::ErreurFlux() {
  etapeAcq = kEtapeErreur;
  attenteDeclenchement = false;
  if (CentralePresente) RetablitUnite();
  acqPeriodiqueEnCours = false;
  acqPeriodiqueContinueEnCours = false;
  AcqEmiK4EnCours = false;
  return kFifoErreurK4;
}

int TTORVAK4::LireFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (aPtrFifoQL7 == nullptr) return 0;
  if (etapeAcq == kEtapeErreur) return kFifoErreurK4;
  echeanceAppel_ = platform::GetTickCount() + kAttenteAppelMaxMs;
  return LireFifoEtape(aPtrFifoQL7);
}

int TTORVAK4::LireFifoEtape(TPtrFifoQL7 aPtrFifoQL7) {
  if (etapeAcq == kEtapeErreur) return kFifoErreurK4;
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
    // The notice is short: one that does not end within the call's wait is noise. A notice or
    // "D" exchange that does not complete leaves the unit in a state the driver does not know.
    QChar c;
    do {
      if (!l.LireUnCaractereTimeOut(c, kAttenteCaractereAvisMs)) return ErreurFlux();
      platform::ProcessMessages();
      if (!acqPeriodiqueEnCours) return 0;
      if (platform::GetTickCount() > echeanceAppel_) return ErreurFlux();
    } while (c != QLatin1Char('@'));
    if (!l.AttendreUnCaractereTimeOut(QChar(k4::kLF), kAttenteCaractereAvisMs)) return ErreurFlux();
    if (!l.AttendreUnCaractereTimeOut(QChar(k4::kCR), kAttenteCaractereAvisMs)) return ErreurFlux();
    if (modeAcq == 0) {
      // Fast mode: the sweep is recorded; "D" asks for it.
      l.EcrireUnCaractere(QLatin1Char('D'));
      if (!l.AttendreUnCaractereTimeOut(QLatin1Char('D'), kAttenteEchoMs)) return ErreurFlux();
    }
    if (!l.AttendreUnCaractereTimeOut(QLatin1Char(':'), kAttenteCaractereAvisMs)) {
      return ErreurFlux();
    }
  } else {
    platform::ProcessMessages();
    if (!acqPeriodiqueEnCours) return 0;
  }

  // The driver looks for the trigger instant itself only when the unit was given a threshold.
  etapeAcq = modeDecl == 1 && synchroDisponible() ? kEtapeRecherchePretrig : kEtapeFlux;
  if (attenteDeclenchement) return 0;
  return LireFifoEtape(aPtrFifoQL7);
}

int TTORVAK4::ChercheDeclenchement(TPtrFifoQL7 aPtrFifoQL7) {
  const int nva = nbVoiesActivesX;
  const std::int64_t n = std::int64_t{nbPtsPretrig} + pretrigCache;
  const double s = USeuilDecl;
  // The wait may be longer than one call's: it goes on at the next call.
  if (finAttentePretrig_ < 0) {
    finAttentePretrig_ =
        platform::GetTickCount() +
        std::max<std::int64_t>(
            platform::Round(static_cast<long double>(n) * dt0X * 1000 * 1.05L), 2);
  }
  const std::int64_t attente =
      std::min(finAttentePretrig_, echeanceAppel_) - platform::GetTickCount();
  if (attente > 0 && !AttenteAvecMessages(attente)) return 0;
  if (platform::GetTickCount() < finAttentePretrig_) return 0;
  // The n + 1 first frames; a frame that does not come whole is finished at the next call.
  const std::int64_t attendues = (n + 1) * nva;
  while (nbValLues < attendues) {
    const int trame = LitTrame();
    if (trame < 0) return ErreurFlux();
    if (trame == 0) return 0;
  }
  idxFinPretrigRenvoi = 0;
  idxFrontPretrigRenvoi = 0;
  dtPretrig = 0;

  const int va = voieSynchroVA >= 0 && voieSynchroVA < nva ? voieSynchroVA : 0;
  auto code = [&](std::int64_t trame) {
    return RAMAcq[static_cast<std::size_t>(trame * nva + va)] / 16;
  };
  auto u = [&](std::int64_t trame) { return Ux(voieSynchro, code(trame)); };

  // The crossing nearest to the end: the last frame before it. A frame that reaches the level
  // exactly has crossed it, as the unit sees it; with a 12-bit converter a slow signal often
  // sits on the level's code for a few frames, and a crossing that needed a frame on each side
  // of the level would then be missed and the trace would not start at the trigger.
  const auto franchit = [&](std::int64_t k) {
    const int avant = Signe(u(k) - s);
    return avant != 0 && Signe(u(k + 1) - s) != avant;
  };
  const std::int64_t g = nbValLues / nva - 1;
  std::int64_t j = std::max<std::int64_t>(g - 1, 0);
  while (j > 0 && !franchit(j)) --j;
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
  return LireFifoEtape(aPtrFifoQL7);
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
    const int trame = LitTrame();
    if (trame < 0) return ErreurFlux();
    if (trame == 0) break;  // what is complete is handed over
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
