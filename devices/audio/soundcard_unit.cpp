// The sound-card unit: creation and defaults, the capture graph, the list of microphone channels,
// the inputs, calibre and captions, and the value scale.
#include <QString>
#include <algorithm>
#include <cmath>

#include "devices/audio/soundcard_unit.h"
#include "devices/unit/unit_names.h"
#include "foundation/catalogue_annex.h"
#include "platform/time_seam.h"
#include "platform/media/audio_grabber_block.h"
#include "platform/media/graph.h"
#include "platform/media/graph_manager.h"
#include "platform/media/microphone_block.h"
#include "platform/media/null_renderer_block.h"
#include "platform/numerics.h"

namespace {

// Between a microphone's name and the side of its channel in an input's caption.
const QString kSeparateurCote = QStringLiteral("=====");

constexpr double kCoefficientCode = 1.0 / 2048;  // 2^-11: code 0..4095 to -1..+1
constexpr int kNbSensibilites = 6;
// Paired by index with kTextesSensibilites: a value and its text must keep the same place in both
// tables.
constexpr std::array<float, kNbSensibilites> kSensibilites{1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f};
const std::array<const char*, kNbSensibilites> kTextesSensibilites{"1 V",    "500 mV", "200 mV",
                                                                    "100 mV", "50 mV",  "20 mV"};
// Blocks that one microphone takes in the graph: microphone, grabber, null renderer.
constexpr int kBlocsParMicrophone = 3;

}  // namespace

// The order of the steps matters: the counts come first, then the arrays sized from them, then the
// calibration and channel defaults written into those arrays, then the capture graph, and last the
// durations, which depend on the stream's sample rate.
TPmAUDIO::TPmAUDIO(const QString& /*sDLL*/, int logiUti1) : TCentrale(QString(), logiUti1) {
  VersionPmMax = 2;
  typeCentrale = kTypeCentraleAudio;
  nomCentrale = NomCentraleDuType(kTypeCentraleAudio);
  CentralePretePourAcq = false;
  CentraleInstallee = true;
  LaCentraleGereDesCapteurs = false;
  ChoixCanalAUDIOPossible = true;
  BodeZPossible = false;
  synchroExterneDispo = false;
  detectionCapteurPdtAcqPossible = true;
  chxSensDeclExterne = false;
  nbMaxDeSensibs = kNbSensibilites;
  pretrigDispo = true;
  ChxModeDiff = 2;
  coTailleiTitre = 1.7f;
  nbMAxDeBals = 14;
  tRemanence = 0.169;

  RecupereCalibration();
  ResoCAN = 65536;
  ResoCNA = 65536;
  FeAcq = 44100;
  TeCAN = 1 / FeAcq;
  TeCNA = 1.0 / 44100;
  coFreqC = 1.0;
  CoNbSensibs = 100.0f;
  nbEAU = 2;
  nbCanaux_ = 2;
  nbCanauxUt = 2;
  nbCalEA = 1;
  nbCalCap = 0;
  // Reads nbCalEA, nbCanauxUt and nbMaxDeSensibs, so these are set above. MAJCalibrage and the
  // loop over VoiesX index into the arrays it sizes.
  DimensionneTableauxEntrees();

  nbSA = 0;
  a1S.clear();
  b1S.clear();
  FreqMaxGBF = 200000;
  maxUSA = 10.0f;
  coCalculSalve = 40;
  MAJCalibrage();
  coPretrigCache = 0.0;
  taRAMAcqMax = 50001;
  taRAMEmiMax = 0;
  taRAMEmiMaxSA[1] = 0;
  taRAMEmiMaxSA[2] = 0;
  MAJCoNbPPP();
  nbPtsMaxBalXY = 20000;
  nComproBalXYParDefaut = 2.0f;
  NbPtsFifo = 256;

  for (int i = 0; i < 4; ++i) {
    TVoie& v = VoiesX[static_cast<std::size_t>(i)];
    v.active = false;
    v.idxCalibreEA = 0;
    v.idxCalibreUt = 0;
    for (int c = 0; c < nbCalEA; ++c) {
      // The calibre is rounded to an integer first and the real value is taken from that integer,
      // so the two stay equal.
      v.CalsVoie[static_cast<std::size_t>(c)] =
          platform::Round32(calibresEAStandard[static_cast<std::size_t>(c)]);
      v.calsVoieR[static_cast<std::size_t>(c)] =
          static_cast<float>(v.CalsVoie[static_cast<std::size_t>(c)]);
    }
    v.calibreR = v.calsVoieR[0];
    v.cap.CodeCapteur = 0;
    DecritTension(v.cap, QStringLiteral("u[%1M]").arg(i));
    v.cap.nbGrPhyX = 1;
    // Gives 1, 8, 64 and 512 for the four channels.
    cGainX[static_cast<std::size_t>(i)] = 1 << (3 * i);
  }

  // These starting values, and NbPtsFifo above, must be in place before activeVoieA, which
  // computes the sizes of an acquisition from them.
  tSkipAcq = TeCAN;
  dt0X = 0.1;
  dtAX = 0.1;
  nbPts0X = 1001;
  nbPtsAX = 0;
  nbPtsFifoMin = 1;

  activeVoieA(0, false);
  setVoieSynchro(0, false);
  tAttenteMaxDecl = 0.5f;
  modeDecl = 0;
  sensDeclSeuil = 0;
  sensDeclEchelon = 0;
  acquisitionFaite = false;
  acqPeriodiqueEnCours = false;
  idxEchantillonSpectreMAX = 4;
  idxDureeTotaleMinME = 0;
  idxDureeTotaleMaxME = 29;
  idxNbPointsMinME = 0;
  idxNbPointsMaxME = 10;

  GBCanauxCaption.clear();
  for (int i = 0; i < 4; ++i) GBCanauxCaption.push_back(QStringLiteral("Canal %1").arg(i));
  sCalibres = {QStringLiteral("-10V/+10V")};
  twCals_.clear();
  if (LogiUtilisateur == 0) twCals_ = {QStringLiteral(" +10.0 ")};

  dureeMin = 1e-6;
  nbPtsMax01 = 50001;
  nbPtsMin01 = 11;
  trMaxAbs = 200.0f;
  trMinAbs = 0.0003f;
  dBMaxAbs = 46.0f;
  dBMinAbs = -70.0f;
  AmpMinBodeZ = 0.001f;

  const QString finDeLigne = QStringLiteral("\n\r");
  ITeHINT = QStringLiteral("Intervalle de temps entre deux points de mesures: ") + finDeLigne +
            QStringLiteral("vous ne pouvez pas le modifier. Il s'agit") + finDeLigne +
            QStringLiteral("d'un multiple entier de 100 ns si l'une seule") + finDeLigne +
            QStringLiteral("des voies d'un canal est utilisée ou si le mode") + finDeLigne +
            QStringLiteral("différentiel est utilisé. Il suffit que les ") + finDeLigne +
            QStringLiteral("deux voies d'un seul canal soient activées") + finDeLigne +
            QStringLiteral("en mode non différentiel pour que l'intervalle") + finDeLigne +
            QStringLiteral("soit un multiple de 2µs");
  determine_tSkipEmission();

  // Channel 0 stays active through this call, since the graph's preparation resizes VoiesX without
  // resetting it.
  prepareGraphAudio();

  setPretrig(0, false);
  // Comes after the graph, because the solver divides by the stream's sample rate and the frame
  // buffers are sized just when a stream exists. 0.1 s over 1000 intervals gives a period of 0.1
  // ms.
  setDurees(0.1, 1001, false);
  for (int i = 0; i < 4; ++i) idxCanauxAUDIOUtilises[static_cast<std::size_t>(i)] = i;
  CentralePresente = Presente();
  numeroSerie = QStringLiteral("PmAUDIO");
  AncSLListeMicrophonesDispo.clear();
  SLSuivi.clear();
}

TPmAUDIO::~TPmAUDIO() {
  // The graph goes before the manager; its streaming threads stop first.
  pFLUXAudio.reset();
  gg.reset();
}

// Releases the stream before the manager, as the destructor does; the destructor may still run
// afterwards, since resetting an empty pointer does nothing. A later call of Presente can build a
// new graph.
void TPmAUDIO::free(bool libererDLL) {
  pFLUXAudio.reset();
  gg.reset();
  TCentrale::free(libererDLL);
}

// ---- Per-input arrays ------------------------------------------------------------------------

void TPmAUDIO::DimensionneTableauxEntrees() {
  // Runs in the constructor and again at each successful rebuild of the graph. What is resized
  // keeps its content, so the active channels and the coefficients of MAJCalibrage survive; what
  // is assigned or filled goes back to its default. The unit has four channel places however many
  // inputs the microphones give.
  calibresEAStandard.assign(static_cast<std::size_t>(nbCalEA), 1.0f);
  for (auto* rangees : {&a1, &b1, &b1diff}) {
    rangees->resize(4);
    for (auto& r : *rangees) r.resize(static_cast<std::size_t>(nbCalEA));
  }
  VoiesX.resize(4);
  IntitulesVoies.resize(4);
  VoiesActivesX.resize(4, -1);
  VoiesActivesSignaux.resize(4, -1);
  VoiesDesCanaux.resize(4);
  VoiesRDesCanaux.resize(4);
  OrdreTraitt.resize(4);
  OrdreRecup.resize(4);
  canauxDiff.resize(4);
  idxTraitME.resize(4);
  idxTraitt.resize(4);
  capteurs.resize(4);
  ACapteurs.resize(4);
  for (int c = 0; c < std::min(nbCanauxUt, 4); ++c) {
    VoiesDesCanaux[static_cast<std::size_t>(c)] = 0;
    VoiesRDesCanaux[static_cast<std::size_t>(c)] = c;
  }
  IntitulesVoiesCapteurs.resize(4);
  for (auto& r : IntitulesVoiesCapteurs) r.resize(2);
  calibresDispo.fill(0);
  // One place more than there are sensitivities: with six, index 6 holds 0 and an empty text.
  SensibsNorm.assign(static_cast<std::size_t>(nbMaxDeSensibs) + 1, 0.0f);
  sSensibsNorm.assign(static_cast<std::size_t>(nbMaxDeSensibs) + 1, QString());
  for (int i = 0; i < std::min(nbMaxDeSensibs, kNbSensibilites); ++i) {
    SensibsNorm[static_cast<std::size_t>(i)] = kSensibilites[static_cast<std::size_t>(i)];
    sSensibsNorm[static_cast<std::size_t>(i)] =
        QString::fromUtf8(kTextesSensibilites[static_cast<std::size_t>(i)]);
  }
  SensibsUt.assign(4, SensibsNorm);
  sSensibsUt.assign(4, sSensibsNorm);
}

// ---- The capture graph -------------------------------------------------------------------------

void TPmAUDIO::prepareGraphAudio() {
  // The old stream goes before its manager, and both before the new manager is created.
  if (gg) {
    pFLUXAudio.reset();
    gg.reset();
  }
  gg = std::make_unique<TGestionGraph>();
  // Without a microphone both pointers are left null, which the other methods test. The input
  // lists and counts keep their earlier values on this path.
  if (gg->nbMicrophonesDispo == 0) {
    pFLUXAudio.reset();
    gg.reset();
    return;
  }
  gg->InitialiseFlux(pFLUXAudio, QStringLiteral("Flux Audio pour Pelmorax"));
  if (!pFLUXAudio) {
    gg.reset();
    return;
  }
  TFlux& flux = *pFLUXAudio;
  flux.nbVOIES_AUDIO_Micro_Traces = 0;
  FreqEchTAMPON_FLUX = 44100;
  DureeTAMPON_FLUX = 0.05L;
  dt_FLUX_Audio = 1.0L / FreqEchTAMPON_FLUX;
  // 44100 Hz for 0.05 s gives blocks of 2205 samples, the unit in which PreparationDonneesTramePm
  // rounds.
  NbEch_TAMPON_FLUX = platform::Round32(FreqEchTAMPON_FLUX * DureeTAMPON_FLUX);

  // The callback captures a plain pointer, which does not keep the stream alive, so it must not
  // run once pFLUXAudio has been reset.
  TFlux* fluxCapture = pFLUXAudio.get();
  const TFlux::TProcUtilisationExtraitAUDIO rappel =
      [fluxCapture](const TTypeMedia& mt, const TWaveFormatEx& wfe, const TDonneesAudio& dea) {
        RappelEchantillonsAudio(fluxCapture, mt, wfe, dea);
      };
  // A microphone that cannot be activated is skipped, and the blocks of the others are numbered
  // without gaps; microphones beyond the graph's room are left out.
  int m2 = 0;
  // m numbers the microphones found and m2 those activated. If the second of three fails, the
  // first and third take the block numbers 0 and 1.
  for (int m = 0; m < gg->nbMicrophonesDispo; ++m) {
    // Room for all three blocks is checked before activation, so that a microphone is not added
    // without space for its grabber and renderer.
    if (flux.nbFiltres + kBlocsParMicrophone > TFlux::kMaxFiltres ||
        flux.nbMicrophonesActifs >= TFlux::kMaxBlocsParType)
      break;
    if (flux.ActiveMicrophone(m2, m) != S_OK) continue;
    flux.SetDureeTamponMicrophone(m2, static_cast<double>(DureeTAMPON_FLUX));
    flux.SetParametresMicrophoneParVal(m2, 2, FreqEchTAMPON_FLUX, 16);
    flux.InitialiseExtracteurAUDIO(m2, QStringLiteral("Extracteur Audio%1").arg(m2), rappel,
                                   nullptr);
    flux.InitialiseNullRenderer(m2, QStringLiteral("Null Renderer%1").arg(m2));
    // The grabber or the renderer may not have been created, so both counts are checked before
    // indexing. The microphone is then left unconnected here, and the list below passes over those
    // with no downstream block.
    if (m2 < flux.nbExtracteursAudio && m2 < flux.nbNullRenderers) {
      flux.ConnexionSortieMicrophone(m2, flux.ExtracteursAudio[static_cast<std::size_t>(m2)]);
      flux.ConnecteSortieExtracteursAUDIO(m2, flux.NullRenderers[static_cast<std::size_t>(m2)]);
    }
    flux.MicrophonesActifs[static_cast<std::size_t>(m2)]->TransmetNumVoieAUDIO_1(0);
    m2 += 1;
  }

  // The three lists are rebuilt together and stay parallel: one index names the same input in
  // each. A microphone with two channels gives two entries, left then right; one with a single
  // channel gives one mono entry.
  LVoiesDeMicro.clear();
  sEntrees.clear();
  cotesEntrees_.clear();
  for (int m = 0; m < flux.nbMicrophonesActifs; ++m) {
    const TMicrophone& micro = *flux.MicrophonesActifs[static_cast<std::size_t>(m)];
    if (micro.pBlocEnAval == nullptr) continue;  // its channels were never counted
    for (int c = 0; c < micro.nbCanaux; ++c) {
      TVoieDeMicro v;
      v.idMicro = micro.idBF;
      v.idPeripherique = micro.id_;
      v.Nom = micro.nom;
      v.CanalDeMicro = c;
      LVoiesDeMicro.push_back(v);
      const TAnnexe cote = micro.nbCanaux == 1 ? TAnnexe::EntreeAudioMono
                           : c == 0            ? TAnnexe::EntreeAudioGauche
                                               : TAnnexe::EntreeAudioDroite;
      cotesEntrees_.push_back(cote);
      sEntrees.push_back(micro.nom + kSeparateurCote + TexteAnnexe(cote));
    }
  }
  nbEAU = flux.nbVOIES_AUDIO_MICRO;
  nbCanaux_ = nbEAU;
  // All the channels count as inputs, but at most four are usable: three stereo microphones give
  // nbEAU 6 and nbCanauxUt 4.
  nbCanauxUt = std::min(nbEAU, 4);
  DimensionneTableauxEntrees();
  PreparationDonneesTramePm();
  // Started last, once the channel count is known and the buffers are sized from it.
  flux.LectureFlux();
}

// More than a query: without a stream it looks for microphones again and may rebuild the whole
// graph, with its input lists and arrays.
bool TPmAUDIO::Presente() {
  if (!pFLUXAudio) RebrancheMicrophone();
  return pFLUXAudio && pFLUXAudio->nbMicrophonesActifs >= 1;
}

void TPmAUDIO::RebrancheMicrophone() {
  const std::int64_t maintenant = platform::GetTickCount();
  // Limits the search to one per second, as presence may be asked for repeatedly. A negative time
  // means that no search has been made yet.
  if (derniereRechercheMicrophones >= 0 && maintenant - derniereRechercheMicrophones < 1000) return;
  // Stored before the search, so a search that finds nothing also starts the one-second wait.
  derniereRechercheMicrophones = maintenant;
  // A temporary manager does the counting, so the unit's own graph is not touched when there is
  // still no microphone.
  if (TGestionGraph().nbMicrophonesDispo == 0) return;
  prepareGraphAudio();
  grapheRebranche = pFLUXAudio != nullptr;
}

int TPmAUDIO::presentePendantAcq() { return Presente() ? 1 : -1; }

bool TPmAUDIO::detectionCapteursBAse(bool /*TestModif*/) {
  interruptionFlux = false;
  if (!gg) return false;
  // The rebuilt graph has a new manager with its own list, so comparing lists could miss the
  // return of the microphones; the flag reports it once.
  if (grapheRebranche) {
    // The inputs came back with the graph: the window takes them as for any change.
    grapheRebranche = false;
    AncSLListeMicrophonesDispo.clear();
    return true;
  }
  // The old list must be copied before the search refreshes it, or the comparison would find no
  // change.
  AncSLListeMicrophonesDispo = gg->SLListeMicrophonesDispo;
  gg->RechercheListeMicrophones();
  return gg->SLListeMicrophonesDispo != AncSLListeMicrophonesDispo;
}

// Ignores its arguments: the inputs are read again from the microphones by rebuilding the graph,
// after the running stream is paused.
void TPmAUDIO::MAJChangementCapteur(std::vector<TBoutonCapteur>& /*SBCapteurs1*/,
                                    std::vector<TBoutonCapteur>& /*SBCapteurs2*/,
                                    std::vector<std::vector<float>>& /*SensibsUt1*/,
                                    std::vector<std::vector<QString>>& /*sSensibsUt1*/) {
  if (pFLUXAudio) pFLUXAudio->PauseFlux();
  prepareGraphAudio();
}

// ---- Calibration and value scale ----------------------------------------------------------------

void TPmAUDIO::MAJCalibrage() {
  // The value is the code times a1 plus b1: code 0 gives -1, 2048 gives 0 and 4095 gives about
  // 0.9995. Calibre 0 is the one filled in, and a1 and b1 must already have been sized.
  for (int i = 0; i < 4; ++i) {
    a1[static_cast<std::size_t>(i)][0] = kCoefficientCode;
    b1[static_cast<std::size_t>(i)][0] = -1.0;
  }
}

// One row for each input of the microphones, so there may be more than four, and two places more
// than there are calibres in each row. The correction flags start at false.
void TPmAUDIO::prepareTMemoCalibrage(TMemoCalibrage& memo) {
  const auto n = static_cast<std::size_t>(nbEAU);
  const auto m = static_cast<std::size_t>(nbCalEA) + 2;
  for (auto* r : {&memo.a1m, &memo.b1m, &memo.b1diffm}) r->assign(n, std::vector<float>(m, 0.0f));
  for (auto* r : {&memo.a1mCorr, &memo.b1mCorr, &memo.b1diffmCorr})
    r->assign(n, std::vector<bool>(m, false));
}

double TPmAUDIO::Ux(int voieX, int vNum) { return ConversionEntree(voieX)(vNum); }

// An unknown channel or a calibre without a coefficient gives the null conversion, and a negative
// calibre index counts as 0. Ux goes through here, so both give the same values.
TConversionEntree TPmAUDIO::ConversionEntree(int voieX) {
  if (voieX < 0 || voieX >= static_cast<int>(VoiesX.size())) return TConversionEntree::Nulle();
  const auto c = static_cast<std::size_t>(std::max(0, VoiesX[static_cast<std::size_t>(voieX)].idxCalibreEA));
  const auto& a = a1[static_cast<std::size_t>(voieX)];
  const auto& b = b1[static_cast<std::size_t>(voieX)];
  if (c >= a.size()) return TConversionEntree::Nulle();
  // Full scale is ±1.
  return TConversionEntree::Bornee(a[c], b[c], 1.0);
}

// The inverse of the conversion, clipped to the 12-bit codes: 0 gives 2048, 0.5 gives 3072, and 1
// would give 4096 but is held at 4095. A return of 0 stands both for the lowest value and for a
// channel or calibre that cannot be used.
int TPmAUDIO::ValUx(int voieX, float U1) {
  if (voieX < 0 || voieX >= static_cast<int>(VoiesX.size())) return 0;
  const auto c = static_cast<std::size_t>(std::max(0, VoiesX[static_cast<std::size_t>(voieX)].idxCalibreEA));
  const auto& a = a1[static_cast<std::size_t>(voieX)];
  const auto& b = b1[static_cast<std::size_t>(voieX)];
  if (c >= a.size() || a[c] == 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(platform::Round((U1 - b[c]) / a[c]), 0, 4095));
}

// ---- Inputs and captions --------------------------------------------------------------------------

QString TPmAUDIO::getIntituleVoie(int numV) {
  if (numV < 0 || numV >= static_cast<int>(sEntrees.size())) return QStringLiteral("s1");
  QString s = sEntrees[static_cast<std::size_t>(numV)];
  // The side in the language shown now.
  const qsizetype separateur = s.indexOf(kSeparateurCote);
  // The stored caption keeps the side in the language of the moment the graph was built. The part
  // up to and including the separator is kept and the side's text is taken afresh.
  if (separateur >= 0 && numV < static_cast<int>(cotesEntrees_.size()))
    s = s.left(separateur + kSeparateurCote.size()) + TexteAnnexe(cotesEntrees_[static_cast<std::size_t>(numV)]);
  // Parentheses are doubled, so a microphone named "Micro (USB)" appears as "Micro ((USB))".
  s.replace(QLatin1Char('('), QLatin1String("(("));
  s.replace(QLatin1Char(')'), QLatin1String("))"));
  return s;
}

QString TPmAUDIO::getIntituleVoieSimplifie(int numV) {
  return numV <= 3 ? QStringLiteral("Y[%1]").arg(numV) : QString();
}

QString TPmAUDIO::getIntituleVoieTresSimplifie(int numV) { return getIntituleVoieSimplifie(numV); }

int TPmAUDIO::idxAffVoies(int numV) { return numV; }

// determine_tSkipAcquisition clears the ready flag and solves the durations again, so the flag
// takes its final value last. It may refuse the durations and return before the channel lists are
// rebuilt, which is why prepareTousPRX is called here too.
void TPmAUDIO::activeVoieA(std::uint8_t numV, bool applique) {
  if (numV >= VoiesX.size()) return;
  VoiesX[numV].active = true;
  determine_tSkipAcquisition();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// Follows the same order as activeVoieA. Once the last channel is off, prepareTousPRX empties the
// lists but leaves the sizes of the previous acquisition.
void TPmAUDIO::desactiveVoieA(std::uint8_t numV, bool applique) {
  if (numV >= VoiesX.size()) return;
  VoiesX[numV].active = false;
  determine_tSkipAcquisition();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// The requested calibre is ignored because the unit has a single one, index 0.
void TPmAUDIO::setCal(std::uint8_t numV, int /*cal1*/, bool applique) {
  if (numV < VoiesX.size()) VoiesX[numV].idxCalibreEA = 0;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TPmAUDIO::prepareCalibreAdapte(int voie1, float /*v1max*/) {
  // The range is checked before the cast, which would otherwise wrap: 256 would become channel 0.
  if (voie1 >= 0 && voie1 <= 255) setCal(static_cast<std::uint8_t>(voie1), 0, false);
}

void TPmAUDIO::setModeDiff(int canal1, bool mode1, bool applique) {
  if (canal1 >= 0 && canal1 < static_cast<int>(canauxDiff.size()))
    canauxDiff[static_cast<std::size_t>(canal1)] = mode1;
  determine_tSkipAcquisition();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

// Just marks the unit as ready and hands back its argument. prepareTousPRX clears the flag before
// calling it, so the flag ends up true there.
bool TPmAUDIO::prepareInterfacePourAcq(bool forceK4) {
  CentralePretePourAcq = true;
  return forceK4;
}

int TPmAUDIO::filtreNbPts(int nbPts1) { return nbPts1; }
float TPmAUDIO::filtreUSeuilAuto() { return 0.05f; }

// Channels are treated in their natural order: three active ones give the indices 0, 1, 2 and the
// text "012". The count comes from nbVoiesActivesX, so prepareTousPRX must have counted the
// channels first. OrdreTraitt grows when needed but does not shrink here.
void TPmAUDIO::PrepareIdxTraitPm(const std::vector<int>& /*cnxActifs*/,
                                 std::vector<int>& idxTraitt1) {
  const int n = std::max(0, nbVoiesActivesX);
  idxTraitt1.assign(static_cast<std::size_t>(n), 0);
  if (OrdreTraitt.size() < static_cast<std::size_t>(n)) OrdreTraitt.resize(static_cast<std::size_t>(n));
  sOrdreTraitt.clear();
  for (int i = 0; i < n; ++i) {
    idxTraitt1[static_cast<std::size_t>(i)] = i;
    OrdreTraitt[static_cast<std::size_t>(i)] = i;
    sOrdreTraitt += QString::number(i);
  }
}

void TPmAUDIO::determine_tSkipEmission() { tSkipSA = 2e-7; }
int TPmAUDIO::ValUxSA(int /*SA*/, float /*U1*/) { return 0; }
void TPmAUDIO::MAJFreqMaxGBF() { FreqMaxGBF = 200000; }
std::uint8_t TPmAUDIO::Capteur(std::uint8_t /*canal*/) { return 100; }
bool TPmAUDIO::SelectionModeDiffPossible(std::uint8_t /*canal*/) { return false; }

void TPmAUDIO::prepareIntitulesVoies() {
  IntitulesVoies.resize(4);
  for (int p = 0; p < 4; ++p) {
    const bool diff = p < static_cast<int>(canauxDiff.size()) && canauxDiff[static_cast<std::size_t>(p)];
    // With two usable channels, input 1 reads u[EA1-EA3] in differential mode and u[EA1-M]
    // otherwise.
    IntitulesVoies[static_cast<std::size_t>(p)] =
        diff ? QStringLiteral("u[EA%1-EA%2]").arg(p).arg(p + nbCanauxUt)
             : QStringLiteral("u[EA%1-M]").arg(p);
  }
}
