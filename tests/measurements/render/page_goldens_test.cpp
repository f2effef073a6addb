// The saved image (in its file format, legends drawn) and the printed page of each general mode
// in each colour scheme, at 20 pixels per division, compared pixel for pixel with the pictures
// stored in golden/. Each record is written to a file that the measurement window opens, so the
// drawing takes the presets the window prepares for a loaded file. Texts use a pinned font without
// anti-aliasing.
//
// To write the pictures again after a deliberate change of the drawing, run the test with
// PELMORAX_REGENERE_GOLDENS=1, then look at every picture before committing it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "measurements/files/measurement_file.h"
#include "measurements/render/drawing_presets.h"
#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_drawing.h"
#include "measurements/render/page_drawing.h"
#include "measurements/render/print_geometry.h"
#include "measurements/render/text_metrics.h"
#include "measurements/window/image_preview_hosts.h"
#include "measurements/window/measurement_instrument_windows.h"
#include "measurements/window/window_tool_hosts.h"
#include "platform/settings_store.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/spectrum_painter.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_test_app.h"

namespace page_goldens_test {

const QString kDossier = testing_support::CheminSources("/tests/measurements/render/golden/");

bool Regenere() { return qEnvironmentVariableIntValue("PELMORAX_REGENERE_GOLDENS") == 1; }

// ---- Records ----------------------------------------------------------------------------------

TDonnees Entete(int mode) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.modeGeneral = mode;
  return d;
}

TVoieMesuree Voie(const char* entete, int idxSens, float sens, const char* sSens, platform::TColor couleur, int posVD,
                  float posVert) {
  TVoieMesuree v;
  v.idxSensibVM = idxSens, v.sEnteteBase = QStringLiteral("NM//") + QString::fromUtf8(entete);
  v.sEnteteVMX = QString::fromUtf8(entete), v.multVM = 1, v.sUniteVM = QStringLiteral("V"), v.clVMO = couleur;
  v.clVMG = couleur, v.sensVM = sens, v.sSensVM = QString::fromUtf8(sSens), v.calVM = 10, v.dessinee = true;
  v.posVertVM = posVert, v.inversionVM = 1, v.posVD = posVD, v.decalVM = 1;
  return v;
}

// Two channels over 5 ms (0.5 ms a division): a 500 Hz sine of 1.5 V and a 250 Hz triangle of
// 0.8 V; in XY the first is the abscissa.
TDonnees Balayage(int mode) {
  TDonnees d = Entete(mode);
  const int n = 250;
  d.nbVM = 2, d.nbVD = 2, d.VD = {0, 1}, d.VoieAbsDo = 0;
  d.nbPtsDo = {n, 0}, d.dureeTotaleDo = 0.005, d.dtDo = 0.005 / n, d.ndtDo = 1, d.dtPretrigDo = 0;
  d.idxBalayageDo = 10, d.voieQuadrilleeBal = 0, d.voieQuadrilleeXY = 1, d.decalBalDo = 1;
  d.VM = {Voie("EA1", 4, 1, "1 V", 0x0000FF, 0, 0), Voie("EA2", 3, 0.5f, "500 mV", 0x008000, 1, -1)};
  for (int i = 0; i < n; ++i) {
    const double t = i * 0.005 / n;
    d.VM[0].tvA[0].push_back(static_cast<float>(1.5 * std::sin(2 * std::numbers::pi * 500 * t)));
    const double phase = std::fmod(t * 250, 1.0);
    d.VM[1].tvA[0].push_back(static_cast<float>(0.8 * (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase)));
  }
  return d;
}

// One spectrum alone, in bars, of 64 samples at 1 kHz: a 125 Hz square wave of 1 V.
TDonnees Spectre() {
  TDonnees d = Entete(2);
  const int n = 64;
  d.ModeSpectre = 0, d.modeSpectre2 = 0, d.nbVMS = 1, d.nbCDS = 1, d.nbSSD = 2, d.CDS = {0}, d.SSD_ = {true, false};
  d.TypeSpectre = 0, d.ModeDessinSpectre = 0, d.ModeNormeCourbe = 0, d.normeCComDo = 1, d.nbPtsDoS = n;
  d.dureeTotaleDoSX = 0.064, d.dtDoS = 0.001, d.ndtDoS = 1, d.idxResSpectreDo = 3, d.idxEchFreqSPEC_LIN_Do = 2;
  d.nbEchDo = n, d.freqEchDo = 1000, d.dureeSpecDo_ = 0.064f, d.pasTDo = 0.001, d.pasFDo = 1000.0 / n, d.nbF = 0;
  d.FreqFond = 125, d.PerFond = 0.008f, d.perPts = 8, d.incertFreqSpecEch = 0.5f, d.freqSPEC_LIN_Aff1_Do = 0;
  d.freqSPEC_LIN_Aff2_Do = 500, d.kF1Spec = 0, d.kF2Spec = n / 2, d.posDivFreqSPEC_LIN_Do = 0, d.FreqParDivSPEC_LIN_Do = 50;
  d.echTempsSpecDo = 1, d.posDivtSpecDo = 0, d.tParDivSpecDo = 0.0064f, d.tDebSpecDo = 0, d.tFinSpecDo = 0.064f;
  TVoieMesureeSpectre v;
  v.idxSensibVMS = 4, v.sEnteteBase = QStringLiteral("NM//EA1"), v.sEnteteVMS = QStringLiteral("S[EA1]"), v.multVMS = 1;
  v.normeC = 1, v.sUniteVMS = QStringLiteral("V"), v.clVMO = 0xFF0000, v.clVMG = 0xC00000, v.idxClVMS = 2, v.sensVMS = 1;
  v.sSensVMS = QStringLiteral("1 V"), v.calVMS = 10, v.dessinee = true, v.VMS1Max = 1, v.VMS1Min = -1;
  v.posVertVMS = 0, v.signeCC = 0, v.zoomOSpecVMS = 1;
  for (int i = 0; i < n; ++i) v.tvA[0].push_back((i / 4) % 2 == 0 ? 1.0f : -1.0f);
  d.VMS = {v};
  return d;
}

// A first-order low-pass filter of 1 kHz, 16 points from 100 Hz to 10 kHz.
TDonnees Bode() {
  TDonnees d = Entete(3);
  d.nbCourbesBode = 1, d.nbCDB = 1, d.CDB = {0}, d.ModesBode = {true, true, false, false};
  d.fBMin = 100, d.fBMax = 10000, d.trMin = 0.1f, d.trMax = 1, d.dbMin = -20, d.dbMax = 0, d.phaseMin = -1.5f;
  d.phaseMax = 0, d.ImagNyqMin = -0.5f, d.ImagNyqMax = 0, d.ReNyqMin = 0, d.ReNyqMax = 1;
  d.typeEchBodeGain = 1, d.typeEchBodeZFreq = 1, d.typeEchBodeGlobal = 0, d.UnitePhase = 0, d.NyquistOrtho = true;
  TSerieBode s;
  s.sEnteteCMB = QStringLiteral("H1"), s.clCMBO = 0x0000C0, s.dessinee = true;
  s.frMinVM = 100, s.frMaxVM = 10000, s.trMinVM = 0.1f, s.trMaxVM = 1, s.dbMinVM = -20, s.dbMaxVM = 0;
  s.phiMinVM = -1.5f, s.phiMaxVM = 0, s.TrReMinVM = 0, s.TrReMaxVM = 1, s.TrImMinVM = -0.5f, s.TrImMaxVM = 0;
  for (int i = 0; i < 16; ++i) {
    const double f = 100 * std::pow(10.0, i / 7.5);
    TEBode p;
    p.fr2 = static_cast<float>(f);
    p.tr = static_cast<float>(1 / std::sqrt(1 + (f / 1000) * (f / 1000)));
    p.phi = static_cast<float>(-std::atan(f / 1000));
    s.VBode.push_back(p);
  }
  s.nbVBode = s.nbVBodeCorrX = 16;
  d.nbFreqBodeDo = 16;
  d.CMB = {s};
  return d;
}

TEcranFichierPm EcranBode() {
  TEcranFichierPm e;
  e.idxNbDivVert = 1, e.nbDivHor = 10, e.fg1BodeZ = 100, e.fg2BodeZ = 10000, e.gg1 = -20, e.gg2 = 0, e.Trg1 = 0;
  e.Trg2 = 1, e.phaseG1 = -1.6f, e.phaseG2 = 0, e.ReNyqG1 = 0, e.ReNyqG2 = 1, e.ImagNyqG1 = -0.5f, e.ImagNyqG2 = 0;
  return e;
}

// A 100 ohm resistor in series with 1 µF, 12 points from 100 Hz to 100 kHz.
TDonnees Impedance() {
  TDonnees d = Entete(4);
  d.nbCourbesZ = 1, d.nbCDZ = 1, d.CDZ = {0}, d.ModesZ = {false, false, true, true, false};
  d.fZMin = 100, d.fZMax = 100000, d.ZReMin = 100, d.ZReMax = 100, d.ZImMin = -1600, d.ZImMax = 0, d.ZModMin = 100;
  d.ZModMax = 1600, d.ZUtMin = 10, d.ZUtMax = 10000, d.LogZUtMin = 1, d.LogZUtMax = 4, d.PhiZMin = -1.6f, d.PhiZMax = 0;
  d.typeEchZZ = 1, d.typeEchBodeZFreq = 1, d.typeEchZGlobal = 0, d.UnitePhase = 0, d.ZNyquistOrtho = true;
  TSerieZ s;
  s.sEnteteCMZ = QStringLiteral("Z1"), s.clCMZO = 0x008000, s.dessinee = true;
  s.frMinVM = 100, s.frMaxVM = 100000, s.ZZMinVM = 100, s.ZZMaxVM = 1600, s.ReZMinVM = 100, s.ReZMaxVM = 100;
  s.ImZMinVM = -1600, s.ImZMaxVM = 0, s.PhiZMinVM = -1.6f, s.PhiZMaxVM = 0;
  for (int i = 0; i < 12; ++i) {
    const double f = 100 * std::pow(10.0, i / 3.667);
    const double x = -1 / (2 * std::numbers::pi * f * 1e-6);
    TEZ p;
    p.fr2 = static_cast<float>(f);
    p.ZZ = static_cast<float>(std::hypot(100.0, x));
    p.PhiZ = static_cast<float>(std::atan2(x, 100.0));
    s.VZ.push_back(p);
  }
  s.nbVZ = s.nbVZCorrX = 12;
  d.nbFreqZDo = 12;
  d.CMZ = {s};
  return d;
}

TEcranFichierPm EcranZ() {
  TEcranFichierPm e;
  e.idxNbDivVert = 1, e.nbDivHor = 10, e.fg1BodeZ = 100, e.fg2BodeZ = 100000, e.ReZ1 = 0, e.ReZ2 = 200, e.ImZ1 = -1600;
  e.ImZ2 = 0, e.ModZ1 = 0, e.ModZ2 = 1600, e.Z1Ut = 10, e.Z2Ut = 10000, e.LogZ1Ut = 1, e.LogZ2Ut = 4, e.PhiZ1 = -1.6f;
  e.PhiZ2 = 0, e.ReNyqZ1Ut = 0, e.ReNyqZ2Ut = 200, e.ImNyqZ1Ut = -1600, e.ImNyqZ2Ut = 0;
  return e;
}

TEcranFichierPm EcranDivisions(int idxNbDivVert, int nbDivHor) {
  TEcranFichierPm e;
  e.idxNbDivVert = idxNbDivVert, e.nbDivHor = nbDivHor;
  return e;
}

struct CasMode {
  const char* nom;
  TDonnees (*record)();
  TEcranFichierPm (*ecran)();
};

const CasMode kModes[] = {
    {"sweep", [] { return Balayage(0); }, [] { return EcranDivisions(1, 10); }},
    {"xy", [] { return Balayage(1); }, [] { return EcranDivisions(1, 10); }},
    {"spectrum", &Spectre, [] { return EcranDivisions(0, 10); }},
    {"bode", &Bode, &EcranBode},
    {"impedance", &Impedance, &EcranZ},
};

// ---- Pages ------------------------------------------------------------------------------------

struct Page {
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("reglages.ini"))};
  TFenetresMesures fenetres{reglages, dossier.path(), QStringLiteral("/opt/pelmorax/pelmorax")};
  // The measurement window, which reads the file as the program does.
  TFicheOscillo_QL7_GestionMesures& g;
  TDonnees& dm;
  TEcranOscillo &ecranOExp, &ecranEnrI, &ecranImpAp;
  TPresetsDessin& presets;
  TDessinPage& dessin;
  TOptionsImage options;
  TMiseEnPage page;
  QImage brouillon{10, 10, QImage::Format_RGB32};

  static TFicheOscillo_QL7_GestionMesures& Fenetre(TFenetresMesures& fenetres) {
    testing_support::qtApp();
    InitialiseTextesUI();
    fenetres.CreeFenetresSecondaires();
    fenetres.CreeFenetresMesuresEtImage();
    return *fenetres.Mesures();
  }

  explicit Page(const CasMode& m)
      : g(Fenetre(fenetres)),
        dm(g.DM2),
        ecranOExp(g.ecranOExp),
        ecranEnrI(g.ecranEnrI),
        ecranImpAp(g.ecranImpAp),
        presets(g.presets),
        dessin(g.dessinPage) {
    SeparateurDecimal = QLatin1Char(',');
    // The file written, then opened by the window.
    const QString chemin = dossier.filePath(QString::fromUtf8(m.nom) + QStringLiteral(".PMR"));
    QFile fichier(chemin);
    const QByteArray texte = TexteFichierPm(m.record(), m.ecran());
    EXPECT_TRUE(fichier.open(QIODevice::WriteOnly) && fichier.write(texte) == texte.size()) << m.nom;
    fichier.close();
    static_cast<THoteCommandes&>(g.hotesOutils).LectureFichierPm(chemin);
    EXPECT_EQ(dm.modeGeneral, m.record().modeGeneral) << m.nom << ": the file was not read";
    // As the image and print sub-modes do when they are entered: the page's screens take the
    // graph's divisions (and its Bode and impedance scales).
    EcranPageCommeGraphe(ecranEnrI, ecranOExp, dm);
    EcranPageCommeGraphe(ecranImpAp, ecranOExp, dm);
    dessin.fontEnrOscX.Name = QStringLiteral("DejaVu Sans");
    dessin.fontEnrOscX.Quality = platform::fqNonAntialiased;
    options.TBEnrEchelle = 20;
    options.TBTailleOscBode = 300;
    options.EditEnrTitreX = QStringLiteral("Essai");
    options.RGEnrAlignementTitre = 1;
    options.CBEnrCentrage = dm.modeGeneral <= 1;
    options.CLBEnrSensBalX = {{true, true}, {true, true}, {true, true}};
    options.CLBEnrSensSpectreX = {{true, true}};
  }
  ~Page() { fenetres.LibereFenetresSecondaires(); }

  // The saved image in its file format (mode1 1) or the preview's picture (mode1 0), its legends
  // drawn.
  QImage Image(int optionCL, int mode1 = 1) {
    ecranEnrI.optionCL = optionCL;
    options.RBEnrCouleur = optionCL == 2;
    platform::TCanvas mesure(&brouillon);
    mesure.Font = dessin.fontEnrOscX;
    TMesuresCanvas mesures(mesure);
    // As the preview does at each redraw: the second layout finds the boxes the first one sized
    // and keeps them inside the image.
    for (int fois = 0; fois < 2; ++fois)
      PrepareDessinBMEIEnrOsc(dm, ecranEnrI, options, dessin.fzEnrOsc, QSize(400, 400), mesures, page);
    TDessinLegendes legendes(dm, options, page, ecranEnrI, ecranImpAp, dessin.fontEnrOscX, dessin.fzEnrOsc,
                             dessin.bmApercuLeg0);
    return dessin.DessineBMEIEnrOsc(mode1, ecranEnrI, page, options,
                                    [&](platform::TCanvas& c) { legendes.dessineLegEnrOscX(c); });
  }

  // The printed page of a sheet 80 by 100 mm, 20 page pixels a division.
  QImage Feuille(int optionCL) {
    ecranImpAp.optionCL = optionCL;
    options.RBEnrCouleur = optionCL == 2;
    TParametresImprimante imp;
    imp.impHORZSIZE = 80;
    imp.impVERTSIZE = 100;
    imp.impPixParMmH = imp.impPixParMmV = 10;
    imp.impHORZRES = 800;
    imp.impVERTRES = 1000;
    imp.impPHYSICALOFFSETX = imp.impPHYSICALOFFSETY = 40;
    TOptionsImpression impression;
    platform::TCanvas mesure(&brouillon);
    mesure.Font = dessin.fontEnrOscX;
    TMesuresCanvas mesures(mesure);
    TEntreesImpression entrees{dm, ecranImpAp, ecranOExp, imp, options, impression, QStringLiteral("EA1"),
                               dessin.fzEnrOsc, QSize(300, 400), mesures};
    for (int fois = 0; fois < 2; ++fois) {
      page.echImmPD = 20 / page.a;
      PrepareDessinBMEIImpOsc(entrees, page, false);
    }
    return dessin.DessineBMEIImpOsc(ecranImpAp, page, options, 0.2f);
  }
};

struct CasGolden {
  const CasMode* mode;
  bool feuille;  // the printed page, else the saved image
  int optionCL;
};

std::string NomGolden(const CasGolden& c) {
  static const char* const kSchemas[] = {"mono", "grey", "colour"};
  return std::string(c.mode->nom) + (c.feuille ? "_page_" : "_image_") + kSchemas[c.optionCL];
}

std::vector<CasGolden> TousLesCas() {
  std::vector<CasGolden> cas;
  for (const CasMode& m : kModes)
    for (bool feuille : {false, true})
      for (int optionCL : {0, 1, 2}) cas.push_back({&m, feuille, optionCL});
  return cas;
}

class PagesDeReference : public testing::TestWithParam<CasGolden> {};

TEST_P(PagesDeReference, SameAsTheStoredPicture) {
  const CasGolden& c = GetParam();
  Page p(*c.mode);
  const QImage dessin = c.feuille ? p.Feuille(c.optionCL) : p.Image(c.optionCL);
  ASSERT_FALSE(dessin.isNull());
  const QString chemin = kDossier + QString::fromStdString(NomGolden(c)) + QStringLiteral(".png");
  if (Regenere()) {
    QDir().mkpath(kDossier);
    ASSERT_TRUE(dessin.save(chemin, "PNG")) << chemin.toStdString();
    GTEST_SKIP() << "written " << chemin.toStdString();
  }
  const QImage reference(chemin);
  ASSERT_FALSE(reference.isNull()) << "missing " << chemin.toStdString();
  const QImage a = dessin.convertToFormat(QImage::Format_RGB32), b = reference.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(a.size(), b.size());
  int differents = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differents += a.pixel(x, y) != b.pixel(x, y);
  if (differents > 0) a.save(QDir::tempPath() + QStringLiteral("/") + QString::fromStdString(NomGolden(c)) + ".png");
  EXPECT_EQ(differents, 0) << "the picture drawn now is in " << QDir::tempPath().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, PagesDeReference, testing::ValuesIn(TousLesCas()),
                         [](const auto& info) { return NomGolden(info.param); });

// ---- A memorised spectrum drawn as a curve -----------------------------------------------------

int Arrondi(double x) { return platform::Round32(static_cast<long double>(x)); }

// Whether column x holds a pixel of colour c1 or c2 from row `yHaut` down to row `yBas`.
bool ColonneTouchee(const QImage& image, int x, int yHaut, int yBas, QRgb c1, QRgb c2) {
  if (x < 0 || x >= image.width()) return false;
  for (int y = std::max(yHaut, 0); y <= std::min(yBas, image.height() - 1); ++y)
    if (image.pixel(x, y) == c1 || image.pixel(x, y) == c2) return true;
  return false;
}

// A spectrum read from its file and drawn as a curve (alone, or above its signal strip) is on the
// saved image, the preview's picture and the printed page: every bin column up to the last one
// the curve reaches holds a pixel of the series' colour, down to the zero line.
TEST(SpectrumAsACurve, EveryPageDrawsTheCurveOverItsBins) {
  const CasMode& spectre = kModes[2];
  ASSERT_STREQ(spectre.nom, "spectrum");
  enum Cible { Sauvee, Apercu, Feuille };
  struct Cas {
    const char* nom;
    int modeSpectre;  // 1: the signals are drawn under the spectrum
    Cible cible;
  };
  const Cas cas[] = {
      {"alone, saved image", 0, Sauvee},   {"alone, preview", 0, Apercu},   {"alone, printed page", 0, Feuille},
      {"with signals, saved image", 1, Sauvee}, {"with signals, preview", 1, Apercu},
      {"with signals, printed page", 1, Feuille},
  };
  for (const Cas& c : cas) {
    Page p(spectre);
    p.dm.ModeDessinSpectre = 1;
    p.dm.ModeSpectre = c.modeSpectre;
    // No legend box over the curve.
    p.dm.nbLDS = 0;
    p.dm.LDS.clear();
    const QImage dessin = (c.cible == Feuille ? p.Feuille(2) : p.Image(2, c.cible == Apercu ? 0 : 1))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(dessin.isNull()) << c.nom;
    const TEcranOscillo& e = c.cible == Feuille ? p.ecranImpAp : p.ecranEnrI;
    const QRgb couleur = platform::ToQColor(p.dm.VMS[0].clVMO).rgb();
    // The DC bin and the way to the first line take the colour of a DC component of no sign.
    const QRgb couleurCC = platform::ToQColor(kClCCNegative).rgb();
    ASSERT_EQ(p.dm.VMS[0].signeCC, 0) << c.nom;
    // The spectrum's own rows, from its zero line up its divisions (the signals are above them).
    const int yZero = e.posYO + (c.modeSpectre == 1 ? e.yOriSpecS : e.yOriSpecX);
    const int yHaut = c.modeSpectre == 1 ? e.posYO + e.yOriSpecS - Arrondi(e.nbDivSpec_vS * e.ppdSPEC_VertSPEC * e.zoomO)
                                         : e.posYO + e.yOriSpecS - Arrondi(e.nbDivSpec_v * e.ppdSPEC_VertSansC * e.zoomO);
    ASSERT_LT(yHaut, yZero) << c.nom;
    // The bins from the first after 0 Hz (the DC line stands on the frame's left edge) to the last
    // shown frequency; the curve stops short of the last two.
    const int dernier = std::min(static_cast<int>(p.dm.freqSPEC_LIN_Aff2_Do / p.dm.pasFDo) + 1, p.dm.nbEchDo / 2 - 1);
    ASSERT_GT(dernier, 10) << c.nom;
    int manquantes = 0;
    QString lesquelles;
    for (int k = 1; k <= dernier - 2; ++k) {
      const int x = xeSpecLIN(static_cast<float>(k * p.dm.pasFDo), e, p.dm);
      if (ColonneTouchee(dessin, x, yHaut, yZero, couleur, couleurCC)) continue;
      ++manquantes;
      lesquelles += QStringLiteral(" bin %1 (x %2)").arg(k).arg(x);
    }
    EXPECT_EQ(manquantes, 0) << c.nom << ":" << lesquelles.toStdString();
    if (manquantes > 0) dessin.save(QDir::tempPath() + QStringLiteral("/spectrum_curve_") + QString::number(&c - cas) + ".png");
  }
}

}  // namespace page_goldens_test
