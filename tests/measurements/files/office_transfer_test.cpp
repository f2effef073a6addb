// The spreadsheet transfers: sheet names and their counter, the SYLK cell data, the detection of
// the desktop's spreadsheet programs, and the workbook (.xlsx) and sheet (.ods) files re-opened
// with the readers of the desktop's own tools (openpyxl, odfpy under Debian's Python).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/string_helpers.h"
#include "foundation/text_template.h"
#include "measurements/files/office_detection.h"
#include "measurements/files/office_transfer.h"
#include "measurements/files/ods_layouts.h"
#include "measurements/files/sylk_clipboard.h"
#include "measurements/files/sylk_data.h"
#include "platform/windows1252.h"
#include "platform/numerics.h"
#include "tests/support/build_folders.h"
#include "tests/support/office_transfer_base.h"
#include "tests/support/qt_test_app.h"

namespace office_transfer_test {

// The texts of the interface and the decimal separator are globals of the process, and some tests
// change them: one replaces a catalogue text, another sets a comma. The fixture therefore resets
// both before and after each test, so that no result depends on the order in which the tests run.
class Transferts : public testing::Test {
 protected:
  void SetUp() override {
    // The variable must be set before tzset, which makes the C library read it again. With UTC, a
    // time converted to local time does not depend on the zone of the machine.
    qputenv("TZ", "UTC");
    ::tzset();
    testing_support::qtApp();
    InitialiseTextesUI();
    SeparateurDecimal = QLatin1Char('.');
  }
  void TearDown() override {
    // Undoes what a test may have left in the globals, for the tests of the same process that do
    // not use this fixture.
    InitialiseTextesUI();
    SeparateurDecimal = QLatin1Char('.');
  }
};

// ---- SYLK data as a suite reads them -----------------------------------------------------------

// The cell records of SYLK data; records of other kinds are skipped.
std::vector<TCelluleSylk> LitSylk(const QByteArray& donnees) {
  // Reads record by record, then field by field: the first letter of a field says what it holds
  // and the rest is its value. Each record starts from a fresh cell, so a position is not carried
  // over from the record before.
  std::vector<TCelluleSylk> cellules;
  for (const QByteArray& enregistrement : donnees.split('\n')) {
    QByteArray e = enregistrement;
    // The records end with CR LF and the split removes the LF alone. A CR left in place would
    // follow the closing quote of a text, and that quote would then no longer be found at the end
    // of the field.
    if (e.endsWith('\r')) e.chop(1);
    if (!e.startsWith("C;")) continue;
    TCelluleSylk c;
    // Tells a record with a K field from one that gives a position without a value; the latter
    // yields no cell.
    bool valeurLue = false;
    qsizetype i = 2;
    while (i < e.size()) {
      // A field runs to the next single ";"; ";;" stands for one ";" inside it.
      QByteArray champ;
      // The escape has to be undone while the field is being cut: K"a;;b" gives the one field
      // K"a;b", whereas a plain split on the semicolon would give three pieces and lose the text
      // after the first.
      while (i < e.size()) {
        if (e[i] == ';') {
          if (i + 1 < e.size() && e[i + 1] == ';') {
            champ += ';';
            i += 2;
            continue;
          }
          break;
        }
        champ += e[i++];
      }
      // Steps over the semicolon that ended the field. After the last field this moves one past
      // the end, which the condition of the outer loop accepts.
      ++i;
      // A lone semicolon where a field should begin gives an empty field, which has no first
      // letter to switch on.
      if (champ.isEmpty()) continue;
      const QByteArray reste = champ.mid(1);
      switch (champ[0]) {
        case 'X': c.x = reste.toInt(); break;
        case 'Y': c.y = reste.toInt(); break;
        case 'K':
          valeurLue = true;
          if (reste.startsWith('"')) {
            c.texte = true;
            // Strips the outer quotes and leaves those inside the text: for "a" the rest has 3
            // bytes and mid(1, 1) gives a. A rest made of one quote both starts and ends with it,
            // hence the size test; the length -1 then takes what follows the quote, which is
            // nothing.
            c.t = platform::fromWindows1252(reste.mid(1, reste.endsWith('"') && reste.size() > 1 ? reste.size() - 2 : -1));
          } else {
            c.v = reste.toDouble();
          }
          break;
        default: break;
      }
    }
    // SYLK positions count from 1, so a record whose X or Y reads as 0, as toInt gives for a
    // malformed number, is no cell.
    if (valeurLue && c.x > 0 && c.y > 0) cellules.push_back(c);
  }
  return cellules;
}

// ---- Records ------------------------------------------------------------------------------------

// A sweep of `n` series of `points` samples: sample j of series i is i + j / 10; series i is
// named "S<i>" behind a prefix that the tables drop.
TDonnees Balayage(int n, int points, double dt = 0.001) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.modeGeneral = 0;
  // The record holds as many channels as it selects; a test that wants a part of them or another
  // order replaces VD and, where the count changes, nbVD.
  d.nbVM = d.nbVD = n;
  d.dtDo = dt;
  d.nbPtsDo = {points, 0};
  // The duration runs one step past the last sample: 50 samples at 1 ms last 0.050 s, while the
  // last sample lies at 0.049 s. The tests that want every sample end their span at the latter.
  d.dureeTotaleDo = points * dt;
  d.VM.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(i)];
    v.sEnteteVMX = QStringLiteral("NM/ UEA%1").arg(i);
    // The value depends on both the series and the sample, so a shifted row or a swapped column
    // shows in the checks: sample 25 of series 1 holds 3.5.
    for (int j = 0; j < points; ++j) v.tvA[0].push_back(static_cast<float>(i + j / 10.0));
    // VD holds indices into VM in the order of the table's columns; here the channels keep their
    // own order.
    d.VD.push_back(i);
  }
  return d;
}

// A Bode (or impedance) record of `n` series of `points` points; point j of series k has the
// frequency 10·(j+1)·(k+1) and is in error when `erreur(k, j)`.
TDonnees BodeZ(bool impedance, int n, int points, const std::function<bool(int, int)>& erreur = {}) {
  // Both the Bode and the impedance series are filled whatever the mode. What differs is the mode,
  // the list of selected series and its count, so a transfer that reads the wrong family finds an
  // empty selection.
  TDonnees d;
  d.heureAcq = 45292.5;
  d.nomCentraleDo = QStringLiteral("SIMULATION QL7");
  d.modeGeneral = impedance ? 4 : 3;
  for (int k = 0; k < n; ++k) {
    TSerieBode b;
    TSerieZ z;
    b.sEnteteCMB = QStringLiteral("B/ H%1").arg(k);
    z.sEnteteCMZ = QStringLiteral("Z/ Z%1").arg(k);
    for (int j = 0; j < points; ++j) {
      TEZ p;
      // The frequency depends on the series as well as the point: point 2 of series 1 is at 10 · 3
      // · 2 = 60 Hz. The other quantities depend on the point alone, 2.5, -2 and 0.02 for point 2.
      p.fr2 = static_cast<float>(10.0 * (j + 1) * (k + 1));
      p.tr = p.ZZ = static_cast<float>(0.5 + j);
      p.db = p.LogZZ = static_cast<float>(-j);
      p.phi = p.PhiZ = static_cast<float>(0.01 * j);
      // An empty function tests as false, so without the last argument no point is in error.
      p.err = erreur && erreur(k, j) ? 2 : 0;
      b.VBode.push_back(p);
      z.VZ.push_back(p);
    }
    b.nbVBode = z.nbVZ = points;
    // The stored count of valid points is not trusted by the tables.
    b.nbVBodeCorrX = z.nbVZCorrX = points;
    d.CMB.push_back(b);
    d.CMZ.push_back(z);
    (impedance ? d.CDZ : d.CDB).push_back(k);
  }
  d.nbCDB = impedance ? 0 : n;
  d.nbCDZ = impedance ? n : 0;
  return d;
}

// A spectrum of Fourier type 1 on VMS[0], its harmonics j·FreqFond.
TDonnees SpectreFourier(int lignes, int harmoniques) {
  TDonnees d;
  d.heureAcq = 45292.5;
  d.modeGeneral = 2;
  d.TypeSpectre = 1;
  // An odd number of samples for the lines asked: 8 lines give 17 samples. The time columns are
  // thus longer than a column of one value per line.
  d.nbPtsDoS = 2 * lignes + 1;
  d.dtDoS = 0.001;
  d.dureeTotaleDoSX = d.nbPtsDoS * d.dtDoS;
  d.FreqFond = 123.4567f;
  d.nbF = harmoniques;
  for (int j = 0; j < harmoniques; ++j) {
    d.amplF.push_back(1.0 / (j + 1));
    d.phiF.push_back(0.1 * j);
  }
  for (int s = 0; s < 2; ++s) {
    TVoieMesureeSpectre v;
    v.sEnteteVMS = QStringLiteral("S/ [spectre%1]").arg(s);
    // The hundreds tell the spectrum and the rest the sample: sample 2 is 2 in spectrum 0 and 102
    // in spectrum 1.
    for (int i = 0; i < d.nbPtsDoS; ++i) v.tvA[0].push_back(static_cast<float>(s * 100 + i));
    d.VMS.push_back(v);
  }
  // The selection names spectrum 1 although the Fourier tables are expected to show spectrum 0. A
  // transfer that followed the selection here would write the name spectre1 and values from 100
  // up, and the tests would see it.
  d.CDS = {1};
  d.nbCDS = 1;
  return d;
}

// The span and display limits that a transfer is given besides the record. The separator is a
// point although the locale is French, whose own is a comma, so the two settings disagree on
// purpose of the tests' expected texts.
TContexteClasseur Contexte(float t0, long double tFin) {
  TContexteClasseur c;
  c.exportation.t0 = t0;
  c.exportation.tFin = tFin;
  c.exportation.locale = QLocale(QLocale::French, QLocale::France);
  c.exportation.separateurDecimal = QLatin1Char('.');
  c.fg1BodeZ = 10;
  c.fg2BodeZ = 100000;
  c.f1DecEntBodeZ = 10;
  return c;
}

// ---- Reading the files back ---------------------------------------------------------------------

// The reader of the desktop's tools, one process for all the files of the run (Python and its
// readers take a good part of a second to start); started again if it ended.
class TLecteurTableurs {
 public:
  static TLecteurTableurs& Commun() {
    static auto* lecteur = new TLecteurTableurs;  // the process ends with the run's: its input closes
    return *lecteur;
  }
  // The reader's answer for a file (its sheets, or its error).
  QJsonObject Lit(const QString& chemin) {
    // Covers both the first request and a reader that has ended since the last one. The exchange
    // is one path per line on its input and one line of JSON per path on its output, which is why
    // a path is followed by a line feed.
    if (p_.state() != QProcess::Running) {
      p_.start(QStringLiteral("/usr/bin/python3"),
               {testing_support::CheminSources("/tests/measurements/files/office_reader.py"), QStringLiteral("--serve")});
      if (!p_.waitForStarted(30000)) return Erreur(QStringLiteral("the reader did not start"));
    }
    p_.write(chemin.toUtf8() + '\n');
    // Waits for a whole line, since an answer may arrive in several pieces and half a JSON
    // document does not parse. The limit of 180 s applies to each wait for more data and not to
    // the whole answer. On failure the reader's error output goes into the returned error, where
    // the tests print it.
    while (!p_.canReadLine())
      if (!p_.waitForReadyRead(180000))
        return Erreur(QStringLiteral("no answer from the reader: ") + QString::fromUtf8(p_.readAllStandardError()));
    // A line that is not a JSON object gives an empty one, which a caller sees as a file without
    // sheets and without an error text.
    return QJsonDocument::fromJson(p_.readLine()).object();
  }

 private:
  static QJsonObject Erreur(const QString& texte) { return {{QStringLiteral("error"), texte}}; }
  QProcess p_;
};

// The content of a file as it was when the object was built: a transfer that writes the file again
// needs a new object to be seen. Questions about a sheet or a cell that does not exist get empty
// answers instead of failing, so a test that expects absence has to ask presente or aUneValeur.
class TTableurLu {
 public:
  explicit TTableurLu(const QString& chemin) {
    // A failed reading leaves the list of sheets empty and the reason in erreur; the constructor
    // itself reports nothing to the test.
    const QJsonObject reponse = TLecteurTableurs::Commun().Lit(chemin);
    erreur = reponse.value(QStringLiteral("error")).toString();
    for (const QJsonValue& f : reponse.value(QStringLiteral("sheets")).toArray()) feuilles_.push_back(f.toObject());
  }
  QStringList noms() const {
    QStringList n;
    for (const QJsonObject& f : feuilles_) n << f.value(QStringLiteral("name")).toString();
    return n;
  }
  QJsonObject feuille(const QString& nom) const {
    for (const QJsonObject& f : feuilles_)
      if (f.value(QStringLiteral("name")).toString() == nom) return f;
    return {};
  }
  // The reference is in the A1 style, as Ref builds it. A missing sheet and a missing cell both
  // give an empty object.
  QJsonObject cellule(const QString& nom, const QString& ref) const {
    return feuille(nom).value(QStringLiteral("cells")).toObject().value(ref).toObject();
  }
  bool presente(const QString& nom, const QString& ref) const {
    return feuille(nom).value(QStringLiteral("cells")).toObject().contains(ref);
  }
  // A cell with a number or a text (a formatted empty cell holds none).
  bool aUneValeur(const QString& nom, const QString& ref) const {
    return presente(nom, ref) && cellule(nom, ref).value(QStringLiteral("k")).toString() != QStringLiteral("e");
  }
  QString texte(const QString& nom, const QString& ref) const { return cellule(nom, ref).value(QStringLiteral("v")).toString(); }
  // NaN stands for a missing cell or one that holds a text. It equals no number, so a comparison
  // with any expected value fails, where a default of 0 would pass for an expected 0.
  double nombre(const QString& nom, const QString& ref) const { return cellule(nom, ref).value(QStringLiteral("v")).toDouble(NAN); }
  QStringList fusions(const QString& nom) const {
    QStringList l;
    for (const QJsonValue& v : feuille(nom).value(QStringLiteral("merges")).toArray()) l << v.toString();
    return l;
  }
  // Takes the first chart of the sheet; a sheet without one gives an empty object, whose series
  // are then an empty list.
  QJsonObject graphique(const QString& nom) const {
    return feuille(nom).value(QStringLiteral("charts")).toArray().first().toObject();
  }
  QString erreur;

 private:
  std::vector<QJsonObject> feuilles_;
};

// The value a table holds for a number: single precision, 6 significant digits.
double Attendu(long double x) { return QString::fromLatin1(TexteValeurSylk(x)).toDouble(); }

// The column counts from 0 and the row from 1, as the sheet shows it: Ref(3, 6) is D6. Rows in the
// workbook model count from 0, so the two must not be mixed.
QString Ref(int colonne, int ligne) { return NumeroVersColonne(colonne) + QString::number(ligne); }

// The window as the transfers see it: every message, status text and opened file recorded.
class THoteEnregistre : public testing_support::HoteTransfertTableurVide {
 public:
  void information(const QString& t) override { messages << t; }
  // Information and warnings go into one list, so a test that finds it empty knows that neither
  // was shown.
  void avertissement(const QString& t) override { messages << t; }
  void etat(const QString& t) override { etats << t; }
  void jauge(bool visible, int p) override {
    // The call that hides the gauge is not recorded, so the last entry is the last percentage that
    // was shown.
    if (visible) progressions.push_back(p);
  }
  int choixCible(bool) override {
    ++questions;
    return reponse;
  }
  bool ouvre(const QString& chemin) override {
    // The path is noted before the answer, so a file that no program could open appears in the
    // list as well; its presence says that the opening was tried, not that it succeeded.
    ouverts << chemin;
    return ouvreurPresent;
  }
  void passageVersPP(const QByteArray& enregistrements) override { blocs.push_back(enregistrements); }
  QStringList messages, etats, ouverts;
  std::vector<QByteArray> blocs;
  std::vector<int> progressions;
  // The answer -1 stands for a dialog closed without a choice, which ends the transfer; 1 chooses
  // the previous workbook.
  int questions = 0, reponse = -1;
  bool ouvreurPresent = true;
};

// ---- Sheet names --------------------------------------------------------------------------------

TEST_F(Transferts, SheetNamesCountOnWithLettersAfterTheirNumber) {
  const std::vector<QString> bases = NomsFeuillesClasseur();
  struct TCas {
    const char* nom;
    const char* suivant;
  };
  // The letters count like the columns of a sheet: z is followed by aa and az by ba. The list of
  // base names tells where a name ends and its counter begins, as XY ends in letters itself: XY
  // goes on to XYa. A tail that is no counter, such as -x, is dropped and the base name is
  // returned.
  const TCas cas[] = {
      {"Données_Bal_XY1", "Données_Bal_XY1a"},   {"Données_Bal_XY1a", "Données_Bal_XY1b"},
      {"Données_Bal_XY1z", "Données_Bal_XY1aa"}, {"Données_Bal_XY12az", "Données_Bal_XY12ba"},
      {"Données_Bal_XY", "Données_Bal_XYa"},     {"Données_Bal_XYz", "Données_Bal_XYaa"},
      {"Données_Bal_XY-x", "Données_Bal_XY"},    {"Données_Spectre3", "Données_Spectre3a"},
      {"Spectre3b", "Spectre3c"},
  };
  for (const TCas& c : cas) EXPECT_EQ(NomSuivant(QString::fromUtf8(c.nom), bases), QString::fromUtf8(c.suivant)) << c.nom;
}

// The names already in the workbook differ from the wanted ones by capitals, accented letters
// included. XY2 and XY2a are both taken in that sense, so the counter has to move twice and stops
// at XY2b.
TEST_F(Transferts, ATakenSheetNameMovesOnIgnoringTheCaseOfItsLetters) {
  TClasseur classeur;
  for (const char* n : {"DONNéES_BAL_XY2", "données_bal_xy2a"}) classeur.feuilles.push_back(TFeuille{QString::fromUtf8(n), {}, {}, {}, {}});
  EXPECT_EQ(NomFeuilleClasseur(0, 2, classeur), QStringLiteral("Données_Bal_XY2b"));
  // Another kind of sheet with the same number is free at once, as its name has another base.
  EXPECT_EQ(NomFeuilleClasseur(3, 2, classeur), QStringLiteral("Courbes_XY2"));
  // The sheet layouts count the same way from their own base names.
  TClasseur document;
  document.feuilles.push_back(TFeuille{QStringLiteral("Données BAL et XY2"), {}, {}, {}, {}});
  // XY2 is here the base name with a transfer number, so the next name adds a letter and does not
  // raise the number to 3, which would belong to another transfer.
  EXPECT_EQ(NomUnique(QStringLiteral("Données BAL et XY2"), document, NomsFeuillesTableur()), QStringLiteral("Données BAL et XY2a"));
  document.feuilles.push_back(TFeuille{QStringLiteral("Données BAL et XY2a"), {}, {}, {}, {}});
  EXPECT_EQ(NomUnique(QStringLiteral("Données BAL et XY2"), document, NomsFeuillesTableur()), QStringLiteral("Données BAL et XY2b"));
}

TEST_F(Transferts, ANameFromALanguageFileStaysAValidSheetName) {
  // The replaced text is too long and holds characters that a sheet name may not contain. The
  // transfer number has to survive the shortening, so the text must be cut before the number is
  // added and not after it.
  catalogue_detail::AffecteTexteUI(427, QStringLiteral("Very long data sheet name [sweep/XY]: *?"));
  TClasseur classeur;
  const QString nom = NomFeuilleClasseur(0, 12, classeur);
  EXPECT_LE(nom.size(), kLongueurNomFeuilleMax);
  EXPECT_TRUE(nom.endsWith(QStringLiteral("12"))) << nom.toStdString();
  for (const QChar c : QStringLiteral("[]:*?/\\")) EXPECT_FALSE(nom.contains(c)) << nom.toStdString();
  // Taken, it still moves on within the limit.
  classeur.feuilles.push_back(TFeuille{nom, {}, {}, {}, {}});
  // The name taken is already shortened, so a letter added at its end could pass the limit. The
  // new name must differ from it and still fit.
  const QString suivant = NomFeuilleClasseur(0, 12, classeur);
  EXPECT_NE(suivant, nom);
  EXPECT_LE(suivant.size(), kLongueurNomFeuilleMax);
}

// ---- SYLK data ----------------------------------------------------------------------------------

TEST_F(Transferts, TheSylkDataOfAnEmptyBlockIsTheIdRecordAndTheTrailer) {
  const QByteArray d = DonneesSYLKCalc({});
  // The ID record with its CR LF takes 12 bytes and the trailer 11: eight quotes, two bytes and a
  // zero byte. The trailer is built from pieces with their lengths because a zero byte ends a
  // plain C string.
  EXPECT_EQ(d.size(), 23);
  EXPECT_TRUE(d.startsWith("ID;PSCALC3\r\n"));
  EXPECT_EQ(d.mid(12), QByteArray(8, '"') + QByteArray("\xEE\xFE", 2) + QByteArray(1, '\0'));
}

TEST_F(Transferts, SylkValuesUseAPointAndSixSignificantDigitsInAnyLocale) {
  struct TCas {
    long double v;
    const char* texte;
  };
  // The cases lie on both sides of the change to an exponent: 0.000012 is written in full and
  // 0.0000012 as 1.2E-06. 1234567 has seven digits and is rounded to six, with an exponent that
  // has no plus sign.
  const TCas cas[] = {{0.5L, "0.5"}, {0.000012L, "0.000012"}, {0.0000012L, "1.2E-06"}, {1234567.0L, "1.23457E06"}, {-2.25L, "-2.25"}};
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    // The separator of the interface must not reach the data: with a comma the same bytes are
    // expected as with a point.
    SeparateurDecimal = separateur;
    for (const TCas& c : cas) EXPECT_EQ(TexteValeurSylk(c.v), QByteArray(c.texte)) << c.texte;
  }
}

TEST_F(Transferts, ASemicolonInATextCannotStartAnotherRecord) {
  TBlocSylk b;
  // The text imitates the end of a record and the start of another. CR and LF each become a blank,
  // hence the two blanks in the expected text, and each semicolon is doubled, so the text stays
  // one field of one record.
  b.texte(1, 1, QStringLiteral("a;b\r\nC;X9;Y9;K\"x\""));
  b.valeur(2, 1, 0.25);
  EXPECT_TRUE(b.enregistrements().startsWith("C;X1;Y1;K\"a;;b  C;;X9;;Y9;;K\"x\"\"\r\n"));
  const std::vector<TCelluleSylk> cellules = LitSylk(DonneesSYLKCalc(b.enregistrements()));
  // A text that broke out of its record would show here as a third cell at column 9, row 9.
  ASSERT_EQ(cellules.size(), 2u);
  EXPECT_TRUE(cellules[0].texte);
  EXPECT_EQ(cellules[0].t, QStringLiteral("a;b  C;X9;Y9;K\"x\""));
  EXPECT_EQ(cellules[1].x, 2);
  EXPECT_DOUBLE_EQ(cellules[1].v, 0.25);
}

// ---- Detection and progress ---------------------------------------------------------------------

// The program the desktop opens a transferred file with, as the transfers ask it before they open
// the file (else they say where the file is): the default application of the file's type, asked
// of xdg-mime, nothing where the type has none or the tool is missing.
TEST_F(Transferts, TheDefaultProgramOfAFileTypeIsAskedOfTheDesktop) {
  QTemporaryDir outils;
  const QString script = QDir(outils.path()).filePath(QStringLiteral("xdg-mime"));
  {
    // The inner scope closes the file before the script is run, so its text has left the buffer
    // and the file is no longer open for writing.
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
            "[ \"$3\" = application/vnd.oasis.opendocument.spreadsheet ] && echo libreoffice-calc.desktop\n"
            "exit 0\n");
  }
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
  const QByteArray chemin = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(outils.path()) + ':' + chemin);
  EXPECT_EQ(ApplicationParDefaut(kTypeMimeOds), QStringLiteral("libreoffice-calc.desktop"));
  EXPECT_EQ(ApplicationParDefaut(kTypeMimeXlsx), QString());
  // The folder named here does not exist, so the path leads to no xdg-mime at all.
  qputenv("PATH", QFile::encodeName(QDir(outils.path()).filePath(QStringLiteral("vide"))));
  EXPECT_EQ(ApplicationParDefaut(kTypeMimeOds), QString()) << "no xdg-mime";
  // The path belongs to the whole process and later tests start programs too. The checks after its
  // change are EXPECTs, which go on after a failure, so this line is still reached.
  qputenv("PATH", chemin);
}

// A transfer option read from the settings that is neither 1 (the same workbook) nor 3 (ask)
// writes a new workbook at every transfer, as 0 does, without a question.
TEST_F(Transferts, OptionsTheTransfersDoNotKnowWriteANewWorkbook) {
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  const TDonnees d = Balayage(1, 10);
  // The first transfer gives the loop a previous workbook to differ from. With the three options
  // that follow, four files are expected in all.
  t.TransfertExcelPP(d, Contexte(0, 0.009L), 0);
  for (int option : {2, 7, -1}) {
    SCOPED_TRACE(option);
    ASSERT_FALSE(h.ouverts.empty());
    const QString precedent = h.ouverts.last();
    t.TransfertExcelPP(d, Contexte(0, 0.009L), option);
    EXPECT_NE(h.ouverts.last(), precedent);
  }
  EXPECT_EQ(h.ouverts.size(), 4);
  EXPECT_EQ(h.questions, 0);
}

TEST_F(Transferts, ProgressNeverDividesByZero) {
  // A total of zero or less counts as finished, and a count beyond the total stays at 100; 1 of 3
  // gives 33, without its fraction.
  EXPECT_EQ(Progression(0, 0), 100);
  EXPECT_EQ(Progression(3, -1), 100);
  EXPECT_EQ(Progression(1, 3), 33);
  EXPECT_EQ(Progression(5, 10), 50);
  EXPECT_EQ(Progression(12, 10), 100);
  // A one-sample sweep and a two-bin spectrum end at 100 % without a division by zero.
  for (TDonnees d : {Balayage(1, 1), SpectreFourier(1, 1)}) {
    THoteEnregistre h;
    QTemporaryDir dossier;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertOOLOCalcPP(d, Contexte(0, 0.0005L), 0, 1);
    ASSERT_FALSE(h.progressions.empty());
    EXPECT_EQ(h.progressions.back(), 100);
  }
}

// ---- Workbook transfer ----------------------------------------------------------------------------

TEST_F(Transferts, WorkbookTransfersNameTheirSheetsAndNeverReplaceAFile) {
  QTemporaryDir dossier;
  // A file of the user's already has the first name.
  const QString premier = QDir(dossier.path()).filePath(TextesUI[436] + QStringLiteral("-1.xlsx"));
  {
    QFile f(premier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("à l'utilisateur");
  }
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  const TDonnees d = Balayage(2, 50);
  t.TransfertExcelPP(d, Contexte(0, 0.049L), 0);
  t.TransfertExcelPP(d, Contexte(0, 0.049L), 1);
  ASSERT_EQ(h.ouverts.size(), 2);
  EXPECT_EQ(h.ouverts[0], h.ouverts[1]);
  EXPECT_EQ(QFileInfo(h.ouverts[0]).fileName(), TextesUI[436] + QStringLiteral("-2.xlsx"));
  QFile utilisateur(premier);
  ASSERT_TRUE(utilisateur.open(QIODevice::ReadOnly));
  EXPECT_EQ(utilisateur.readAll(), QByteArray("à l'utilisateur"));
  const TTableurLu lu(h.ouverts[0]);
  // The second transfer, with option 1, adds its pair of sheets behind those of the first in the
  // same file. The number in the names is that of the transfer.
  EXPECT_EQ(lu.noms(), (QStringList{QStringLiteral("Données_Bal_XY1"), QStringLiteral("Courbes_XY1"),
                                    QStringLiteral("Données_Bal_XY2"), QStringLiteral("Courbes_XY2")}))
      << lu.erreur.toStdString();
  EXPECT_TRUE(lu.feuille(QStringLiteral("Courbes_XY2")).value(QStringLiteral("chart")).toBool());
  EXPECT_EQ(h.etats.last(), FormateTexte(TextesUI[517], {QStringLiteral("Excel")}));
  EXPECT_TRUE(h.messages.isEmpty());

  // Option 3 asks only while the previous workbook is as the transfer left it; a workbook the
  // user changed is not written over.
  h.reponse = 1;
  t.TransfertExcelPP(d, Contexte(0, 0.049L), 3);
  EXPECT_EQ(h.questions, 1);
  EXPECT_EQ(h.ouverts.last(), h.ouverts[0]);
  QFile change(h.ouverts[0]);
  ASSERT_TRUE(change.open(QIODevice::Append));
  // Opening for append writes nothing; setting the time needs an open file. The content stays the
  // same and the modification time alone moves, 60 s ahead so that it differs even on a file
  // system with coarse times. That is enough for the workbook to count as changed.
  change.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
  change.close();
  t.TransfertExcelPP(d, Contexte(0, 0.049L), 3);
  EXPECT_EQ(h.questions, 1);
  EXPECT_EQ(QFileInfo(h.ouverts.last()).fileName(), TextesUI[436] + QStringLiteral("-3.xlsx"));
  // The sheets are numbered 4 although the file is new: the number follows the transfers of the
  // window, and the third went into the second file of the folder.
  EXPECT_EQ(TTableurLu(h.ouverts.last()).noms(), (QStringList{QStringLiteral("Données_Bal_XY4"), QStringLiteral("Courbes_XY4")}));
}

TEST_F(Transferts, WithoutAProgramForItsTypeATransferWritesItsFileAndSaysWhere) {
  for (const bool classeur : {true, false}) {
    SCOPED_TRACE(classeur ? "workbook" : "sheet");
    QTemporaryDir dossier;
    THoteEnregistre h;
    h.ouvreurPresent = false;
    TTransfertsTableur t(h, dossier.path());
    if (classeur) t.TransfertExcelPP(Balayage(1, 10), Contexte(0, 0.009L), 0);
    else t.TransfertOOLOCalcPP(Balayage(1, 10), Contexte(0, 0.009L), 0, 1);
    ASSERT_EQ(h.ouverts.size(), 1) << "the desktop was asked to open it";
    const QString chemin = h.ouverts[0];
    EXPECT_TRUE(QFileInfo(chemin).isFile());
    // Both paths are made absolute before they are compared, so the form in which the folder was
    // given does not matter.
    EXPECT_EQ(QFileInfo(chemin).absolutePath(), QFileInfo(dossier.path()).absoluteFilePath());
    EXPECT_FALSE(TTableurLu(chemin).noms().isEmpty()) << "the file re-opens";
    const QString ou = FormateTexte(TextesUI[517], {QDir::toNativeSeparators(chemin)});
    EXPECT_EQ(h.messages, QStringList{ou});
    ASSERT_FALSE(h.etats.isEmpty());
    EXPECT_EQ(h.etats.last(), ou) << "the status line keeps where the file is";
    // The next transfer goes on as before: a new file beside the first.
    h.ouvreurPresent = true;
    if (classeur) t.TransfertExcelPP(Balayage(1, 10), Contexte(0, 0.009L), 0);
    else t.TransfertOOLOCalcPP(Balayage(1, 10), Contexte(0, 0.009L), 0, 1);
    ASSERT_EQ(h.ouverts.size(), 2);
    EXPECT_NE(h.ouverts[1], chemin);
    // The count is still 1, the message of the first transfer: one that finds its program adds
    // none.
    EXPECT_EQ(h.messages.size(), 1);
  }
  // An empty span says so and writes nothing.
  QTemporaryDir dossier;
  THoteEnregistre vide;
  TTransfertsTableur u(vide, dossier.path());
  TDonnees d = Balayage(1, 10);
  // The record lasts 0.010 s and the span starts at 0.011 s, so no sample falls into it although
  // the end lies after the start.
  u.TransfertExcelPP(d, Contexte(static_cast<float>(d.dureeTotaleDo + 0.001), 1.0L), 0);
  ASSERT_EQ(vide.messages.size(), 1);
  EXPECT_FALSE(vide.messages[0].isEmpty());
  EXPECT_TRUE(vide.ouverts.isEmpty());
}

TEST_F(Transferts, AfterTheSheetTransferTheClipboardHoldsTheWholeSheetWithItsHeaders) {
  // For 2 series a block has 500 div 3 + 1 = 167 rows, so 400 samples make two full blocks and one
  // of 66. For 3 series it has 126 rows, so 1000 samples make seven full blocks and one of 118.
  struct TCas {
    int series, echantillons;
  };
  // Several blocks of rows each (blocks of 500 div (series + 1) + 1 rows), the last one short.
  for (const TCas& c : {TCas{2, 400}, TCas{3, 1000}}) {
    SCOPED_TRACE(c.series);
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    const long double fin = (c.echantillons - 1) * 0.001L;
    t.TransfertOOLOCalcPP(Balayage(c.series, c.echantillons), Contexte(0, fin), 0, 1);
    ASSERT_EQ(h.ouverts.size(), 1);
    // One passage, once the sheet is written.
    ASSERT_EQ(h.blocs.size(), 1u);
    const std::vector<TCelluleSylk> cellules = LitSylk(DonneesSYLKCalc(h.blocs[0]));
    // Every cell of the written sheet, at its own place from A1: the title, the headers, every row.
    const TTableurLu lu(h.ouverts[0]);
    ASSERT_TRUE(lu.erreur.isEmpty()) << lu.erreur.toStdString();
    const QString f = lu.noms().value(0);
    // Counts the cells that hold something. Cells that carry a format alone are in the file but
    // have no record in the clipboard data.
    int valeursFeuille = 0;
    for (const QString& ref : lu.feuille(f).value(QStringLiteral("cells")).toObject().keys())
      valeursFeuille += lu.aUneValeur(f, ref);
    ASSERT_EQ(static_cast<int>(cellules.size()), valeursFeuille);
    int nombres = 0, derniereLigne = 0;
    for (const TCelluleSylk& cel : cellules) {
      // SYLK columns count from 1 and those of Ref from 0; the rows count from 1 in both.
      const QString ref = Ref(cel.x - 1, cel.y);
      if (cel.texte) {
        EXPECT_EQ(cel.t, lu.texte(f, ref)) << ref.toStdString();
      } else {
        ++nombres;
        EXPECT_DOUBLE_EQ(cel.v, lu.nombre(f, ref)) << ref.toStdString();
      }
      derniereLigne = std::max(derniereLigne, cel.y);
    }
    // For 2 series of 400 samples that is 3 · 400 = 1200 numbers. The count also shows a block
    // that was left out or written twice, which the comparison cell by cell would miss if both
    // outputs shared the mistake.
    EXPECT_EQ(nombres, (c.series + 1) * c.echantillons) << "the time and every series, every row";
    EXPECT_EQ(lu.texte(f, QStringLiteral("A3")), QStringLiteral("t")) << "the headers";
    EXPECT_EQ(lu.texte(f, Ref(c.series, 3)), QStringLiteral("UEA%1").arg(c.series - 1));
    // The last row is the last sample.
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(0, derniereLigne)), Attendu(fin));
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(c.series, derniereLigne)),
                     Attendu(c.series - 1 + (c.echantillons - 1) / 10.0));
  }
  // The workbook transfer writes its file and leaves the clipboard as it was.
  QTemporaryDir dossier;
  THoteEnregistre x;
  TTransfertsTableur u(x, dossier.path());
  u.TransfertExcelPP(Balayage(2, 400), Contexte(0, 0.399L), 0);
  ASSERT_EQ(x.ouverts.size(), 1);
  EXPECT_TRUE(x.blocs.empty());
}

// The sheet file is Unicode and keeps every character of a series' name; the clipboard's SYLK data
// are Windows-1252, where a character outside the code page is written "?".
TEST_F(Transferts, TheSheetKeepsEveryCharacterOfANameThatTheClipboardWritesInItsCodePage) {
  TDonnees d = Balayage(2, 10);
  // The part up to the two slashes is the prefix that the tables drop. Of the rest, Ω and ≈ are
  // outside Windows-1252 and é is inside it, so the clipboard name loses two characters and keeps
  // the accent.
  d.VM[0].sEnteteVMX = QStringLiteral("EM//1 kΩ ≈ é");
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertOOLOCalcPP(d, Contexte(0, 0.009L), 0, 1);
  ASSERT_EQ(h.ouverts.size(), 1);
  const TTableurLu lu(h.ouverts[0]);
  ASSERT_TRUE(lu.erreur.isEmpty()) << lu.erreur.toStdString();
  EXPECT_EQ(lu.texte(QStringLiteral("Données BAL et XY"), QStringLiteral("B3")), QStringLiteral("1 kΩ ≈ é"));
  ASSERT_EQ(h.blocs.size(), 1u);
  QString nomPresse;
  for (const TCelluleSylk& c : LitSylk(DonneesSYLKCalc(h.blocs[0])))
    if (c.texte && c.x == 2 && c.y == 3) nomPresse = c.t;
  EXPECT_EQ(nomPresse, QStringLiteral("1 k? ? é"));
}

TEST_F(Transferts, TheClipboardDataIsTheSylkBlockUnderItsTypeAndAsText) {
  TBlocSylk b;
  b.texte(1, 1, QStringLiteral("a;b"));
  b.valeur(2, 1, 0.5);
  // The caller owns the returned object here, as it is not handed to a clipboard that would take
  // it over.
  const std::unique_ptr<QMimeData> donnees(DonneesPressePapiersSylk(b.enregistrements()));
  EXPECT_EQ(kTypeMimeSylk, QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\""));
  const QByteArray sylk = donnees->data(kTypeMimeSylk);
  // The length is given because the data end with a zero byte: 12 bytes of ID record, 17 and 14
  // for the two cells and 11 of trailer make 54.
  EXPECT_EQ(sylk, QByteArray("ID;PSCALC3\r\nC;X1;Y1;K\"a;;b\"\r\nC;X2;Y1;K0.5\r\n\"\"\"\"\"\"\"\"\xEE\xFE\0", 54));
  EXPECT_EQ(donnees->text(), platform::fromWindows1252(sylk));
}

TEST_F(Transferts, TheSweepWorkbookHoldsEachSeriesUnderItsHeader) {
  struct TCas {
    const char* nom;
    std::vector<int> selection;
    float t0;
    long double tFin;
    const char* duree;
  };
  // t0 = 10.4 samples: the first row's time lies within half a sample of it.
  const TCas cas[] = {{"one series, 50 ms", {1}, 0.0104f, 0.0604L, "50.00 ms"},
                      {"three series out of order, 2 s", {3, 0, 2}, 0.0104f, 2.0104L, "2 s"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The record has four channels and the selection picks and orders the columns, so the second
    // case expects channel 3 in column B and channel 0 in column C.
    TDonnees d = Balayage(4, 3000);
    d.VD.assign(c.selection.begin(), c.selection.end());
    d.nbVD = static_cast<int>(c.selection.size());
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertExcelPP(d, Contexte(c.t0, c.tFin), 0);
    ASSERT_EQ(h.ouverts.size(), 1);
    const TTableurLu lu(h.ouverts[0]);
    const QString f = QStringLiteral("Données_Bal_XY1");
    const QString ligne2 = lu.texte(f, QStringLiteral("A2"));
    const int n = static_cast<int>(c.selection.size());
    EXPECT_TRUE(ligne2.endsWith(n == 1 ? TextesUI[516] : FormateTexte(TextesUI[515], {QString::number(n)})))
        << ligne2.toStdString();
    EXPECT_TRUE(ligne2.contains(QString::fromUtf8(c.duree))) << ligne2.toStdString();
    // Sample 10 lies at 0.010 s, that is 0.4 ms before t0, and is expected as exactly 0 instead of
    // a small negative time. The next row holds the true difference, 0.011 - 0.0104 = 0.0006.
    EXPECT_EQ(lu.nombre(f, QStringLiteral("A5")), 0.0);
    const int premier = 10;  // round(t0 / dt)
    EXPECT_DOUBLE_EQ(lu.nombre(f, QStringLiteral("A6")), Attendu(0.011L - 0.0104L));
    for (int j = 0; j < n; ++j) {
      const int serie = c.selection[static_cast<std::size_t>(j)];
      EXPECT_EQ(lu.texte(f, Ref(j + 1, 3)), QStringLiteral("UEA%1").arg(serie));
      EXPECT_EQ(lu.cellule(f, Ref(j + 1, 3)).value(QStringLiteral("sub")).toInt(), 1);
      // Row 5 holds the first sample, so row 7 holds the one two further, sample 12: channel 3 is
      // expected to give 3 + 1.2 = 4.2 there.
      EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(j + 1, 7)), Attendu(serie + (premier + 2) / 10.0));
    }
    // Title cells, header block, merges.
    for (const char* a : {"A1", "A2"}) {
      EXPECT_EQ(lu.cellule(f, QLatin1String(a)).value(QStringLiteral("fill")).toString(), QStringLiteral("95C9FF"));
      EXPECT_TRUE(lu.cellule(f, QLatin1String(a)).value(QStringLiteral("bold")).toBool());
    }
    const QJsonObject entete = lu.cellule(f, Ref(n, 4));
    EXPECT_EQ(entete.value(QStringLiteral("fill")).toString(), QStringLiteral("FFF5C7"));
    EXPECT_TRUE(entete.value(QStringLiteral("center")).toBool());
    EXPECT_TRUE(entete.value(QStringLiteral("bold")).toBool());
    EXPECT_TRUE(lu.fusions(f).contains(QStringLiteral("A1:G1")));
    EXPECT_TRUE(lu.fusions(f).contains(QStringLiteral("A2:G2")));
    // The chart: smooth lines, one series per column against the time, down to the last row.
    const QJsonObject g = lu.graphique(QStringLiteral("Courbes_XY1"));
    EXPECT_EQ(g.value(QStringLiteral("type")).toString(), QStringLiteral("ScatterChart"));
    EXPECT_EQ(g.value(QStringLiteral("style")).toString(), QStringLiteral("smoothMarker"));
    const QJsonArray series = g.value(QStringLiteral("series")).toArray();
    ASSERT_EQ(series.size(), n);
    // The last row of the table, counted from 1, with four rows above the data. For the first case
    // 60.4 rounds to sample 60, which gives 4 + 60 - 10 + 1 = 55: rows 5 to 55 hold the 51 samples
    // 10 to 60.
    const int dernier = 4 + platform::Round32(c.tFin / 0.001L) - premier + 1;
    EXPECT_EQ(series[0].toObject().value(QStringLiteral("x")).toString(),
              QStringLiteral("'%1'!$A$5:$A$%2").arg(f).arg(dernier));
    EXPECT_EQ(series[n - 1].toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("'%1'!$%2$3").arg(f, NumeroVersColonne(n)));
  }
}

TEST_F(Transferts, TheXYChartPlotsEveryOtherColumnAgainstTheAbscissa) {
  TDonnees d = Balayage(3, 20);
  d.modeGeneral = 1;
  // The abscissa is given as a channel and not as a column. Channel 2 is second in the selection,
  // so it stands in column C behind the time and channel 0; columns B and D remain to be plotted
  // against it.
  d.VoieAbsDo = 2;
  d.VD = {0, 2, 1};
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertExcelPP(d, Contexte(0, 0.019L), 0);
  const TTableurLu lu(h.ouverts.value(0));
  const QJsonArray series = lu.graphique(QStringLiteral("Courbes_XY1")).value(QStringLiteral("series")).toArray();
  ASSERT_EQ(series.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(series[i].toObject().value(QStringLiteral("x")).toString(), QStringLiteral("'Données_Bal_XY1'!$C$5:$C$24"));
    EXPECT_NE(series[i].toObject().value(QStringLiteral("y")).toString().indexOf(i == 0 ? QStringLiteral("$B$") : QStringLiteral("$D$")), -1);
  }
}

TEST_F(Transferts, BodeAndImpedanceWorkbooksSkipErrorPointsAndChartSevenSeries) {
  for (const bool impedance : {false, true}) {
    SCOPED_TRACE(impedance ? "impedance" : "Bode");
    // Series 0 has its points 1 and 3 in error.
    TDonnees d = BodeZ(impedance, 8, 6, [](int k, int j) { return k == 0 && (j == 1 || j == 3); });
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertExcelPP(d, Contexte(0, 0), 0);
    const TTableurLu lu(h.ouverts.value(0));
    const QString f = impedance ? QStringLiteral("Données_Diagrammes_Impédance1a") : QStringLiteral("Données_Bode1a");
    const QString graphique = impedance ? QStringLiteral("Diagrammes_d'impédance1") : QStringLiteral("Diagramme_Bode-Gain1");
    ASSERT_EQ(lu.noms(), (QStringList{f, graphique})) << lu.erreur.toStdString();
    // A series takes five columns, four of values and one left between the blocks, so the name of
    // series k stands at column 5k: A, F, K and so on.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(lu.texte(f, Ref(5 * k, 4)), (impedance ? QStringLiteral("Z%1") : QStringLiteral("H%1")).arg(k));
    // Series 0: points 0, 2, 4, 5 in rows 7 to 10, nothing below.
    const int valides[] = {0, 2, 4, 5};
    // The valid points move up to close the gaps: row 8 holds point 2 at 30 Hz, not point 1.
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(0, 7 + i)), Attendu(10.0 * (valides[i] + 1)));
    EXPECT_FALSE(lu.presente(f, Ref(0, 11)));
    EXPECT_EQ(lu.texte(f, QStringLiteral("D5")), impedance ? QStringLiteral("φ (Z(f) )") : QStringLiteral("φ ( H(f) )"));
    if (impedance) EXPECT_EQ(lu.texte(f, QStringLiteral("B6")), QStringLiteral("Ω"));
    // The block of the last series, 7, starts at column 35, which is AJ, and its merged name spans
    // the four value columns.
    EXPECT_TRUE(lu.fusions(f).contains(QStringLiteral("AJ4:AM4")));
    const QJsonObject g = lu.graphique(graphique);
    EXPECT_EQ(g.value(QStringLiteral("logx")).toDouble(), 10.0);
    const QJsonArray series = g.value(QStringLiteral("series")).toArray();
    // The table holds eight series while the chart stops at its own limit, so the eighth is in the
    // sheet but not drawn.
    ASSERT_EQ(series.size(), kSeriesGraphiqueBodeZ);
    // The chart follows the data sheet's second name and covers the valid points only.
    EXPECT_EQ(series[0].toObject().value(QStringLiteral("x")).toString(), QStringLiteral("'%1'!$A$7:$A$10").arg(f));
    // Series 1 has its six points, rows 7 to 12, against four for series 0: each range follows its
    // own series. Column H is the third of the block that starts at F.
    EXPECT_EQ(series[1].toObject().value(QStringLiteral("y")).toString(), QStringLiteral("'%1'!$H$7:$H$12").arg(f));
  }
}

TEST_F(Transferts, TheHarmonicsWorkbookHasAColumnChart) {
  const TDonnees d = SpectreFourier(8, 5);
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertExcelPP(d, Contexte(0, 0), 0);
  const TTableurLu lu(h.ouverts.value(0));
  const QString f = QStringLiteral("Données_Spectre1");
  EXPECT_EQ(lu.texte(f, QStringLiteral("B4")), QStringLiteral("spectre0"));
  EXPECT_EQ(lu.texte(f, QStringLiteral("F4")), QStringLiteral("φ(f)"));
  long double f1 = d.FreqFond;
  ArrondiSignificatif(f1, 5);
  // The fundamental 123.4567 is rounded to five significant digits, 123.46. It stands in row 7, as
  // row 6 holds harmonic 0.
  EXPECT_DOUBLE_EQ(lu.nombre(f, QStringLiteral("D7")), Attendu(f1));
  const QJsonObject g = lu.graphique(QStringLiteral("Spectre1"));
  EXPECT_EQ(g.value(QStringLiteral("type")).toString(), QStringLiteral("BarChart"));
  EXPECT_EQ(g.value(QStringLiteral("style")).toString(), QStringLiteral("col"));
  EXPECT_EQ(g.value(QStringLiteral("gap")).toInt(), 500);
  EXPECT_FALSE(g.value(QStringLiteral("legend")).toBool());
  EXPECT_EQ(g.value(QStringLiteral("series")).toArray().first().toObject().value(QStringLiteral("y")).toString(),
            QStringLiteral("'%1'!$E$6:$E$10").arg(f));
}

TEST_F(Transferts, WorkbookTablesAndChartsKeepToTheirCaps) {
  struct TCas {
    const char* nom;
    TDonnees d;
    long double tFin;
    QString feuille, graphique;
    int colonnesEntetes, pasColonnes, ligneEntetes, seriesGraphique;
    int derniereLigneGraphique;
  };
  // Each record has one series more than its table takes. The fields after the sheet names are the
  // expected number of series headers, the step between them, their row, the number of series in
  // the chart and the chart's last row.
  TCas cas[] = {
      {"501 sweep series", Balayage(501, 3), 0.002L, QStringLiteral("Données_Bal_XY1"), QStringLiteral("Courbes_XY1"),
       500, 1, 3, 500, 7},
      {"101 Bode series", BodeZ(false, 101, 2), 0, QStringLiteral("Données_Bode1a"), QStringLiteral("Diagramme_Bode-Gain1"),
       100, 5, 4, 7, 8},
  };
  for (TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertExcelPP(c.d, Contexte(0, c.tFin), 0);
    const TTableurLu lu(h.ouverts.value(0));
    // A sweep has the time in column 0 and its series from column 1; a Bode table starts its first
    // block at column 0. The last header is thus at 1 + 499 = 500 for the sweep and at 99 · 5 =
    // 495 for the Bode table.
    const int premiere = c.pasColonnes == 1 ? 1 : 0;
    const int derniere = premiere + (c.colonnesEntetes - 1) * c.pasColonnes;
    EXPECT_TRUE(lu.presente(c.feuille, Ref(derniere, c.ligneEntetes)));
    EXPECT_FALSE(lu.presente(c.feuille, Ref(derniere + c.pasColonnes, c.ligneEntetes)));
    const QJsonArray series = lu.graphique(c.graphique).value(QStringLiteral("series")).toArray();
    ASSERT_EQ(series.size(), c.seriesGraphique);
    // The last row follows the number of samples: three from row 5 end at row 7, two points from
    // row 7 end at row 8.
    EXPECT_TRUE(series[0].toObject().value(QStringLiteral("y")).toString().endsWith(QStringLiteral("$%1").arg(c.derniereLigneGraphique)))
        << series[0].toObject().value(QStringLiteral("y")).toString().toStdString();
  }
}

TEST_F(Transferts, ASweepChartStopsAtItsRowLimit) {
  // 32000 rows of one series: the table holds them all, its chart the first 31995 (read from the
  // workbook model: the file of the other tests carries the model's ranges as they are).
  TClasseur classeur;
  ASSERT_TRUE(AjouteFeuillesClasseur(classeur, Balayage(1, 32000), Contexte(0, 31.999L), 1));
  ASSERT_EQ(classeur.feuilles.size(), 2u);
  const TFeuille& donnees = classeur.feuilles[0];
  // Rows and columns of the model count from 0, so the data start at index 4, which is row 5 of
  // the sheet, and 32000 rows end at index 32003.
  EXPECT_EQ(donnees.derniereLigne(), 4 + 32000 - 1);
  ASSERT_TRUE(classeur.feuilles[1].graphique.has_value());
  const TGraphique& g = *classeur.feuilles[1].graphique;
  ASSERT_EQ(g.series.size(), 1u);
  // A zone gives its first row and column, then its last row and column. The times and the values
  // must cover the same rows, or the points of the chart would be paired wrongly.
  EXPECT_EQ(g.series[0].x, (TZoneCellules{4, 0, 4 + kLignesGraphique - 1, 0}));
  EXPECT_EQ(g.series[0].y, (TZoneCellules{4, 1, 4 + kLignesGraphique - 1, 1}));
  EXPECT_EQ(g.feuilleDonnees, donnees.nom);
}

TEST_F(Transferts, FourierTransformSpectraInBothFiles) {
  // Two spectra of 10 lines, 50 Hz apart; line i of spectrum s: sample 10·s + i, amplitude
  // s + i / 100, phase -i / 10.
  TDonnees d;
  d.heureAcq = 45292.5;
  d.modeGeneral = 2;
  d.TypeSpectre = 0;
  d.nbPtsDoS = 21;
  d.dtDoS = 0.001;
  d.pasFDo = 50;
  // The two settings give the start of the frequency axis, 1 · 100 = 100. The chart is expected to
  // span 1000 from there.
  d.posDivFreqSPEC_LIN_Do = 1;
  d.FreqParDivSPEC_LIN_Do = 100;
  for (int s = 0; s < 2; ++s) {
    TVoieMesureeSpectre v;
    v.sEnteteVMS = QStringLiteral("S/ [U%1]").arg(s);
    for (int i = 0; i < 21; ++i) {
      v.tvA[0].push_back(static_cast<float>(10 * s + i));
      v.SPAmpl.push_back(s + i / 100.0);
      v.SPPhiX.push_back(-i / 10.0);
    }
    d.VMS.push_back(v);
  }
  // The selection reverses the record, so the first block of columns belongs to spectrum 1. A
  // table written in the order of the record would show U0 there.
  d.CDS = {1, 0};
  d.nbCDS = 2;
  struct TCas {
    bool classeur;
    QString feuille, phase;
  };
  for (const TCas& c : {TCas{true, QStringLiteral("Données_Spectre1"), QStringLiteral("φ(f)")},
                        TCas{false, QStringLiteral("Données SPEC"), QStringLiteral("Phase(f)")}}) {
    SCOPED_TRACE(c.feuille.toStdString());
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    if (c.classeur) t.TransfertExcelPP(d, Contexte(0, 0), 0);
    else t.TransfertOOLOCalcPP(d, Contexte(0, 0), 0, 1);
    const TTableurLu lu(h.ouverts.value(0));
    EXPECT_EQ(lu.texte(c.feuille, QStringLiteral("B4")), QStringLiteral("f"));
    for (int k = 0; k < 2; ++k) {
      const int s = d.CDS[static_cast<std::size_t>(k)];
      // Time and frequency are shared in columns A and B. A block takes the signal, the amplitude,
      // the phase and an empty column, so the signals stand in column 3, D, and column 7, H.
      const int col = 4 * k + 3;
      EXPECT_EQ(lu.texte(c.feuille, Ref(col, 4)), QStringLiteral("U%1").arg(s));
      EXPECT_EQ(lu.texte(c.feuille, Ref(col + 2, 4)), c.phase);
      for (const int i : {0, 9}) {
        EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(1, 6 + i)), Attendu(50.0 * i));
        EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(col, 6 + i)), Attendu(10 * s + i));
        EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(col + 1, 6 + i)), Attendu(s + i / 100.0));
        EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(col + 2, 6 + i)), Attendu(-i / 10.0));
      }
      // Every time sample of the 21, the lines beyond the 10 bins holding the signal alone.
      EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(col, 16)), Attendu(10 * s + 10));
      EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(col, 26)), Attendu(10 * s + 20));
      EXPECT_FALSE(lu.aUneValeur(c.feuille, Ref(col, 27)));
      EXPECT_FALSE(lu.aUneValeur(c.feuille, Ref(col + 1, 16)));
      EXPECT_FALSE(lu.aUneValeur(c.feuille, Ref(col + 2, 16)));
    }
    EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, QStringLiteral("A26")), Attendu(0.02));
    EXPECT_FALSE(lu.aUneValeur(c.feuille, QStringLiteral("B16")));
    EXPECT_TRUE(lu.texte(c.feuille, QStringLiteral("A2")).startsWith(QStringLiteral("MODE SPECTRE  -  21 points")))
        << lu.texte(c.feuille, QStringLiteral("A2")).toStdString();
    // The checks that follow are about the chart, which is looked for in the workbook alone.
    if (!c.classeur) continue;
    const QJsonObject g = lu.graphique(QStringLiteral("Spectre1"));
    const QJsonArray series = g.value(QStringLiteral("series")).toArray();
    ASSERT_EQ(series.size(), 2);
    // The range ends at row 15 and covers the 10 lines of the spectrum, not the 21 rows of the
    // time samples beside them.
    EXPECT_EQ(series[1].toObject().value(QStringLiteral("x")).toString(), QStringLiteral("'%1'!$B$6:$B$15").arg(c.feuille));
    EXPECT_EQ(series[1].toObject().value(QStringLiteral("y")).toString(), QStringLiteral("'%1'!$I$6:$I$15").arg(c.feuille));
    EXPECT_DOUBLE_EQ(g.value(QStringLiteral("xmin")).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(g.value(QStringLiteral("xmax")).toDouble(), 1100.0);
  }
}

// ---- Office-suite sheet transfer --------------------------------------------------------------------

TEST_F(Transferts, SheetTransfersWithOption1AddNumberedSheets) {
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  const TDonnees d = Balayage(2, 30);
  // The first transfer of the window makes a new document whatever the option.
  for (int i = 0; i < 3; ++i) t.TransfertOOLOCalcPP(d, Contexte(0, 0.029L), 1, 1);
  ASSERT_EQ(h.ouverts.size(), 3);
  EXPECT_EQ(h.ouverts[2], h.ouverts[0]);
  EXPECT_EQ(QFileInfo(h.ouverts[0]).fileName(), TextesUI[435] + QStringLiteral("-1.ods"));
  const TTableurLu lu(h.ouverts[0]);
  EXPECT_EQ(lu.noms(), (QStringList{QStringLiteral("Données BAL et XY"), QStringLiteral("Données BAL et XY2"),
                                    QStringLiteral("Données BAL et XY3")}))
      << lu.erreur.toStdString();
  EXPECT_EQ(h.etats.last(), FormateTexte(TextesUI[517], {QStringLiteral("Libre Office Calc")}));

  // Option 2 acts as 0: a new document.
  t.TransfertOOLOCalcPP(d, Contexte(0, 0.029L), 2, 1);
  EXPECT_EQ(QFileInfo(h.ouverts.last()).fileName(), TextesUI[435] + QStringLiteral("-2.ods"));
  // Option 3 asks; closing the dialog ends the transfer without a message or a file.
  h.reponse = -1;
  // The count is taken before the transfer, so the check after it shows that nothing more was
  // opened. The status text must likewise still be the one of the transfer before.
  const int ouverts = static_cast<int>(h.ouverts.size());
  t.TransfertOOLOCalcPP(d, Contexte(0, 0.029L), 3, 1);
  EXPECT_EQ(h.questions, 1);
  EXPECT_EQ(h.ouverts.size(), ouverts);
  EXPECT_TRUE(h.messages.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(dossier.path()).filePath(TextesUI[435] + QStringLiteral("-3.ods"))));
  EXPECT_EQ(h.etats.last(), FormateTexte(TextesUI[517], {QStringLiteral("Libre Office Calc")}));
}

// "New sheets in the previous file" writes into the previous workbook or document only while no
// office suite has it open (its lock file beside it) and it can be written; otherwise a new file.
TEST_F(Transferts, APreviousFileThatASuiteHasOpenOrThatIsLockedGivesANewFile) {
  enum class Etat { Libre, Verrou, LectureSeule };
  struct Cas {
    const char* nom;
    bool classeur;  // the workbook transfer, else the sheet transfer
    Etat etat;
  };
  const Cas cas[] = {
      {"workbook, free", true, Etat::Libre},
      {"workbook, lock file", true, Etat::Verrou},
      {"workbook, read-only", true, Etat::LectureSeule},
      {"sheet, free", false, Etat::Libre},
      {"sheet, lock file", false, Etat::Verrou},
      {"sheet, read-only", false, Etat::LectureSeule},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    const TDonnees d = Balayage(2, 30);
    // Option 1 asks for the previous file without a question, so whether the file is reused
    // depends on its state alone.
    auto transfert = [&] {
      if (c.classeur) t.TransfertExcelPP(d, Contexte(0, 0.029L), 1);
      else t.TransfertOOLOCalcPP(d, Contexte(0, 0.029L), 1, 1);
    };
    // The sheet transfer's first one makes a new document whatever the option.
    transfert();
    // With the second transfer the document has been written once as a previous file, so the state
    // set below meets a file that the transfers did reuse.
    if (!c.classeur) transfert();
    ASSERT_FALSE(h.ouverts.isEmpty());
    const QString precedent = h.ouverts.last();
    const QFileInfo f(precedent);
    // The lock file has the name that LibreOffice gives it: the file's name between .~lock. and #,
    // in the same folder.
    const QString verrou = f.dir().filePath(QStringLiteral(".~lock.") + f.fileName() + QLatin1Char('#'));
    if (c.etat == Etat::Verrou) {
      QFile v(verrou);
      ASSERT_TRUE(v.open(QIODevice::WriteOnly));
      v.write("utilisateur,machine,01.01.2026 10:00,\n");
    } else if (c.etat == Etat::LectureSeule) {
      if (::geteuid() == 0) continue;  // root writes a read-only file all the same
      ASSERT_TRUE(QFile::setPermissions(precedent, QFileDevice::ReadOwner));
    }
    // A read-only file gives true as well, so the answer means that the file cannot be written
    // over, whatever the cause.
    EXPECT_EQ(OuvertParUnTableur(precedent), c.etat != Etat::Libre);
    // The content is read after the state is set and before the next transfer. Comparing the bytes
    // shows a rewriting that would leave the same sheets in place.
    const QByteArray avant = [&] {
      QFile l(precedent);
      return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
    }();
    transfert();
    if (c.etat == Etat::Libre) {
      EXPECT_EQ(h.ouverts.last(), precedent);
    } else {
      EXPECT_NE(h.ouverts.last(), precedent);
      EXPECT_TRUE(QFileInfo::exists(h.ouverts.last()));
      QFile l(precedent);
      ASSERT_TRUE(l.open(QIODevice::ReadOnly));
      EXPECT_EQ(l.readAll(), avant) << "the open file was written";
    }
    QFile::setPermissions(precedent, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

TEST_F(Transferts, TheSweepSheetFillsContiguousRowsWithinTheSamples) {
  struct TCas {
    const char* nom;
    int series, points;
    float t0;
    long double tFin;
    int premier, dernier;  // samples written
  };
  // In the first case the span 0.1 s to 1.099 s takes samples 100 to 1099. In the second it starts
  // before the record and ends after it, so the rows are limited to the 50 samples that exist,
  // while the times still count from t0: the first is 0.5 s.
  const TCas cas[] = {{"2 series, 1000 samples", 2, 1200, 0.1f, 1.099L, 100, 1099},
                      {"a span beyond both ends", 2, 50, -0.5f, 10.0L, 0, 49},
                      {"501 series", 501, 3, 0, 0.002L, 0, 2}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertOOLOCalcPP(Balayage(c.series, c.points), Contexte(c.t0, c.tFin), 0, 1);
    const TTableurLu lu(h.ouverts.value(0));
    const QString f = QStringLiteral("Données BAL et XY");
    const int lignes = c.dernier - c.premier + 1;
    const int nS = std::min(c.series, 500);
    for (const int i : {0, lignes / 2, lignes - 1}) {
      const int echantillon = c.premier + i;
      const long double temps = echantillon * 0.001L - c.t0;
      // The single-precision 0.1 lies slightly above 0.1, so the first time comes out near
      // -1.5E-09. A time closer to 0 than half a sample is expected as 0.
      EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(0, 5 + i)), std::fabs(temps) < 0.0005L ? 0.0 : Attendu(temps)) << i;
      // Column nS holds series nS - 1, the time being in column 0. With 501 series the last
      // written is 499, and the two checks of column nS + 1 below find nothing there.
      EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(nS, 5 + i)), Attendu(nS - 1 + echantillon / 10.0)) << i;
    }
    EXPECT_FALSE(lu.aUneValeur(f, Ref(0, 5 + lignes)));
    EXPECT_EQ(lu.texte(f, Ref(nS, 3)), QStringLiteral("UEA%1").arg(nS - 1));
    EXPECT_FALSE(lu.presente(f, Ref(nS + 1, 3)));
    // The formats reach the last written column and no further.
    EXPECT_EQ(lu.cellule(f, Ref(nS, 5)).value(QStringLiteral("fmt")).toString().isEmpty(), false);
    EXPECT_FALSE(lu.presente(f, Ref(nS + 1, 5)));
    EXPECT_EQ(lu.cellule(f, Ref(nS, 4)).value(QStringLiteral("fill")).toString(), QStringLiteral("FFF5C7"));
    EXPECT_EQ(lu.cellule(f, QStringLiteral("A1")).value(QStringLiteral("fill")).toString(), QStringLiteral("95C9FF"));
    EXPECT_TRUE(lu.fusions(f).contains(QStringLiteral("A1:G1")));
    const QString ligne2 = lu.texte(f, QStringLiteral("A2"));
    EXPECT_TRUE(ligne2.startsWith(QString::number(lignes) + QLatin1Char(' '))) << ligne2.toStdString();
    // The count in row 2 is that of the series written, 500 in the last case, and not the 501 of
    // the record.
    EXPECT_TRUE(ligne2.endsWith(FormateTexte(TextesUI[515], {QString::number(nS)}))) << ligne2.toStdString();
  }
}

// Row 2 of the sweep table: the workbook sets the series count apart with four blanks, the sheet
// with a line of five underscores.
TEST_F(Transferts, TheWorkbookSetsTheSeriesCountApartWithBlanksAndTheSheetWithALine) {
  // One series uses a text of its own, 516, and several use the text 515 with their number, so
  // both forms are checked in each file.
  for (const int n : {1, 3}) {
    SCOPED_TRACE(n);
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertExcelPP(Balayage(n, 10), Contexte(0, 1), 0);
    t.TransfertOOLOCalcPP(Balayage(n, 10), Contexte(0, 1), 0, 1);
    ASSERT_EQ(h.ouverts.size(), 2);
    const QString compte = n > 1 ? FormateTexte(TextesUI[515], {QString::number(n)}) : TextesUI[516];
    const QString classeur = TTableurLu(h.ouverts[0]).texte(QStringLiteral("Données_Bal_XY1"), QStringLiteral("A2"));
    const QString feuille = TTableurLu(h.ouverts[1]).texte(QStringLiteral("Données BAL et XY"), QStringLiteral("A2"));
    EXPECT_TRUE(classeur.endsWith(QStringLiteral("    ") + compte)) << classeur.toStdString();
    EXPECT_FALSE(classeur.contains(QLatin1Char('_'))) << classeur.toStdString();
    EXPECT_TRUE(feuille.endsWith(QStringLiteral("_____") + compte)) << feuille.toStdString();
    EXPECT_FALSE(feuille.contains(QStringLiteral("    "))) << feuille.toStdString();
  }
}

TEST_F(Transferts, XYWritesTheSweepSheet) {
  TDonnees d = Balayage(2, 40);
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertOOLOCalcPP(d, Contexte(0, 0.039L), 0, 1);
  d.modeGeneral = 1;
  t.TransfertOOLOCalcPP(d, Contexte(0, 0.039L), 0, 1);
  ASSERT_EQ(h.ouverts.size(), 2);
  const QJsonObject balayage = TTableurLu(h.ouverts[0]).feuille(QStringLiteral("Données BAL et XY"));
  // Two missing sheets would compare as equal, so the first must be seen to hold cells before the
  // comparison means anything.
  EXPECT_FALSE(balayage.value(QStringLiteral("cells")).toObject().isEmpty());
  EXPECT_EQ(TTableurLu(h.ouverts[1]).feuille(QStringLiteral("Données BAL et XY")), balayage);
}

TEST_F(Transferts, BodeSheetsSkipErrorPointsAndMergeEverySeries) {
  // 101 series; series 0 has its points 0 and 2 in error.
  const TDonnees d = BodeZ(false, 101, 5, [](int k, int j) { return k == 0 && (j == 0 || j == 2); });
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertOOLOCalcPP(d, Contexte(0, 0), 0, 1);
  const TTableurLu lu(h.ouverts.value(0));
  const QString f = QStringLiteral("Données Bode");
  // The points left are 1, 3 and 4 and fill rows 7 to 9 without a gap: 20, 40 and 50 Hz, with
  // gains of -1, -3 and -4 in column C.
  const int valides[] = {1, 3, 4};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(0, 7 + i)), Attendu(10.0 * (valides[i] + 1)));
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(2, 7 + i)), Attendu(-valides[i]));
  }
  EXPECT_FALSE(lu.aUneValeur(f, Ref(0, 10)));
  EXPECT_EQ(lu.texte(f, Ref(5 * 99, 4)), QStringLiteral("H99"));
  EXPECT_FALSE(lu.aUneValeur(f, Ref(5 * 100, 7)));
  // The block after the hundredth series gets its merged cells but neither a name nor values, and
  // row 2 still gives the 101 series of the record.
  EXPECT_EQ(lu.texte(f, Ref(5 * 100, 4)), QString());
  EXPECT_TRUE(lu.fusions(f).contains(Ref(5 * 100, 4) + QLatin1Char(':') + Ref(5 * 100 + 3, 4)));
  EXPECT_EQ(lu.texte(f, QStringLiteral("A2")), FormateTexte(TextesUI[736], {QStringLiteral("101")}));
}

TEST_F(Transferts, BodeAndImpedanceSheetsHeadTheirBlocks) {
  struct TCas {
    bool impedance;
    QString feuille;
    QStringList entetes, unites;
    bool ligne6Jaune;
  };
  const TCas cas[] = {
      {false, QStringLiteral("Données Bode"),
       {QStringLiteral("f"), QStringLiteral("| H (f) |"), QStringLiteral("Gain (f)"), QStringLiteral("Phase (f)")},
       {QStringLiteral("Hz"), QString(), QStringLiteral("dB"), QStringLiteral("rad")}, false},
      {true, QStringLiteral("Données Diagrammes Impédance"),
       {QStringLiteral("f"), QStringLiteral("| Z(f) |"), QStringLiteral("Log|Z(f)|"), QStringLiteral("Phase(Z(f))")},
       {QStringLiteral("Hz"), QStringLiteral("ohms"), QString(), QStringLiteral("rad")}, true},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.feuille.toStdString());
    QTemporaryDir dossier;
    THoteEnregistre h;
    TTransfertsTableur t(h, dossier.path());
    t.TransfertOOLOCalcPP(BodeZ(c.impedance, 2, 3), Contexte(0, 0), 0, 1);
    const TTableurLu lu(h.ouverts.value(0));
    ASSERT_EQ(lu.noms(), QStringList{c.feuille});
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(lu.texte(c.feuille, Ref(5 * k, 4)), (c.impedance ? QStringLiteral("Z%1") : QStringLiteral("H%1")).arg(k));
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(lu.texte(c.feuille, Ref(5 * k + j, 5)), c.entetes[j]);
        EXPECT_EQ(lu.texte(c.feuille, Ref(5 * k + j, 6)), c.unites[j]);
        EXPECT_EQ(lu.cellule(c.feuille, Ref(5 * k + j, 5)).value(QStringLiteral("fill")).toString(), QStringLiteral("FFF5C7"));
        EXPECT_EQ(lu.cellule(c.feuille, Ref(5 * k + j, 6)).value(QStringLiteral("fill")).toString() == QStringLiteral("FFF5C7"),
                  c.ligne6Jaune);
        // Row 9 is the third row of data, point 2. The frequency changes with the series, 30 then
        // 60 Hz, and the three other values are the same in both blocks.
        EXPECT_DOUBLE_EQ(lu.nombre(c.feuille, Ref(5 * k + j, 9)),
                         Attendu(std::array<double, 4>{30.0 * (k + 1), 2.5, -2.0, 0.02}[static_cast<std::size_t>(j)]));
      }
    }
    EXPECT_EQ(lu.texte(c.feuille, QStringLiteral("A2")), FormateTexte(TextesUI[c.impedance ? 823 : 736], {QStringLiteral("2")}));
  }
}

TEST_F(Transferts, TheFourierSheetWritesTheFirstSpectrumAndItsHarmonicsAtD6) {
  const TDonnees d = SpectreFourier(20, 4);
  QTemporaryDir dossier;
  THoteEnregistre h;
  TTransfertsTableur t(h, dossier.path());
  t.TransfertOOLOCalcPP(d, Contexte(0, 0), 0, 1);
  const TTableurLu lu(h.ouverts.value(0));
  const QString f = QStringLiteral("Données SPEC");
  EXPECT_EQ(lu.texte(f, QStringLiteral("B4")), QStringLiteral("spectre0"));
  // The third sample, in row 8, is 2 for spectrum 0; it would be 102 if the selected spectrum 1
  // had been written.
  EXPECT_DOUBLE_EQ(lu.nombre(f, QStringLiteral("B8")), Attendu(2));
  for (int j = 0; j < 4; ++j) {
    // The product is rounded, not the fundamental: harmonics 0 to 3 give 0, 123.46, 246.91 and
    // 370.37. Rounding first would give 246.92 and 370.38.
    long double fr = j * static_cast<long double>(d.FreqFond);
    ArrondiSignificatif(fr, 5);
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(3, 6 + j)), Attendu(fr));
    EXPECT_DOUBLE_EQ(lu.nombre(f, Ref(4, 6 + j)), Attendu(1.0 / (j + 1)));
  }
  // Four harmonics fill rows 6 to 9, so row 10 must be empty although the samples in column B go
  // on further down.
  EXPECT_FALSE(lu.aUneValeur(f, QStringLiteral("D10")));
  EXPECT_TRUE(lu.fusions(f).contains(QStringLiteral("A3:G3")));
}

}  // namespace office_transfer_test
