// Loading language files into the catalogue: the mapping of lines to positions, the fixed
// assignments, scrambled files, encodings and line ends, and every way a file can be wrong.
#include "foundation/language_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringEncoder>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_defaults.h"
#include "platform/windows1252.h"
#include "tests/support/qt_printers.h"

namespace {

// The identifier that has to open the head line. Case and braces count:
// WrongHeadLineLoadsNothingAndSaysSo shows that a lower-case copy, or one without its closing
// brace, is refused.
const QString kEntete = QStringLiteral("{CECB8B7D-791C-48ED-8E22-00708D4AA74D}");
const QString kLogModuleZ = QStringLiteral("Log du module de Z en ordonnée");

// Runs of value lines and the positions they fill: first line, last line, first position.
struct Plage {
  int premiere, derniere, position;
};
const Plage kPlages[] = {
    {0, 65, 0},       {66, 91, 74},     {92, 208, 104},   {209, 213, 222},  {214, 282, 228},
    {283, 283, 319},  {284, 386, 298},  {387, 387, 399},  {388, 764, 402},  {765, 774, 782},
    {775, 780, 795},  {781, 782, 741},  {783, 785, 792},  {786, 786, 801},  {787, 790, 804},
    {791, 792, 802},  {793, 802, 808},  {803, 834, 819},  {835, 842, 852},  {843, 845, 861},
    {846, 846, 883},  {847, 847, 864},  {848, 863, 866},  {864, 865, 884},  {866, 866, 860},
    {867, 870, 886},  {871, 889, 895},  {890, 893, 915},  {894, 894, 918},  {895, 901, 920},
};

// Positions that no value line fills. A load leaves them as they were, except 865, which takes the
// text of 864. The list is written out by hand rather than computed from kPlages, so that
// PositionLigneValeur is checked against something independent of that table.
const std::set<int> kSansLigne = {66,  67,  68,  69,  70,  71,  72,  73,  100, 101, 102,
                                  103, 221, 227, 297, 401, 779, 780, 781, 818, 851, 865,
                                  882, 890, 891, 892, 893, 894, 914, 919, 927, 928};

// The text each position holds after a load in which value line i reads "k=<i>", for the
// positions a line reaches, before the fixed assignments. Later lines overwrite earlier ones.
std::map<int, QString> TextesParLigne(int nombreLignes) {
  std::map<int, QString> attendu;
  // The bound of 902 makes surplus lines count for nothing. A count of zero or below gives an
  // empty map, which the one-line file of ShortFileTest relies on (1 - 2 = -1 value lines).
  for (int i = 0; i < nombreLignes && i < 902; ++i) {
    for (const Plage& p : kPlages) {
      // Lines are taken in ascending order and the assignment replaces what is there, which gives
      // the rule that the later line wins: position 319 first gets "283", then "305".
      if (i >= p.premiere && i <= p.derniere)
        attendu[p.position + i - p.premiere] = QString::number(i);
    }
  }
  return attendu;
}

enum class Encodage { Ansi, Utf8, Utf16LE, Utf16BE };

// Takes the whole file text, line ends included, because in UTF-16 a line end is two bytes per
// character as well. The byte order mark is what tells the marked encodings apart from Ansi, which
// gets none.
QByteArray Encode(const QString& texte, Encodage encodage) {
  switch (encodage) {
    case Encodage::Ansi:
      return platform::toWindows1252(texte);
    case Encodage::Utf8:
      return QByteArray("\xEF\xBB\xBF") + texte.toUtf8();
    case Encodage::Utf16LE: {
      QStringEncoder e(QStringConverter::Utf16LE);
      // QStringEncoder writes no byte order mark unless it is asked to, so the mark is put in
      // front by hand. The same holds for the big-endian case.
      return QByteArray("\xFF\xFE") + QByteArray(e.encode(texte));
    }
    case Encodage::Utf16BE: {
      QStringEncoder e(QStringConverter::Utf16BE);
      return QByteArray("\xFE\xFF") + QByteArray(e.encode(texte));
    }
  }
  return {};
}

// head line, line 2, then value lines 0 .. n-1 reading "k=<i>".
QStringList FichierSynthetique(int nombreLignesValeur, const QString& entete = kEntete) {
  QStringList lignes{entete, QStringLiteral("Language=SKIPPED")};
  for (int i = 0; i < nombreLignesValeur; ++i) lignes << QStringLiteral("k=%1").arg(i);
  return lignes;
}

// The catalogue is global and outlives a test, while the folder belongs to one test. A typical
// test marks or photographs the catalogue, writes pelmorax.TST with Ecrit, loads it with Charge
// and then compares positions.
class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid());
    programme_ = dossier_.filePath(QStringLiteral("pelmorax"));
    // Puts the catalogue back to its initial texts, so that a test does not see what the previous
    // one loaded.
    InitialiseTextesUI();
  }

  void Ecrit(const QByteArray& octets, const QString& code = QStringLiteral("TST")) {
    // The name comes from the function that the loader's own path test covers, so writer and
    // loader agree on it. The file is closed when f goes out of scope, so the bytes are on disk
    // before Charge opens it.
    QFile f(CheminFichierLangue(programme_, code));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
  }
  void Ecrit(const QStringList& lignes, Encodage encodage = Encodage::Ansi,
             const QString& fin = QStringLiteral("\r\n")) {
    // The line end also follows the last line. Tests that need a last line without one build their
    // bytes themselves or join the lines without Ecrit.
    Ecrit(Encode(lignes.join(fin) + fin, encodage));
  }
  int Charge(const QString& code = QStringLiteral("TST")) {
    return ChargeFichierLangue(code, programme_);
  }
  // Every position set to "avant<n>", to see which ones a load leaves alone.
  static void MarqueTout() {
    // Each position gets a different text, so a text that was moved to the wrong position is
    // noticed as well as one that was overwritten.
    for (int n = 0; n < kNombreTextesUI; ++n) {
      catalogue_detail::AffecteTexteUI(n, QStringLiteral("avant%1").arg(n));
    }
  }
  // A copy of the texts, to be compared as a whole when a load has to change nothing at all.
  static std::vector<QString> Instantane() {
    std::vector<QString> textes;
    for (int n = 0; n < kNombreTextesUI; ++n) textes.push_back(TextesUI[n]);
    return textes;
  }

  // Checks the catalogue after a load of "k=<i>" lines 0 .. nombreLignes-1 over MarqueTout.
  static void VerifieCharge(int nombreLignes) {
    // The order of the steps counts: first the texts from the lines, then "avant<n>" where no line
    // came, then the fixed assignments on top, as they win over both.
    std::map<int, QString> attendu = TextesParLigne(nombreLignes);
    for (int n = 0; n < kNombreTextesUI; ++n) {
      if (!attendu.count(n)) attendu[n] = QStringLiteral("avant%1").arg(n);
    }
    // Fixed assignments and final steps, made whatever the file holds.
    attendu[149] = TexteUIParDefaut(149);
    attendu[813] = kLogModuleZ;
    attendu[865] = attendu[864];
    for (int n = 0; n < kNombreTextesUI; ++n) {
      ASSERT_EQ(TextesUI[n], attendu[n]) << "position " << n;
    }
    // The derived lists were rebuilt from the new texts.
    EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleurs[4], platform::toWindows1252(attendu[177]));
    EXPECT_EQ(TextesUIAnsi().NomsFeuillesCalc[7], platform::toWindows1252(attendu[843]));
  }

  QTemporaryDir dossier_;
  QString programme_;
};

TEST_F(LanguageFileTest, PathReplacesTheProgramExtension) {
  EXPECT_EQ(CheminFichierLangue(QStringLiteral("/opt/pm/bin/pelmorax"), QStringLiteral("ENG")),
            QStringLiteral("/opt/pm/bin/pelmorax.ENG"));
  EXPECT_EQ(CheminFichierLangue(QStringLiteral("C:\\Pm\\Pelmorax.exe"), QStringLiteral("FRA")),
            QStringLiteral("C:\\Pm\\Pelmorax.FRA"));
  // The dot belongs to the folder, not to the program name, so nothing is cut off and the code is
  // appended.
  EXPECT_EQ(CheminFichierLangue(QStringLiteral("/opt/pm.d/pelmorax"), QStringLiteral("ENG")),
            QStringLiteral("/opt/pm.d/pelmorax.ENG"));
}

TEST_F(LanguageFileTest, TheMappingTableCoversTheDocumentedPositions) {
  // The expectations of this file rest on kPlages: check it against the counts it must give.
  std::set<int> atteintes;
  for (int i = 0; i < 902; ++i) atteintes.insert(PositionLigneValeur(i));
  std::set<int> sansLigne;
  for (int n = 0; n < kNombreTextesUI; ++n) {
    if (!atteintes.count(n)) sansLigne.insert(n);
  }
  // Compares both ways: a position that is lost and one that is reached unexpectedly both make the
  // sets differ.
  EXPECT_EQ(sansLigne, kSansLigne);
  EXPECT_EQ(PositionLigneValeur(-1), -1);
  // 901 is the last value line, so 902 is the first one without a position.
  EXPECT_EQ(PositionLigneValeur(902), -1);
}

TEST_F(LanguageFileTest, SyntheticFileOf904LinesFillsEveryPositionByItsLine) {
  MarqueTout();
  Ecrit(FichierSynthetique(902));
  EXPECT_EQ(Charge(), LangueChargee);
  VerifieCharge(902);
}

TEST_F(LanguageFileTest, LaterLineWinsOnTheFiveSharedPositions) {
  MarqueTout();
  Ecrit(FichierSynthetique(902));
  ASSERT_EQ(Charge(), LangueChargee);
  // Each of these positions has an earlier line that loses: 283 for 319, 727 for 741, 728 for 742,
  // 893 for 918 and 385 for 399.
  EXPECT_EQ(TextesUI[319], QStringLiteral("305"));
  EXPECT_EQ(TextesUI[741], QStringLiteral("781"));
  EXPECT_EQ(TextesUI[742], QStringLiteral("782"));
  EXPECT_EQ(TextesUI[918], QStringLiteral("894"));
  EXPECT_EQ(TextesUI[399], QStringLiteral("387"));
  EXPECT_EQ(TextesUI[297], QStringLiteral("avant297"));
}

TEST_F(LanguageFileTest, FixedAssignmentsHoldAfterALoad) {
  Ecrit(FichierSynthetique(902));
  ASSERT_EQ(Charge(), LangueChargee);
  EXPECT_TRUE(TextesUI[149].isEmpty());
  // The frequency-scale caption is not set back: it keeps its line's text (value line 247).
  EXPECT_EQ(TextesUI[261], QStringLiteral("247"));
  // The sensor messages and the unplugged unit's message keep their lines' texts, as every
  // other message does.
  EXPECT_EQ(TextesUI[398], QStringLiteral("384"));
  EXPECT_EQ(TextesUI[399], QStringLiteral("387"));
  EXPECT_EQ(TextesUI[404], QStringLiteral("390"));
  EXPECT_EQ(TextesUI[813], kLogModuleZ);
  EXPECT_EQ(TextesUI[864], QStringLiteral("847"));
  EXPECT_EQ(TextesUI[865], QStringLiteral("847"));
}

TEST_F(LanguageFileTest, LineTwoIsNeverRead) {
  Ecrit(FichierSynthetique(902));
  ASSERT_EQ(Charge(), LangueChargee);
  for (int n = 0; n < kNombreTextesUI; ++n) EXPECT_FALSE(TextesUI[n].contains("SKIPPED")) << n;
  EXPECT_EQ(TextesUI[0], QStringLiteral("0"));
}

// ligne is a complete file line that replaces one value line, and texte is what its position has
// to hold after the load.
struct CasLigne {
  const char16_t* ligne;
  const char16_t* texte;
};

TEST_F(LanguageFileTest, TextIsEverythingAfterTheFirstEqualsSign) {
  const CasLigne cas[] = {
      {u"Cle=Texte", u"Texte"},
      {u"a=b=c", u"b=c"},
      {u"sans signe egal", u"sans signe egal"},
      {u"=", u""},
      {u"cle=", u""},
      {u"", u""},
      {u"k=  deux blancs  ", u"  deux blancs  "},
      {u"k=\"entre guillemets\"", u"\"entre guillemets\""},
  };
  for (const CasLigne& c : cas) {
    SCOPED_TRACE(QString::fromUtf16(c.ligne).toStdString());
    QStringList lignes = FichierSynthetique(902);
    lignes[2] = QString::fromUtf16(c.ligne);
    Ecrit(lignes);
    ASSERT_EQ(Charge(), LangueChargee);
    EXPECT_EQ(TextesUI[0], QString::fromUtf16(c.texte));
  }
}

// At most one quote is taken from each end, and a quote in the middle stays: ""abc"" becomes "abc"
// with one pair left, and a single quote alone becomes the empty text.
TEST_F(LanguageFileTest, QuotesAroundTheTextFilterAreStripped) {
  const CasLigne cas[] = {
      {u"k=\"Texte (*.txt)|*.txt\"", u"Texte (*.txt)|*.txt"},
      {u"k=\"", u""},
      {u"k=\"\"", u""},
      {u"k=abc\"", u"abc"},
      {u"k=\"abc", u"abc"},
      {u"k=a\"b", u"a\"b"},
      {u"k=\"\"abc\"\"", u"\"abc\""},
  };
  for (const CasLigne& c : cas) {
    SCOPED_TRACE(QString::fromUtf16(c.ligne).toStdString());
    QStringList lignes = FichierSynthetique(902);
    lignes[2 + 450] = QString::fromUtf16(c.ligne);
    Ecrit(lignes);
    ASSERT_EQ(Charge(), LangueChargee);
    EXPECT_EQ(TextesUI[464], QString::fromUtf16(c.texte));
  }
}

// The inverse of DecodeLigne, byte by byte, modulo 256: 'k' (107) becomes 207 and 'é' (233)
// becomes 77. Line ends are added in clear afterwards. Texts given to it must not hold the bytes
// 166 or 169, since these would become 10 and 13, the line end characters.
QByteArray Brouille(const QByteArray& clair) {
  QByteArray b(clair);
  for (char& c : b) c = static_cast<char>((static_cast<unsigned char>(c) + 100) & 0xFF);
  return b;
}

TEST_F(LanguageFileTest, DecodeLigneSubtracts100FromEveryByte) {
  // The lengths are given because both arrays hold a zero byte, at which a plain string would end.
  // 0xA5 is 165 and gives 65, 'A'; 0x64 gives 0; 0x00 wraps round to 156, 0x9C.
  EXPECT_EQ(DecodeLigne(QByteArray("\xA5\xC6\x64\x00", 4)), QByteArray("Ab\x00\x9C", 4));
  QByteArray tous;
  for (int b = 0; b < 256; ++b) tous.append(static_cast<char>(b));
  const QByteArray decode = DecodeLigne(tous);
  ASSERT_EQ(decode.size(), 256);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<unsigned char>(decode[b]), (b + 256 - 100) % 256) << b;
  }
  const QByteArray clair = platform::toWindows1252(QStringLiteral("k=Réglage"));
  EXPECT_EQ(DecodeLigne(Brouille(clair)), clair);
}

TEST_F(LanguageFileTest, ScrambledFileIsDecodedLineByLine) {
  MarqueTout();
  QByteArray octets = platform::toWindows1252(kEntete + QStringLiteral("CODE")) + "\r\n";
  octets += Brouille("ligne deux") + "\r\n";
  for (int i = 0; i < 902; ++i) {
    octets += Brouille(QByteArray("k=") + QByteArray::number(i)) + "\r\n";
  }
  Ecrit(octets);
  ASSERT_EQ(Charge(), LangueChargee);
  VerifieCharge(902);

  // Accented letters survive the byte transformation.
  QByteArray accents = platform::toWindows1252(kEntete + QStringLiteral("CODE")) + "\r\n\r\n";
  accents += Brouille(platform::toWindows1252(QStringLiteral("k=Réglage à €"))) + "\r\n";
  for (int i = 1; i < 902; ++i) accents += Brouille("k=x") + "\r\n";
  Ecrit(accents);
  ASSERT_EQ(Charge(), LangueChargee);
  EXPECT_EQ(TextesUI[0], QStringLiteral("Réglage à €"));
}

TEST_F(LanguageFileTest, OnlyCODERightAfterTheIdentifierMarksAScrambledFile) {
  // Text after the identifier does not make the head line invalid, but it must be exactly CODE,
  // with nothing before or after it, for the lines to be decoded.
  for (const char* marque : {" CODE", "code", "CODE ", "CODEX", ""}) {
    SCOPED_TRACE(marque);
    QStringList lignes = FichierSynthetique(902, kEntete + QString::fromLatin1(marque));
    Ecrit(lignes);
    ASSERT_EQ(Charge(), LangueChargee);
    // Decoding a clear "k=0" would turn its bytes 107, 61 and 48 into 7, 217 and 204, so this text
    // can only come from a line taken as it stands.
    EXPECT_EQ(TextesUI[0], QStringLiteral("0"));  // read in clear
  }
}

TEST_F(LanguageFileTest, WrongHeadLineLoadsNothingAndSaysSo) {
  const char* entetes[] = {
      "{cecb8b7d-791c-48ed-8e22-00708d4aa74d}",  // lower-case digits
      " {CECB8B7D-791C-48ED-8E22-00708D4AA74D}",  // something before the identifier
      "{CECB8B7D-791C-48ED-8E22-00708D4AA74E}",
      "{CECB8B7D-791C-48ED-8E22-00708D4AA74D",  // no closing brace
      "",
  };
  for (const char* entete : entetes) {
    SCOPED_TRACE(entete);
    InitialiseTextesUI();
    const std::vector<QString> avant = Instantane();
    const auto listesAvant = TextesUIAnsi().NomsJeuxCouleurs;
    Ecrit(FichierSynthetique(902, QString::fromLatin1(entete)));
    EXPECT_EQ(Charge(), EnteteLangueInvalide);
    // The head line is judged before anything is written: texts and derived lists are both as they
    // were, and the 902 good lines after it do not count.
    EXPECT_EQ(Instantane(), avant);
    EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleurs, listesAvant);
  }
}

TEST_F(LanguageFileTest, EmptyFileHasNoHeadLine) {
  const std::vector<QString> avant = Instantane();
  Ecrit(QByteArray());
  // No line at all is reported as a bad head line, not as an incomplete file, so nothing is
  // changed, not even by the final steps.
  EXPECT_EQ(Charge(), EnteteLangueInvalide);
  EXPECT_EQ(Instantane(), avant);
}

// File lines of a short file, and the value lines they hold.
class ShortFileTest : public LanguageFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortFileTest, LoadsTheLinesPresentRunsTheFinalStepsAndReportsIt) {
  const int lignesFichier = GetParam();
  const int lignesValeur = lignesFichier - 2;
  MarqueTout();
  QStringList lignes = FichierSynthetique(lignesValeur);
  // FichierSynthetique gives at least two lines, so the list is cut for the parameter 1, where
  // only the head line may remain. For the larger parameters the cut changes nothing.
  Ecrit(lignes.mid(0, lignesFichier));
  EXPECT_EQ(Charge(), FichierLangueIncomplet);
  VerifieCharge(lignesValeur);
}

INSTANTIATE_TEST_SUITE_P(FileLines, ShortFileTest, ::testing::Values(1, 2, 3, 500, 903));

TEST_F(LanguageFileTest, ShortFileStillStripsQuotesWhenItReachesTheFilterLine) {
  QStringList lignes = FichierSynthetique(500);
  lignes[2 + 450] = QStringLiteral("k=\"filtre\"");
  Ecrit(lignes);
  EXPECT_EQ(Charge(), FichierLangueIncomplet);
  EXPECT_EQ(TextesUI[464], QStringLiteral("filtre"));
}

TEST_F(LanguageFileTest, LinesBeyondTheLastValueLineAreIgnored) {
  MarqueTout();
  QStringList lignes = FichierSynthetique(902);
  lignes << QStringLiteral("k=extra") << QStringLiteral("k=extra");
  Ecrit(lignes);
  EXPECT_EQ(Charge(), LangueChargee);
  VerifieCharge(902);
}

TEST_F(LanguageFileTest, MissingFileLeavesTheCatalogueUnchanged) {
  MarqueTout();
  const std::vector<QString> avant = Instantane();
  EXPECT_EQ(Charge(QStringLiteral("XYZ")), FichierLangueAbsent);
  EXPECT_EQ(Instantane(), avant);
  // A folder of that name is no file either.
  ASSERT_TRUE(QDir(dossier_.path()).mkdir(QStringLiteral("pelmorax.DIR")));
  // Opening by name is not enough to tell the two apart for the caller: a folder gives the same
  // result as a missing file.
  EXPECT_EQ(Charge(QStringLiteral("DIR")), FichierLangueAbsent);
  EXPECT_EQ(Instantane(), avant);
}

TEST_F(LanguageFileTest, ProgramFolderOutsideTheCodePageIsFound) {
  // The path is used as it is, not squeezed through the 8-bit code page.
  const QString dossier = dossier_.filePath(QStringLiteral("Программа Ω"));
  ASSERT_TRUE(QDir().mkpath(dossier));
  const QString programme = dossier + QStringLiteral("/pelmorax");
  QFile f(CheminFichierLangue(programme, QStringLiteral("ENG")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Encode(FichierSynthetique(902).join(QStringLiteral("\r\n")), Encodage::Ansi));
  // f is still in scope during the load, so it has to be closed here for the buffered bytes to
  // reach the file.
  f.close();
  EXPECT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), programme), LangueChargee);
  EXPECT_EQ(TextesUI[0], QStringLiteral("0"));
}

TEST_F(LanguageFileTest, UnreadableFileLeavesTheCatalogueUnchanged) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  Ecrit(FichierSynthetique(902));
  QFile::setPermissions(CheminFichierLangue(programme_, QStringLiteral("TST")),
                        QFileDevice::Permissions());
  const std::vector<QString> avant = Instantane();
  // A file that exists but cannot be opened is reported like a missing one.
  EXPECT_EQ(Charge(), FichierLangueAbsent);
  EXPECT_EQ(Instantane(), avant);
}

TEST_F(LanguageFileTest, FileThatFailsWhileReadingLeavesTheCatalogueUnchanged) {
  // Reading a process's own memory from offset 0 fails with an I/O error, for any user.
  if (!QFileInfo::exists(QStringLiteral("/proc/self/mem"))) GTEST_SKIP() << "no /proc";
  ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"),
                          CheminFichierLangue(programme_, QStringLiteral("MEM"))));
  const std::vector<QString> avant = Instantane();
  // Here opening succeeds and the read fails. Taking the failed read for an empty file would give
  // EnteteLangueInvalide instead, so this result shows that the read error itself is noticed.
  EXPECT_EQ(Charge(QStringLiteral("MEM")), FichierLangueAbsent);
  EXPECT_EQ(Instantane(), avant);
}

struct CasEncodage {
  // nom becomes the end of the test's name through the generator given to
  // INSTANTIATE_TEST_SUITE_P, so it must be unique and hold just letters, digits and underscores.
  const char* nom;
  Encodage encodage;
  const char16_t* fin;
};

void PrintTo(const CasEncodage& c, std::ostream* os) { *os << c.nom; }

class EncodingTest : public LanguageFileTest, public ::testing::WithParamInterface<CasEncodage> {};

TEST_P(EncodingTest, EveryEncodingAndLineEndLoads) {
  const CasEncodage& cas = GetParam();
  MarqueTout();
  QStringList lignes = FichierSynthetique(902);
  // Each of these characters exists in Windows-1252, so one text serves all encodings. The dash
  // and the euro sign are the ones that a Latin-1 reading would lose.
  lignes[2] = QStringLiteral("k=Échelle à 5 µs — 10 €");
  Ecrit(lignes, cas.encodage, QString::fromUtf16(cas.fin));
  EXPECT_EQ(Charge(), LangueChargee);
  EXPECT_EQ(TextesUI[0], QStringLiteral("Échelle à 5 µs — 10 €"));
  // The last value line. If "\r\n" counted as two line ends, or a line were dropped, it would not
  // arrive here.
  EXPECT_EQ(TextesUI[926], QStringLiteral("901"));
  EXPECT_EQ(TextesUI[1], QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncodingTest,
    ::testing::Values(CasEncodage{"Ansi_CRLF", Encodage::Ansi, u"\r\n"},
                      CasEncodage{"Ansi_LF", Encodage::Ansi, u"\n"},
                      CasEncodage{"Ansi_CR", Encodage::Ansi, u"\r"},
                      CasEncodage{"Utf8_CRLF", Encodage::Utf8, u"\r\n"},
                      CasEncodage{"Utf8_LF", Encodage::Utf8, u"\n"},
                      CasEncodage{"Utf8_CR", Encodage::Utf8, u"\r"},
                      CasEncodage{"Utf16LE_CRLF", Encodage::Utf16LE, u"\r\n"},
                      CasEncodage{"Utf16LE_LF", Encodage::Utf16LE, u"\n"},
                      CasEncodage{"Utf16BE_CR", Encodage::Utf16BE, u"\r"}),
    [](const ::testing::TestParamInfo<CasEncodage>& info) { return std::string(info.param.nom); });

TEST_F(LanguageFileTest, UnicodeTextFromMarkedFilesIsKept) {
  // Greek and Cyrillic have no place in the code page: a marked file keeps them, while the
  // derived lists carry the code page's replacement.
  const QString grec = QStringLiteral("Ημιτονοειδής");
  const QString russe = QStringLiteral("Синусоида");
  for (Encodage encodage : {Encodage::Utf8, Encodage::Utf16LE, Encodage::Utf16BE}) {
    QStringList lignes = FichierSynthetique(902);
    lignes[2 + 0] = QStringLiteral("k=") + russe;
    lignes[2 + 181] = QStringLiteral("k=") + grec;  // position 193, first waveform name
    Ecrit(lignes, encodage);
    ASSERT_EQ(Charge(), LangueChargee);
    EXPECT_EQ(TextesUI[0], russe);
    EXPECT_EQ(TextesUI[193], grec);
    // The replacement is made character by character, so the name keeps its length.
    EXPECT_EQ(TextesUIAnsi().NomsFormesGBF[0], QByteArray(grec.size(), '?'));
  }
}

TEST_F(LanguageFileTest, MixedLineEndsAndAFinalLineWithoutBreak) {
  QStringList lignes = FichierSynthetique(902);
  QByteArray octets;
  const char* fins[] = {"\r\n", "\n", "\r"};
  for (int i = 0; i < lignes.size(); ++i) {
    octets += platform::toWindows1252(lignes[i]);
    // The ends rotate by line number. No line is empty here, so a "\r" is followed by text and
    // cannot join a later "\n" into one line end.
    if (i + 1 < lignes.size()) octets += fins[i % 3];
  }
  MarqueTout();
  Ecrit(octets);
  EXPECT_EQ(Charge(), LangueChargee);
  VerifieCharge(902);
}

TEST_F(LanguageFileTest, EmptyLinesCountAsLines) {
  // "\r\n\r\n" is two line ends, "\n\r" too: each gives an empty value line.
  QByteArray octets = platform::toWindows1252(kEntete) + "\r\nx\r\nk=0\r\n\r\nk=2\n\rk=4";
  for (int i = 5; i < 902; ++i) octets += "\nk=" + QByteArray::number(i);
  Ecrit(octets);
  EXPECT_EQ(Charge(), LangueChargee);
  EXPECT_EQ(TextesUI[0], QStringLiteral("0"));
  EXPECT_EQ(TextesUI[1], QString());
  EXPECT_EQ(TextesUI[2], QStringLiteral("2"));
  EXPECT_EQ(TextesUI[3], QString());
  EXPECT_EQ(TextesUI[4], QStringLiteral("4"));
}

TEST_F(LanguageFileTest, SplitsByByteOrderMark) {
  const TLignesFichierLangue ansi = DecoupeFichierLangue("a\xE9\r\nb");
  EXPECT_FALSE(ansi.unicode);
  EXPECT_EQ(ansi.lignes, (QStringList{QStringLiteral("aé"), QStringLiteral("b")}));
  // The literal is split after the mark because a hexadecimal escape takes all hex digits that
  // follow: written in one piece, \xBF would swallow the 'a'.
  const TLignesFichierLangue utf8 = DecoupeFichierLangue("\xEF\xBB\xBF" "a\xC3\xA9\n");
  EXPECT_TRUE(utf8.unicode);
  // A line end closes a line and does not open an empty one after it.
  EXPECT_EQ(utf8.lignes, (QStringList{QStringLiteral("aé")}));
  // A UTF-8 text without its mark is read in the code page, as the format says.
  EXPECT_EQ(DecoupeFichierLangue("a\xC3\xA9").lignes, (QStringList{QStringLiteral("aÃ©")}));
  // An odd byte at the end of a UTF-16 file does not stop the reading.
  const TLignesFichierLangue impair = DecoupeFichierLangue(QByteArray("\xFF\xFE" "a\0b\0c", 7));
  // After the two-byte mark come five bytes: two complete characters and half of a third. What
  // becomes of the half is left open, so just the start is compared.
  ASSERT_FALSE(impair.lignes.isEmpty());
  EXPECT_TRUE(impair.lignes[0].startsWith(QStringLiteral("ab")));
  EXPECT_TRUE(DecoupeFichierLangue(QByteArray()).lignes.isEmpty());
}

}  // namespace
