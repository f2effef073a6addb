// The acquisition cycle of the Telmar driver: trigger settings, start and stop, and LireFifo,
// which reads the frame from the library into RAMAcq, places the trigger to the sample and hands
// the frame to the caller in blocks of at most 256 values.
#include <algorithm>
#include <cmath>

#include "devices/telmar/telmar_driver.h"
#include "devices/telmar/telmar_text.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

// Every copy into the caller's block is bounded by this size, whatever TailleFifo or NbPtsFifo
// hold.
constexpr int kTailleBloc = 256;

}  // namespace

void TTORVATELMAR::setModeDeclenchement(int modeDecl1, bool applique) {
  modeDecl = modeDecl1;
  setDurees(false);
  MAJTailleRAMAcq();
  prepareTousPRX(applique);
  // The ready flag follows applique, so a change made without applying it clears an earlier ready
  // state. The two direction setters below do the same.
  CentralePretePourAcq = applique;
}

void TTORVATELMAR::setSensDeclSeuil(int sensDecl1, bool applique) {
  sensDeclSeuil = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TTORVATELMAR::setSensDeclEchelon(int sensDecl1, bool applique) {
  sensDeclEchelon = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// Keeps the threshold in two matching forms: USeuilDecl on the input side, which the trigger
// search compares with the samples, and vSeuilDecl after the line a, b of the input. Whichever
// form the caller gives, the other is derived from it. With a = 2 and b = 1, an input value of 3
// gives 7, and 7 gives back 3. Without a valid synchronisation input both stay as they were.
void TTORVATELMAR::setSeuilDecl(float ValSeuilDecl1) {
  if (voieSynchro < 0 || voieSynchro >= nbEAU) return;
  const auto v = static_cast<std::size_t>(voieSynchro);
  TVoie& voie = VoiesX[v];
  if (VoiesDesCanaux[v] == 0) {
    // The threshold stays within 90 % of the range, so that the signal can pass it on both sides:
    // with calibreR at 10, a request for 9.5 becomes 9.
    const float limite = 0.9f * voie.calibreR;
    USeuilDecl = std::clamp(ValSeuilDecl1, -limite, limite);
    vSeuilDecl = static_cast<float>(voie.cap.a[0] * USeuilDecl + voie.cap.b[0]);
  } else {
    float v1 = std::clamp(ValSeuilDecl1, voie.cap.ValMinCapteur, voie.cap.ValMaxCapteur);
    // Rounding comes before the conversion, so USeuilDecl matches the rounded threshold and not
    // the one asked for.
    ArrondiMultiple(v1, voie.cap.ResolutionsCapteur[0]);
    vSeuilDecl = v1;
    USeuilDecl = static_cast<float>((vSeuilDecl - voie.cap.b[0]) / voie.cap.a[0]);
  }
}

int TTORVATELMAR::TailleTransfertFifo(int aTaille) {
  TailleFifo = aTaille;
  // LitBibliotheque keeps one element for the closing 0, so this buffer takes at most 265 values
  // in a read.
  ptTableauInt.assign(266, 0);
  return TailleFifo;
}

// Puts every counter and position of the frame back to its start before the library is started,
// since LireFifo carries its state from call to call in these fields. Counts are in values, not
// samples: 2 inputs of 1000 points make a frame of 2000 values.
void TTORVATELMAR::declencheAcq() {
  const int ch = nbVoiesActivesX;
  // Without an input nothing can be read, and the waits below would divide by zero.
  if (ch <= 0 || !DLL_Chargee) return;
  TCentrale::declencheAcq();
  // With no trigger to wait for, the wait and pretrigger stages are skipped and LireFifo starts
  // directly with the frame.
  if (modeDecl == 0 && modeRecuperation == 1) etapeAcq = 4;
  premierPassageICI = true;
  acqPeriodiqueEnCours = true;
  ++NbProcessus;
  idxValfront = 0;
  idxValFin = 0;
  nbValTotalLues = 0;
  nbTotalValRestantes = static_cast<int>(ch * nbPts0X);
  NBValTrame = static_cast<std::int64_t>(ch) * nbPts0X;
  // The pretrigger part cannot be larger than the frame itself.
  nbValPretrig = nbPtsPretrig == 0
                     ? 0
                     : ArrondiMin(static_cast<float>(nbPtsPretrig * ch),
                                  static_cast<float>(NBValTrame));
  nbValFifo = std::min(TailleFifo, nbTotalValRestantes);
  nbValLuesFifoEnCours = 0;
  // The longer of two estimates, plus 1, and never under 20. With NbPtsFifo at 256, 2 inputs and
  // dt0X at 0.001, the estimates are 140 and 7, which gives 141.
  tSleepFifo = std::max(platform::Trunc32(NbPtsFifo * 1100.0 / ch * dt0X),
                        platform::Trunc32(NbPtsFifo * 30.0 / 1000.0)) +
               1;
  tSleepFifo = std::max(tSleepFifo, 20);
  tSleepTrame = platform::Round32(ch * 75.0 * static_cast<double>(nbPts0X) / 1000.0) + 20;
  recupCommencee = false;
  recupTerminee = false;
  std::fill(RAMAcq.begin(), RAMAcq.end(), 0);
  t1Attente = platform::Round32(tRemanence * 1000.0);
  // AttenteDeclenchement counts 5 for each empty read against 1000 times this value, so 1.0 allows
  // 200 empty reads in one call.
  tAttenteMaxDecl = 1.0f;
  nbValPretrigLues = 0;
  // LireFifo returns the error code for as long as this flag is set; only a new start clears it.
  fluxRompu = false;
  const char16_t* message = nullptr;
  const int resultat = fonctions.DemarreAcquisition(&message);
  MSGErreurAcq = TexteTelmar(message);
  if (resultat == 0) chronometre->Declenche();
}

void TTORVATELMAR::arreteAcq() {
  TCentrale::arreteAcq();
  if (DLL_Chargee) MSGErreurAcq = TexteTelmar(fonctions.StoppeAcquisition());
  tAcqTotal = static_cast<double>(chronometre->Mesure());
  // Retrieval time is what remains of the total once the wait for the trigger is taken off.
  tAcqRecup = tAcqTotal - tAcqAttDecl;
  tAcqAttDecl1 = tAcqAttDecl;
  tAcqTotal1 = tAcqTotal;
  tAcqRecup1 = tAcqRecup;
  // Only the board's stop letter confirms the stop.
  if (MSGErreurAcq == QStringLiteral("%")) {
    acqPeriodiqueEnCours = false;
    --NbProcessus;
  }
  platform::Sleep(20);
}

// Reads each active input once, outside the frame. A negative input number ends the list, and a
// negative code ends the pass, so the inputs after it keep their previous measurement.
void TTORVATELMAR::MesureDirecte() {
  if (!DLL_Chargee) return;
  for (int i = 0; i < nbVoiesActivesX; ++i) {
    const int voie = VoiesActivesX[static_cast<std::size_t>(i)];
    if (voie < 0) break;
    const int code = fonctions.LitValeurVoie(voie);
    if (code < 0) break;
    TVoie& v = VoiesX[static_cast<std::size_t>(voie)];
    v.mesDir = static_cast<std::uint16_t>(code);
    v.mesDirR = static_cast<float>(Ux(voie, code));
  }
}

// ---- LireFifo -------------------------------------------------------------------------------

int TTORVATELMAR::LitBibliotheque(int demande, std::vector<std::int32_t>& tampon,
                                  bool apresDeclenchement) {
  // The library writes the samples asked and a 0 after them: never more than the buffer holds.
  demande = std::min(demande, static_cast<int>(tampon.size()) - 1);
  nbDonneesALire = demande;
  if (demande <= 0) return 0;
  const int resultat = fonctions.LitDonneeNumerique(demande, tampon.data());
  if (resultat < 0) fluxRompu = true;  // the library ended the acquisition
  // The return value counts what the library delivered, which can be more than was stored: values
  // past the frame or past the end of RAMAcq are dropped by the loop. Callers use 0 to mean that
  // nothing has arrived yet.
  const int lus = std::max(0, resultat);
  nbDonneesRenvoyees = lus;
  for (int i = 0; i < lus; ++i) {
    if (apresDeclenchement && nbValTotalLues >= NBValTrame) break;  // beyond the frame
    if (idxValfront >= static_cast<std::int64_t>(RAMAcq.size())) break;
    // Codes are held to 12 bits and stored 16 times larger: 4095 becomes 65520, which still fits
    // 16 bits. Whoever converts a stored value to volts must first divide by 16, as uSynchro does.
    const int code = std::clamp(tampon[static_cast<std::size_t>(i)], 0, 4095);
    RAMAcq[static_cast<std::size_t>(idxValfront)] = static_cast<std::uint16_t>(code * 16);
    ++idxValfront;
    ++nbValLuesFifoEnCours;
    ++nbValTotalLues;
    --nbTotalValRestantes;
  }
  // Reads made before the trigger is placed never end the frame, because PlaceDeclenchement may
  // still discard part of them.
  if (apresDeclenchement && nbValTotalLues >= NBValTrame) recupTerminee = true;
  return lus;
}

// The limit is a multiple of t1Attente, in milliseconds: with t1Attente at 50 and a factor of 10,
// it is reached after 500 ms.
bool TTORVATELMAR::DelaiDepasse(double debutMs, int facteur) {
  return static_cast<double>(platform::GetTickCount()) - debutMs >=
         static_cast<double>(facteur) * t1Attente;
}

void TTORVATELMAR::PauseEntreLectures() {
  // The board needs time to send; the interface keeps answering meanwhile.
  platform::Sleep(1);
  // A handler run here can stop the acquisition, so the reading loops test acqPeriodiqueEnCours
  // again whenever a read comes back empty.
  platform::ProcessMessages();
}

// Hands over the values from idxValFin, the first not yet given, to idxValfront, which must be the
// index of the last value read. Nothing goes out until NbPtsFifo values are waiting, except at the
// end of the frame, where a shorter block is allowed. With NbPtsFifo at 256 and idxValFin at 0, an
// idxValfront of 254 gives 0 and 255 gives 256 values.
int TTORVATELMAR::RemetBloc(TPtrFifoQL7 fifo1) {
  if (idxValfront < idxValFin + NbPtsFifo - 1 && nbValTotalLues < NBValTrame) return 0;
  const std::int64_t dernier = std::min<std::int64_t>(idxValfront, NBValTrame - 1);
  const auto n = static_cast<int>(
      std::clamp<std::int64_t>(dernier - idxValFin + 1, 0, kTailleBloc));
  for (int i = 0; i < n; ++i) {
    (*fifo1)[static_cast<std::size_t>(i)] = RAMAcq[static_cast<std::size_t>(idxValFin + i)];
  }
  // From here idxValfront is again the next free place in RAMAcq, which is where LitBibliotheque
  // writes.
  idxValfront = dernier + 1;
  idxValFin += n;
  return n;
}

// Runs one step of the cycle per call and returns the number of values placed in the block, 0 when
// there are none yet, or one of the kFifo codes. The trigger wait comes first, then etapeAcq leads
// from reading the pretrigger part (2) to returning it (3) and on to the rest of the frame (4).
// Stage 5 is used when the whole frame is read before its remainder is returned.
int TTORVATELMAR::LireFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (!acqPeriodiqueEnCours || aPtrFifoQL7 == nullptr || !DLL_Chargee) return 0;
  if (fluxRompu) return kFifoErreurTelmar;
  if (modeDecl == 0 && !SchemaTrame()) return LitSuiteTrame(aPtrFifoQL7);
  if (modeDecl < 0 || modeDecl > 2) return 0;
  if (modeDecl != 0 && attenteDeclenchement) return AttenteDeclenchement(aPtrFifoQL7);
  switch (etapeAcq) {
    case 2:
      return LitPretrig(aPtrFifoQL7);
    case 3:
      return RemetPretrig(aPtrFifoQL7);
    case 4:
      return LitSuiteTrame(aPtrFifoQL7);
    case 5:
      return RemetTrame(aPtrFifoQL7);
    default:
      return 0;
  }
}

// Polls for one value per input until a read brings them all or the count of empty reads reaches
// its limit. Messages are handled meanwhile, so the acquisition may be stopped during the wait;
// this is tested before the result is used.
int TTORVATELMAR::AttenteDeclenchement(TPtrFifoQL7 fifo1) {
  const int ch = nbVoiesActivesX;
  etapeAcq = 1;
  platform::ProcessMessages();
  if (!acqPeriodiqueEnCours) return 0;
  if (modeDecl == 1 || !SchemaTrame()) attente(1);
  const std::int64_t debut = idxValfront;
  int recus = 0;
  int pollsVides = 0;
  while (true) {
    nbValLuesFifoEnCours = 0;
    recus = LitBibliotheque(ch, ptTableauInt, false);
    if (fluxRompu) return kFifoErreurTelmar;
    if (recus == 0) {
      attente(5);
      platform::ProcessMessages();
      ++pollsVides;
    }
    if (!acqPeriodiqueEnCours) return 0;
    if (recus >= ch) break;
    if (pollsVides * 5 >= platform::Round32(tAttenteMaxDecl * 1000.0)) break;
  }
  int resultat = 0;
  if (recus == 0) {
    resultat = kFifoPasDeDeclenchement;
    // attenteDeclenchement stays set here, so the next LireFifo resumes the wait. In the other
    // modes the cycle moves on even though the code for no trigger is returned.
    if (modeDecl == 1) return resultat;
  }
  attenteDeclenchement = false;
  acqPeriodiqueEnCours = true;
  idxValFin = debut;
  idxValfront = nbValTotalLues;
  if (modeDecl == 1) {
    etapeAcq = 2;
    if (SchemaTrame()) attente(1);
    return 0;
  }
  if (SchemaTrame()) {
    for (int i = 0; i < nbVoiesSignaux && i < kTailleBloc; ++i) {
      (*fifo1)[static_cast<std::size_t>(i)] = RAMAcq[static_cast<std::size_t>(debut + i)];
    }
    etapeAcq = 4;
    nbValLuesFifoEnCours = 1;
    nbValRestantATransmettre = static_cast<int>(NBValTrame - 1);
    dtPretrig = 0.0;
    return resultat;
  }
  etapeAcq = 2;
  return resultat;
}

double TTORVATELMAR::uSynchro(std::int64_t echantillon) {
  // Samples are interleaved by input: with 3 active inputs and voieSynchroVA at 1, sample 4 is at
  // position 13.
  const std::int64_t position = echantillon * nbVoiesActivesX + voieSynchroVA;
  if (position < 0 || position >= static_cast<std::int64_t>(RAMAcq.size())) return 0.0;
  return Ux(voieSynchro, RAMAcq[static_cast<std::size_t>(position)] / 16);
}

// Finds where the threshold falls between samples p and p + 1 by a straight line, as a time after
// sample p. From 0.8 to 1.3 with a threshold of 1.0, dtPretrig is 0.4 of dt0X. The result is held
// between 0 and dt0X. Equal codes give 0, since the slope would otherwise divide by zero.
void TTORVATELMAR::InterpoleDeclenchement(int p) {
  const int ch = nbVoiesActivesX;
  const std::int64_t a = static_cast<std::int64_t>(p) * ch + voieSynchroVA;
  const std::int64_t b = a + ch;
  if (a < 0 || b >= static_cast<std::int64_t>(RAMAcq.size()) ||
      RAMAcq[static_cast<std::size_t>(a)] == RAMAcq[static_cast<std::size_t>(b)]) {
    dtPretrig = 0.0;
    return;
  }
  uPre = static_cast<float>(uSynchro(p));
  uPost = static_cast<float>(uSynchro(p + 1));
  dtPretrig = (USeuilDecl - uPre) / (uPost - uPre) * dt0X;
  dtPretrig = std::min(dtPretrig, dt0X);
  if (dtPretrig < 0.0) dtPretrig = 0.0;
}

// Searches backward from the newest samples for the latest crossing in the chosen direction, then
// moves the frame down so that the sample before the crossing lands at index nbPtsPretrig. With 2
// inputs, nbPtsPretrig at 100 and a crossing at sample 103, the first 3 samples, or 6 values, are
// discarded. If no crossing is found, the search stops at nbPtsPretrig and nothing moves.
void TTORVATELMAR::PlaceDeclenchement() {
  const int ch = nbVoiesActivesX;
  const double seuil = USeuilDecl;
  const int pente = sensDeclSeuil == 0 ? 1 : -1;
  const auto signe = [](double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); };
  // The last pair of samples that were both read.
  std::int64_t i = nbValTotalLues / ch - 2;
  for (; i > nbPtsPretrig; --i) {
    const double avant = uSynchro(i);
    const double apres = uSynchro(i + 1);
    // The product is -1 only when the two samples lie strictly on opposite sides; a sample exactly
    // on the threshold gives 0 and is passed over.
    if (signe(avant - seuil) * signe(apres - seuil) == -1 && signe(apres - avant) == pente) break;
  }
  const std::int64_t E = std::max<std::int64_t>(i - nbPtsPretrig, 0);
  const std::int64_t decalage = E * ch;
  if (decalage > 0) {
    const std::int64_t n = nbValTotalLues - decalage;
    // The ranges overlap, so the copy must run upward: each value is read before its place is
    // overwritten.
    for (std::int64_t j = 0; j < n; ++j) {
      RAMAcq[static_cast<std::size_t>(j)] = RAMAcq[static_cast<std::size_t>(j + decalage)];
    }
    // Both counters go back by the same amount, so the next read continues right after the values
    // kept.
    nbValTotalLues -= static_cast<int>(decalage);
    idxValfront -= decalage;
  }
  // When practically the whole frame precedes the trigger, it is declared complete and
  // LitSuiteTrame asks for nothing more.
  if (!SchemaTrame() && tauxPretrig > 99.995f) {
    nbValTotalLues = static_cast<int>(nbPts0X * ch);
    idxValfront = NBValTrame - 1;
  }
  InterpoleDeclenchement(nbPtsPretrig);
}

int TTORVATELMAR::LitPretrig(TPtrFifoQL7 fifo1) {
  const int ch = nbVoiesActivesX;
  const double debut = static_cast<double>(platform::GetTickCount());
  nbValLuesFifoEnCours = 0;
  if (nbValPretrig == 0) {
    // Two samples are needed even without a pretrigger part, because the interpolation works
    // between samples 0 and 1.
    while (nbValTotalLues < 2 * nbVoiesSignaux) {
      const int lus = LitBibliotheque(ch, ptTableauInt, false);
      if (fluxRompu) return kFifoErreurTelmar;
      if (lus == 0) {
        if (!acqPeriodiqueEnCours) return 0;
        if (DelaiDepasse(debut, 10)) return kFifoPasDeDeclenchement;
        PauseEntreLectures();
      }
    }
    if (modeDecl == 1) InterpoleDeclenchement(0);
    const int n = std::min(nbValTotalLues, kTailleBloc);
    for (int i = 0; i < n; ++i) {
      (*fifo1)[static_cast<std::size_t>(i)] = RAMAcq[static_cast<std::size_t>(idxValFin + i)];
    }
    idxValfront = nbValTotalLues;
    idxValFin += n;
    if (SchemaTrame()) nbValRestantATransmettre = static_cast<int>(NBValTrame - n);
    etapeAcq = 4;
    return n;
  }
  if (modeDecl == 2 || nbValPretrigLues == 0) {
    // The samples beyond nbPtsPretrig give PlaceDeclenchement room to search. With 100 pretrigger
    // points, psc1 + psc2 at 4 and 2 inputs, 208 values are read.
    nbValpretrigALire = (nbPtsPretrig + psc1 + psc2) * ch;
  }
  const int facteur = SchemaTrame() ? 20 : 10;
  if (modeDecl == 1) {
    // In this mode a call reads at most one block and returns 0 until the total is reached; the
    // values already read stay in RAMAcq. The other branch reads the whole amount in one call.
    const int but = std::min(nbValpretrigALire - nbValTotalLues, kTailleBloc);
    while (nbValLuesFifoEnCours < but) {
      const int lus = LitBibliotheque(but - nbValLuesFifoEnCours, ptTableauInt1, false);
      if (fluxRompu) return kFifoErreurTelmar;
      nbValPretrigLues += lus;
      if (lus == 0) {
        if (!acqPeriodiqueEnCours) return 0;
        if (DelaiDepasse(debut, facteur)) return kFifoPasDeDeclenchement;
        PauseEntreLectures();
      }
    }
    if (nbValTotalLues < nbValpretrigALire) return 0;
    PlaceDeclenchement();
  } else {
    while (nbValTotalLues < nbValpretrigALire) {
      const int lus = LitBibliotheque(nbValpretrigALire - nbValTotalLues, ptTableauInt1, false);
      if (fluxRompu) return kFifoErreurTelmar;
      if (lus == 0) {
        if (!acqPeriodiqueEnCours) return 0;
        if (DelaiDepasse(debut, facteur)) return kFifoPasDeDeclenchement;
        PauseEntreLectures();
      }
    }
  }
  idxValFin = 0;
  idxFinPretrigRenvoi = 0;
  idxFrontPretrigRenvoi = 0;
  etapeAcq = 3;
  if (SchemaTrame()) {
    nbValRestantATransmettre = static_cast<int>(NBValTrame);
    return 0;
  }
  return RemetPretrig(fifo1);
}

// Returns the pretrigger part in blocks: 600 values go out as 256, 256 and 88. With the last block
// both positions are set to the end of what was read, so that stage 4 continues without a gap or a
// repeat.
int TTORVATELMAR::RemetPretrig(TPtrFifoQL7 fifo1) {
  if (!SchemaTrame() && !acqPeriodiqueEnCours) return 0;
  const int fin = std::min(idxFinPretrigRenvoi + kTailleBloc - 1, nbValTotalLues - 1);
  const int n = std::max(0, fin - idxFinPretrigRenvoi + 1);
  for (int i = 0; i < n; ++i) {
    (*fifo1)[static_cast<std::size_t>(i)] =
        RAMAcq[static_cast<std::size_t>(idxFinPretrigRenvoi + i)];
  }
  idxFinPretrigRenvoi += n;
  if (idxFinPretrigRenvoi >= nbValTotalLues) {
    etapeAcq = 4;
    idxValfront = nbValTotalLues;
    idxValFin = idxValfront;
    nbValLuesFifoEnCours = 0;
    if (SchemaTrame()) nbValRestantATransmettre = static_cast<int>(NBValTrame - nbValTotalLues);
  }
  return n;
}

int TTORVATELMAR::LitSuiteTrame(TPtrFifoQL7 fifo1) {
  const int ch = nbVoiesActivesX;
  const bool trame = SchemaTrame();
  // Without the frame scheme and without a trigger, the count is kept between calls, so a block
  // left unfinished by a timeout is completed by the next call. It is cleared below once the block
  // is handed over.
  if (trame || modeDecl != 0) nbValLuesFifoEnCours = 0;
  const double debut = static_cast<double>(platform::GetTickCount());
  const auto manquantes = [this] { return static_cast<int>(NBValTrame - nbValTotalLues); };
  int demande = 0;
  if (trame) {
    // At least one value per input is requested, even when fewer are missing; LitBibliotheque
    // drops the surplus. With 1 value missing and 3 inputs, 3 are requested and 2 dropped.
    demande = std::max(std::min(kTailleBloc - nbValLuesFifoEnCours, manquantes()), ch);
  } else {
    const int bloc = modeDecl == 2 ? kTailleBloc : NbPtsFifo;
    demande = std::min(bloc, manquantes());
    if (modeDecl != 1) demande = std::max(demande, ch);
  }
  const int premiereDemande = demande;
  bool delai = false;
  while (nbValLuesFifoEnCours < NbPtsFifo && nbValTotalLues < NBValTrame) {
    const int lus = LitBibliotheque(demande, ptTableauInt, true);
    if (fluxRompu) return kFifoErreurTelmar;
    if (lus == 0) {
      if (!acqPeriodiqueEnCours) return 0;
      if (DelaiDepasse(debut, 10)) {
        delai = true;
        break;
      }
      PauseEntreLectures();
      continue;
    }
    if (trame && modeDecl == 0 && nbValLuesFifoEnCours >= premiereDemande) break;
    demande = trame ? std::max(std::min(kTailleBloc - nbValLuesFifoEnCours, manquantes()), ch)
                    : NbPtsFifo - nbValLuesFifoEnCours;
  }
  // Here nothing is handed over while reading: the values stay in RAMAcq, and stage 5 returns them
  // once the frame is complete.
  if (trame && modeDecl == 1) {
    if (recupTerminee) etapeAcq = 5;
    return delai ? kFifoPasDeDeclenchement : 0;
  }
  if (delai) return kFifoPasDeDeclenchement;
  // LitBibliotheque leaves idxValfront one past the last value, while RemetBloc expects the last
  // value itself.
  idxValfront = nbValTotalLues - 1;
  const int n = RemetBloc(fifo1);
  if (!trame && modeDecl == 0 && n > 0) nbValLuesFifoEnCours = 0;
  return n;
}

int TTORVATELMAR::RemetTrame(TPtrFifoQL7 fifo1) {
  const int v = std::min(nbValRestantATransmettre, kTailleBloc);
  // RemetBloc limits this advance to the end of the frame. With 600 values left, successive calls
  // return 256, 256, 88 and then 0.
  idxValfront += v;
  const int n = RemetBloc(fifo1);
  nbValRestantATransmettre -= n;
  return n;
}
