// The measurement file: byte-exact files of each general mode written from records built here,
// the same files read back (values, derived values, the window taking the loaded mode), and bad
// files that must leave the record, the window and its mode as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <sys/resource.h>
#include <csignal>
#include <complex>
#include <numbers>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "measurements/files/measurement_file.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/series_table_widget.h"
#include "platform/settings_store.h"
#include "scope/screen/scope_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_test_app.h"

namespace fichier_pm_test {

// A golden that cannot be opened comes back as an empty array rather than an error. Tests
// therefore check for emptiness before they compare, or a missing file would look like a
// difference in content.
QByteArray Golden(const char* nom) {
  QFile f(testing_support::CheminSources("/tests/measurements/files/goldens/") + QLatin1String(nom));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Built afresh at each call because it reads the shared text table, which SetUp has to fill first
// and which one test switches to English. The template's single parameter receives a CRLF, so the
// message itself can span lines.
QString MessageFormat() { return FormateTexte(TextesUI[810], {QStringLiteral("\r\n")}); }

// Fills only what the records of all modes share. The date counts days from 30 December 1899:
// 45292 is the day, and the fraction .5 is noon. mode7.PMR is written from exactly this record
// with nothing added.
TDonnees Entete(int mode) {
  TDonnees d;
  d.heureAcq = 45292.5;  // 1 January 2024 12:00
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.modeGeneral = mode;
  return d;
}

// One sweep or XY series from positional values, in the order of the assignments below; the unit
// is fixed to "V". The samples tvA are left empty, so the caller has to fill them to match nbPtsDo
// before the record is written. Neighbouring arguments share types, so two swapped ones compile
// and only show up as a difference from the golden.
TVoieMesuree Voie(int sens, const char* e0, const char* e1, float mult, float max, float min, int clo, int clg, int idxCl,
                  float s, const char* ss, float cal, bool dessinee, float pos, int inv, int posVD, float inc, float dec) {
  TVoieMesuree v;
  v.idxSensibVM = sens, v.sEnteteBase = QString::fromUtf8(e0), v.sEnteteVMX = QString::fromUtf8(e1);
  v.multVM = mult, v.max = max, v.min = min, v.sUniteVM = QStringLiteral("V"), v.clVMO = clo, v.clVMG = clg;
  v.idxClVM = idxCl, v.sensVM = s, v.sSensVM = QString::fromUtf8(ss), v.calVM = cal, v.dessinee = dessinee;
  v.posVertVM = pos, v.inversionVM = inv, v.posVD = posVD, v.incertEchVM = inc, v.decalVM = dec;
  return v;
}

// Two series selected in reverse: VD = {1, 0} puts series 1 first, so VM[0].posVD is 1 and
// VM[1].posVD is 0. An order different from the natural one is what lets the loading tests tell a
// position in VD from an index in VM.
TDonnees Balayage() {
  TDonnees d = Entete(0);
  d.nbVM = 2, d.nbVD = 2, d.VD = {1, 0}, d.VoieAbsDo = 0;
  // Three points 0.001 s apart give the total of 0.003 s. The 3 has to equal the number of samples
  // put in each tvA[0] below, as the reader refuses a file whose NBPTS disagrees with its rows.
  d.nbPtsDo = {3, 0}, d.dureeTotaleDo = 0.003, d.dtDo = 0.001, d.ndtDo = 1, d.dtPretrigDo = 0;
  d.idxBalayageDo = 9, d.voieQuadrilleeBal = 0, d.voieQuadrilleeXY = 1, d.decalBalDo = 1, d.incertTEch = 0.1f;
  d.VM = {Voie(3, "NM//EA2", "EA2", -2.5f, 1.5f, -0.5f, 255, 191, 0, 0.5f, "500 mV", 10, true, 0, 1, 1, 0.25f, 1),
          Voie(2, "NM//EA3", "Tension (V)", 1, 2, -2, 65280, 49152, 1, 1, "1 V", 10, false, 1.5f, -1, 0, 0, 2)};
  // Values whose six-digit texts the rules give: 123457, 1.23457E06, 0.0001, 1.234E-05, -0.5, 0.
  d.VM[0].tvA[0] = {123456.7f, 1234567.0f, -0.5f};
  // The file holds one row per point and one column per series, so these values land beside those
  // of series 0: the rows start with 123457 and 0.0001 and end with -0.5 and 0, separated by a
  // tab. Tests look for those exact rows when they damage the file.
  d.VM[1].tvA[0] = {0.0001f, 0.00001234f, 0.0f};
  return d;
}

// The sparse case: one series but no points, an empty selection and -1 where there is no abscissa,
// no position in VD and no series for the sweep grid. The record must still be written, and its
// file must load.
TDonnees XY() {
  TDonnees d = Entete(1);
  d.nbVM = 1, d.nbVD = 0, d.VoieAbsDo = -1;
  d.nbPtsDo = {0, 0}, d.dureeTotaleDo = 0, d.dtDo = 0.001, d.ndtDo = 0, d.idxBalayageDo = 20;
  d.voieQuadrilleeBal = -1, d.voieQuadrilleeXY = 0, d.decalBalDo = 1, d.incertTEch = 0;
  d.VM = {Voie(0, "", "", 1, 0, 0, 0, 0, 0, 1, "", 0, true, 0, 1, -1, 0, 1)};
  return d;
}

// Four samples at 1000 Hz last 0.004 s and give a frequency step of 1000 / 4 = 250 Hz, so the
// upper displayed index 2 stands at 500 Hz. Type 1 differs from type 0 by carrying two Fourier
// components; nbF and the two arrays filled at the end have to change together.
TDonnees Spectre(int type) {
  TDonnees d = Entete(2);
  d.ModeSpectre = 1, d.modeSpectre2 = 0, d.nbVMS = 1, d.nbCDS = 1, d.nbSSD = 2, d.CDS = {0}, d.SSD_ = {true, false};
  d.TypeSpectre = type, d.ModeDessinSpectre = 1, d.ModeNormeCourbe = 0, d.normeCComDo = 1, d.nbPtsDoS = 4;
  d.dureeTotaleDoSX = 0.004, d.dtDoS = 0.001, d.ndtDoS = 1, d.idxResSpectreDo = 3, d.idxEchFreqSPEC_LIN_Do = 2;
  d.nbEchDo = 4, d.freqEchDo = 1000, d.dureeSpecDo_ = 0.004f, d.pasTDo = 0.001, d.pasFDo = 250, d.nbF = type == 1 ? 2 : 0;
  d.FreqFond = 250, d.PerFond = 0.004f, d.perPts = 4, d.incertFreqSpecEch = 0.5f, d.freqSPEC_LIN_Aff1_Do = 0;
  d.freqSPEC_LIN_Aff2_Do = 500, d.kF1Spec = 0, d.kF2Spec = 2, d.posDivFreqSPEC_LIN_Do = 0, d.FreqParDivSPEC_LIN_Do = 50;
  d.echTempsSpecDo = 1, d.posDivtSpecDo = 0, d.tParDivSpecDo = 0.0004f, d.tDebSpecDo = 0, d.tFinSpecDo = 0.004f;
  TVoieMesureeSpectre v;
  v.idxSensibVMS = 4, v.sEnteteBase = QStringLiteral("NM//EA1"), v.sEnteteVMS = QStringLiteral("S[EA1]"), v.multVMS = 1;
  v.normeC = 1, v.sUniteVMS = QStringLiteral("V"), v.clVMO = 16711680, v.clVMG = 12582912, v.idxClVMS = 2, v.sensVMS = 1;
  v.sSensVMS = QStringLiteral("1 V"), v.calVMS = 10, v.dessinee = true, v.VMS1Max = 1, v.VMS1Min = -1, v.incertEchVMS = 0;
  v.posVertVMS = 0, v.signeCC = 0, v.zoomOSpecVMS = 1;  // the mean of the samples is 0
  // Alternating signs put the whole signal at half the sampling rate, bin 2 of 4, and leave a zero
  // mean. The test of derived values relies on this: every other bin it looks at must be 0.
  v.tvA[0] = {1, -1, 1, -1};
  d.VMS = {v};
  // amplF and phiF hold nbF values each and are written as pairs, one component per line, such as
  // 0.25 with -0.5.
  if (type == 1) d.amplF = {1.5, 0.25}, d.phiF = {0, -0.5};
  return d;
}

// ImagNyqG2 is 0.5 while ReNyqG2 is 1, so a mix-up of the real and imaginary upper limits changes
// a value instead of passing unnoticed.
TEcranFichierPm EcranBode() {
  TEcranFichierPm e;
  e.idxNbDivVert = 1, e.nbDivHor = 10, e.fg1BodeZ = 10, e.fg2BodeZ = 100000, e.gg1 = -40, e.gg2 = 10, e.Trg1 = 0;
  e.Trg2 = 2, e.phaseG1 = -3, e.phaseG2 = 0, e.ReNyqG1 = -1, e.ReNyqG2 = 1, e.ImagNyqG1 = -1, e.ImagNyqG2 = 0.5f;
  return e;
}

// One curve of two points, the second with error code 3: a bad point is kept in the file with its
// code, while nbVBodeCorrX counts just the first. ReNyqMax (2) and ImagNyqMax (0) differ on
// purpose of the loading test, which checks that each reaches its own field.
TDonnees Bode() {
  TDonnees d = Entete(3);
  d.nbCourbesBode = 1, d.nbCDB = 1, d.CDB = {0}, d.ModesBode = {true, false, true, false};
  d.fBMin = 1000, d.fBMax = 2000, d.trMin = 0.5f, d.trMax = 1, d.dbMin = -6, d.dbMax = 0, d.phaseMin = -1, d.phaseMax = 0;
  d.ImagNyqMin = -1, d.ImagNyqMax = 0, d.ReNyqMin = -1, d.ReNyqMax = 2;
  d.typeEchBodeGain = 1, d.typeEchBodeZFreq = 1, d.typeEchBodeGlobal = 0, d.voirPointCritiqueX = false, d.UnitePhase = 0;
  d.nbFreqBodeDo = 2, d.NyquistOrtho = true;
  TSerieBode s;
  s.sEnteteCMB = QStringLiteral("H1"), s.nbVBode = 2, s.nbVBodeCorrX = 1, s.frMinVM = 1000, s.frMaxVM = 2000;
  s.trMinVM = 0.5f, s.trMaxVM = 1, s.dbMinVM = -6, s.dbMaxVM = 0, s.phiMaxVM = 0, s.phiMinVM = -1, s.TrReMinVM = 0;
  s.TrReMaxVM = 1, s.TrImMinVM = -1, s.TrImMaxVM = 0, s.clCMBO = 255, s.dessinee = true;
  TEBode p1, p2;
  // A modulus of 1/√2 at -π/4 is the point 0.5 - 0.5i. Neither number has a short decimal form, so
  // the point also exercises the long digits, which must read back to the same singles for the
  // file to be written again unchanged.
  p1.fr2 = 1000, p1.tr = static_cast<float>(1 / std::numbers::sqrt2), p1.phi = static_cast<float>(-std::numbers::pi / 4), p1.err = 0;
  p2.fr2 = 2000, p2.tr = 0.5f, p2.phi = -1, p2.err = 3;
  s.VBode = {p1, p2};
  d.CMB = {s};
  return d;
}

// The logarithmic limits go with the linear ones: 1 and 1000 for Z1Ut and Z2Ut, 0 and 3 for their
// logarithms. Change one pair and the other has to follow.
TEcranFichierPm EcranZ() {
  TEcranFichierPm e;
  e.idxNbDivVert = 1, e.nbDivHor = 10, e.fg1BodeZ = 10, e.fg2BodeZ = 100000, e.ReZ1 = 0, e.ReZ2 = 100, e.ImZ1 = -50;
  e.ImZ2 = 50, e.ModZ1 = 0, e.ModZ2 = 100, e.Z1Ut = 1, e.Z2Ut = 1000, e.LogZ1Ut = 0, e.LogZ2Ut = 3, e.PhiZ1 = -2, e.PhiZ2 = 2;
  e.ReNyqZ1Ut = 0, e.ReNyqZ2Ut = 100, e.ImNyqZ1Ut = -50, e.ImNyqZ2Ut = 50;
  return e;
}

// A single point, so the minimum and maximum of frequency, modulus and phase coincide. The real
// and imaginary ranges are round bounds, 0 to 50 and 0 to 25, not the point's own 43.9 and 24.0.
// UnitePhase is 1 here and 0 in the Bode record, so both phase units are covered.
TDonnees Impedance() {
  TDonnees d = Entete(4);
  d.nbCourbesZ = 1, d.nbCDZ = 1, d.CDZ = {0}, d.ModesZ = {false, false, true, true, false};
  d.fZMin = 100, d.fZMax = 100, d.ZReMin = 0, d.ZReMax = 50, d.ZImMin = 0, d.ZImMax = 25, d.ZModMin = 50, d.ZModMax = 50;
  d.ZUtMin = 1, d.ZUtMax = 1000, d.LogZUtMin = 0, d.LogZUtMax = 3, d.PhiZMin = 0.5f, d.PhiZMax = 0.5f;
  d.typeEchZZ = 1, d.typeEchBodeZFreq = 1, d.typeEchZGlobal = 0, d.UnitePhase = 1, d.nbFreqZDo = 1, d.ZNyquistOrtho = true;
  TSerieZ s;
  s.sEnteteCMZ = QStringLiteral("Z1"), s.nbVZ = 1, s.nbVZCorrX = 1, s.frMinVM = 100, s.frMaxVM = 100, s.ZZMinVM = 50;
  s.ZZMaxVM = 50, s.ReZMinVM = 0, s.ReZMaxVM = 50, s.ImZMinVM = 0, s.ImZMaxVM = 25, s.PhiZMinVM = 0.5f, s.PhiZMaxVM = 0.5f;
  // The curve is selected in CDZ and yet not drawn: the two are stored apart, and this record
  // keeps them different.
  s.clCMZO = 32768, s.dessinee = false;
  TEZ p;
  p.fr2 = 100, p.ZZ = 50, p.PhiZ = 0.5f, p.err = 0;
  s.VZ = {p};
  d.CMZ = {s};
  return d;
}

// Functions rather than finished records: each test builds its own copy, after SetUp has run, and
// cannot pass a change on to the next one. The lambdas in the table capture nothing, which is what
// lets them convert to these plain pointers.
struct TCasGolden {
  const char* fichier;
  TDonnees (*record)();
  TEcranFichierPm (*ecran)();
};

// Serves the sweep and the mode 7 files. The ranges stay at their defaults, since only the
// divisions matter for these two.
TEcranFichierPm EcranBalayage() {
  TEcranFichierPm e;
  e.idxNbDivVert = 1, e.nbDivHor = 10;
  return e;
}
// Divisions different from the sweep's (2 and 8 against 1 and 10), so a writer using fixed values
// could not match both goldens.
TEcranFichierPm EcranXY() {
  TEcranFichierPm e;
  e.idxNbDivVert = 2, e.nbDivHor = 8;
  return e;
}
// Index 0 with 12 divisions, used for both spectrum files; the third distinct pair among the
// screens.
TEcranFichierPm EcranSpectre() {
  TEcranFichierPm e;
  e.idxNbDivVert = 0, e.nbDivHor = 12;
  return e;
}

// An entry added here is written and compared, loaded and written again, and cut at every line, by
// the three tests that loop over the table. The spectrum mode appears twice because its data
// section depends on TypeSpectre.
const std::vector<TCasGolden> kGoldens = {
    {"sweep.PMR", &Balayage, &EcranBalayage},
    {"xy.PMR", &XY, &EcranXY},
    {"spectrum_fft.PMR", [] { return Spectre(0); }, &EcranSpectre},
    {"spectrum_fourier.PMR", [] { return Spectre(1); }, &EcranSpectre},
    {"bode.PMR", &Bode, &EcranBode},
    {"impedance.PMR", &Impedance, &EcranZ},
    {"mode7.PMR", [] { return Entete(7); }, &EcranBalayage},
};

// Accepts CRLF and LF alike. The piece after the final line break is empty and is dropped, but
// just that one: "a\r\nb\r\n" gives a and b, while a blank line before the end would stay.
QList<QByteArray> Lignes(const QByteArray& fichier) {
  QList<QByteArray> l = fichier.split('\n');
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  for (QByteArray& x : l)
    if (x.endsWith('\r')) x.chop(1);
  return l;
}

// The inverse of Lignes for a file that ends with CRLF. An empty list gives an empty file, which
// the test of cut files uses as its shortest cut.
QByteArray AvecCRLF(const QList<QByteArray>& lignes) {
  QByteArray f;
  for (const QByteArray& l : lignes) f += l + "\r\n";
  return f;
}

// The first line where two files differ, for the failure message.
std::string PremiereDifference(const QByteArray& a, const QByteArray& b) {
  // The split leaves any \r at the end of its line, so files that differ only in their line ends
  // are still reported as different.
  const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
  for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const QByteArray x = i < la.size() ? la[i] : QByteArray("<none>"), y = i < lb.size() ? lb[i] : QByteArray("<none>");
    if (x != y) return "line " + std::to_string(i + 1) + ": [" + x.toStdString() + "] vs [" + y.toStdString() + "]";
  }
  return "same lines";
}

class MeasurementFile : public testing::Test {
 protected:
  // Runs before each test. The application object has to exist before any window is built, and
  // refilling the texts undoes a language change left behind by a test that stopped early.
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
  }
};

TEST_F(MeasurementFile, EachGeneralModeIsWrittenByteForByte) {
  for (const TCasGolden& c : kGoldens) {
    const QByteArray attendu = Golden(c.fichier);
    // Stops at a missing golden, whose content is empty, instead of reporting a difference at its
    // first line. The function that finds the difference is called only when the comparison below
    // fails, since the streamed message is not evaluated otherwise.
    ASSERT_FALSE(attendu.isEmpty()) << c.fichier;
    const QByteArray ecrit = TexteFichierPm(c.record(), c.ecran());
    EXPECT_TRUE(ecrit == attendu) << c.fichier << " " << PremiereDifference(ecrit, attendu);
  }
}

TEST_F(MeasurementFile, RealsSamplesAndPointsFollowTheirRules) {
  // The reals of the keyed lines: 23 characters, the exact widened single.
  EXPECT_EQ(TexteReelPm(0.1f), QByteArray(" 1.00000001490116E-0001"));
  // The 23 characters are a sign or a space, one digit, the point, 14 decimals, E, the sign of the
  // exponent and its four digits: 1 + 1 + 1 + 14 + 1 + 1 + 4.
  EXPECT_EQ(TexteReelPm(-2.5), QByteArray("-2.50000000000000E+0000"));
  EXPECT_EQ(TexteReelPm(0.0), QByteArray(" 0.00000000000000E+0000"));
  // A negative zero loses its sign in the text, so it reads back as plain zero.
  EXPECT_EQ(TexteReelPm(-0.0), QByteArray(" 0.00000000000000E+0000"));
  EXPECT_EQ(TexteReelPm(1e-300), QByteArray(" 1.00000000000000E-0300"));
  // Infinities and NaN are padded on the left to the same width: 19 spaces with the four
  // characters of +Inf, 20 with the three of Nan.
  EXPECT_EQ(TexteReelPm(INFINITY), QByteArray(19, ' ') + "+Inf");
  EXPECT_EQ(TexteReelPm(-INFINITY), QByteArray(19, ' ') + "-Inf");
  EXPECT_EQ(TexteReelPm(NAN), QByteArray(20, ' ') + "Nan");
  EXPECT_EQ(TexteReelPm(45292.5), QByteArray(" 4.52925000000000E+0004"));
  // Samples: six digits, fixed between 1E-4 and 999999.5.
  EXPECT_EQ(TexteEchantillonPm(123456.7f), QByteArray("123457"));
  // Above the fixed range the exponent takes two digits and no plus sign. Six digits round 1234567
  // to 1234570, so samples do not survive a save exactly.
  EXPECT_EQ(TexteEchantillonPm(1234567.0f), QByteArray("1.23457E06"));
  // Below 1E-4 the exponent form returns, with trailing zeros dropped: 1.234, not 1.23400.
  EXPECT_EQ(TexteEchantillonPm(0.00001234f), QByteArray("1.234E-05"));
  // Points: fifteen digits, the widened single.
  EXPECT_EQ(TextePointPm(0.1f), QByteArray("0.100000001490116"));
  // Point texts do not pad the exponent, E-6 where a sample would have E-06. The digits are those
  // of the single nearest to 1e-5 once widened to a double.
  EXPECT_EQ(TextePointPm(1e-5f), QByteArray("9.99999974737875E-6"));
  // Every text written reads back as the value it stands for, infinities and NaN included.
  for (double v : std::initializer_list<double>{0.1, -2.5, 45292.5, 1e-300, 1.7e308, INFINITY, -INFINITY}) {
    // Exact equality is fair here because each finite value has at most fifteen significant
    // digits, which a double carries through text and back. 1.7e308 sits just under the largest
    // double, so reading it must not be taken for an overflow.
    double lu = 0;
    ASSERT_TRUE(LitReelPm(TexteReelPm(v), lu)) << v;
    EXPECT_EQ(lu, v);
  }
  double nan = 0;
  // NaN is tried apart from the list above because it never compares equal, not even to itself.
  ASSERT_TRUE(LitReelPm("                    Nan", nan));
  EXPECT_TRUE(std::isnan(nan));
  // The whole text has to be a number: a comma, an overflow, an unfinished exponent, hexadecimal
  // and trailing characters all fail. "inf" in small letters without a sign is refused although
  // the padded "+Inf" is read.
  for (const char* faux : {"1,5", "1e400", "", "  ", "1.5x", "e5", ".", "1E", "inf", "0x10", "1 5"}) {
    double v = 7;
    EXPECT_FALSE(LitReelPm(faux, v)) << faux;
  }
}

// The samples and reals are written the same under a locale whose decimal separator is a comma.
TEST_F(MeasurementFile, NumbersDoNotFollowTheProcessLocale) {
  // Two separate settings are changed, Qt's default locale and the C library's, because number
  // formatting could go through either one. Both are process-wide, so both are saved first.
  const QLocale ancienne;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const char* ancien = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale returns a pointer to storage that a later call may overwrite, so the name is copied
  // before the locale changes.
  const std::string sauve = ancien != nullptr ? ancien : "C";
  // Null means that the machine has no such locale and that the C one is unchanged. The test then
  // still covers Qt's locale, and a failure message says which case was run.
  const bool virgule = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  const QByteArray ecrit = TexteFichierPm(Balayage(), EcranBalayage());
  // Restored before the comparison, so a failed expectation cannot leave the French locale to the
  // tests that follow.
  std::setlocale(LC_NUMERIC, sauve.c_str());
  QLocale::setDefault(ancienne);
  EXPECT_EQ(ecrit, Golden("sweep.PMR")) << (virgule ? "under fr_FR" : "fr_FR missing: C locale only");
}

TEST_F(MeasurementFile, TextsWithLineBreaksStayOnTheirLine) {
  TDonnees d = Balayage();
  // Each break character becomes one space: the CRLF gives two and the lone LF one, hence "a  b
  // c". Written raw, the text would spill onto lines that the reader would take for other keys.
  d.VM[0].sEnteteVMX = QStringLiteral("a\r\nb\nc");
  const QList<QByteArray> l = Lignes(TexteFichierPm(d, EcranBalayage()));
  EXPECT_EQ(l.size(), Lignes(Golden("sweep.PMR")).size());
  EXPECT_TRUE(l.contains("ENTETE1 a  b c"));
  const TLecturePm lu = LitFichierPm(TexteFichierPm(d, EcranBalayage()), TDonnees());
  ASSERT_TRUE(lu.reussie) << lu.erreur.toStdString();
  // The original breaks are gone for good; the file returns the text with its spaces.
  EXPECT_EQ(lu.dm.VM[0].sEnteteVMX, QStringLiteral("a  b c"));
}

TEST_F(MeasurementFile, SweepWithoutSeriesWritesNoRows) {
  TDonnees d = Balayage();
  // Counts and lists are emptied together, but nbPtsDo keeps its 3 points: that leaves a record
  // which announces points and has no series to hold them.
  d.nbVM = 0, d.nbVD = 0, d.VM.clear(), d.VD.clear();
  const QList<QByteArray> l = Lignes(TexteFichierPm(d, EcranBalayage()));
  EXPECT_EQ(l.last(), QByteArray("= DONNEES ="));
  // A file holding rows without a series to take them is refused.
  const TLecturePm lu = LitFichierPm(TexteFichierPm(d, EcranBalayage()), TDonnees());
  EXPECT_FALSE(lu.reussie);
}

TEST_F(MeasurementFile, ReplacingAFileIsAtomic) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("mesure.PMR"));
  // This first save creates the file; the failing one further down has to go over it.
  ASSERT_TRUE(EnregistrerFichierPm(chemin, Bode(), EcranBode()).isEmpty());
  // Reopens the file at each call, so the checks see what is on disk at that moment. An unreadable
  // file gives an empty array, which does not match the golden.
  const auto contenu = [&] {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_EQ(contenu(), Golden("bode.PMR"));
  // The disk takes no file beyond 1000 bytes (a full disk, whoever the user): the sweep file
  // (over 1000 bytes) cannot be written, and the Bode file stays whole.
  ASSERT_GT(Golden("sweep.PMR").size(), 1000);
  rlimit ancienne{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an ordinary error, the one under test. This has to come before the limit is
  // lowered.
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit petite = ancienne;
  // Only the soft limit goes down. The hard one stays where it was, so an ordinary user can raise
  // the soft limit again afterwards.
  petite.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
  // The limit applies to every file the process writes, so it is in force for this call alone and
  // is lifted before the first check, whose failure may itself have to be written somewhere.
  const QString erreur = EnregistrerFichierPm(chemin, Balayage(), EcranBalayage());
  ::setrlimit(RLIMIT_FSIZE, &ancienne);
  std::signal(SIGXFSZ, ancienSignal);
  EXPECT_FALSE(erreur.isEmpty());
  // The message alone would not prove much: the old content must still be there to the byte, and
  // the listing below shows that nothing else was left in the folder.
  EXPECT_EQ(contenu(), Golden("bode.PMR"));
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("mesure.PMR")}) << "no temporary file left";
  // A path whose folder does not exist: an error, nothing written.
  EXPECT_FALSE(EnregistrerFichierPm(dossier.filePath(QStringLiteral("absent/x.PMR")), Bode(), EcranBode()).isEmpty());
}

// Reading and writing are checked against each other: whatever the reader drops or alters, in the
// record or in the screen values, shows as a line that differs from the golden.
TEST_F(MeasurementFile, EveryGoldenLoadsBackAndIsWrittenAgainUnchanged) {
  for (const TCasGolden& c : kGoldens) {
    const QByteArray f = Golden(c.fichier);
    const TLecturePm lu = LitFichierPm(f, TDonnees());
    ASSERT_TRUE(lu.reussie) << c.fichier << ": " << lu.erreur.toStdString();
    EXPECT_TRUE(TexteFichierPm(lu.dm, lu.ecran) == f) << c.fichier << " " << PremiereDifference(TexteFichierPm(lu.dm, lu.ecran), f);
    // LF alone and a missing last line end load the same.
    QByteArray lf = f;
    lf.replace("\r\n", "\n");
    // Takes off the final LF, so the last line ends with the file. Written again, both variants
    // must come out with CRLF everywhere, because the line ends of the source are not remembered.
    lf.chop(1);
    const TLecturePm luLF = LitFichierPm(lf, TDonnees());
    ASSERT_TRUE(luLF.reussie) << c.fichier << ": " << luLF.erreur.toStdString();
    EXPECT_TRUE(TexteFichierPm(luLF.dm, luLF.ecran) == f) << c.fichier;
  }
}

// A round trip through text could hide two errors that cancel out, such as two fields swapped by
// both writer and reader. Here the fields are compared with the records the goldens were built
// from.
TEST_F(MeasurementFile, LoadedValuesEqualTheWrittenOnes) {
  const TDonnees b = Balayage();
  const TLecturePm lb = LitFichierPm(Golden("sweep.PMR"), TDonnees());
  ASSERT_TRUE(lb.reussie);
  EXPECT_EQ(lb.dm.heureAcq, b.heureAcq);
  EXPECT_EQ(lb.dm.nomCentraleDo, b.nomCentraleDo);
  EXPECT_EQ(lb.dm.VD, b.VD);
  EXPECT_EQ(lb.dm.nbPtsDo[0], 3);
  EXPECT_EQ(lb.dm.dtDo, b.dtDo);
  EXPECT_EQ(lb.dm.incertTEch, b.incertTEch);
  // Settings must match exactly, but samples are compared with the value of their own text:
  // 1234567 is stored as 1.23457E06 and comes back as 1234570, which is correct for this format.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lb.dm.VM[i].sEnteteVMX, b.VM[i].sEnteteVMX);
    EXPECT_EQ(lb.dm.VM[i].multVM, b.VM[i].multVM);
    EXPECT_EQ(lb.dm.VM[i].dessinee, b.VM[i].dessinee);
    EXPECT_EQ(lb.dm.VM[i].clVMO, b.VM[i].clVMO);
    EXPECT_EQ(lb.dm.VM[i].inversionVM, b.VM[i].inversionVM);
    // Samples equal to their written text.
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(lb.dm.VM[i].tvA[0][k], std::stof(TexteEchantillonPm(b.VM[i].tvA[0][k]).toStdString()));
  }
  const TLecturePm lz = LitFichierPm(Golden("impedance.PMR"), TDonnees());
  ASSERT_TRUE(lz.reussie);
  EXPECT_EQ(lz.dm.CMZ[0].VZ[0].ZZ, 50.0f);
  EXPECT_EQ(lz.dm.CMZ[0].VZ[0].PhiZ, 0.5f);
  EXPECT_EQ(lz.dm.ModesZ, Impedance().ModesZ);
  EXPECT_EQ(lz.ecran.ImNyqZ1Ut, -50.0f);
  const TLecturePm lo = LitFichierPm(Golden("bode.PMR"), TDonnees());
  ASSERT_TRUE(lo.reussie);
  EXPECT_EQ(lo.dm.ReNyqMax, 2.0f) << "the swapped keys read back into their fields";
  EXPECT_EQ(lo.dm.ReNyqMin, -1.0f);
  // The bad point is loaded along with its code, not skipped.
  EXPECT_EQ(lo.dm.CMB[0].VBode[1].err, 3);
}

// These values are not in the files; the reader works them out from what is. Each mode has its own
// set, so each golden is loaded in turn.
TEST_F(MeasurementFile, DerivedValuesAreComputedOnLoading) {
  const TLecturePm b = LitFichierPm(Golden("sweep.PMR"), TDonnees());
  ASSERT_TRUE(b.reussie);
  EXPECT_DOUBLE_EQ(b.dm.balayageDo, 0.001) << "time-base index 9";
  EXPECT_EQ(b.dm.ptFront, 2);
  EXPECT_TRUE(b.dm.BalXYDispoDo);
  // The legend list holds positions in VD, and each series knows its position.
  EXPECT_EQ(b.dm.nbLDX, 2);
  // VD is {1, 0} while LDX is {0, 1}: an entry of LDX says where to look in VD, so its first entry
  // leads to series 1. Reading LDX as series numbers would swap the legends.
  EXPECT_EQ(b.dm.LDX, (TArrayOfInteger{0, 1}));
  EXPECT_EQ(b.dm.VM[1].posVD, 0);
  EXPECT_EQ(b.dm.VM[0].posVD, 1);

  const TLecturePm o = LitFichierPm(Golden("bode.PMR"), TDonnees());
  ASSERT_TRUE(o.reussie);
  // A point's line carries the frequency, modulus, phase and error code, as in 2000 0.5 -1 3.
  // Decibels and the real and imaginary parts come from the modulus and phase; the second point,
  // 0.5, gives about -6.02 dB. The bad point is computed like the others.
  for (const TEBode& p : o.dm.CMB[0].VBode) {
    EXPECT_FLOAT_EQ(p.db, 20 * std::log10(p.tr));
    EXPECT_FLOAT_EQ(p.TrRe, p.tr * std::cos(p.phi));
    EXPECT_FLOAT_EQ(p.TrIm, p.tr * std::sin(p.phi));
  }
  // Unit 0 leaves the phase in radians with a factor of 1. The impedance file below uses unit 1,
  // whose factor is 180 / π.
  EXPECT_EQ(o.dm.coPhaseDo, 1.0f);
  EXPECT_EQ(o.dm.sUPhase, QStringLiteral("rad"));
  EXPECT_EQ(o.dm.nbLDB, 1) << "the legend count follows the selection";
  EXPECT_EQ(o.dm.CMB[0].kMaxB, 1);
  EXPECT_TRUE(o.dm.BodeDispoDo);

  TDonnees avant;
  // The impedance file sets its own flag to true. Starting with the Bode flag at false shows
  // whether the reader writes to the wrong one of the two.
  avant.NyquistOrtho = false;
  const TLecturePm z = LitFichierPm(Golden("impedance.PMR"), avant);
  ASSERT_TRUE(z.reussie);
  EXPECT_FLOAT_EQ(z.dm.CMZ[0].VZ[0].LogZZ, std::log10(50.0f));
  EXPECT_FLOAT_EQ(z.dm.CMZ[0].VZ[0].ReZ, 50 * std::cos(0.5f));
  EXPECT_EQ(z.dm.coPhaseDo, 57.29578f);
  EXPECT_EQ(z.dm.sUPhase, QStringLiteral("°"));
  EXPECT_TRUE(z.dm.ZNyquistOrtho);
  EXPECT_FALSE(z.dm.NyquistOrtho) << "the Bode flag stays as it was";

  // The spectra come from the samples: a direct transform of ±1 alternating over 4 samples.
  const TLecturePm s = LitFichierPm(Golden("spectrum_fft.PMR"), TDonnees());
  ASSERT_TRUE(s.reussie);
  ASSERT_EQ(s.dm.VMS[0].SPAmpl.size(), 4u);
  // Only the alternating component (bin 2) is there: bins 0 and 1 of the direct transform are 0.
  for (int k = 0; k < 3; ++k) {
    // The reference is summed straight from the definition, with no code shared with the reader.
    // With samples 1, -1, 1, -1 the sum is 0 for k = 0 and k = 1, and 4 for k = 2, where the
    // alternating factor cancels the alternating signs.
    std::complex<double> somme;
    for (int n = 0; n < 4; ++n) somme += static_cast<double>(s.dm.VMS[0].tvA[0][static_cast<std::size_t>(n)]) *
                                         std::polar(1.0, -2 * std::numbers::pi * k * n / 4);
    // The reference only decides whether the amplitude must be zero or clearly present. Its scale
    // is not compared, so this check does not pin down how SPAmpl is normalised.
    if (std::abs(somme) < 1e-9)
      EXPECT_NEAR(s.dm.VMS[0].SPAmpl[static_cast<std::size_t>(k)], 0.0, 1e-9) << k;
    else
      EXPECT_GT(s.dm.VMS[0].SPAmpl[static_cast<std::size_t>(k)], 0.5) << k;
  }
  EXPECT_TRUE(s.dm.spectreDispoDo);
  EXPECT_FALSE(s.dm.fourierDispoDo);
  EXPECT_EQ(s.dm.nbLDS, 1);
  const TLecturePm f = LitFichierPm(Golden("spectrum_fourier.PMR"), TDonnees());
  ASSERT_TRUE(f.reussie);
  EXPECT_TRUE(f.dm.fourierDispoDo);
  // The two types exclude each other in the legends: the direct spectrum lists its one selected
  // series, the Fourier type none, although both files select the same series.
  EXPECT_EQ(f.dm.nbLDS, 0);
  EXPECT_EQ(f.dm.amplF, (TArrayOfDouble{1.5, 0.25}));
  EXPECT_EQ(f.dm.phiF, (TArrayOfDouble{0, -0.5}));
}

// Swaps the first line that equals ancienne in full and returns the file with CRLF. The result is
// empty if the line or the golden is missing; the reader refuses an empty file too, so a test that
// expects a refusal must check for this first. nouvelle may hold a CRLF of its own, which adds a
// line.
QByteArray Remplace(const char* golden, const QByteArray& ancienne, const QByteArray& nouvelle) {
  QList<QByteArray> l = Lignes(Golden(golden));
  const qsizetype i = l.indexOf(ancienne);
  if (i < 0) return {};
  l[i] = nouvelle;
  return AvecCRLF(l);
}

// The phase flag of a Bode series is not a line of the file: a series read back draws its phase
// (and Black) curve exactly when the series that was written did. The sweep draws the phase once
// three valid points have followed a valid one.
TEST_F(MeasurementFile, ABodeSeriesKeepsItsPhaseCurveFlag) {
  struct Cas {
    const char* nom;
    std::vector<std::int32_t> erreurs;  // err of each point, in frequency order
    bool phaseDessinee;                 // the flag of the series written
  };
  // The rule traced: 0, 3, 0, 0, 0, 0 restarts after the bad point, and its last three points
  // follow a valid one, so the phase is drawn. 0, 0, 3, 0, 0, 0 never has more than two followers,
  // so it is not. In the late break the condition was already met at the fourth point, and the
  // error after it takes nothing back.
  const Cas cas[] = {
      {"four valid points", {0, 0, 0, 0}, true},
      {"four valid points after a bad one", {0, 3, 0, 0, 0, 0}, true},
      {"a long run broken late", {0, 0, 0, 0, 0, 2, 0}, true},
      {"three valid points", {0, 0, 0}, false},
      {"runs of two and three", {0, 0, 3, 0, 0, 0}, false},
      {"no valid point", {1, 1, 1, 1, 1}, false},
  };
  for (const Cas& c : cas) {
    TDonnees d = Bode();
    TSerieBode& s = d.CMB[0];
    // Drops the two golden points, so each case holds only its own.
    s.VBode.clear();
    for (std::size_t k = 0; k < c.erreurs.size(); ++k) {
      TEBode p;
      // Frequencies rise with the index, 1000, 2000, 3000 and so on, which keeps the points in the
      // order the rule counts them.
      p.fr2 = 1000.0f * static_cast<float>(k + 1);
      p.tr = 1.0f / static_cast<float>(k + 1);
      p.phi = -0.1f * static_cast<float>(k);
      p.err = c.erreurs[k];
      s.VBode.push_back(p);
    }
    // Both counts have to follow the new points. A point count that disagrees with the lines makes
    // the reader refuse the file, and the flag would never be tested.
    s.nbVBode = static_cast<std::int32_t>(s.VBode.size());
    d.nbFreqBodeDo = s.nbVBode;
    s.CourbePhaseDessinee = c.phaseDessinee;
    TDonnees avant;
    avant.CMB.resize(1);
    // Giving the earlier record the opposite flag makes every case fail if the reader merely keeps
    // what was there, or leaves the flag unset where the default happens to suit.
    avant.CMB[0].CourbePhaseDessinee = !c.phaseDessinee;  // what the window held before
    const TLecturePm lu = LitFichierPm(TexteFichierPm(d, EcranBode()), avant);
    ASSERT_TRUE(lu.reussie) << c.nom;
    ASSERT_EQ(lu.dm.CMB.size(), 1u) << c.nom;
    EXPECT_EQ(lu.dm.CMB[0].nbVBode, s.nbVBode) << c.nom;
    EXPECT_EQ(lu.dm.CMB[0].CourbePhaseDessinee, c.phaseDessinee) << c.nom;
  }
}

// The same for an impedance series: read back, it draws its phase curve exactly when the series
// written did (three valid points after a valid one, as the sweep counts them), whatever the
// window held before.
TEST_F(MeasurementFile, AnImpedanceSeriesKeepsItsPhaseCurveFlag) {
  struct Cas {
    const char* nom;
    std::vector<std::int32_t> erreurs;  // err of each point, in frequency order
    bool phaseDessinee;
  };
  // In the fourth case the gap restarts the count: three valid points on either side give two
  // followers each, and the two runs are not added up.
  const Cas cas[] = {
      {"four valid points", {0, 0, 0, 0}, true},
      {"four valid points after a bad one", {2, 0, 0, 0, 0}, true},
      {"three valid points", {0, 0, 0}, false},
      {"runs of three broken by a gap", {0, 0, 0, 1, 0, 0, 0}, false},
      {"no valid point", {1, 1, 1, 1}, false},
  };
  for (const Cas& c : cas) {
    TDonnees d = Impedance();
    TSerieZ& s = d.CMZ[0];
    // Same method as for the Bode curve: the golden's point makes way for the points of the case,
    // and the counts are brought into line after the loop.
    s.VZ.clear();
    for (std::size_t k = 0; k < c.erreurs.size(); ++k) {
      TEZ p;
      p.fr2 = 1000.0f * static_cast<float>(k + 1);
      p.ZZ = 100.0f / static_cast<float>(k + 1);
      p.PhiZ = -0.1f * static_cast<float>(k);
      p.err = c.erreurs[k];
      s.VZ.push_back(p);
    }
    // nbVZ and nbFreqZDo both describe the points just added, so they change together.
    s.nbVZ = static_cast<std::int32_t>(s.VZ.size());
    d.nbFreqZDo = s.nbVZ;
    s.CourbePhaseDessinee = c.phaseDessinee;
    TDonnees avant;
    avant.CMZ.resize(1);
    // As in the Bode test, the flag held before is the wrong one in every case, so a correct
    // result can come only from the points read.
    avant.CMZ[0].CourbePhaseDessinee = !c.phaseDessinee;  // what the window held before
    const TLecturePm lu = LitFichierPm(TexteFichierPm(d, EcranZ()), avant);
    ASSERT_TRUE(lu.reussie) << c.nom << ": " << lu.erreur.toStdString();
    ASSERT_EQ(lu.dm.CMZ.size(), 1u) << c.nom;
    EXPECT_EQ(lu.dm.CMZ[0].nbVZ, s.nbVZ) << c.nom;
    EXPECT_EQ(lu.dm.CMZ[0].CourbePhaseDessinee, c.phaseDessinee) << c.nom;
  }
}

TEST_F(MeasurementFile, LenientValuesOfTheFormat) {
  // "true" in lower case reads false; an integer line with only its key reads 0.
  const TLecturePm b = LitFichierPm(Remplace("bode.PMR", "DESSINEE TRUE", "DESSINEE true"), TDonnees());
  // The golden has the curve drawn, so a false here comes from the changed line and not from a
  // default.
  ASSERT_TRUE(b.reussie) << b.erreur.toStdString();
  EXPECT_FALSE(b.dm.CMB[0].dessinee);
  // "IDX_CL 1" matches the second series alone, the first having index 0. That series held 1, so
  // the 0 read back shows that the bare key was taken as a value.
  const TLecturePm c = LitFichierPm(Remplace("sweep.PMR", "IDX_CL 1", "IDX_CL"), TDonnees());
  ASSERT_TRUE(c.reussie) << c.erreur.toStdString();
  EXPECT_EQ(c.dm.VM[1].idxClVM, 0);
  // Infinities and NaN read back as written.
  const TLecturePm i = LitFichierPm(Remplace("sweep.PMR", "DECAL_BAL  1.00000000000000E+0000", "DECAL_BAL " + QByteArray(19, ' ') + "+Inf"), TDonnees());
  ASSERT_TRUE(i.reussie) << i.erreur.toStdString();
  EXPECT_TRUE(std::isinf(i.dm.decalBalDo));
}

// One damaged file: a golden, a complete line of it and what takes that line's place. ancienne has
// to match the golden's text exactly, spaces included, or the damage is not done.
struct TMauvaisFichier {
  const char* golden;
  QByteArray ancienne, nouvelle;  // nouvelle empty: the line removed
};

TEST_F(MeasurementFile, BadFilesAreRefusedNamingTheLine) {
  // A line of ten million digits, tried both as a row of samples and as a count: the reader must
  // turn down its size or its value with the ordinary message.
  const QByteArray dixMo(10 * 1024 * 1024, '7');
  const std::vector<TMauvaisFichier> cas = {
      {"sweep.PMR", "NBVM 2", "NBVM -1"},
      {"sweep.PMR", "NBVM 2", "NBVM 0"},
      {"sweep.PMR", "NBVM 2", "NBVM 2147483647"},
      {"sweep.PMR", "NBVM 2", "NBVM 3"},
      {"sweep.PMR", "NBVM 2", "NBVM 3000000000"},
      {"sweep.PMR", "NBPTS 3", "NBPTS -1"},
      {"sweep.PMR", "NBPTS 3", "NBPTS 0"},
      {"sweep.PMR", "NBPTS 3", "NBPTS 4"},
      {"sweep.PMR", "NBPTS 3", "NBPTS 2147483647"},
      {"sweep.PMR", "NBPTS 3", "NBPTS 3000000000"},
      {"sweep.PMR", "NBVD 2", "NBVD 3"},
      {"sweep.PMR", "VD 1;0;", "VD 1;5;"},
      {"sweep.PMR", "VD 1;0;", "VD 1;-1;"},
      {"sweep.PMR", "VD 1;0;", "VD 1;1;"},
      {"sweep.PMR", "VD 1;0;", "VD 1;"},
      {"sweep.PMR", "ABSCISSE 0", "ABSCISSE 999"},
      {"sweep.PMR", "IDX_BALAYAGE 9", "IDX_BALAYAGE 21"},
      {"sweep.PMR", "IDX_SENS 3", "IDX_SENS 999"},
      {"sweep.PMR", "123457\t0.0001", "123457"},
      {"sweep.PMR", "123457\t0.0001", "123457\t0.0001\t5"},
      {"sweep.PMR", "123457\t0.0001", "1,5\t0.0001"},
      {"sweep.PMR", "123457\t0.0001", "1e400\t0.0001"},
      {"sweep.PMR", "123457\t0.0001", dixMo},
      {"sweep.PMR", "NBVD 2", "NBVD " + dixMo},
      {"sweep.PMR", "DT  1.00000000000000E-0003", "DT 1,5"},
      {"sweep.PMR", "DT  1.00000000000000E-0003", "DT 1e400"},
      {"sweep.PMR", "DT  1.00000000000000E-0003", "DUREE_TOTALE  3.00000000000000E-0003"},
      {"sweep.PMR", "= SERIES =", ""},
      {"sweep.PMR", "HEURE_ACQ  4.52925000000000E+0004", "HEURE_ACQ x"},
      {"spectrum_fft.PMR", "TYPE_SPECTRE 0", "TYPE_SPECTRE 5"},
      {"spectrum_fft.PMR", "NB_ECH 4", "NB_ECH 6"},
      {"spectrum_fft.PMR", "NB_ECH 4", "NB_ECH 2147483647"},
      {"spectrum_fft.PMR", "NBCDS 1", "NBCDS 2"},
      {"spectrum_fft.PMR", "SSD 1;0;", "SSD 1;2;"},
      {"spectrum_fourier.PMR", "NB_HARMO 2", "NB_HARMO 3"},
      {"spectrum_fourier.PMR", "0.25\t-0.5", "0.25"},
      {"bode.PMR", "NBVBODE 2", "NBVBODE 3"},
      {"bode.PMR", "NBVBODE 2", "NBVBODE -1"},
      {"bode.PMR", "NBCMB 1", "NBCMB 2147483647"},
      {"bode.PMR", "CDB 0;", "CDB 1;"},
      {"bode.PMR", "2000 0.5 -1 3", "2000 0.5 -1"},
      {"bode.PMR", "2000 0.5 -1 3", "2000 0,5 -1 3"},
      {"bode.PMR", "DIAGRAMMES TRUE FALSE TRUE FALSE", "DIAGRAMMES TRUE FALSE TRUE"},
      {"impedance.PMR", "NBCDZ 1", "NBCDZ 2"},
      {"impedance.PMR", "SERIE 0", "SERIE 1"},
      {"mode7.PMR", "MODE_GENERAL 7", "MODE_GENERAL 7\r\nEN TROP"},
  };
  const QString message = MessageFormat();
  for (const TMauvaisFichier& c : cas) {
    // An empty replacement means deletion, which Remplace cannot do, as it would leave a blank
    // line. If the line to delete were not found, the golden would stay intact and load, and the
    // expected refusal would fail, so a stale entry is noticed either way.
    const QByteArray f = c.nouvelle.isNull() || c.nouvelle.isEmpty()
                             ? [&] {
                                 QList<QByteArray> l = Lignes(Golden(c.golden));
                                 l.removeOne(c.ancienne);
                                 return AvecCRLF(l);
                               }()
                             : Remplace(c.golden, c.ancienne, c.nouvelle);
    // Catches an entry whose line is no longer in its golden. Without this stop the empty file
    // would be refused as well, and the case would seem to pass.
    ASSERT_FALSE(f.isEmpty()) << c.golden << " " << c.ancienne.toStdString();
    // Starts from a full sweep record rather than an empty one, as a window that already holds a
    // measurement would.
    const TLecturePm lu = LitFichierPm(f, Balayage());
    // Only the first 40 characters go into the failure text, because two of the replacements are
    // ten megabytes long.
    const std::string quoi = std::string(c.golden) + ": " + c.nouvelle.left(40).toStdString();
    EXPECT_FALSE(lu.reussie) << quoi;
    // Two parts are required: the general message first, then a detail that names the line.
    EXPECT_TRUE(lu.erreur.startsWith(message)) << quoi;
    EXPECT_TRUE(lu.erreur.contains(QStringLiteral("Ligne "))) << quoi << " " << lu.erreur.toStdString();
  }
}

// In English, the detail line of a damaged file names the line and what is wrong there in
// English too.
TEST_F(MeasurementFile, TheDamagedFilesDetailLineFollowsTheLanguage) {
  struct TCas {
    const char* golden;
    QByteArray ancienne, nouvelle;
    const char* anglais;
  };
  const TCas cas[] = {
      {"sweep.PMR", "NBPTS 3", "NBPTS -1", "NBPTS = -1 is outside the limits 0 .. 2147483647"},
      {"sweep.PMR", "NBVM 2", "NBVM 2147483647", "the file is shorter than its 2147483647 series"},
      {"sweep.PMR", "123457\t0.0001", "123457", "the line of samples has 1 values instead of 2"},
      {"sweep.PMR", "HEURE_ACQ  4.52925000000000E+0004", "HEURE_ACQ x", "« x » is not a number"},
      {"spectrum_fourier.PMR", "0.25\t-0.5", "0.25", "a Fourier component needs two values"},
      {"bode.PMR", "2000 0.5 -1 3", "2000 0.5 -1", "a point needs a frequency, a modulus, a phase and an error code"},
      {"spectrum_fourier.PMR", "NB_ECH 4", "NB_ECH 6", "NB_ECH = 6 is not a power of two from 2 to "},
  };
  // Replaces the process's shared texts with the English ones. The language file is looked up
  // relative to the built program's path, so this test needs the build folder.
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
  for (const TCas& c : cas) {
    const TLecturePm lu = LitFichierPm(Remplace(c.golden, c.ancienne, c.nouvelle), Balayage());
    // Takes what follows the last CRLF. The general message before it contains a CRLF of its own,
    // so counting from the start would pick the wrong part.
    const QString detail = lu.erreur.section(QStringLiteral("\r\n"), -1);
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Line "))) << detail.toStdString();
    // Compared as UTF-8 because one expected text holds « ». The power-of-two text stops before
    // its upper limit, so that limit can change without touching this test.
    EXPECT_TRUE(detail.contains(QString::fromUtf8(c.anglais))) << detail.toStdString();
  }
  // Puts the initial texts back for whatever runs next in this process; other tests look for
  // "Ligne " in the messages.
  InitialiseTextesUI();
}

TEST_F(MeasurementFile, EveryCutFileIsRefused) {
  for (const TCasGolden& c : kGoldens) {
    const QByteArray f = Golden(c.fichier);
    const QList<QByteArray> lignes = Lignes(f);
    // n is the number of lines kept, from none to all but the last, so the complete file is never
    // among the cuts.
    for (qsizetype n = 0; n < lignes.size(); ++n) {
      // Cut after line n, and in the middle of line n + 1 (the last line has no line after it
      // to miss, so a cut inside it can still read as a shorter value).
      const QByteArray apres = AvecCRLF(lignes.mid(0, n));
      EXPECT_FALSE(LitFichierPm(apres, TDonnees()).reussie) << c.fichier << " cut after line " << n;
      // A line of one character is passed over: half of it is nothing, and the cut would repeat
      // the one just tried.
      if (n + 1 < lignes.size() && lignes[n].size() > 1) {
        const QByteArray milieu = apres + lignes[n].left(lignes[n].size() / 2);
        EXPECT_FALSE(LitFichierPm(milieu, TDonnees()).reussie) << c.fichier << " cut inside line " << n + 1;
      }
    }
  }
}

TEST_F(MeasurementFile, AFileOfAnotherFormatShowsTheFormatMessage) {
  // Four files that never get as far as a data line: foreign text, nothing at all, a blank line,
  // and an identifier with nothing behind it.
  for (const QByteArray& f : {QByteArray("Mesures réalisées\r\n"), QByteArray(), QByteArray("\r\n"),
                              QByteArray("{4713A22B-95C6-4BFE-A8F0-AAA0EC6779FE}\r\n")}) {
    const TLecturePm lu = LitFichierPm(f, TDonnees());
    EXPECT_FALSE(lu.reussie);
    // Equality, where the damaged files were checked by their beginning only: here the message
    // stands alone, with no line number or detail after it.
    EXPECT_EQ(lu.erreur, MessageFormat());
  }
}

// The window's own host with its message boxes recorded: no modal box in these tests.
struct THoteMessagesNotes : THotesOutilsFenetre {
  using THotesOutilsFenetre::THotesOutilsFenetre;
  // Both overrides replace the display by a list, and the lists are kept apart, so a test can tell
  // an information from an error by where it arrives.
  void information(const QString& t) override { messages << t; }
  void erreur(const QString& t) override { avertissements << t; }
  QStringList messages, avertissements;
};

// A Bode or impedance file also sets the saved image's and the print preview's screens from the
// graph screen (divisions, ranges, frequency limits, phase unit; the critical point on the print
// preview's) and the window's frequency ranges of the two views.
TEST_F(MeasurementFile, ABodeOrImpedanceFileSetsTheImageAndPrintScreensAndTheFrequencyRanges) {
  // Settings and files live in a folder deleted at the end. The window is declared after the
  // folder and the settings store, and is therefore destroyed before them.
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFicheOscillo_QL7_GestionMesures fenetre(reglages, dossier.path(), QStringLiteral("/usr/bin/pelmorax"));
  ASSERT_NE(fenetre.outils, nullptr);
  THoteMessagesNotes hote(fenetre);
  struct Cas {
    const char* golden;
    QByteArray texte;
  };
  // The order matters: the Bode file comes first, so its curve is still in the window when the
  // impedance file arrives, and the check after the loop depends on that. The critical point is
  // switched on because a false value would look the same as one never copied.
  for (const Cas& c : {Cas{"bode.PMR", Remplace("bode.PMR", "PT_CRITIQUE FALSE", "PT_CRITIQUE TRUE")},
                       Cas{"impedance.PMR", Golden("impedance.PMR")}}) {
    SCOPED_TRACE(c.golden);
    const QString chemin = dossier.filePath(QString::fromLatin1(c.golden));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.texte);
    f.close();
    const TLecturePm attendu = LitFichierPm(c.texte, TDonnees());
    // The expected values come from the reader itself, so this test covers just their way into the
    // window. The check also stops a replacement that found no line.
    ASSERT_TRUE(attendu.reussie);
    const TDonnees& a = attendu.dm;
    const TEcranFichierPm& e = attendu.ecran;
    hote.LectureFichierPm(chemin);
    ASSERT_EQ(fenetre.DM2.modeGeneral, a.modeGeneral);
    const TEcranOscillo& graphe = fenetre.ecranOExp;
    // The same checks for both screens. Comparing them with the graph screen shows that they
    // agree; comparing fg2BodeZ with the file as well rules out all three keeping an old value.
    for (const TEcranOscillo* ecran : {&fenetre.ecranEnrI, &fenetre.ecranImpAp}) {
      EXPECT_EQ(ecran->fg1BodeZ, graphe.fg1BodeZ);
      EXPECT_EQ(ecran->fg2BodeZ, graphe.fg2BodeZ);
      EXPECT_EQ(ecran->fg2BodeZ, e.fg2BodeZ);
      EXPECT_EQ(ecran->nbDivHO, graphe.nbDivHO);
      EXPECT_EQ(ecran->coPhaseE, a.coPhaseDo);
      EXPECT_EQ(ecran->sUPhaseE, a.sUPhase);
      // Each mode sets its own ranges, so the fields of the other mode are not looked at here.
      if (a.modeGeneral == 3) {
        EXPECT_EQ(ecran->gg1, e.gg1);
        EXPECT_EQ(ecran->Trg2, e.Trg2);
        EXPECT_EQ(ecran->phaseG1, e.phaseG1);
        EXPECT_EQ(ecran->ReNyqG1, e.ReNyqG1);
        EXPECT_EQ(ecran->ImagNyqG2, e.ImagNyqG2);
      } else {
        EXPECT_EQ(ecran->ReZ2, e.ReZ2);
        EXPECT_EQ(ecran->Z2Ut, e.Z2Ut);
        EXPECT_EQ(ecran->LogZ2Ut, e.LogZ2Ut);
        EXPECT_EQ(ecran->PhiZ1, e.PhiZ1);
        EXPECT_EQ(ecran->ImNyqZ1Ut, e.ImNyqZ1Ut);
      }
    }
    if (a.modeGeneral == 3) {
      EXPECT_TRUE(a.voirPointCritiqueX);
      EXPECT_TRUE(fenetre.ecranImpAp.voirPointCritiqueE);
      EXPECT_EQ(fenetre.etat.fMinBodeOExpGain, a.fBMin);
      EXPECT_EQ(fenetre.etat.fMaxBodeOExpGain, a.fBMax);
      // Keeps the equalities above from passing on zeros alone: a range that was never copied
      // would also be 0.
      EXPECT_NE(a.fBMin, 0.0f);
    } else {
      EXPECT_EQ(fenetre.etat.fMinZOExp, a.fZMin);
      EXPECT_EQ(fenetre.etat.fMaxZOExp, a.fZMax);
      EXPECT_NE(a.fZMax, 0.0f);
      EXPECT_NE(a.coPhaseDo, 1.0f) << "the degree unit reaches the screens";
    }
  }
  // The Bode series stay beside the impedance file's, and the window says so.
  ASSERT_EQ(hote.messages.size(), 1);
  // One message for two loads: the Bode file met an empty window, and the impedance file met the
  // curve H1, which is named at the end of the text.
  EXPECT_TRUE(hote.messages[0].endsWith(QStringLiteral("- Bode : H1"))) << hote.messages[0].toStdString();
}

// A sweep and a spectrum file whose series carry headers of their own, each read into a fresh
// window: a series renamed in the table ("EM//", its base header the same) and a series made
// unique when it was stored ("EA1a" beside "EA1") keep the headers the file holds, in the record,
// the table and the image window's lists.
TEST_F(MeasurementFile, TheWindowKeepsTheHeadersTheFileHolds) {
  struct Cas {
    const char* nom;
    TDonnees record;
  };
  // The golden record with three headers that put the rule to the test: the first two series share
  // a base header and differ by a final "a", and the third has a name unrelated to its unit or
  // channel.
  TDonnees balayage = Balayage();
  balayage.VM[0].sEnteteBase = QStringLiteral("NM//u[EA1_M]");
  balayage.VM[0].sEnteteVMX = QStringLiteral("NM//u[EA1_M]");
  balayage.VM[1].sEnteteBase = QStringLiteral("NM//u[EA1_M]");
  balayage.VM[1].sEnteteVMX = QStringLiteral("NM//u[EA1_M]a");
  // A full copy, samples included, so each row of the file still has one value per series. Its
  // headers and position are changed below.
  balayage.VM.push_back(balayage.VM[0]);
  balayage.VM[2].sEnteteBase = balayage.VM[2].sEnteteVMX = QStringLiteral("EM//Sortie");
  balayage.VM[2].posVD = 2;
  balayage.nbVM = 3;
  // The new series goes last in the selection and its posVD is 2. nbVM, VD, nbVD and posVD
  // describe the same thing and have to agree, or the file would be refused.
  balayage.VD = {1, 0, 2};
  balayage.nbVD = 3;
  TDonnees spectre = Spectre(0);
  spectre.VMS.push_back(spectre.VMS[0]);
  // Only the displayed header changes; the base header stays equal to the first one's, so a window
  // that rebuilt headers from the base would lose the final "a".
  spectre.VMS[1].sEnteteVMS = QStringLiteral("NM//S[EA1]a");
  spectre.nbVMS = 2;
  for (const Cas& c : {Cas{"sweep", balayage}, Cas{"spectrum", spectre}}) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir dossier;
    platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
    TFicheOscillo_QL7_GestionMesures fenetre(reglages, dossier.path(), QStringLiteral("/usr/bin/pelmorax"));
    ASSERT_NE(fenetre.series, nullptr);
    const QString chemin = dossier.filePath(QStringLiteral("entetes.PMR"));
    // A default screen is enough, since nothing in this test looks at ranges or divisions. The
    // file comes from the writer, so the headers make the whole trip from record to file to
    // window.
    ASSERT_TRUE(EnregistrerFichierPm(chemin, c.record, TEcranFichierPm()).isEmpty());
    fenetre.hotesOutils.LectureFichierPm(chemin);
    ASSERT_EQ(fenetre.DM2.modeGeneral, c.record.modeGeneral);
    QStringList attendus, lus, colonnes, legendes;
    const bool enSpectre = c.record.modeGeneral == 2;
    const int n = enSpectre ? fenetre.DM2.nbVMS : fenetre.DM2.nbVM;
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      attendus << (enSpectre ? c.record.VMS[i].sEnteteVMS : c.record.VM[i].sEnteteVMX);
      lus << (enSpectre ? fenetre.DM2.VMS[i].sEnteteVMS : fenetre.DM2.VM[i].sEnteteVMX);
    }
    // Joined into one text, so a failure shows the whole list and its order at once instead of a
    // single element.
    EXPECT_EQ(lus.join(QStringLiteral(" | ")), attendus.join(QStringLiteral(" | ")));
    // The table's name cells: the one-series spectrum layout names the first series.
    if (enSpectre) {
      colonnes << fenetre.series->tableau.TexteCellule(2, 0);
      // Both sides go through the same prefix removal, so the table may show a header with or
      // without its prefix.
      EXPECT_EQ(EnteteSansPrefixe(colonnes[0]), EnteteSansPrefixe(attendus[0]));
    } else {
      // Series rows start at row 2 of the table, so series k is read from row k + 2, column 0.
      for (int k = 0; k < n; ++k) colonnes << EnteteSansPrefixe(fenetre.series->tableau.TexteCellule(k + 2, 0));
      QStringList sansPrefixe;
      for (const QString& a : attendus) sansPrefixe << EnteteSansPrefixe(a);
      EXPECT_EQ(colonnes.join(QStringLiteral(" | ")), sansPrefixe.join(QStringLiteral(" | ")));
    }
    // The image window's lists name the drawn series by their headers, in their order (the
    // one-series spectrum, its first series).
    const TListesEnr& l = fenetre.series->listes;
    for (const TElementListe& e : enSpectre ? l.CLBEnrSensSpectreX : l.CLBEnrLegendes) legendes << e.texte;
    QStringList dessinees;
    if (enSpectre)
      dessinees << attendus[0];
    else
      for (int v : fenetre.DM2.VD) dessinees << attendus[v];
    // The order is that of the selection and not of the record: with VD = {1, 0, 2} the expected
    // legends are the headers of series 1, 0 and 2.
    EXPECT_EQ(legendes.join(QStringLiteral(" | ")), dessinees.join(QStringLiteral(" | ")));
  }
}

// The window: a good file switches it to the loaded mode in the table sub-mode; a bad one shows
// the message and leaves the record, the screen and the mode as they were.
TEST_F(MeasurementFile, TheWindowTakesOverOnlyAWholeFile) {
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TFicheOscillo_QL7_GestionMesures fenetre(reglages, dossier.path(), QStringLiteral("/usr/bin/pelmorax"));
  // The record is placed in the window directly, without a file, so that the Bode file loaded next
  // finds sweep series to leave in place.
  fenetre.DM2 = Balayage();
  fenetre.DM2.nbPtsDo = {3, 0};
  ASSERT_NE(fenetre.outils, nullptr);
  fenetre.outils->modesGeneraux.setModeGeneral(0, 0);
  // No mode has the value -1, so it stays there exactly as long as the callback has not been
  // called.
  int ajout = -1;
  // No modal box in this test: the information is shown by a host that records it.
  THoteMessagesNotes hote(fenetre);
  hote.fichierCharge = [&](int mode) { ajout = mode; };

  const QString bon = dossier.filePath(QStringLiteral("bode.PMR"));
  QFile f(bon);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Golden("bode.PMR"));
  f.close();
  hote.LectureFichierPm(bon);
  EXPECT_EQ(fenetre.DM2.modeGeneral, 3);
  EXPECT_EQ(fenetre.DM2.nbCourbesBode, 1);
  EXPECT_EQ(fenetre.ecranOExp.fg2BodeZ, 100000.0f);
  EXPECT_EQ(fenetre.ecranOExp.coPhaseE, 1.0f);
  EXPECT_EQ(fenetre.modeExpGeneral(), 0);
  EXPECT_EQ(ajout, 3) << "the scope's adding of Bode curves is cleared";
  // The sweep series stay, and the window says so.
  ASSERT_EQ(hote.messages.size(), 1);
  // The remaining series are named in the order of the record, EA2 first, although the selection
  // has them the other way round.
  EXPECT_TRUE(hote.messages[0].endsWith(QStringLiteral("- balayage et XY : EA2, Tension (V)"))) << hote.messages[0].toStdString();
  // Emptied so that the next size check counts only what the refused file produces.
  hote.messages.clear();

  // The bad file: the record stays the Bode one (its text written again is the same).
  const QByteArray avant = TexteFichierPm(fenetre.DM2, EcranFichierPm(fenetre.ecranOExp, 3));
  const QString mauvais = dossier.filePath(QStringLiteral("mauvais.PMR"));
  QFile m(mauvais);
  ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  // A single value out of range in an otherwise whole sweep file: the index 21 is refused, and
  // nothing read before it may reach the window.
  m.write(Remplace("sweep.PMR", "IDX_BALAYAGE 9", "IDX_BALAYAGE 21"));
  m.close();
  ajout = -1;
  // The exports' check on the loaded Bode record, then without a selected series.
  EXPECT_TRUE(hote.VerifieSerieSelectionnee());
  // The count is put back after the check. Left at 0, it would change the text of the record and
  // spoil the comparison with avant further down.
  const int selection = fenetre.DM2.nbCDB;
  fenetre.DM2.nbCDB = 0;
  EXPECT_FALSE(hote.VerifieSerieSelectionnee());
  ASSERT_EQ(hote.avertissements.size(), 1);
  EXPECT_TRUE(hote.avertissements[0].endsWith(QStringLiteral("au moins une série acquise !")));
  fenetre.DM2.nbCDB = selection;
  hote.fichierCharge = [&](int mode) { ajout = mode; };
  hote.LectureFichierPm(mauvais);
  ASSERT_EQ(hote.messages.size(), 1);
  EXPECT_TRUE(hote.messages[0].contains(QStringLiteral("Ligne ")));
  EXPECT_EQ(fenetre.DM2.modeGeneral, 3);
  // Writing the record again compares all that a file can hold in one step, screen ranges
  // included, instead of field by field.
  EXPECT_EQ(TexteFichierPm(fenetre.DM2, EcranFichierPm(fenetre.ecranOExp, 3)), avant);
  // The callback must stay silent on a refused file, otherwise the scope would react to a load
  // that did not take place.
  EXPECT_EQ(ajout, -1);

  // Infinite and NaN samples and settings read back as written, and the graph draws them.
  QList<QByteArray> l = Lignes(Golden("sweep.PMR"));
  // The first row holds the first sample of both series, so series 0 starts at infinity and series
  // 1 at NaN. Samples take these words in capitals and without padding.
  l[l.indexOf("123457\t0.0001")] = "INF\tNAN";
  // The last row adds a negative infinity and a huge finite value, while the middle row stays
  // ordinary; the drawing meets all these kinds side by side.
  l[l.indexOf("-0.5\t0")] = "-INF\t1E30";
  l[l.indexOf("MULT -2.50000000000000E+0000")] = "MULT " + QByteArray(19, ' ') + "+Inf";
  const QString infini = dossier.filePath(QStringLiteral("infini.PMR"));
  QFile fi(infini);
  ASSERT_TRUE(fi.open(QIODevice::WriteOnly));
  fi.write(AvecCRLF(l));
  fi.close();
  hote.LectureFichierPm(infini);
  // messages[0] is still the one from the refused file, so if this load fails, its own explanation
  // is messages[1].
  ASSERT_EQ(fenetre.DM2.modeGeneral, 0) << (hote.messages.size() > 1 ? hote.messages[1].toStdString() : std::string());
  EXPECT_TRUE(std::isinf(fenetre.DM2.VM[0].tvA[0][0]));
  EXPECT_TRUE(std::isnan(fenetre.DM2.VM[1].tvA[0][0]));
  EXPECT_TRUE(std::isinf(fenetre.DM2.VM[0].multVM));
  fenetre.resize(900, 600);
  // Nothing is compared after drawing: the test asks only that infinite and NaN values, the
  // multiplier included, do not stop it.
  fenetre.Dessine();
  // Draws the same record in mode 1, that of the XY file, then goes back to mode 0 and draws
  // again, so both views meet the unusual values.
  for (int mode = 1; mode >= 0; --mode) {
    fenetre.outils->modesGeneraux.setModeGeneral(mode, 0);
    fenetre.Dessine();
  }
}

}  // namespace fichier_pm_test
