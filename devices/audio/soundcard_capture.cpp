// The sound-card unit's run-time half: the buffer procedure, the two rings, the start and stop of
// an acquisition, the software trigger with its pretrigger, and the FIFO read.
//
// Buffers are written into the raw ring in stream order: the batch of buffers that completes
// at stream sample idxAcq is written from the previous idxAcq. The resampling keeps its own
// progress mark (nbPointsCalcules), so a point is computed once, as soon as its right-neighbour
// sample has arrived, whatever the point spacing, and never over a point still to be read: when
// the reads fall behind, the points wait for them, and a buffer that would overwrite the samples
// of waiting points counts as lost samples.
#include <algorithm>
#include <cmath>

#include "devices/audio/soundcard_unit.h"
#include "devices/unit/active_unit.h"
#include "platform/media/graph.h"
#include "platform/numerics.h"

namespace {

constexpr std::int64_t kDecalageCode = 32768;  // a resampled value is a sample + 32768

// The FIFO read of a frame cut short by lost samples: a unit error, which ends the frame.
constexpr int kLectureTrameRompue = -10;

// The pause of the loops between two FIFO polls, in ms: the time one FIFO block takes at the
// sweep's pace, kept between 1 and 10 ms. It is short beside the 50 ms capture buffers, so the
// hand-over is served in time; and it is never 0, since the loops measure their waits (for the
// trigger, for samples that stopped coming) in these pauses: without them a frame whose trigger
// never comes or whose microphone falls silent would wait for ever, polling without a break.
int PauseEntreLecturesAudio(int nbPtsFifo, int nbVoies, double dt0X) {
  if (nbPtsFifo <= 0 || nbVoies <= 0 || !(dt0X > 0)) return 1;
  const long double bloc = static_cast<long double>(nbPtsFifo) / nbVoies * dt0X * 1000;
  return platform::Trunc32(std::clamp<long double>(bloc, 1, 10));
}

}  // namespace

// ---- The buffer procedure ------------------------------------------------------------------------

void TPmAUDIO::RappelEchantillonsAudio(TFlux* flux, const TTypeMedia& /*mt*/,
                                       const TWaveFormatEx& pWFE, const TDonneesAudio& DEA) {
  // During a change of unit the active unit may be another one, perhaps in the middle of its
  // own acquisition: only the sound-card unit that owns this graph is touched.
  auto* unite = dynamic_cast<TPmAUDIO*>(CentraleActive());
  if (unite == nullptr || flux == nullptr || unite->pFLUXAudio.get() != flux) return;
  if (!unite->acqPeriodiqueEnCours) return;
  unite->RecoitTampon(pWFE, DEA);
}

void TPmAUDIO::RecoitTampon(const TWaveFormatEx& pWFE, const TDonneesAudio& DEA) {
  TFlux& flux = *pFLUXAudio;
  // Buffers lost before this one (the program was too busy to take them), or samples that this
  // one would overwrite in the raw ring before their points were computed (the program was too
  // busy to read the points before them): either way the samples that follow do not join those
  // before them, and joined they would draw a frame with a jump inside.
  const bool perte = DEA.suiteRompue || EcraseDesEchantillonsAttendus(DEA.nbEch);
  if (perte && !attenteTrameAudio && (idxAcq > 0 || flux.nbVOIES_AUDIO_Micro_Traces > 0)) {
    if (idxExp > 0) {
      // Points handed out already: those computed so far stay good, the later ones are lost.
      if (premierPointPerdu < 0) premierPointPerdu = nbPointsCalcules;
      nbSousTramesNonTraitees += 1;
      return;
    }
    // Nothing handed out yet: the frame starts again with the next whole batch (the rest of the
    // batch under way is counted and dropped below).
    RecommenceLaCapture();
  }
  // Several microphones: the first batch used begins with the first microphone's buffer; the
  // rest of a batch under way at the start is counted and dropped.
  if (attenteTrameAudio && flux.nbMicrophonesActifs > 1 && flux.nbVOIES_AUDIO_Micro_Traces > 0) {
    flux.nbVOIES_AUDIO_Micro_Traces += pWFE.nChannels;
    if (flux.nbVOIES_AUDIO_Micro_Traces >= flux.nbVOIES_AUDIO_MICRO) {
      attenteTrameAudio = false;
      flux.nbVOIES_AUDIO_Micro_Traces = 0;
    }
    return;
  }
  attenteTrameAudio = false;
  if (!(DEA.tDebut >= position_S_DebutFluxAcq)) {  // before the start, or not comparable
    nbSousTramesNonTraitees += 1;
    return;
  }
  if (flux.nbVOIES_AUDIO_Micro_Traces == 0) {
    AcqTrameAudioEnCours = true;
    nbEchLot_ = DEA.nbEch;
  }
  // A short buffer means that the stream was interrupted; a buffer too long for the raw ring to
  // keep the previous samples beside it cannot be taken either.
  if (DEA.nbEch < NbEch_TAMPON_FLUX || DEA.nbEch > TailleTamponAcq / 2) {
    interruptionFlux = true;
    nbSousTramesNonTraitees += 1;
    return;
  }
  const std::int64_t n = std::min(DEA.nbEch, nbEchLot_);
  const std::size_t canaux = std::min(DEA.numeroVoiePourOSCILLO.size(), DEA.D16b.size());
  for (std::size_t c = 0; c < canaux; ++c) {
    const int rangee = DEA.numeroVoiePourOSCILLO[c];
    if (rangee < 0 || rangee >= static_cast<int>(DonneesTrameAUDIO.size())) continue;
    auto& anneau = DonneesTrameAUDIO[static_cast<std::size_t>(rangee)];
    const auto& source = DEA.D16b[c];
    for (std::int64_t k = 0; k < n && k < static_cast<std::int64_t>(source.size()); ++k)
      anneau[static_cast<std::size_t>((idxAcq + k) % TailleTamponAcq)] =
          source[static_cast<std::size_t>(k)];
  }
  flux.nbVOIES_AUDIO_Micro_Traces += pWFE.nChannels;
  if (flux.nbVOIES_AUDIO_Micro_Traces < flux.nbVOIES_AUDIO_MICRO) return;
  flux.nbVOIES_AUDIO_Micro_Traces = 0;
  AcqTrameAudioEnCours = false;
  attenteTrameAudio = false;
  idxAcq += nbEchLot_;
  if (acqPeriodiqueEnCours) Reechantillonne();
  numTrameAudio += 1;
}

void TPmAUDIO::RecommenceLaCapture() {
  idxAcq = 0;
  idxAcq2 = 0;
  jPrec = 0;
  idxAcq2Seuil = 0;
  nbPointsCalcules = 0;
  nbEchLot_ = 0;
  premierPointPerdu = -1;
  AcqTrameAudioEnCours = false;
  attenteTrameAudio = true;
  // A trigger found in the lost frame is looked for again.
  if (seuilDepasse) attenteDeclenchement = true;
  pretrigDepasse = false;
  seuilDepasse = false;
  recupPretrigEnCours = false;
  // The pace of the points handed out counts from the new start.
  chronometre->Declenche();
  nbSousTramesNonTraitees += 1;
}

std::int64_t TPmAUDIO::PremierPointAGarder() const {
  // While the trigger is looked for, the search goes on from idxAcq2TestSeuil and the frame
  // may begin up to the pretrigger before it.
  if (modeDecl == 1 && attenteDeclenchement && !seuilDepasse)
    return pretrigDepasse ? std::max<std::int64_t>(0, idxAcq2TestSeuil - nbPtsPretrig) : 0;
  return idxExp;
}

bool TPmAUDIO::EcraseDesEchantillonsAttendus(std::int64_t nbEch) const {
  if (TailleTamponAcq <= 0 || dt0X <= 0 || dt_FLUX_Audio <= 0) return false;
  // The left-neighbour sample of the next point to compute, and every sample after it, must
  // stay in the ring; the buffer's samples take the places of the samples TailleTamponAcq
  // before them.
  const std::int64_t j =
      platform::Trunc(nbPointsCalcules * static_cast<long double>(dt0X) / dt_FLUX_Audio);
  return j < idxAcq + nbEch - TailleTamponAcq;
}

void TPmAUDIO::Reechantillonne() {
  if (TailleTamponAcq <= 0 || TailleTamponAcq2 <= 0 || dt0X <= 0) return;
  const long double dt = dt_FLUX_Audio;
  // A point takes the place of the point TailleTamponAcq2 before it, which must be one that is
  // no longer needed: when the reads fall behind, the points wait (and their samples with them
  // in the raw ring) until the reads have taken the points before them.
  std::int64_t limite = PremierPointAGarder() + TailleTamponAcq2;
  if (premierPointPerdu >= 0) limite = std::min(limite, premierPointPerdu);
  for (;;) {
    const std::int64_t k = nbPointsCalcules;
    if (k >= limite) break;
    const long double t = k * static_cast<long double>(dt0X);
    const std::int64_t j = platform::Trunc(t / dt);
    if (!(j < idxAcq - 1)) break;  // its right neighbour has not arrived
    const long double tj = j * dt;
    for (int i = 0; i < nbVoiesActivesX; ++i) {
      const int v = VoiesActivesX[static_cast<std::size_t>(i)];
      if (v < 0 || v >= static_cast<int>(DonneesTrameExp.size())) continue;
      const int ch = idxCanauxAUDIOUtilises[static_cast<std::size_t>(v)];
      std::int64_t valeur = kDecalageCode;
      if (ch >= 0 && ch < static_cast<int>(DonneesTrameAUDIO.size())) {
        const auto& anneau = DonneesTrameAUDIO[static_cast<std::size_t>(ch)];
        const std::int64_t y0 = anneau[static_cast<std::size_t>(j % TailleTamponAcq)];
        const std::int64_t y1 = anneau[static_cast<std::size_t>((j + 1) % TailleTamponAcq)];
        valeur = platform::Round((t - tj) / dt * static_cast<long double>(y1 - y0)) + y0 +
                 kDecalageCode;
      }
      DonneesTrameExp[static_cast<std::size_t>(v)][static_cast<std::size_t>(k % TailleTamponAcq2)] =
          valeur;
    }
    nbPointsCalcules = k + 1;
  }
  if (nbPointsCalcules > 0) {
    idxAcq2 = static_cast<int>(nbPointsCalcules - 1);
    jPrec = platform::Trunc(idxAcq2 * static_cast<long double>(dt0X) / dt);
  }
}

// ---- Start and stop ------------------------------------------------------------------------------

void TPmAUDIO::declencheAcq() {
  TCentrale::declencheAcq();
  if (nbVoiesActivesX <= 0) return;
  idxAcq = 0;
  idxAcq2 = 0;
  idxExp = 0;
  jPrec = 0;
  idxAcq2Seuil = 0;
  nbPointsCalcules = 0;
  nbEchLot_ = 0;
  NbProcessus += 1;
  tSleepFifo = PauseEntreLecturesAudio(NbPtsFifo, nbVoiesActivesX, dt0X);
  tSleepTrame = 0;
  numTrameAudio = -1;
  attenteTrameAudio = true;
  if (pFLUXAudio) {
    pFLUXAudio->GetPositionCourante();
    position_S_DebutFluxAcq = pFLUXAudio->Position_S;
  }
  chronometre->Declenche();
  acqPeriodiqueEnCours = true;
  pretrigDepasse = false;
  seuilDepasse = false;
  recupPretrigEnCours = false;
  interruptionFlux = false;
  trameRompue = false;
  premierPointPerdu = -1;
  NbTramesPm += 1;
  nbSousTramesNonTraitees = 0;
}

void TPmAUDIO::arreteAcq() {
  tAcqTotal = static_cast<double>(chronometre->Mesure());
  tAcqRecup = tAcqTotal - tAcqAttDecl;
  tAcqAttDecl1 = tAcqAttDecl;
  tAcqTotal1 = tAcqTotal;
  tAcqRecup1 = tAcqRecup;
  acqPeriodiqueEnCours = false;
  NbProcessus -= 1;
  attenteTrameAudio = false;
  idxAcq2 = 0;
  idxAcq = 0;
}

// ---- FIFO ----------------------------------------------------------------------------------------

std::uint16_t TPmAUDIO::MotDuPoint(int v, std::int64_t k) const {
  const auto& rangee = DonneesTrameExp[static_cast<std::size_t>(v)];
  return static_cast<std::uint16_t>(rangee[static_cast<std::size_t>(k % TailleTamponAcq2)] & 0xFFFF);
}

int TPmAUDIO::LireFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (interruptionFlux) return kFifoFluxInterrompu;
  if (trameRompue) return kLectureTrameRompue;
  if (AcqTrameAudioEnCours) return 0;
  if (idxAcq == 0) return 0;
  if (attenteTrameAudio) return 0;
  if (nbVoiesActivesX <= 0 || aPtrFifoQL7 == nullptr) return 0;
  // Points that waited for the reads to take the points before them are computed now.
  Reechantillonne();
  if (modeDecl == 0) return CopieFifo(aPtrFifoQL7);
  if (modeDecl != 1) return 0;  // no step trigger on a sound card
  if (!attenteDeclenchement) return CopieFifo(aPtrFifoQL7);
  if (seuilDepasse) {
    attenteDeclenchement = false;
    recupPretrigEnCours = true;
    return CopieFifo(aPtrFifoQL7);
  }
  if (!pretrigDepasse) {
    pretrigDepasse = idxAcq2 >= idxAcq2Pretrig + 1;
    if (pretrigDepasse) idxAcq2TestSeuil = idxAcq2Pretrig;
    return 0;
  }
  RechercheSeuil();
  return 0;
}

void TPmAUDIO::RechercheSeuil() {
  if (voieSynchro < 0 || voieSynchro >= static_cast<int>(DonneesTrameExp.size())) return;
  const auto code = [this](std::int64_t i) {
    return static_cast<int>(MotDuPoint(voieSynchro, i) >> 4);
  };
  std::int64_t i = idxAcq2TestSeuil == -1 ? 0 : idxAcq2TestSeuil;
  double precedent = Ux(voieSynchro, code(i));
  bool trouve = false;
  while (i < idxAcq2 - 1 && !trouve) {
    i += 1;
    const double courant = Ux(voieSynchro, code(i));
    if (sensDeclSeuil == 0)
      trouve = precedent < USeuilDecl && USeuilDecl <= courant;
    else if (sensDeclSeuil == 1)
      trouve = precedent > USeuilDecl && USeuilDecl >= courant;
    precedent = courant;
  }
  if (!trouve) {
    idxAcq2TestSeuil = static_cast<int>(i);
    return;
  }
  seuilDepasse = true;
  idxAcq2Seuil = static_cast<int>(i + 1);
  idxExp = std::max(0, idxAcq2Seuil - nbPtsPretrig + 1);
  idxAcq2TestSeuil = -1;
  vPre = static_cast<std::uint16_t>(code(i - 1));
  vPost = static_cast<std::uint16_t>(code(i));
  uPre = static_cast<float>(Ux(voieSynchro, vPre));
  uPost = static_cast<float>(Ux(voieSynchro, vPost));
  attenteDeclenchement = false;
  recupPretrigEnCours = true;
}

int TPmAUDIO::CopieFifo(TPtrFifoQL7 aPtrFifoQL7) {
  if (interruptionFlux) return kFifoFluxInterrompu;
  if (trameRompue) return kLectureTrameRompue;
  const int parVoie = NbPtsFifo / nbVoiesActivesX;
  const int n = std::max(1, parVoie);
  if (premierPointPerdu >= 0 && idxExp + n > premierPointPerdu) {
    trameRompue = true;
    return kLectureTrameRompue;
  }
  // Pacing: no faster than a unit sampling every dt0X.
  const long double ecoule = chronometre->Mesure() / 1000;
  if (ecoule < (parVoie + idxExp + 1) * static_cast<long double>(dt0X)) return 0;
  // Every point handed out must have been computed.
  if (nbPointsCalcules < static_cast<std::int64_t>(idxExp) + n) return 0;
  const int mots = std::min(n * nbVoiesActivesX, static_cast<int>(aPtrFifoQL7->size()));
  int w = 0;
  for (int p = 0; p < n && w < mots; ++p)
    for (int i = 0; i < nbVoiesActivesX && w < mots; ++i)
      (*aPtrFifoQL7)[static_cast<std::size_t>(w++)] =
          MotDuPoint(VoiesActivesX[static_cast<std::size_t>(i)], idxExp + p);
  idxExp += n;
  if (idxExp > idxAcq2Seuil) recupPretrigEnCours = false;
  return n * nbVoiesActivesX;
}

// ---- Trigger settings ------------------------------------------------------------------------------

void TPmAUDIO::setModeDeclenchement(int modeDecl1, bool applique) {
  modeDecl = modeDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::setSensDeclSeuil(int sensDecl1, bool applique) {
  sensDeclSeuil = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::setSensDeclEchelon(int sensDecl1, bool applique) {
  sensDeclEchelon = sensDecl1;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::setSeuilDecl(float ValSeuilDecl1) {
  float calibre = 1.0f;
  if (voieSynchro >= 0 && voieSynchro < static_cast<int>(VoiesX.size())) {
    const int c = VoiesX[static_cast<std::size_t>(voieSynchro)].idxCalibreEA;
    if (c >= 0 && c < static_cast<int>(calibresEAStandard.size()))
      calibre = calibresEAStandard[static_cast<std::size_t>(c)];
  }
  const float limite = 0.9f * calibre;
  USeuilDecl = ValSeuilDecl1 >= limite ? limite : (ValSeuilDecl1 <= -limite ? -limite : ValSeuilDecl1);
}

int TPmAUDIO::setVoieSynchro(int voie1, bool applique) {
  voieSynchro = voie1;
  int resultat = voie1;
  if (nbVoiesSignaux <= 0) {
    voieSynchro = 0;
    voieSynchroVA = 0;
    resultat = 0;
  } else {
    const auto debut = VoiesActivesSignaux.begin();
    const auto fin = debut + std::min<std::ptrdiff_t>(nbVoiesSignaux, VoiesActivesSignaux.size());
    const auto it = std::find(debut, fin, voie1);
    if (it != fin) {
      voieSynchroVA = static_cast<int>(it - debut);
    } else {
      voieSynchroVA = 0;
      voieSynchro = VoiesActivesSignaux[0];
      resultat = voieSynchro;
    }
  }
  if (voieSynchro == -1) {
    CentralePretePourAcq = false;
  } else {
    if (voieSynchro >= 0 && voieSynchro < static_cast<int>(VoiesX.size()))
      unitevSeuil = VoiesX[static_cast<std::size_t>(voieSynchro)].cap.sUnite;
    prepareTousPRX(applique);
    CentralePretePourAcq = applique;
  }
  return resultat;
}

void TPmAUDIO::setPretrig(float tauxPretrig1, bool applique) {
  const float t = tauxPretrig1;
  if (std::fabs(t) < 0.5f)
    idxPretrig = 0;
  else if (std::fabs(t - 25) / 25 < 0.005f)
    idxPretrig = 1;
  else if (std::fabs(t - 50) / 50 < 0.005f)
    idxPretrig = 2;
  else if (std::fabs(t - 75) / 75 < 0.005f)
    idxPretrig = 3;
  else if (std::fabs(t - 100) / 100 < 0.005f)
    idxPretrig = 4;
  else
    idxPretrig = -1;
  tauxPretrig = t;
  const std::int64_t n =
      platform::Round(static_cast<long double>(t) * 0.9999L * (nbPtsAffX - 1) / 100);
  nbPtsPretrig = static_cast<int>(n);
  tPretrig = static_cast<float>(n * dt0X);
  idxAcq2Pretrig = dt0X > 0 ? platform::Trunc32(tPretrig / dt0X) : 0;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::setPretrigPmSpectre(float tauxPretrig1, bool applique) {
  setPretrig(tauxPretrig1, applique);
}

void TPmAUDIO::setPretrig(int idxPretrig1, bool applique) {
  idxPretrig = idxPretrig1;
  tauxPretrig = 25.0f * idxPretrig1;
  const std::int64_t n =
      platform::Round(static_cast<long double>(tauxPretrig) * 0.9999L * (nbPtsAffX - 1) / 100);
  nbPtsPretrig = static_cast<int>(n);
  tPretrig = static_cast<float>(n * dt0X);
  idxAcq2Pretrig = dt0X > 0 ? platform::Trunc32(tPretrig / dt0X) : 0;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::getNbPtsPretrig() {
  if (modeDecl != 1 && modeDecl != 2) {
    nbPtsPretrig = 0;
    tPretrig = 0;
  } else {
    nbPtsPretrig = dt0X > 0 ? platform::Round32(tPretrig / dt0X) : 0;
  }
}

void TPmAUDIO::getDTPretrig() {
  if (modeDecl == 0) {
    dtPretrig = 0;
  } else if (modeDecl == 1) {
    // The crossing between the two points around it, by linear interpolation; two equal values
    // put it on the first point.
    const double ecart = static_cast<double>(uPost) - uPre;
    dtPretrig = ecart != 0 ? (static_cast<double>(USeuilDecl) - uPre) * dt0X / ecart : 0.0;
    if (!(dtPretrig >= 0)) dtPretrig = 0;
    dtPretrig = std::min(dtPretrig, dt0X);
  }
}
