// The exports of the stored record: the selected-series check, the text and CSV tables, and the
// data-processing file read back by a structural parser of its blocks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QMouseEvent>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <cmath>
#include <csignal>
#include <optional>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "measurements/files/regressi_file.h"
#include "measurements/files/selected_series_check.h"
#include "measurements/files/text_export.h"
#include "measurements/window/tool_bar.h"
#include "platform/windows1252.h"
#include "tests/support/qt_test_app.h"

namespace exports_test {

// Prepares the process for each test: UTC as time zone, a Qt application and the TextesUI table,
// from which many expected texts are built. The tests build small records in memory with Balayage,
// Spectre and Bode, pair them with a Contexte, and compare the exported lines cell by cell. Output
// of the data-processing format goes through Blocs and Analyse first, so a wrong line count in a
// block header fails before any value is looked at. Tests that change process-wide state, such as
// TZ or the file size limit, put it back before they go on.
class Exports : public testing::Test {
 protected:
  void SetUp() override {
    // The C library keeps the zone it last read, so tzset has to follow each change of TZ.
    qputenv("TZ", "UTC");
    ::tzset();
    testing_support::qtApp();
    InitialiseTextesUI();
  }
};

// The span's start is a single and its end a long double, so a start such as 0.002f is not exactly
// a multiple of the sampling interval. The decimal separator is set apart from the French locale:
// by default numbers are written with a point although the locale itself uses a comma.
TContexteRegressi Contexte(float t0, long double tFin, QChar separateur = QLatin1Char('.')) {
  TContexteRegressi c;
  c.t0 = t0;
  c.tFin = tFin;
  c.locale = QLocale(QLocale::French, QLocale::France);
  c.separateurDecimal = separateur;
  c.titreEtVersion = QStringLiteral("Pelmorax - Version 1.2.3.4");
  c.cheminProgramme = QStringLiteral("/usr/bin/pelmorax");
  return c;
}

// A sweep record of `n` series of `points` samples: sample j of series i is i + j / 10.
TDonnees Balayage(int n, int points, double dt = 0.001) {
  TDonnees d;
  // A count of days with the time as its fraction: 45292.5 is written as 01/01/2024 at 12:00:00.
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.typeCentraleDo = 4;
  d.modeGeneral = 0;
  // As many series are displayed as are stored. A test that wants another display order replaces
  // VD but keeps these counts.
  d.nbVM = d.nbVD = n;
  d.dtDo = dt;
  d.nbPtsDo = {points, 0};
  d.dureeTotaleDo = points * dt;
  d.VM.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(i)];
    // The exports drop the NM// prefix of a default name, so this series is headed S0, S1 and so
    // on. A name without the prefix counts as given by the user and is written whole.
    v.sEnteteVMX = QStringLiteral("NM//S%1").arg(i);
    v.calVM = 10;
    // posVD is the inverse of VD: VD gives the series at a display position, posVD the position of
    // a series. Both are the identity here, and a test that reorders an XY graph must set both.
    v.posVD = i;
    for (int j = 0; j < points; ++j) v.tvA[0].push_back(static_cast<float>(i + j / 10.0));
    d.VD.push_back(i);
  }
  return d;
}

// Splits without regard to quotes and keeps empty cells, so the size of the result is the number
// of columns. It suits only lines in which no quoted cell holds the separator.
QStringList Champs(const QString& ligne, QChar s) { return ligne.split(s); }

// ---- Selected-series check ------------------------------------------------------------------

TEST_F(Exports, TheCheckWarnsWhenTheModeHasNoSelectedSeries) {
  struct TCas {
    int mode;
    int compte;
    const char* fin;  // end of the warning, empty when the check answers true
  };
  // Each mode from 0 to 4 is tried without a series, with the ending its warning must have. Modes
  // 3 and 0 are tried with series as well, and mode 7 shows that a mode outside that range passes
  // even with none.
  const TCas cas[] = {{0, 0, "au moins une série !"},         {1, 0, "au moins une série !"},
                      {2, 0, "au moins une série de spectre !"}, {3, 0, "au moins une série acquise !"},
                      {4, 0, "au moins une série acquise !"},    {3, 1, ""},
                      {0, 2, ""},                                 {7, 0, ""}};
  for (const TCas& c : cas) {
    TDonnees d;
    d.modeGeneral = c.mode;
    // All four counts get the same value, so the table tests none against some for each mode, not
    // which of the counts a mode reads.
    d.nbVD = d.nbCDS = d.nbCDB = d.nbCDZ = c.compte;
    QString avertissement;
    const bool attendu = QString::fromUtf8(c.fin).isEmpty();
    // The check must answer true exactly when the case has no warning text, and must then leave
    // the warning empty.
    EXPECT_EQ(VerifieSerieSelectionnee(d, avertissement), attendu) << c.mode << " " << c.compte;
    if (attendu) {
      EXPECT_TRUE(avertissement.isEmpty());
    } else {
      EXPECT_TRUE(avertissement.startsWith(QStringLiteral("Aucune série sélectionnée. \r\nVeuillez sélectionner")));
      EXPECT_TRUE(avertissement.endsWith(QString::fromUtf8(c.fin))) << avertissement.toStdString();
    }
  }
}

// The help of a tool-bar button: the right button's release opens its topic, the left one
// gives the command instead, a button without a topic opens nothing.
TEST_F(Exports, ToolBarHelpOnTheRightButtonOnly) {
  TBarreOutilsMesures barre;
  std::vector<int> aides, commandes;
  QObject::connect(&barre, &TBarreOutilsMesures::aide, [&](int s) { aides.push_back(s); });
  QObject::connect(&barre, &TBarreOutilsMesures::commande, [&](int b) { commandes.push_back(b); });
  // Sends the press and the release straight to the button. sendEvent returns once the event is
  // handled, so the signals have already filled the vectors when the lambda returns. The release
  // carries NoButton as its state because no button is held down any more.
  const auto relache = [&](TBoutonOutil b, Qt::MouseButton bouton) {
    QMouseEvent presse(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), bouton, bouton, Qt::NoModifier);
    QMouseEvent lache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), bouton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barre.bouton(b), &presse);
    QApplication::sendEvent(barre.bouton(b), &lache);
  };
  relache(SBImprimer, Qt::LeftButton);
  EXPECT_TRUE(aides.empty());
  relache(SBImprimer, Qt::RightButton);
  relache(SBZReZ, Qt::RightButton);  // its tag is below 10000
  // One topic after three clicks: the left click and the button without a topic must both have
  // added nothing.
  EXPECT_EQ(aides, std::vector<int>{4010});
  EXPECT_EQ(SujetAideBouton(SBZReZ, 0), 0);
}

// ---- Text and CSV export --------------------------------------------------------------------

TEST_F(Exports, SweepTableFollowsTheSelectedSpan) {
  TDonnees d = Balayage(2, 5);
  // Series 1 is displayed first, so its column comes before that of series 0 in the header and in
  // each row.
  d.VD = {1, 0};
  d.VM[1].sEnteteVMX = QStringLiteral("Tension");
  // The span starts on sample 2 (as a single, 0.002 is not exactly two intervals) and ends
  // near sample 4.
  const QStringList l = LignesExportTexte(d, Contexte(0.002f, 0.0041L), QLatin1Char('\t'));
  // Seven heading lines, then samples 2, 3 and 4. The span ends at 0.0041 s, which is 4.1
  // intervals of 1 ms, so sample 4 is the last one inside it.
  ASSERT_EQ(l.size(), 10);
  EXPECT_EQ(l[0], QStringLiteral("Pelmorax - Version 1.2.3.4"));
  EXPECT_EQ(l[1], QString());
  EXPECT_EQ(l[2], QStringLiteral("Mesures réalisées avec PELMORAX et l'interface SIMULATION QL7 le 01/01/2024 à 12:00:00"));
  // 2.1 ms: four digits, a blank and the prefix, then the unit.
  EXPECT_EQ(l[3], QStringLiteral("MODES BALAYAGE ET XY -  3 points répartis sur 2.100 ms    2 séries acquises"));
  EXPECT_EQ(l[5], QStringLiteral("t(s)\tTension(V)\tS0(V)"));
  EXPECT_EQ(l[6], QString());
  // 0.002f is slightly more than 0.002, so a plain subtraction would give a tiny negative time
  // here instead of 0. The values are those of sample 2: 1 + 2 / 10 and 0 + 2 / 10.
  EXPECT_EQ(l[7], QStringLiteral("0\t1.2\t0.2")) << "the first time is exactly 0";
  EXPECT_EQ(l[8], QStringLiteral("0.001\t1.3\t0.3"));
  EXPECT_EQ(l[9], QStringLiteral("0.002\t1.4\t0.4"));
}

// The span runs from 10 ms before the first sample to far beyond the last one at 3 ms. Only the
// four existing samples may give rows, while times still count from the span's start.
TEST_F(Exports, SweepSpanIsClippedToTheSamples) {
  const TDonnees d = Balayage(1, 4);
  const QStringList l = LignesExportTexte(d, Contexte(-0.01f, 1.0L), QLatin1Char('\t'));
  ASSERT_EQ(l.size(), 7 + 4);
  EXPECT_EQ(Champs(l[7], QLatin1Char('\t'))[0], QStringLiteral("0.01")) << "sample 0, 10 ms after the span's start";
  EXPECT_EQ(Champs(l.last(), QLatin1Char('\t'))[1], QStringLiteral("0.3"));
  // One series: four blanks and the singular text end the mode line.
  EXPECT_TRUE(l[3].endsWith(QStringLiteral("    1 série acquise"))) << l[3].toStdString();
}

// One series more than the limit. The 501 fields of a line are the time and 500 series, and the
// mode line must announce the 500 written, not the 501 stored.
TEST_F(Exports, AtMost500SweepSeriesAreWritten) {
  const TDonnees d = Balayage(501, 2);
  const QStringList l = LignesExportTexte(d, Contexte(0, 1.0L), QLatin1Char(';'));
  EXPECT_TRUE(l[3].endsWith(QStringLiteral("   ") + FormateTexte(TextesUI[141], {QStringLiteral("500")})));
  EXPECT_EQ(Champs(l[5], QLatin1Char(';')).size(), 501);
  EXPECT_EQ(Champs(l.last(), QLatin1Char(';')).size(), 501);
}

// Builds a one-series spectrum record sampled every 1 ms. nbPts is the announced number of time
// samples and nbEch the size of the arrays, so a test can make the two disagree. The tests use
// type 0 for the FFT table and type 1 for the Fourier series.
TDonnees Spectre(int nbPts, int nbEch, int type) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.modeGeneral = 2;
  d.TypeSpectre = type;
  d.nbPtsDoS = nbPts;
  d.nbEchDo = nbEch;
  d.dtDoS = 0.001;
  // The bin width is the sampling rate over the number of samples: 1000 Hz / 4096 = 0.244140625
  // Hz.
  d.pasFDo = 1000.0 / nbEch;
  d.dureeTotaleDoSX = nbPts * 0.001;
  d.nbVMS = d.nbCDS = 1;
  d.CDS = {0};
  TVoieMesureeSpectre v;
  v.sEnteteVMS = QStringLiteral("NM//S[1]");
  v.calVMS = 5;
  // The signal repeats 0 to 6, so the value expected in a row is the remainder of its sample
  // number by 7: sample 2046 gives 2 and sample 4095 gives 0.
  for (int j = 0; j < nbEch; ++j) v.tvA[0].push_back(static_cast<float>(j % 7));
  v.SPAmpl.assign(static_cast<std::size_t>(nbEch), 0.5);
  v.SPPhiX.assign(static_cast<std::size_t>(nbEch), -1);
  d.VMS = {v};
  return d;
}

TEST_F(Exports, SpectrumTableListsEveryTimeSampleWithTheBinsOnTheFirstLines) {
  const QStringList l = LignesExportTexte(Spectre(4096, 4096, 0), Contexte(0, 0), QLatin1Char('\t'));
  // Title, empty line, acquisition, mode line, FFT line, headers, units, then a line per time
  // sample, the first (4096 - 1) div 2 of them with their frequency bin.
  ASSERT_EQ(l.size(), 7 + 4096);
  EXPECT_EQ(l[3], FormateTexte(TextesUI[496], {QStringLiteral("4096"), QStringLiteral("4.096 s")}));
  EXPECT_EQ(l[5], QStringLiteral("t\tf\t\tS1\tU(f)\tphi(f)"));
  EXPECT_EQ(l[6], QStringLiteral("s\tHz\t\tV\tV\trad"));
  // Bin 3 lies at 3 x 0.244140625 = 0.732421875 Hz, written with six significant digits. The empty
  // third cell is a blank column between the two abscissas and the values.
  EXPECT_EQ(l[7 + 3], QStringLiteral("0.003\t0.732422\t\t3\t0.5\t-1"));
  // (4096 - 1) div 2 is 2047 bins, numbered 0 to 2046, and 2046 x 0.244140625 Hz rounds to
  // 499.512.
  EXPECT_EQ(l[7 + 2046], QStringLiteral("2.046\t499.512\t\t2\t0.5\t-1")) << "the last bin";
  EXPECT_EQ(l[7 + 2047], QStringLiteral("2.047\t\t\t3\t\t")) << "the time signal goes on alone";
  EXPECT_EQ(l.last(), QStringLiteral("4.095\t\t\t0\t\t"));
  // Rows without a bin keep their separators, so the columns stay aligned down the whole table.
  for (qsizetype j = 7; j < l.size(); ++j) ASSERT_EQ(Champs(l[j], QLatin1Char('\t')).size(), 6) << j;
  // Arrays shorter than the count of time samples bound the table.
  TDonnees court = Spectre(1025, 256, 0);
  // The record announces 1025 samples but its arrays hold 256, and the rows must stop at the
  // arrays' end.
  EXPECT_EQ(LignesExportTexte(court, Contexte(0, 0), QLatin1Char('\t')).size(), 7 + 256);
}

TEST_F(Exports, FourierSeriesRowsCarryTheHarmonicsFirst) {
  TDonnees d = Spectre(64, 64, 1);
  d.nbF = 10;
  d.FreqFond = 123.456789f;
  // Gives each harmonic its own amplitude, 1 / (i + 1), and phase, -0.1 i. The comma makes both
  // additions part of the loop's single statement.
  for (int i = 0; i < 10; ++i) d.amplF.push_back(1.0 / (i + 1)), d.phiF.push_back(-0.1 * i);
  const QStringList l = LignesExportTexte(d, Contexte(0, 0), QLatin1Char(';'));
  ASSERT_EQ(l.size(), 7 + 64) << "every time sample";
  EXPECT_EQ(l[3], FormateTexte(TextesUI[496], {QStringLiteral("64"), QStringLiteral("64.00 ms")}));
  EXPECT_EQ(l[4], FormateTexte(TextesUI[498], {QStringLiteral("10")}));
  // The first ten rows carry a harmonic in six fields. The later ones are cut to time and signal,
  // unlike the FFT table, which pads its rows.
  for (int j = 0; j < 64; ++j) EXPECT_EQ(Champs(l[7 + j], QLatin1Char(';')).size(), j < 10 ? 6 : 2) << j;
  // The harmonic's frequency with five significant digits.
  EXPECT_EQ(Champs(l[7 + 3], QLatin1Char(';'))[3], QStringLiteral("370.37"));
}

// Builds a Bode record from pairs of frequency and error code, where 0 marks a valid point. All
// series share the same points, so a test that needs different curves fills VBode itself.
TDonnees Bode(const std::vector<std::pair<float, int>>& points, int nbSeries = 1) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.modeGeneral = 3;
  d.nbCourbesBode = d.nbCDB = nbSeries;
  for (int s = 0; s < nbSeries; ++s) {
    TSerieBode b;
    b.sEnteteCMB = QStringLiteral("NM//H%1").arg(s);
    for (const auto& [f, err] : points) {
      TEBode p;
      // Gain, decibels and phase are the same at each point, so rows differ by their frequency
      // alone and a test can identify a point by it.
      p.fr2 = f, p.tr = 0.5f, p.db = -6, p.phi = -1, p.err = err;
      b.VBode.push_back(p);
    }
    b.nbVBode = static_cast<int>(points.size());
    d.CMB.push_back(b);
    d.CDB.push_back(s);
  }
  return d;
}

TEST_F(Exports, BodeAndImpedanceTablesListTheValidPointsOnly) {
  const TDonnees d = Bode({{100, 0}, {200, 0}, {300, 2}, {400, 0}, {500, 0}, {600, 100}});
  const QStringList l = LignesExportTexte(d, Contexte(0, 0), QLatin1Char('\t'));
  EXPECT_EQ(l[1], TextesUI[737]);
  // The series' name is padded with empty cells to six fields, the width of the rows below it.
  EXPECT_EQ(l[3], QStringLiteral("H0\t\t\t\t\t"));
  EXPECT_EQ(l[4], QStringLiteral("f(Hz)\t|H|\tGain(dB)\tPhase(rad)\t\t"));
  QStringList frequences;
  for (qsizetype i = 5; i < l.size(); ++i) frequences << Champs(l[i], QLatin1Char('\t'))[0];
  // The points at 300 and 600 Hz have the error codes 2 and 100: any code tried other than 0
  // removes the point, and no empty row stays in its place.
  EXPECT_EQ(frequences, (QStringList{"100", "200", "400", "500"}));
  EXPECT_EQ(l[5], QStringLiteral("100\t0.5\t-6\t-1\t\t"));

  TDonnees z;
  z.modeGeneral = 4;
  z.nbCourbesZ = z.nbCDZ = 2;
  // Series 1 is displayed first, so its table must come before that of series 0.
  z.CDZ = {1, 0};
  for (int s = 0; s < 2; ++s) {
    TSerieZ serie;
    serie.sEnteteCMZ = QStringLiteral("Z%1").arg(s);
    TEZ p;
    p.fr2 = 1000, p.ZZ = 100, p.LogZZ = 2, p.PhiZ = 0.25f;
    serie.VZ = {p};
    z.CMZ.push_back(serie);
  }
  const QStringList lz = LignesExportTexte(z, Contexte(0, 0), QLatin1Char(';'));
  EXPECT_EQ(lz[1], FormateTexte(TextesUI[823], {QStringLiteral("2")}));
  EXPECT_EQ(lz[3], QStringLiteral("Z1;;;;;"));
  EXPECT_EQ(lz[4], QStringLiteral("f(Hz);|Z|;Log(|Z|);Phase(Z)(rad);;"));
  EXPECT_EQ(lz[5], QStringLiteral("1000;100;2;0.25;;"));
  EXPECT_EQ(lz[6], QStringLiteral("Z0;;;;;"));
}

TEST_F(Exports, TextAndCsvDifferOnlyInTheirSeparators) {
  const std::vector<TDonnees> records = {Balayage(3, 20), Spectre(64, 64, 0), Bode({{10, 0}, {20, 1}, {30, 0}})};
  for (const TDonnees& d : records) {
    QStringList txt = LignesExportTexte(d, Contexte(0.003f, 0.015L), QLatin1Char('\t'));
    const QStringList csv = LignesExportTexte(d, Contexte(0.003f, 0.015L), QLatin1Char(';'));
    ASSERT_FALSE(txt.isEmpty());
    // Replacing the tabs gives the CSV lines only because no name in these records holds a
    // separator or a quote. Such a cell could be quoted in one format and not in the other.
    for (QString& l : txt) l.replace(QLatin1Char('\t'), QLatin1Char(';'));
    EXPECT_EQ(txt, csv) << d.modeGeneral;
  }
}

TEST_F(Exports, ACommaLocaleWritesCommasAndKeepsTheSemicolon) {
  const QStringList l = LignesExportTexte(Balayage(1, 6), Contexte(0, 1, QLatin1Char(',')), QLatin1Char(';'));
  // Sample 5 is at 0.005 s with the value 0.5. The decimal commas need no quotes, since the
  // separator between the cells is the semicolon.
  EXPECT_EQ(l.last(), QStringLiteral("0,005;0,5"));
}

// One series name and the cell expected for it in each format. The unit is part of the cell, so
// the quotes enclose the name and (V) together.
struct CasNom {
  const char* nom;
  const char* celluleCsv;  // the header cell as the CSV export writes it
  const char* celluleTxt;  // and as the text export writes it
};

TEST_F(Exports, HeaderCellsHoldingTheSeparatorOrAQuoteAreQuotedWhole) {
  // A cell is quoted when it holds a quote or the separator in use, so "a;b" is quoted in the CSV
  // only and the name with a tab in the text export only. Quotes inside are doubled: a name that
  // is a single quote gives the cell "(V), written as two quotes and (V) between an opening and a
  // closing quote.
  const std::vector<CasNom> cas = {
      {"a;b", "\"a;b(V)\"", "a;b(V)"},
      {"dit \"x\"", "\"dit \"\"x\"\"(V)\"", "\"dit \"\"x\"\"(V)\""},
      {"EA0", "EA0(V)", "EA0(V)"},
      {"tab\there", "tab\there(V)", "\"tab\there(V)\""},
      {"\"", "\"\"\"(V)\"", "\"\"\"(V)\""},
      {";", "\";(V)\"", ";(V)"},
  };
  TDonnees d = Balayage(static_cast<int>(cas.size()), 2);
  for (std::size_t i = 0; i < cas.size(); ++i) d.VM[i].sEnteteVMX = QString::fromUtf8(cas[i].nom);
  for (const QChar s : {QLatin1Char(';'), QLatin1Char('\t')}) {
    const QStringList l = LignesExportTexte(d, Contexte(0, 1), s);
    QString attendu = QStringLiteral("t(s)");
    for (const CasNom& c : cas) attendu += s + QString::fromUtf8(s == QLatin1Char(';') ? c.celluleCsv : c.celluleTxt);
    // The whole line is compared, because Champs would cut a quoted cell at the separator inside
    // it.
    EXPECT_EQ(l[5], attendu);
  }
}

// The header row of an exported file as a strict CSV reader reads it (Python's csv module with
// strict=True, which refuses a quote that does not open or close a whole cell).
std::optional<QStringList> EnteteLueStrictement(const QString& chemin, QChar separateur) {
  QProcess p;
  const QString script = QStringLiteral(
      "import csv, json, sys\n"
      "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
      "    lignes = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
      "print(json.dumps(lignes[5]))\n");
  p.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, chemin, QString(separateur)});
  // A python3 that cannot be started, runs for more than a minute or reports an error is a test
  // failure, not a skipped check.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return std::nullopt;
  }
  QStringList cellules;
  // json.dumps writes characters outside ASCII as escapes, so accents come through whatever
  // encoding Python gives its standard output.
  for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) cellules << v.toString();
  return cellules;
}

TEST_F(Exports, AStrictCsvReaderReadsEveryHeaderCellAsItsName) {
  // The names cover each separator, a quote, both together and accented characters, which the file
  // holds as single CP1252 bytes.
  const QStringList noms = {QStringLiteral("a;b"), QStringLiteral("dit \"x\""), QStringLiteral("tab\there"),
                            QStringLiteral("«é» \";\""), QStringLiteral("EA1")};
  TDonnees d = Balayage(static_cast<int>(noms.size()), 3);
  for (qsizetype i = 0; i < noms.size(); ++i) d.VM[static_cast<std::size_t>(i)].sEnteteVMX = noms[i];
  QStringList attendu = {QStringLiteral("t(s)")};
  for (const QString& n : noms) attendu << n + QStringLiteral("(V)");
  QTemporaryDir dossier;
  for (const QChar s : {QLatin1Char(';'), QLatin1Char('\t')}) {
    const QString chemin = dossier.filePath(s == QLatin1Char(';') ? QStringLiteral("m.csv") : QStringLiteral("m.txt"));
    // An empty string is the success answer of the export; otherwise it returns the message to
    // show.
    ASSERT_EQ(EnregistrerTXT(chemin, d, Contexte(0, 1), s), QString());
    const std::optional<QStringList> lue = EnteteLueStrictement(chemin, s);
    ASSERT_TRUE(lue.has_value());
    EXPECT_EQ(*lue, attendu) << (s == QLatin1Char(';') ? "csv" : "txt");
  }
}

// The outputs of one record written under a time zone: the text and CSV exports and the
// data-processing file, as bytes, and one more page of that file.
QList<QByteArray> SortiesSousFuseau(const char* tz, const TDonnees& d) {
  qputenv("TZ", tz);
  ::tzset();
  QTemporaryDir dossier;
  QList<QByteArray> sorties;
  // An unreadable file gives a marker instead of empty bytes. The marker would be equal under all
  // zones, but the search for the date then fails on it.
  const auto lit = [](const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  };
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns a list cannot do, and it would leave the zone changed.
  EXPECT_EQ(EnregistrerTXT(dossier.filePath(QStringLiteral("m.txt")), d, Contexte(0, 1), QLatin1Char('\t')), QString());
  EXPECT_EQ(EnregistrerTXT(dossier.filePath(QStringLiteral("m.csv")), d, Contexte(0, 1), QLatin1Char(';')), QString());
  EXPECT_EQ(EnregistrerREGRESSI(dossier.filePath(QStringLiteral("m.rw3")), d, Contexte(0, 1)), QString());
  for (const char* f : {"m.txt", "m.csv", "m.rw3"}) sorties << lit(dossier.filePath(QLatin1String(f)));
  // This page is encoded as UTF-8 while the three files are CP1252, so whoever searches the
  // results for accented text must try both.
  sorties << PageRegressi(d, Contexte(0, 1)).join(QLatin1Char('\n')).toUtf8();
  // The zone belongs to the whole process, so UTC is set again before the caller goes on.
  qputenv("TZ", "UTC");
  ::tzset();
  return sorties;
}

TEST_F(Exports, TheAcquisitionDateReadsTheSameInEveryTimeZone) {
  // 13 June 2017 at 17:59:59 on the clock where it was measured.
  const double heure = 42899.0 + 64799.0 / 86400.0;
  // One record for each kind of table, since each has its own heading where the date could be
  // converted.
  TDonnees balayage = Balayage(2, 5), spectre = Spectre(16, 16, 0), bode = Bode({{100, 0}, {200, 0}});
  for (TDonnees* d : {&balayage, &spectre, &bode}) {
    SCOPED_TRACE(d->modeGeneral);
    d->heureAcq = heure;
    const QList<QByteArray> utc = SortiesSousFuseau("UTC", *d);
    const QList<QByteArray> paris = SortiesSousFuseau("Europe/Paris", *d);
    const QList<QByteArray> tokyo = SortiesSousFuseau("Asia/Tokyo", *d);
    ASSERT_EQ(utc.size(), 4);
    for (qsizetype i = 0; i < utc.size(); ++i) {
      EXPECT_EQ(paris[i], utc[i]) << i;
      EXPECT_EQ(tokyo[i], utc[i]) << i;
      // Equal outputs alone would also pass with the same wrong hour in each zone, so the date and
      // time are checked too. The accent is one byte in the files and two in the page, hence the
      // two searches.
      EXPECT_TRUE(utc[i].contains(platform::toWindows1252(QStringLiteral("le 13/06/2017 à 17:59:59"))) ||
                  utc[i].contains(QStringLiteral("le 13/06/2017 à 17:59:59").toUtf8()))
          << i << " " << utc[i].left(400).toStdString();
    }
    EXPECT_TRUE(utc[2].contains("13/06/2017")) << "the file's time origin";
  }
}

TEST_F(Exports, AFileThatCannotBeWrittenGivesTheMessage) {
  QTemporaryDir dossier;
  // The directory "absent" is never created, so the file cannot be opened for writing.
  const QString chemin = dossier.filePath(QStringLiteral("absent/mesures.txt"));
  EXPECT_EQ(EnregistrerTXT(chemin, Balayage(1, 3), Contexte(0, 1), QLatin1Char('\t')),
            FormateTexte(TextesUI[499], {chemin, QStringLiteral("\r\n")}));
  // A disk that takes the file only in part: the message, and the file written before stays.
  const QString existant = dossier.filePath(QStringLiteral("existant.txt"));
  ASSERT_TRUE(EnregistrerTXT(existant, Balayage(1, 3), Contexte(0, 1), QLatin1Char('\t')).isEmpty());
  QFile avant(existant);
  ASSERT_TRUE(avant.open(QIODevice::ReadOnly));
  // The bytes of a complete export are kept, to be compared after the failed one. The file is
  // closed so that it can be opened and read afresh later.
  const QByteArray ancien = avant.readAll();
  avant.close();
  rlimit limite{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limite), 0);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, and the export can report it.
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit petite = limite;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  petite.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
  // 200 rows of four columns go well beyond 1000 bytes, so the write stops partway. The message is
  // only stored here and is checked once the limit and the signal handler are back.
  const QString message = EnregistrerTXT(existant, Balayage(3, 200), Contexte(0, 1), QLatin1Char('\t'));
  ::setrlimit(RLIMIT_FSIZE, &limite);
  std::signal(SIGXFSZ, ancienSignal);
  EXPECT_EQ(message, FormateTexte(TextesUI[499], {existant, QStringLiteral("\r\n")}));
  ASSERT_TRUE(avant.open(QIODevice::ReadOnly));
  // The old content must be intact, byte for byte: neither emptied nor overwritten by the part
  // that did fit.
  EXPECT_EQ(avant.readAll(), ancien);
  avant.close();
  // Written: CP1252 with CR LF after every line, the last one too.
  const QString bon = dossier.filePath(QStringLiteral("mesures.csv"));
  ASSERT_TRUE(EnregistrerTXT(bon, Balayage(1, 3), Contexte(0, 1), QLatin1Char(';')).isEmpty());
  QFile f(bon);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray octets = f.readAll();
  EXPECT_TRUE(octets.endsWith("0.002;0.2\r\n"));
  EXPECT_TRUE(octets.contains(platform::toWindows1252(QStringLiteral("réalisées"))));
  // As many CR LF as lines means that each line is ended once and none contains a line break of
  // its own.
  EXPECT_EQ(octets.count("\r\n"), LignesExportTexte(Balayage(1, 3), Contexte(0, 1), QLatin1Char(';')).size());
}

// ---- The data-processing file -----------------------------------------------------------------

struct TBloc {
  char marque;  // '&' or the pound byte
  // The text after the count in the header, such as NOM VAR. Several blocks may share a key, for
  // instance one per page.
  QByteArray cle;
  // The lines the header counted, without their CR LF.
  QList<QByteArray> lignes;
};

// Parses the bytes of a file: its first line, then blocks whose header counts their lines.
// Fails (nullopt) on anything else, a missing line end included.
std::optional<std::vector<TBloc>> Analyse(const QByteArray& octets, QString* erreur) {
  // The comma operator stores the reason first and then yields nullopt as the result; the returns
  // below work the same way. This test also refuses empty input.
  if (!octets.endsWith("\r\n")) return *erreur = QStringLiteral("no final CR LF"), std::nullopt;
  QList<QByteArray> l = octets.split('\n');
  // The bytes end with a line feed, so the split leaves an empty piece after it that is not a
  // line.
  l.removeLast();
  for (QByteArray& x : l) {
    if (!x.endsWith('\r')) return *erreur = QStringLiteral("a line without CR"), std::nullopt;
    x.chop(1);
  }
  if (l.isEmpty() || l[0] != kPremiereLigneRegressi) return *erreur = QStringLiteral("first line"), std::nullopt;
  std::vector<TBloc> blocs;
  // A header is the mark, the number of lines, a blank and the key, as in a mark followed by "4
  // NOM VAR". The line is decoded as Latin-1, which maps each byte to the character of the same
  // number, so the pound byte matches \x{A3}.
  static const QRegularExpression entete(QStringLiteral("^([\\x{A3}&])(\\d+) (.+)$"));
  for (qsizetype i = 1; i < l.size();) {
    const auto m = entete.match(QString::fromLatin1(l[i]));
    if (!m.hasMatch()) return *erreur = QStringLiteral("line %1 is no block header: %2").arg(i + 1).arg(QString::fromLatin1(l[i])), std::nullopt;
    const qsizetype n = m.captured(2).toLongLong();
    // A count that runs past the end of the file is an error. Without this test mid would return
    // fewer lines and the cut would go unnoticed.
    if (i + 1 + n > l.size()) return *erreur = QStringLiteral("block %1 cut").arg(m.captured(3)), std::nullopt;
    blocs.push_back({l[i][0], m.captured(3).toLatin1(), l.mid(i + 1, n)});
    // Jumps over the counted lines without reading them, so content that looks like a header does
    // no harm. A count that is too small or too large shows up when the next line read is not a
    // header.
    i += 1 + n;
  }
  return blocs;
}

// Encodes the lines as the file would hold them and parses them. Malformed output is recorded as a
// failure and gives an empty list, so later lookups find nothing instead of stopping the test.
std::vector<TBloc> Blocs(const QStringList& lignes) {
  QByteArray octets;
  for (const QString& l : lignes) octets += platform::toWindows1252(l) + "\r\n";
  QString erreur;
  const auto b = Analyse(octets, &erreur);
  EXPECT_TRUE(b.has_value()) << erreur.toStdString();
  return b.value_or(std::vector<TBloc>{});
}

// Finds block number rang, from 0, among those with the key. The pointer leads into the vector
// passed in, so that vector must outlive it.
const TBloc* Bloc(const std::vector<TBloc>& b, const char* cle, int rang = 0) {
  // rang goes down only on a block whose key matches, since && skips the decrement for the others.
  for (const TBloc& x : b)
    if (x.cle == cle && rang-- == 0) return &x;
  return nullptr;
}

QList<QByteArray> LignesBloc(const std::vector<TBloc>& b, const char* cle, int rang = 0) {
  const TBloc* x = Bloc(b, cle, rang);
  // A missing block gives the single line <absent>, which then appears in the failure message.
  // Where the size expected is 1, use Bloc to tell a missing block from a real one.
  return x != nullptr ? x->lignes : QList<QByteArray>{QByteArrayLiteral("<absent>")};
}

TEST_F(Exports, SweepFileOfThreeAndOfEightSeries) {
  const auto b3 = Blocs(FichierRegressi(Balayage(3, 10), Contexte(0, 1)));
  // Each of these blocks describes the variables line by line, so three series need four lines,
  // the time being the first.
  for (const char* cle : {"NOM VAR", "GENRE VAR", "UNITE VAR", "FORMAT VAR", "PRECISION VAR", "SIGNIF VAR", "INCERTITUDE"})
    EXPECT_EQ(LignesBloc(b3, cle).size(), 4) << cle;
  EXPECT_EQ(LignesBloc(b3, "NOM VAR"), (QList<QByteArray>{"t", "S0", "S1", "S2"}));
  EXPECT_EQ(LignesBloc(b3, "X"), (QList<QByteArray>{"t", "t", "t"}));
  EXPECT_EQ(LignesBloc(b3, "Y"), (QList<QByteArray>{"S0", "S1", "S2"}));
  EXPECT_EQ(LignesBloc(b3, "TRACE").size(), 3);
  EXPECT_EQ(LignesBloc(b3, "MONDE").size(), 3);
  EXPECT_EQ(Bloc(b3, "NOM VAR")->marque, '\xA3');

  const auto b8 = Blocs(FichierRegressi(Balayage(8, 10), Contexte(0, 1)));
  EXPECT_EQ(LignesBloc(b8, "NOM VAR").size(), 9);
  // The graph takes six curves at most, but the variables and the value rows still hold the time
  // and all eight series.
  EXPECT_EQ(LignesBloc(b8, "Y").size(), 6);
  const QList<QByteArray> valeurs = LignesBloc(b8, "VALEUR VAR");
  ASSERT_EQ(valeurs.size(), 10);
  for (const QByteArray& v : valeurs) EXPECT_EQ(v.split(' ').size(), 9);
}

TEST_F(Exports, XYGraphTakesTheAbscissaByItsSeries) {
  // Displayed in the order series 2, 0, 1; the abscissa is series 0, second on display.
  TDonnees d = Balayage(3, 4);
  d.modeGeneral = 1;
  d.VD = {2, 0, 1};
  d.VM[2].posVD = 0, d.VM[0].posVD = 1, d.VM[1].posVD = 2;
  // The abscissa is a series number, not a display position: read as a position, 0 would wrongly
  // select series 2.
  d.VoieAbsDo = 0;
  const auto b = Blocs(FichierRegressi(d, Contexte(0, 1)));
  EXPECT_EQ(LignesBloc(b, "X"), (QList<QByteArray>{"S0", "S0"}));
  // The other series follow in display order, 2 before 1, and the abscissa is not drawn against
  // itself.
  EXPECT_EQ(LignesBloc(b, "Y"), (QList<QByteArray>{"S2", "S1"}));
  EXPECT_EQ(LignesBloc(b, "TRACE"), (QList<QByteArray>{"3", "1"}));
  EXPECT_EQ(LignesBloc(b, "MONDE"), (QList<QByteArray>{"1", "1"}));
  // Eight series, the abscissa eighth: the six first others.
  TDonnees h = Balayage(8, 4);
  h.modeGeneral = 1;
  h.VoieAbsDo = 7;
  const auto b8 = Blocs(FichierRegressi(h, Contexte(0, 1)));
  // S7 is the abscissa, and of the seven others S6 falls to the limit of six curves.
  EXPECT_EQ(LignesBloc(b8, "Y"), (QList<QByteArray>{"S0", "S1", "S2", "S3", "S4", "S5"}));
  EXPECT_EQ(LignesBloc(b8, "X").size(), 6);
}

TEST_F(Exports, SpectrumFileListsEveryTimeSampleFromZero) {
  TDonnees d = Spectre(16, 16, 0);
  // For a spectrum the span does not choose the rows: all 16 samples are written and its start
  // only moves the origin of the times. Sample 0 is therefore at -0.004 s and sample 5 at 0.001 s.
  const auto b = Blocs(FichierRegressi(d, Contexte(0.004f, 0.008L)));
  const QList<QByteArray> v = LignesBloc(b, "VALEUR VAR");
  ASSERT_EQ(v.size(), 16);
  // The single 0.004f is not exactly 4 ms, yet the sample on the start must read 0 and not a tiny
  // remainder.
  EXPECT_EQ(v[4].split(' ')[0], QByteArray("0")) << "the sample on the span's start";
  EXPECT_EQ(v[0].split(' ')[0], QByteArray("-0.004"));
  EXPECT_EQ(v[5].split(' ')[0], QByteArray("0.001"));
  EXPECT_EQ(LignesBloc(b, "NOM VAR"), (QList<QByteArray>{"t", "S1"}));
  EXPECT_TRUE(LignesBloc(b, "MEMO GRANDEURS")[1].endsWith(platform::toWindows1252(QStringLiteral(" - ") + TextesUI[730])));
}

TEST_F(Exports, MeaningOfADefaultSeriesName) {
  TDonnees d = Balayage(2, 4);
  d.VM[0].sEnteteVMX = QStringLiteral("NM//ab3 M");      // cleaned "ab3 M": 4th "3", 6th "M"... (5 characters)
  d.VM[1].sEnteteVMX = QStringLiteral("NM//xyz3 M");     // cleaned "xyz3 M": 4th "3", 6th "M"
  const auto b = Blocs(FichierRegressi(d, Contexte(0, 1)));
  const QList<QByteArray> s = LignesBloc(b, "SIGNIF VAR");
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s[2], platform::toWindows1252(FormateTexte(TextesUI[918], {QStringLiteral("3")})));
  // In "ab3 M" the fourth character is a blank and there is no sixth, so the name does not fit the
  // pattern and gets the other text.
  EXPECT_EQ(s[1], platform::toWindows1252(FormateTexte(TextesUI[501], {QStringLiteral(" "), QStringLiteral(" ")})));
  // Renamed, the series means its name.
  d.VM[1].sEnteteVMX = QStringLiteral("Sortie");
  EXPECT_EQ(LignesBloc(Blocs(FichierRegressi(d, Contexte(0, 1))), "SIGNIF VAR")[2], QByteArray("Sortie"));
  // The name is still the default one in both calls, so the last argument decides: 2 gives a fixed
  // word and 3 a text that contains the name.
  EXPECT_EQ(SignificationSerie(QStringLiteral("NM//x"), QStringLiteral("x"), 2), QStringLiteral("Provisoire"));
  EXPECT_EQ(SignificationSerie(QStringLiteral("NM//x"), QStringLiteral("x"), 3), FormateTexte(TextesUI[924], {QStringLiteral("x")}));
}

TEST_F(Exports, BodeFileHasOnePageOfValidPointsPerSeries) {
  std::vector<std::pair<float, int>> points;
  // 40 points from 100 to 4000 Hz, of which those at 400, 1800 and 4000 Hz have an error. That
  // leaves 37, with 500 Hz as the fourth and 3900 Hz as the last.
  for (int k = 0; k < 40; ++k) points.emplace_back(100.0f * (k + 1), k == 3 || k == 17 || k == 39 ? 2 : 0);
  TDonnees d = Bode(points, 2);
  d.CMB[0].nbVBodeCorrX = 40;  // a stale count is not trusted
  const auto b = Blocs(FichierRegressi(d, Contexte(0, 1)));
  // A block of rank 1 and none of rank 2 means exactly two pages, one for each series.
  ASSERT_NE(Bloc(b, "VALEUR VAR", 1), nullptr);
  EXPECT_EQ(Bloc(b, "VALEUR VAR", 2), nullptr);
  const QList<QByteArray> v = LignesBloc(b, "VALEUR VAR");
  ASSERT_EQ(v.size(), 37);
  EXPECT_EQ(v[3].split(' ')[0], QByteArray("500")) << "the point with an error is left out";
  EXPECT_EQ(v.last().split(' ')[0], QByteArray("3900"));
  EXPECT_EQ(LignesBloc(b, "NOM VAR")[2], QByteArray("\x85"));
  EXPECT_EQ(LignesBloc(b, "INCERTITUDE"), (QList<QByteArray>{"1.0E-01", "0.0002", "0.0628318530717959"}));
}

TEST_F(Exports, ImpedanceFileOfTheNyquistDiagramAlone) {
  TDonnees d;
  d.modeGeneral = 4;
  d.nbCourbesZ = d.nbCDZ = 1;
  d.CDZ = {0};
  // Only the last of the five display flags is set, which asks for the Nyquist diagram: the
  // imaginary part against the real part, without the frequency as abscissa.
  d.ModesZ = {false, false, false, false, true};
  TSerieZ s;
  TEZ p;
  p.fr2 = 50, p.ZZ = 10, p.PhiZ = 0.5f;
  s.VZ = {p};
  d.CMZ = {s};
  TContexteRegressi c = Contexte(0, 1);
  c.unModeZZActif = false;
  const auto b = Blocs(FichierRegressi(d, c));
  EXPECT_EQ(LignesBloc(b, "X"), (QList<QByteArray>{"ReZ"}));
  EXPECT_EQ(LignesBloc(b, "Y"), (QList<QByteArray>{"ImZ"}));
  EXPECT_EQ(LignesBloc(b, "UNITE VAR")[1], QByteArray("\x9D"));
  // Modulus and phase shown: f against Z and the phase.
  d.ModesZ = {false, false, true, true, false};
  c.unModeZZActif = true;
  const auto b2 = Blocs(FichierRegressi(d, c));
  EXPECT_EQ(LignesBloc(b2, "Y"), (QList<QByteArray>{"Z", "\x85"}));
  // The two curves get different MONDE numbers, whereas both curves of the XY graph above share 1.
  EXPECT_EQ(LignesBloc(b2, "MONDE"), (QList<QByteArray>{"1", "2"}));
}

TEST_F(Exports, NumbersOfTheFileCarryAPointUnderACommaLocale) {
  const TContexteRegressi c = Contexte(0, 0.0015L, QLatin1Char(','));
  // An interval of 0.1 ms gives times with decimals, so a separator taken from the context would
  // show up as a comma.
  const QStringList l = FichierRegressi(Balayage(2, 10, 0.0001), c);
  QByteArray octets;
  for (const QString& x : l) octets += platform::toWindows1252(x) + "\r\n";
  EXPECT_TRUE(octets.contains('\xA3'));
  QString erreur;
  const auto b = Analyse(octets, &erreur);
  ASSERT_TRUE(b.has_value()) << erreur.toStdString();
  for (const QByteArray& x : LignesBloc(*b, "INCERTITUDE")) EXPECT_FALSE(x.contains(',')) << x.toStdString();
  EXPECT_EQ(LignesBloc(*b, "INCERTITUDE")[0], QByteArray("1.0E-04"));
  const QList<QByteArray> valeurs = LignesBloc(*b, "VALEUR VAR");
  ASSERT_EQ(valeurs.size(), 10);
  // The first row is the time 0 with the values 0 and 1, which need no decimals, so a point is
  // required only from the next row on.
  for (qsizetype i = 0; i < valeurs.size(); ++i) {
    EXPECT_FALSE(valeurs[i].contains(','));
    // From the second row on, the time has decimals.
    if (i > 0) {
      EXPECT_TRUE(valeurs[i].contains('.')) << valeurs[i].toStdString();
    }
  }
  // The memo keeps the locale's separator in its duration.
  EXPECT_TRUE(LignesBloc(*b, "MEMO GRANDEURS")[1].contains(',')) << LignesBloc(*b, "MEMO GRANDEURS")[1].toStdString();
}

TEST_F(Exports, MergedBodeTableMatchesExactFrequencies) {
  struct TCas {
    std::vector<float> premiere, seconde;
    // The frequencies of both curves merged in increasing order, each once: a frequency common to
    // both gives a single row.
    std::vector<float> lignes;
    std::vector<std::pair<int, int>> vides;  // (row, series) without a point
  };
  // The cases are equal curves, disjoint ones, and interleaved ones that share 30 Hz only. In that
  // third case row 1 is 20 Hz, which the first curve lacks, hence the pair {1, 0}.
  const std::vector<TCas> cas = {
      {{10, 20, 30}, {10, 20, 30}, {10, 20, 30}, {}},
      {{10, 20}, {100, 200}, {10, 20, 100, 200}, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
      {{10, 30, 50}, {20, 30, 60}, {10, 20, 30, 50, 60}, {{0, 1}, {1, 0}, {3, 1}, {4, 0}}},
      // Frequencies that round to the same whole hertz stay apart.
      {{10.2f}, {10.4f}, {10.2f, 10.4f}, {{0, 1}, {1, 0}}},
  };
  for (const TCas& c : cas) {
    // Bode would give both series the same points, so it is asked for empty curves that are filled
    // below. nbVBode stays 0, so the expected rows can come only from the points in VBode.
    TDonnees d = Bode({}, 2);
    for (std::size_t s = 0; s < 2; ++s)
      for (float f : s == 0 ? c.premiere : c.seconde) {
        TEBode p;
        // The two series have different values, so cells put under the wrong series are noticed.
        p.fr2 = f, p.tr = s == 0 ? 0.5f : 0.25f, p.phi = s == 0 ? -1 : -2;
        d.CMB[s].VBode.push_back(p);
      }
    const std::vector<TLigneBodeFusionnee> t = TableBodeFusionnee(d);
    ASSERT_EQ(t.size(), c.lignes.size());
    for (std::size_t r = 0; r < t.size(); ++r) {
      EXPECT_EQ(t[r].frequence, c.lignes[r]);
      // One cell for the frequency and two for each of the two series. Series s has its ratio in
      // cell 2s + 1 and its phase in cell 2s + 2.
      ASSERT_EQ(t[r].cellules.size(), 5);
      EXPECT_EQ(t[r].cellules[0].toFloat(), c.lignes[r]);
      for (int s = 0; s < 2; ++s) {
        const bool vide = std::find(c.vides.begin(), c.vides.end(), std::pair<int, int>(static_cast<int>(r), s)) != c.vides.end();
        EXPECT_EQ(t[r].cellules[2 * s + 1], vide ? QString(kCelluleVideRegressi) : (s == 0 ? QStringLiteral("0.5") : QStringLiteral("0.25")))
            << r << " " << s;
        EXPECT_EQ(t[r].cellules[2 * s + 2], vide ? QString(kCelluleVideRegressi) : (s == 0 ? QStringLiteral("-1") : QStringLiteral("-2")));
      }
    }
    // The page holds the table's rows.
    const auto b = Blocs([&] {
      // A page does not start with the file's first line, which Analyse requires, so it is added
      // in front.
      QStringList l{QString::fromLatin1(kPremiereLigneRegressi)};
      return l + PageRegressi(d, Contexte(0, 1));
    }());
    EXPECT_EQ(LignesBloc(b, "VALEUR VAR").size(), static_cast<qsizetype>(c.lignes.size()));
  }
}

TEST_F(Exports, EveryModeGivesAWellFormedFile) {
  // An impedance record without a single curve must still give a file with its comment and graph
  // blocks.
  TDonnees z;
  z.modeGeneral = 4;
  const std::vector<TDonnees> records = {Balayage(2, 5), Spectre(8, 8, 0), Bode({{1, 0}}, 1), z};
  for (const TDonnees& d : records) {
    const QStringList l = FichierRegressi(d, Contexte(0, 1));
    ASSERT_FALSE(l.isEmpty());
    const auto b = Blocs(l);
    EXPECT_NE(Bloc(b, "COM PERSO"), nullptr) << d.modeGeneral;
    EXPECT_NE(Bloc(b, "GRAPHE VAR"), nullptr) << d.modeGeneral;
  }
  TDonnees autre;
  autre.modeGeneral = 7;
  // A mode the file does not handle gives no lines at all, not even the first line of the format.
  EXPECT_TRUE(FichierRegressi(autre, Contexte(0, 1)).isEmpty());
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("absent/f.rw3"));
  EXPECT_EQ(EnregistrerREGRESSI(chemin, Balayage(1, 2), Contexte(0, 1)), FormateTexte(TextesUI[499], {chemin, QStringLiteral("\r\n")}));
}

TEST_F(Exports, LineBreaksInNamesKeepEveryLineAndBlock) {
  TDonnees d = Balayage(2, 3);
  // Each character of the line break becomes one blank, so CR LF leaves two: "a  b". Written as it
  // is, the break would add a line to the table and make the counts in the block headers wrong.
  d.VM[0].sEnteteVMX = QStringLiteral("a\r\nb");
  d.nomCentraleDo = QStringLiteral("QL7\n2");
  const QStringList table = LignesExportTexte(d, Contexte(0, 1), QLatin1Char(';'));
  EXPECT_EQ(table.size(), 7 + 3);
  for (const QString& l : table) EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')));
  EXPECT_EQ(table[5], QStringLiteral("t(s);a  b(V);S1(V)"));
  const auto b = Blocs(FichierRegressi(d, Contexte(0, 1)));
  EXPECT_EQ(LignesBloc(b, "NOM VAR"), (QList<QByteArray>{"t", "a  b", "S1"}));
  // Blocs has already checked each header's count against the lines, and the three rows show that
  // the names' line breaks shifted nothing into the values.
  EXPECT_EQ(LignesBloc(b, "VALEUR VAR").size(), 3);
}

}  // namespace exports_test
