// The K4 driver's complementary operations: the unit seen as eight channels (three inputs, the
// current input and four sensor channels) with series of physical quantities and the
// interleaved sensor mode, the prepared NV timing values, the eight-channel command texts,
// direct value reading from the stream, and the calibre choice of the creating software 1.
#include <QLatin1Char>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "devices/k4/k4_conversion_functions.h"
#include "devices/k4/k4_driver.h"
#include "platform/numerics.h"
#include "platform/time_seam.h"

namespace {

// Channel indexes run from 0 to 7. The bounds 3 and 4 decide which calibre rule a channel follows,
// which half of a slot it takes in the V text, and whether it counts as a sensor for the timing.
constexpr int kNbVoiesCompl = 8;
constexpr int kPremiereVoieCapteurCompl = 4;
constexpr int kVoieCourantCompl = 3;
// Sensor code of the conductimetry sensor, which the unit reads interleaved.
constexpr int kCodeCapteurEntrelace = 33;
// Values held by the unit's memory for the eight-channel host.
constexpr std::int64_t kValeursMemoireCompl = 32768;
constexpr double kDureeMinCompl = 0.0001;
constexpr double kDureeMaxCompl = 36000.0;
// Different from the minimum above: a duration under 1e-10 s is refused, while one between 1e-10
// and 0.0001 s is accepted and raised to 0.0001 s.
constexpr double kDureeRefuseeCompl = 1e-10;
// Slow mode above this period per channel.
constexpr double kPeriodeLenteCompl = 0.0009999999;
constexpr double kPeriodeEntrelacee = 0.001;
// Empty polls of litValeur between two looks at the tick count.
constexpr int kSondagesEntreControles = 2000;
// Current input calibres, amperes.
constexpr std::array<float, 4> kCalibresCourant = {0.1f, 0.02f, 0.01f, 0.005f};
// Buffer words per value and point (as the time base allocates it).
constexpr double kCoTailleRAMCompl = 2.7;

// When the comparison is false the second argument comes back, so a first argument that is not a
// number gives b.
double PlusGrandCompl(double a, double b) { return a > b ? a : b; }
double PlusPetitCompl(double a, double b) { return a < b ? a : b; }

// Pads with zeros but does not cut: 250 on four digits gives 00FA, while 99999 gives the five
// digits 1869F. Callers pass values of zero or more, since a negative one would bring a minus sign
// into the command.
QString HexaCompl(std::int64_t valeur, int chiffres) {
  return QString::number(valeur, 16).toUpper().rightJustified(chiffres, QLatin1Char('0'));
}

// The flag is raised on a change and not lowered here, so preparing the same text twice keeps a
// pending change pending. declencheTout refuses to start while one of these flags is up.
void RemplaceTexte(QString& texte, bool& modifie, const QString& nouveau) {
  if (nouveau != texte) {
    texte = nouveau;
    modifie = true;
  }
}

}  // namespace

// ---- Channels and series -----------------------------------------------------------------------

void TTORVAK4::DimensionneHuitVoies() {
  const std::size_t avant = VoiesX.size();
  // Channels that already exist keep their settings; the loop below sets up just the added ones.
  // Calling this again on eight channels does nothing.
  if (avant >= kNbVoiesCompl) return;
  VoiesX.resize(kNbVoiesCompl);
  for (std::size_t c = avant; c < kNbVoiesCompl; ++c) {
    CapDefaut(static_cast<int>(c));
    TVoie& voie = VoiesX[c];
    voie.nbGUCapX = 1;
    // With gUt at 0, MAJListeSeries gives the channel a single series, that of quantity 0.
    voie.gUt = 0;
    voie.grCap.fill(&k4::FcIdentite);
    voie.sensConv = 1;
    voie.FcUUp = &k4::FcDoubletIdentite;
  }
  // -1 marks an unused position, which the readers of these lists skip or stop at.
  VoiesActivesX.resize(kNbVoiesCompl, -1);
  VoiesActivesSignaux.resize(kNbVoiesCompl, -1);
  OrdreTraitt.resize(kNbVoiesCompl, 0);
  OrdreRecup.resize(kNbVoiesCompl, 0);
  idxTraitME.resize(kNbVoiesCompl, -1);
  idxTraitt.resize(kNbVoiesCompl, 0);
}

void TTORVAK4::ListeVoiesActivesCompl() {
  // Packs the active channels in ascending order: channels 1, 4 and 6 on give 1, 4, 6, then -1,
  // with a count of 3. Other methods index by position in this list, not by channel number.
  std::fill(VoiesActivesX.begin(), VoiesActivesX.end(), -1);
  int n = 0;
  const std::size_t voies = std::min<std::size_t>(VoiesX.size(), kNbVoiesCompl);
  for (std::size_t v = 0; v < voies; ++v) {
    if (!VoiesX[v].active) continue;
    if (static_cast<std::size_t>(n) < VoiesActivesX.size()) VoiesActivesX[n] = static_cast<int>(v);
    ++n;
  }
  nbVoiesActivesX = n;
  VoiesActivesSignaux = VoiesActivesX;
  nbVoiesSignaux = n;
}

void TTORVAK4::MAJListeSeries() {
  // Relies on an up-to-date active list, so ListeVoiesActivesCompl goes first. avecCapteurs, set
  // here, later selects the minimum step in setDureesNV and the period formula and start character
  // in prepareTousPRXCOMPL.
  const int actives = std::min(nbVoiesActivesX, static_cast<int>(VoiesActivesX.size()));
  avecCapteurs = false;
  nbSeriesActives = 0;
  if (actives <= 0) return;
  for (int i = 0; i < actives; ++i) {
    if (VoiesActivesX[static_cast<std::size_t>(i)] >= kPremiereVoieCapteurCompl) avecCapteurs = true;
  }
  const auto ajoute = [this](int i, int g) {
    // A full table drops further series instead of writing past its end.
    if (nbSeriesActives >= static_cast<int>(idxGrActives.size())) return;
    idxGrActives[static_cast<std::size_t>(nbSeriesActives)] = {i, g};
    ++nbSeriesActives;
  };
  for (int i = 0; i < actives && i < static_cast<int>(idxVoiesActivesVMX.size()); ++i) {
    // Index of the first series of position i. With gUt 2 on the first channel and 0 on the
    // second, the series are (0,0), (0,1), (1,0) and the entries here are 0 and 2.
    idxVoiesActivesVMX[static_cast<std::size_t>(i)] = nbSeriesActives;
    const int voie = VoiesActivesX[static_cast<std::size_t>(i)];
    if (voie < 0 || voie >= static_cast<int>(VoiesX.size())) continue;
    switch (VoiesX[static_cast<std::size_t>(voie)].gUt) {
      case 0:
        ajoute(i, 0);
        break;
      case 1:
        ajoute(i, 1);
        break;
      case 2:
        ajoute(i, 0);
        ajoute(i, 1);
        break;
      default:
        break;
    }
  }
}

void TTORVAK4::ModeCapteursEntrelaces() {
  std::vector<QString> numeros;
  const int fin = std::min(kNbVoiesCompl, static_cast<int>(VoiesX.size()));
  for (int c = kPremiereVoieCapteurCompl; c < fin; ++c) {
    const TVoie& voie = VoiesX[static_cast<std::size_t>(c)];
    if (voie.active && voie.cap.CodeCapteur == kCodeCapteurEntrelace) {
      // The text has a fixed length: a short serial number is completed with zeros.
      numeros.push_back(voie.cap.ns.texte().left(8).leftJustified(8, QLatin1Char('0')));
    }
  }
  // ResoutDureesCompl reads this flag to force the slower interleaved period.
  entrelacementTCM_K4 = !numeros.empty();
  if (!entrelacementTCM_K4) {
    Echange(QStringLiteral("L000000000"));
    return;
  }
  // One command per sensor, of the same ten characters as the switch-off text above: serial number
  // 1234 gives L112340000.
  for (const QString& ns : numeros) Echange(QStringLiteral("L1") + ns);
}

void TTORVAK4::activeVoieACompl(std::uint8_t numV, bool applique) {
  if (numV >= kNbVoiesCompl) return;
  DimensionneHuitVoies();
  CentralePretePourAcq = false;
  VoiesX[numV].active = true;
  // The order matters: the series are built from the active list, and the minimum step and the
  // durations depend on which channels are on.
  ListeVoiesActivesCompl();
  MAJListeSeries();
  determine_tSkipAcquisition();
  setDurees(dureeTotale0X, nbPts0X, applique);
  // Whatever the timing step left in the flag, it is down on return, and declencheTout starts
  // nothing until a later preparation raises it.
  CentralePretePourAcq = false;
  ModeCapteursEntrelaces();
}

void TTORVAK4::desactiveVoieACompl(std::uint8_t numV, bool applique) {
  if (numV >= kNbVoiesCompl) return;
  DimensionneHuitVoies();
  CentralePretePourAcq = false;
  VoiesX[numV].active = false;
  // Every channel still on stays in the acquisition, sensor channels included.
  ListeVoiesActivesCompl();
  MAJListeSeries();
  determine_tSkipAcquisition();
  // The sweep is kept; the texts follow the channels, so that the unit sends the frame that
  // the reader expects.
  prepareTousPRX(applique);
  CentralePretePourAcq = false;
  ModeCapteursEntrelaces();
}

// ---- Timing ------------------------------------------------------------------------------------

void TTORVAK4::ResoutDureesCompl(double& d, double& dt, std::int64_t& n, int& mode, double pas,
                                 std::int64_t nbPts1) {
  // Works in three passes: bound the request, derive the period, then recompute points and
  // duration from that period so that d is exactly (n - 1) * dt. At least 1 is used as channel
  // count, to keep the divisions valid.
  const std::int64_t voies = std::max(nbVoiesActivesX, 1);
  d = PlusGrandCompl(PlusPetitCompl(d, kDureeMaxCompl), kDureeMinCompl);
  // The memory is shared between the channels: three channels leave at most 32768 / 3 = 10922
  // points each. The floor of 5 also keeps n - 1 above zero for the division below.
  n = std::max<std::int64_t>(
      std::min(kValeursMemoireCompl / voies, std::max<std::int64_t>(1, nbPts1)), 5);
  dt = PlusGrandCompl(pas, d / static_cast<double>(n - 1));
  const auto points = [&]() {
    // Rounds up to whole steps. The factor just under 1 stops an exact quotient from adding a
    // point: 1 s at 1 ms gives 999.999, cut to 999, plus 2 = 1001 points. For 0.0001 s at 30 µs, 3
    // + 2 = 5 points, and the duration grows to 0.00012 s.
    return std::max<std::int64_t>(
        platform::Trunc(static_cast<long double>(d) / dt * 0.999999L) + 2, 5);
  };
  n = points();
  d = static_cast<double>(n - 1) * dt;
  // The limit sits a hair under 1 ms, so two channels at 2 ms, exactly 1 ms each, count as slow
  // despite rounding.
  mode = dt / static_cast<double>(voies) > kPeriodeLenteCompl ? 1 : 0;
  if (mode == 0 && entrelacementTCM_K4) {
    // Interleaved sensors cannot keep a fast period: it becomes 1 ms per channel and the point
    // count is redone. A sweep of 0.1 s on two channels gets 2 ms and 51 points; a very short one
    // is stretched by the floor of 5 points.
    dt = static_cast<double>(voies) * kPeriodeEntrelacee;
    n = points();
    d = static_cast<double>(n - 1) * dt;
    mode = 1;
  }
}

void TTORVAK4::setDureesCOMPL(double dureeTotale1, std::int64_t nbPts1, bool applique) {
  CentralePretePourAcq = false;
  // The negated comparison also refuses a duration that is not a number. A refused call keeps the
  // old timing but leaves the unit not ready.
  if (nbVoiesActivesX < 1 || !(dureeTotale1 >= kDureeRefuseeCompl) || nbPts1 < 3) return;
  double d = dureeTotale1;
  double dt = 0.0;
  std::int64_t n = 0;
  int mode = 0;
  // tSkipAcq is the smallest period allowed here, so determine_tSkipAcquisition must have run for
  // the present channels.
  ResoutDureesCompl(d, dt, n, mode, tSkipAcq, nbPts1);
  modeAcq = mode;
  dureeTotale0X = d;
  dt0X = dt;
  nbPts0X = n;
  // The unit is asked for an even count: 1001 points become 1002 in nbPtsR, which the N text
  // carries, while nbPts0X keeps 1001.
  nbPtsR = static_cast<int>(std::min<std::int64_t>(n % 2 != 0 ? n + 1 : n,
                                                   std::numeric_limits<int>::max()));
  dureeTotaleR = static_cast<double>(nbPtsR - 1) * dt;
  // A pretrigger given as a fraction (index -1) keeps its fraction.
  if (idxPretrig >= 0) {
    // Comes after the new duration and point count are stored. applique stays false because
    // prepareTousPRX below applies the whole set-up.
    setPretrig(idxPretrig, false);
  } else {
    setPretrig(tauxPretrig, false);
  }
  prepareTousPRX(applique);
  // The sample buffer holds the new sweep.
  const std::int64_t taille = platform::Trunc(static_cast<long double>(nbVoiesActivesES) *
                                              kCoTailleRAMCompl * nbPts0X);
  tailleRAMAcq =
      static_cast<int>(std::clamp<std::int64_t>(taille, 0, std::numeric_limits<int>::max()));
  // Three inputs and 1001 points give 8108 words. Earlier samples are erased, and LitTrame stops
  // when the next frame would not fit.
  RAMAcq.assign(static_cast<std::size_t>(tailleRAMAcq), 0);
}

void TTORVAK4::setDureesNV(double dureeTotale1, std::int64_t nbPts1) {
  CentralePretePourAcq = false;
  if (nbVoiesActivesX < 1 || !(dureeTotale1 >= kDureeRefuseeCompl) || nbPts1 < 10) return;
  // Minimum step of 10 µs per channel, or 100 µs per channel as soon as one sensor channel is on:
  // 30 or 300 µs for three channels.
  const double pas = nbVoiesActivesX * (avecCapteurs ? 1e-4 : 1e-5);
  double d = dureeTotale1;
  double dt = 0.0;
  std::int64_t n = 0;
  int mode = 0;
  ResoutDureesCompl(d, dt, n, mode, pas, nbPts1);
  NVDureeTotale = d;
  NVdt = dt;
  NVNbPts = static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
  NVModeAcq = mode;
  // Unlike the other results, which stay in the NV fields, the period also replaces the current
  // dt0X.
  dt0X = dt;
  // Done last, because the pretrigger time is a share of the NVDureeTotale just stored.
  setPretrigNV(NVIdxPretrig);
}

void TTORVAK4::setDureesNV() { setDureesNV(NVDureeTotale, NVNbPts); }

void TTORVAK4::MAJ_NV() {
  NVModeAcq = modeAcq;
  NVDureeTotale = dureeTotale0X;
  NVNbPts = static_cast<int>(std::clamp<std::int64_t>(nbPts0X, 0, std::numeric_limits<int>::max()));
  NVdt = dt0X;
  NVModeDecl = modeDecl;
  NVIdxPretrig = idxPretrig;
  NVTauxPretrig = tauxPretrig;
  NVTPretrig = tPretrig;
}

void TTORVAK4::setModeDeclenchementNV(int modeDecl1) {
  NVModeDecl = modeDecl1;
  CentralePretePourAcq = false;
}

void TTORVAK4::setPretrigNV(int idxPretrig1) {
  NVIdxPretrig = idxPretrig1;
  // Each index step is worth 25 %: index 2 on a 0.4 s sweep gives 50 % and 0.2 s.
  NVTauxPretrig = 25.0f * static_cast<float>(idxPretrig1);
  NVTPretrig = static_cast<float>(NVTauxPretrig * NVDureeTotale / 100.0);
}

// ---- Eight-channel command texts ---------------------------------------------------------------

void TTORVAK4::prepareVAAQCOMPL() {
  // After the V come pairs of characters, one pair per slot. Inputs and sensors are counted apart,
  // so one of each can share a slot: channels 0, 2 and 5 give V20040F0F0F.
  QString texte = QStringLiteral("V0F0F0F0F0F");
  static constexpr char kChiffresEntreesCompl[] = "0246";
  static constexpr char kChiffresCapteursCompl[] = "1248";
  int entrees = 0;
  int capteurs = 0;
  const int actives = std::min(nbVoiesActivesX, static_cast<int>(VoiesActivesX.size()));
  for (int k = 0; k < actives; ++k) {
    const int voie = VoiesActivesX[static_cast<std::size_t>(k)];
    if (voie >= 0 && voie < kPremiereVoieCapteurCompl) {
      // Slots 1 to 4: the second character.
      if (entrees < 4) texte[2 + 2 * entrees] = QLatin1Char(kChiffresEntreesCompl[voie]);
      ++entrees;
    } else if (voie >= kPremiereVoieCapteurCompl && voie < kNbVoiesCompl) {
      // Slots 1 to 4: the first character.
      if (capteurs < 4) {
        texte[1 + 2 * capteurs] =
            QLatin1Char(kChiffresCapteursCompl[voie - kPremiereVoieCapteurCompl]);
      }
      ++capteurs;
    }
  }
  RemplaceTexte(ccV_VoiesAAcq, ccV_VoiesAAcqMod, texte);
}

void TTORVAK4::prepareTousPRXCOMPL(bool applique) {
  const long double voies = std::max(nbVoiesActivesX, 1);
  std::int64_t valeurP = 0;
  if (modeAcq == 0) {
    if (avecCapteurs) {
      // Steps of 20 µs above 100 µs, per channel: 600 µs over three channels is 200 µs each, hence
      // 5 and P0005.
      valeurP = platform::Round((static_cast<long double>(dt0X) / voies * 1e6L - 100) / 20);
      // declencheTout sends this character to start and waits for its echo, so it must be chosen
      // together with the period formula.
      carDecl = QLatin1Char('Q');
    } else {
      // Counts up to 65536 in steps of 50 ns: 10 µs per channel is 200 steps, hence 65336 and
      // PFF38.
      valeurP = platform::Round(65536.0L - static_cast<long double>(dt0X) / voies * 2e7L);
      carDecl = QLatin1Char('F');
    }
    valeurP = std::clamp<std::int64_t>(valeurP, 0, 0xFFFF);
  } else {
    // Slow mode codes the whole period, not the share of one channel, in milliseconds less one: 5
    // ms gives P0004.
    valeurP = platform::Round((static_cast<long double>(dt0X) * 1e6L - 1000) / 1000);
    valeurP = std::clamp<std::int64_t>(valeurP, 0, std::numeric_limits<std::int32_t>::max());
    carDecl = QLatin1Char('G');
  }
  RemplaceTexte(ccP_TempsEch, ccP_TempsEchMod, QStringLiteral("P") + HexaCompl(valeurP, 4));

  prepareVAAQ();

  RemplaceTexte(ccN_NbPoints, ccN_NbPointsMod,
                QStringLiteral("N") + HexaCompl(std::max(nbPtsR, 0), 4));

  if (modeDecl == 1 || modeDecl == 2) {
    // A triggered sweep keeps at least one point before the trigger; 25 % of 1001 points gives
    // 250, sent as O00FA. A mode other than 0, 1 or 2 leaves the count as it was.
    nbPtsPretrig = std::max(1, platform::Trunc32(static_cast<long double>(tauxPretrig) / 100 *
                                                 static_cast<long double>(nbPts0X)));
  } else if (modeDecl == 0) {
    nbPtsPretrig = 0;
  }
  RemplaceTexte(ccE_Synchro, ccE_SynchroMod, TexteDeclenchement());
  RemplaceTexte(ccO_Pretrig, ccO_PretrigMod,
                QStringLiteral("O") + HexaCompl(std::max(nbPtsPretrig, 0), 4));

  VoiesActivesSignaux = VoiesActivesX;
  PrepareIdxTraitME();
  // Without applique just the texts and their flags change, and the ready flag keeps its value.
  if (applique) CentralePretePourAcq = prepareInterfacePourAcq(true);
}

bool TTORVAK4::prepareInterfacePourAcqCOMPL() {
  if (!Presente()) {
    CentralePretePourAcq = false;
    return false;
  }
  if (!prepareInterfacePourAcq(false)) {
    CentralePretePourAcq = false;
    return false;
  }
  // The ready flag is raised after this last exchange, and both failure paths above lower it, so a
  // start cannot follow a preparation that failed.
  ModeCapteursEntrelaces();
  CentralePretePourAcq = true;
  return true;
}

// ---- Direct value reading --------------------------------------------------------------------

bool TTORVAK4::LitSecondOctet(std::uint8_t& octet) {
  QChar c;
  if (!lien().LireUnCaractereTimeOut(c, k4::kAttenteCaractereMaxMs)) {
    // The unit stopped in the middle of a value.
    CentralePresente = false;
    return false;
  }
  octet = static_cast<std::uint8_t>(c.unicode() & 0xFF);
  return true;
}

int TTORVAK4::litValeur() {
  std::uint8_t premier = 0;
  for (int sondages = 1;; ++sondages) {
    if (lien().LireUnOctet(premier)) break;
    platform::Sleep(1);
    // The deadline is looked at once in 2000 polls of at least 1 ms each, so the return can come
    // two seconds or more after tcLimite.
    if (sondages % kSondagesEntreControles == 0 && platform::GetTickCount() > tcLimite) return -1;
  }
  std::uint8_t second = 0;
  if (!LitSecondOctet(second)) return -1;
  // The low byte arrives first: 0x34 then 0x12 makes 4660. Values stay within 0 to 65535, which
  // leaves -1 free to signal failure.
  return second * 256 + premier;
}

bool TTORVAK4::litValeurTimeOut(std::uint32_t aTimeOut, int& valeur) {
  valeur = 0;
  QChar c;
  // No first byte simply means no value yet and the unit stays present; a missing second byte
  // marks it absent, in LitSecondOctet.
  if (!lien().LireUnCaractereTimeOut(c, aTimeOut)) return false;
  std::uint8_t second = 0;
  if (!LitSecondOctet(second)) return false;
  valeur = second * 256 + (c.unicode() & 0xFF);
  return true;
}

int TTORVAK4::LireTamponTourK4TimeOut(int nbPtsAttendus, float /*dt00*/,
                                      TtvTamponK4& tvTamponK4) {
  if (nbPtsAttendus <= 0) return nbPtsAttendus;
  if (tvTamponK4.size() < static_cast<std::size_t>(nbPtsAttendus)) {
    tvTamponK4.resize(static_cast<std::size_t>(nbPtsAttendus), 0);
  }
  // The first value may take up to 50 sampling periods: 100 ms at 2 ms per point. The lower bound
  // avoids a zero wait at very short periods.
  const auto limite = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
      platform::Round(static_cast<long double>(dt0X) * 50 * 1000), 1,
      std::numeric_limits<std::int32_t>::max()));
  if (!litValeurTimeOut(limite, tvTamponK4[0])) return -1;
  for (int i = 1; i < nbPtsAttendus; ++i) {
    const int v = litValeur();
    // On failure the values already read stay in the buffer, but the caller gets -1 and not their
    // count.
    if (v < 0) return -1;
    tvTamponK4[static_cast<std::size_t>(i)] = v;
  }
  return nbPtsAttendus;
}

void TTORVAK4::FinAcquisition() {
  QChar c;
  // Every wait is bounded: a unit that does not end its acquisition is taken as absent.
  if (!lien().LireUnCaractereTimeOut(c, k4::kAttenteCaractereMaxMs) ||
      !lien().AttendreCaractere(QChar(k4::kLF)) || !lien().AttendreCaractere(QChar(k4::kCR))) {
    codeFinAcq = 1;
    CentralePresente = false;
    return;
  }
  // Another character followed by LF and CR gives code 1 too, but the unit then stays present.
  codeFinAcq = c == QLatin1Char('@') ? 0 : 1;
}

// ---- Calibres of the creating software 1 -------------------------------------------------------

void TTORVAK4::setCalRegle1(std::uint8_t numV, int cal1) {
  if (numV >= VoiesX.size() || numV >= kNbVoiesCompl) return;
  // The calibre tables have four entries, so an index out of range is brought to the nearest end.
  const int idx = std::clamp(cal1, 0, 3);
  TVoie& voie = VoiesX[numV];
  if (numV < kVoieCourantCompl) {
    voie.idxCalibreEA = idx;
  } else if (numV == kVoieCourantCompl) {
    voie.idxCalibreEA = idx;
    const float c = kCalibresCourant[static_cast<std::size_t>(idx)];
    const float nominal =
        kCalibresCourant[static_cast<std::size_t>(std::clamp(voie.cap.calNominal, 0, 3))];
    // The span from -c to +c is cut into 4000 steps: calibre 0.02 A gives 0.00001 A.
    voie.cap.ResolutionsCapteur[0] = 2.0f * c / 4000.0f;
    // Scaled from the sensor's own limits, not from the last ValMinUt, so that repeated changes do
    // not add up. From a nominal 0.1 A to 0.02 A the limits are multiplied by 0.2.
    voie.cap.ValMinUt = voie.cap.ValMinCapteur * c / nominal;
    voie.cap.ValMaxUt = voie.cap.ValMaxCapteur * c / nominal;
  } else if (voie.cap.CodeCapteur > 0) {
    voie.idxCalibreEA = idx;
    voie.cap.ValMinUt = voie.cap.calCAPMin[static_cast<std::size_t>(idx)];
    voie.cap.ValMaxUt = voie.cap.calCAPMax[static_cast<std::size_t>(idx)];
  }
}
