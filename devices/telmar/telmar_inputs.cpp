// Inputs, calibres, calibration, captions and the message-pumping wait of the Telmar driver.
#include <algorithm>
#include <cmath>

#include "devices/telmar/telmar_driver.h"
#include "devices/telmar/telmar_text.h"
#include "platform/time_seam.h"

namespace {

constexpr int kCodeCalibrationBas = 500;
constexpr int kCodeCalibrationHaut = 3500;
constexpr double kEcartCalibrationMax = 0.3;

}  // namespace

// Gain and offset are judged separately against their nominal values: one that is too far out is
// replaced by the nominal value, and either failure marks the calibre as rejected. calibre must
// not be zero, as both deviations are divided by a value drawn from it.
TCalibreMesure EvalueCalibre(float u1, float u2, double calibre) {
  TCalibreMesure m;
  // 3001 codes from 500 to 3500 inclusive.
  m.gain = static_cast<float>((u2 - u1) / 3001.0);
  m.offset = static_cast<float>((static_cast<double>(kCodeCalibrationHaut) * u1 -
                                 static_cast<double>(kCodeCalibrationBas) * u2) /
                                3001.0);
  // For the 10 V calibre the nominal line is 20 / 4096, about 0.00488 V per code, starting from
  // -10 V; offsets from about -13 to -7 V are accepted.
  const double d = 2.0 * calibre / 4096.0;
  const double e = -calibre;
  // Written as a negated <= so that a NaN, for which the comparison is false, is rejected too.
  if (!(std::fabs((m.gain - d) / d) <= kEcartCalibrationMax)) {
    m.gain = static_cast<float>(d);
    m.interdit = true;
  }
  if (!(std::fabs((m.offset - e) / e) <= kEcartCalibrationMax)) {
    m.offset = static_cast<float>(e);
    m.interdit = true;
  }
  return m;
}

// No serial number gives the nominal input lines, a board that is new or not yet measured is
// measured, and one already measured keeps its values. All three cases end by copying into the
// conversion tables.
void TTORVATELMAR::RecupereCalibration() {
  TCentrale::RecupereCalibration();
  const QString s = DLL_Chargee ? TexteTelmar(fonctions.DonneNumeroSerieCentrale()) : QString();
  if (s.isEmpty()) {
    numeroSerie.clear();
    calibrageFait = false;
    for (std::size_t v = 0; v < 4; ++v) {
      for (std::size_t r = 0; r < 4; ++r) {
        const double c = calibresEAStandard[r];
        calibrageTELMAR.Ampli_EA[v][r] = static_cast<float>(2.0 * c / 4096.0);
        calibrageTELMAR.Offset_EA[v][r] = static_cast<float>(-c);
      }
    }
  } else if (s != numeroSerie || !calibrageFait) {
    numeroSerie = s;
    std::array<bool, 4> etaientActives{};
    for (std::size_t v = 0; v < 4; ++v) {
      etaientActives[v] = VoiesX[v].active;
      // Cleared before measuring, or setCal would swap a calibre rejected earlier for another one
      // and the wrong calibre would be measured.
      calibrageTELMAR.Interdit[v].fill(false);
    }
    for (int i = 0; i <= nbEAU - 2; ++i) activeVoieA(static_cast<std::uint8_t>(i), false);
    activeVoieA(3, true);
    for (int k = 0; k < 4; ++k) {
      const auto kv = static_cast<std::size_t>(k);
      const int idxMemo = VoiesX[kv].idxCalibreUt;
      for (int r = 0; r < 4; ++r) {
        const auto rv = static_cast<std::size_t>(r);
        // Selected in the library before the two conversions are asked for. Each pass waits 20 ms
        // in prepareInterfacePourAcq and 20 ms in attente, so the 16 passes take at least 640 ms.
        setCal(static_cast<std::uint8_t>(k), r, true);
        const auto u1 = static_cast<float>(
            fonctions.ConvertiDonneeEntreeNumeriqueEnAnalogique(kCodeCalibrationBas, k));
        const auto u2 = static_cast<float>(
            fonctions.ConvertiDonneeEntreeNumeriqueEnAnalogique(kCodeCalibrationHaut, k));
        const TCalibreMesure m = EvalueCalibre(u1, u2, calibresEAStandard[rv]);
        calibrageTELMAR.Ampli_EA[kv][rv] = m.gain;
        calibrageTELMAR.Offset_EA[kv][rv] = m.offset;
        if (m.interdit) calibrageTELMAR.Interdit[kv][rv] = true;
      }
      // Puts the former calibre back, or the one setCal picks instead if the measurement has just
      // rejected it; only the last input sends the acquisition settings.
      setCal(static_cast<std::uint8_t>(k), idxMemo, k == 3);
    }
    for (std::size_t j = 0; j < 2; ++j) {
      // 4096 codes over 20 V: 0 V gives 2048 and 5 V gives 204.8 × 5 + 2048 = 3072.
      calibrageTELMAR.Ampli_SA[j] = 204.8f;
      calibrageTELMAR.Offset_SA[j] = 2048.0f;
    }
    for (std::size_t v = 0; v < 4; ++v) {
      if (!etaientActives[v]) desactiveVoieA(static_cast<std::uint8_t>(v), true);
    }
    calibrageFait = true;
  }
  MAJCalibrage();
}

void TTORVATELMAR::MAJCalibrage() {
  TCentrale::MAJCalibrage();
  for (std::size_t i = 0; i < 4 && i < a1.size(); ++i) {
    for (std::size_t j = 0; j < 4; ++j) {
      a1[i][j] = calibrageTELMAR.Ampli_EA[i][j];
      b1[i][j] = calibrageTELMAR.Offset_EA[i][j];
    }
  }
  for (std::size_t j = 0; j < 2 && j < a1S.size(); ++j) {
    a1S[j] = calibrageTELMAR.Ampli_SA[j];
    b1S[j] = calibrageTELMAR.Offset_SA[j];
  }
}

double TTORVATELMAR::Ux(int voieX, int vNum) { return ConversionEntree(voieX)(vNum); }

// Returns the conversion law itself, so that a caller can look the tables up once and convert many
// codes. On the nominal 10 V calibre, code 3072 gives 5 V.
TConversionEntree TTORVATELMAR::ConversionEntree(int voieX) {
  if (voieX < 0 || voieX >= nbEAU) return TConversionEntree::Nulle();
  const auto v = static_cast<std::size_t>(voieX);
  const TVoie& voie = VoiesX[v];
  if (VoiesDesCanaux[v] == 0) {
    const auto c = static_cast<std::size_t>(std::clamp(voie.idxCalibreUt, 0, 3));
    return TConversionEntree::Affine(a1[v][c], b1[v][c]);
  }
  // A sensor input: its own law, in single precision.
  if (VoiesDesCanaux[v] == 1) return TConversionEntree::Simple(voie.cap.a1Capteur, voie.cap.b1Capteur);
  return TConversionEntree::Nulle();
}

// setVoieCanal first brings back the calibre index kept for what the input shows, and setCal then
// selects it in the library. Both run without sending the acquisition settings; the closing
// prepareTousPRX sends them once if asked.
void TTORVATELMAR::activeVoieA(std::uint8_t numV, bool applique) {
  if (numV >= nbEAU) return;
  TCentrale::activeVoieA(numV, applique);
  TVoie& voie = VoiesX[numV];
  voie.active = true;
  LED(numV, LED_ROUGE);
  determine_tSkipAcquisition();
  setVoieCanal(numV, static_cast<std::uint8_t>(VoiesDesCanaux[numV]), false);
  setCal(numV, voie.idxCalibreUt, false);
  prepareTousPRX(applique);
}

void TTORVATELMAR::desactiveVoieA(std::uint8_t numV, bool applique) {
  if (numV >= nbEAU) return;
  TCentrale::desactiveVoieA(numV, applique);
  VoiesX[numV].active = false;
  nbVoiesActivesX = static_cast<int>(
      std::count_if(VoiesX.begin(), VoiesX.end(), [](const TVoie& v) { return v.active; }));
  LED(numV, LED_BLEU);
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TTORVATELMAR::setVoieCanal(std::uint8_t canal1, std::uint8_t voieCanal1, bool applique) {
  if (canal1 >= nbEAU) return;
  VoiesDesCanaux[canal1] = voieCanal1;
  VoiesRDesCanaux[canal1] = canal1;
  TVoie& voie = VoiesX[canal1];
  // An input keeps one calibre index for its voltage and one for its sensor, so switching back and
  // forth finds the former choice again.
  voie.idxCalibreUt = voieCanal1 == 0 ? voie.idxCalibreEA : voie.idxCalibreCap;
  voie.calibreR = voie.calsVoieR[static_cast<std::size_t>(std::clamp(voie.idxCalibreUt, 0, 7))];
  if (applique) prepareTousPRX(true);
}

void TTORVATELMAR::setCal(std::uint8_t numV, int cal1, bool applique) {
  if (numV >= nbEAU) return;
  TCentrale::setCal(numV, cal1, applique);
  TVoie& voie = VoiesX[numV];
  const bool entreeAffichee = VoiesDesCanaux[numV] == 0;
  // An input offers its four calibres, a sensor its four sensor entries: an index of the other
  // kind would read past the calibration of what the channel shows.
  cal1 = entreeAffichee ? std::clamp(cal1, 0, 3) : std::clamp(cal1, 4, 7);
  if (entreeAffichee && calibrageTELMAR.Interdit[numV][static_cast<std::size_t>(cal1)]) {
    // Looks first towards the lower indices, which are the wider calibres, then towards the
    // narrower: a rejected 10 V (index 2) tries 15, 30, then 1 V. If all are rejected the request
    // stands.
    int autorise = -1;
    for (int r = cal1 - 1; r >= 0 && autorise < 0; --r) {
      if (!calibrageTELMAR.Interdit[numV][static_cast<std::size_t>(r)]) autorise = r;
    }
    for (int r = cal1 + 1; r <= 3 && autorise < 0; ++r) {
      if (!calibrageTELMAR.Interdit[numV][static_cast<std::size_t>(r)]) autorise = r;
    }
    if (autorise >= 0) cal1 = autorise;
  }
  const auto c = static_cast<std::size_t>(cal1);
  voie.idxCalibreUt = cal1;
  voie.calibreR = static_cast<float>(voie.CalsVoie[c]);
  if (DLL_Chargee) (void)fonctions.SelectionneCalibre(numV, voie.CalsVoie[c]);
  if (entreeAffichee) {
    voie.idxCalibreEA = voie.idxCalibreUt;
  } else {
    voie.idxCalibreCap = voie.idxCalibreUt;
  }
  prepareTousPRX(applique);
  // attente handles pending messages, so other code of the program can run here, before the ready
  // flag below is set.
  attente(20);
  CentralePretePourAcq = applique;
}

void TTORVATELMAR::prepareCalibreAdapte(int voie1, float v1max) {
  if (voie1 < 0 || voie1 >= nbEAU) return;
  const auto v = static_cast<std::size_t>(voie1);
  int index = VoiesX[v].idxCalibreUt;
  if (VoiesDesCanaux[v] == 0) {
    const TCapteur& cap = VoiesX[v].cap;
    // Brings the physical maximum back to volts at the input, with a 1 % margin: with slope 1 and
    // offset 0, 9.95 gives about 10.05, which passes over the 10 V calibre and takes 15 V.
    const double t = (v1max - cap.b[0]) / cap.a[0] * 1.01;
    index = 0;
    for (int r = 3; r >= 1; --r) {
      if (calibresEAStandard[static_cast<std::size_t>(r)] >= t) {
        index = r;
        break;
      }
    }
  }
  setCal(static_cast<std::uint8_t>(voie1), index, false);
}

bool TTORVATELMAR::SelectionModeDiffPossible(std::uint8_t /*canal*/) { return false; }

// voieSynchro holds the input's index, voieSynchroVA its place among the active inputs. An
// inactive input is replaced by the first active one: with V2 and V4 on, asking for 3 gives place
// 1, and asking for 0 gives input 1 at place 0. The result is the input really taken.
int TTORVATELMAR::setVoieSynchro(int voie1, bool applique) {
  voieSynchro = voie1;
  int resultat = 0;
  if (nbVoiesActivesX <= 0) {
    voieSynchro = 0;
    voieSynchroVA = 0;
  } else {
    int position = -1;
    for (int i = 0; i < nbVoiesActivesX; ++i) {
      if (VoiesActivesX[static_cast<std::size_t>(i)] == voie1) position = i;
    }
    if (position >= 0) {
      voieSynchroVA = position;
    } else {
      voieSynchroVA = 0;
      voieSynchro = VoiesActivesX[0];
    }
    resultat = voieSynchro;
  }
  if (voieSynchro == -1) {
    CentralePretePourAcq = false;
  } else {
    unitevSeuil = VoiesX[static_cast<std::size_t>(voieSynchro)].cap.sUnite;
    prepareTousPRX(applique);
    CentralePretePourAcq = applique;
  }
  return resultat;
}

QString TTORVATELMAR::getIntituleVoie(int numV) { return QStringLiteral("V[%1]").arg(numV + 1); }

QString TTORVATELMAR::getIntituleVoieSimplifie(int numV) {
  return numV < nbCanauxUt ? QStringLiteral("V[%1]").arg(numV + 1) : QString();
}

QString TTORVATELMAR::getIntituleVoieTresSimplifie(int numV) {
  return numV < nbCanauxUt ? QStringLiteral("V%1").arg(numV + 1) : QString();
}

int TTORVATELMAR::idxAffVoies(int numV) { return numV + 1; }
QString TTORVATELMAR::GetCapU(int /*numV*/) { return QStringLiteral("u"); }
QString TTORVATELMAR::GetCapUInd(int numV) { return QString::number(numV + 1); }
QString TTORVATELMAR::getCapEA(int numV) { return QStringLiteral("V%1").arg(numV + 1); }
QString TTORVATELMAR::getCapVM(int numV) { return QStringLiteral("u[%1]").arg(numV + 1); }

// Sleeps in slices of at most 20 ms with messages handled in between. Outside a periodic
// acquisition it ends after the first slice, so attente(100) then sleeps 20 ms; a zero duration
// only handles messages.
void TTORVATELMAR::attente(int dureems) {
  platform::ProcessMessages();
  int reste = dureems;
  while (reste > 0) {
    platform::Sleep(std::min(reste, 20));
    reste -= 20;
    platform::ProcessMessages();
    if (!acqPeriodiqueEnCours) break;
  }
}

QString TTORVATELMAR::NomVoie(int numV) {
  if (!DLL_Chargee) return QString();
  // Makes the library read the connector's sensor again.
  (void)fonctions.DonneReferenceCapteur(numV + nbEAU);
  return TexteTelmar(fonctions.DonneNomVoie(numV + 4, true));
}

// Ranks the channels with voltage inputs first and sensors after. cnxActifs is read up to its
// first negative entry; when that leaves nothing, the ranks stay at -1.
void TTORVATELMAR::PrepareIdxTraitPm(const std::vector<int>& cnxActifs,
                                     std::vector<int>& idxTraitt1) {
  TCentrale::PrepareIdxTraitPm(cnxActifs, idxTraitt1);
  std::fill(idxTraitt1.begin(), idxTraitt1.end(), -1);
  int n = 0;
  while (n < nbCanauxUt && n < static_cast<int>(cnxActifs.size()) &&
         cnxActifs[static_cast<std::size_t>(n)] >= 0) {
    ++n;
  }
  if (n == 0) return;
  const auto connecte = [&](int j) {
    return std::find(cnxActifs.begin(), cnxActifs.begin() + n, j) != cnxActifs.begin() + n;
  };
  // A channel's place in this string is its rank: with 0 and 1 connected and 0 showing its sensor,
  // the string is "10", so 0 gets rank 1 and 1 gets rank 0. This relies on one-digit channel
  // numbers.
  QString chiffres;
  for (int montreCapteur = 0; montreCapteur <= 1; ++montreCapteur) {
    for (int j = 0; j < nbEAU; ++j) {
      if (connecte(j) && VoiesDesCanaux[static_cast<std::size_t>(j)] == montreCapteur) {
        chiffres += QString::number(j);
      }
    }
  }
  for (int l = 0; l < n; ++l) {
    if (l < static_cast<int>(idxTraitt1.size())) {
      idxTraitt1[static_cast<std::size_t>(l)] =
          static_cast<int>(chiffres.indexOf(QString::number(l)));
    }
    if (l < static_cast<int>(OrdreTraitt.size()) && l < static_cast<int>(VoiesActivesX.size())) {
      OrdreTraitt[static_cast<std::size_t>(l)] = VoiesActivesX[static_cast<std::size_t>(l)];
    }
  }
}

void TTORVATELMAR::PrepareIdxTraitME() {
  TCentrale::PrepareIdxTraitME();
  // VoiesActivesX can serve as the connected list because prepareTousPRX ends it with -1.
  PrepareIdxTraitPm(VoiesActivesX, idxTraitME);
}
