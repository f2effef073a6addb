/*
 * Checks a settings store that keeps typed values under backslash-separated keys in an ini file.
 * Each test works in its own temporary folder and usually writes through one store, then opens a
 * second one on the same path to see what reached the disk. The basic tests cover types,
 * case-insensitive names, saving, deletion and missing keys. The damaged-file tests write a broken
 * file by hand, let the store repair it on construction, and read the result again through a later
 * store.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <limits>
#include <sys/stat.h>

namespace {

using platform::SettingsStore;

// Gives each test an empty folder that is removed with the fixture, so no settings file exists
// until a test makes one.
class SettingsStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
};

TEST_F(SettingsStoreTest, RoundTripsEveryTypeThroughTheFile) {
  // The length is given because the blob starts with a zero byte; taken as a C string it would be
  // empty.
  const QByteArray blob("\x00\x01\xFF\x7F", 4);
  {
    // The inner block destroys this store before the next one is built, so the reads below depend
    // on what was saved and not on values held in memory.
    SettingsStore store(path());
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\TORVA QL7"), true));
    store.writeInteger(QStringLiteral("Entier"), -123456);
    store.writeBool(QStringLiteral("Démarrage"), true);
    store.writeDouble(QStringLiteral("Reel"), 0.1);
    // The smallest subnormal, negated: it comes back as zero or as another value if the file's
    // form of a double loses range or digits.
    store.writeDouble(QStringLiteral("Negatif"), -std::numeric_limits<double>::denorm_min());
    store.writeString(QStringLiteral("Texte"), QStringLiteral("Réglages = 1,5 µV; a/b"));
    store.writeBinary(QStringLiteral("Bloc"), blob);
  }
  SettingsStore store(path());
  // Opened without permission to create, so success proves that the key was found in spite of its
  // different case.
  ASSERT_TRUE(store.openKey(QStringLiteral("software\\pelmorax\\torva ql7"), false));
  EXPECT_EQ(store.readInteger(QStringLiteral("ENTIER")), -123456);
  EXPECT_EQ(store.readBool(QStringLiteral("démarrage")), true);
  EXPECT_EQ(store.readDouble(QStringLiteral("Reel")), 0.1);
  EXPECT_EQ(store.readDouble(QStringLiteral("Negatif")),
            -std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(store.readString(QStringLiteral("texte")), QStringLiteral("Réglages = 1,5 µV; a/b"));
  EXPECT_EQ(store.readBinary(QStringLiteral("Bloc")), blob);
}

// The file on the disk: its inode and the time of its last change (a save writes a new file in
// its place), and its content.
struct FichierSurDisque {
  ino_t inode = 0;
  // Seconds and nanoseconds joined in one count, so that two saves within the same second still
  // differ: 2 s and 5 ns give 2000000005.
  long long changeNs = 0;
  QByteArray contenu;
  bool operator==(const FichierSurDisque&) const = default;
};
// A missing file gives inode 0 and empty content instead of an error, so a caller must rule that
// out before it compares two snapshots.
FichierSurDisque SurDisque(const QString& chemin) {
  FichierSurDisque f;
  struct stat s {};
  if (::stat(QFile::encodeName(chemin).constData(), &s) == 0) {
    f.inode = s.st_ino;
    f.changeNs = static_cast<long long>(s.st_ctim.tv_sec) * 1000000000LL + s.st_ctim.tv_nsec;
  }
  QFile fichier(chemin);
  if (fichier.open(QIODevice::ReadOnly)) f.contenu = fichier.readAll();
  return f;
}

TEST_F(SettingsStoreTest, AKeyIsSavedWhenClosedOrLeftAndUnchangedValuesWriteNothing) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
  store.writeInteger(QStringLiteral("Taille"), 2);
  store.writeString(QStringLiteral("Langue"), QStringLiteral("ENG"));
  store.closeKey();
  {
    // The first store is still alive here, so it is closing the key, and not destroying the store,
    // that must have saved the values.
    SettingsStore autre(path());
    ASSERT_TRUE(autre.openKey(QStringLiteral("Software\\Pelmorax"), false));
    EXPECT_EQ(autre.readInteger(QStringLiteral("Taille")), 2);
    EXPECT_EQ(autre.readString(QStringLiteral("Langue")), QStringLiteral("ENG"));
  }
  const FichierSurDisque avant = SurDisque(path());
  // Without this check, two snapshots of a file that was never written would compare equal and the
  // test below would prove nothing.
  ASSERT_NE(avant.inode, 0U);
  // The same values written again, whatever the case of their names: the file stays as it was.
  ASSERT_TRUE(store.openKey(QStringLiteral("software\\pelmorax"), false));
  store.writeInteger(QStringLiteral("TAILLE"), 2);
  store.writeString(QStringLiteral("Langue"), QStringLiteral("ENG"));
  store.closeKey();
  // Comparing the inode and change time as well as the bytes catches a save that rewrites
  // identical content.
  EXPECT_EQ(SurDisque(path()), avant);
  // A changed value is on the disk once its key is left for another one.
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), false));
  store.writeInteger(QStringLiteral("Taille"), 3);
  // Opening another key is what leaves the first one; there is no closeKey before the second store
  // reads the 3. The new key holds no value, yet it must be found on the disk too.
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\TORVA QL7"), true));
  SettingsStore autre(path());
  ASSERT_TRUE(autre.openKey(QStringLiteral("Software\\Pelmorax"), false));
  EXPECT_EQ(autre.readInteger(QStringLiteral("Taille")), 3);
  EXPECT_TRUE(autre.keyExists(QStringLiteral("Software\\Pelmorax\\TORVA QL7")));
}

TEST_F(SettingsStoreTest, WrongTypeOrMissingValueReadsAsAbsent) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
  store.writeString(QStringLiteral("Langue"), QStringLiteral("ENG"));
  // The stored type counts: text is not converted to a number, and the mismatch looks the same to
  // the caller as a value that was never written.
  EXPECT_FALSE(store.readInteger(QStringLiteral("Langue")).has_value());
  EXPECT_FALSE(store.readString(QStringLiteral("Absent")).has_value());
  EXPECT_FALSE(store.readDouble(QStringLiteral("Langue")).has_value());
}

TEST_F(SettingsStoreTest, OpenWithoutCreateReportsMissingKeyAndCreatesNothing) {
  SettingsStore store(path());
  EXPECT_FALSE(store.openKey(QStringLiteral("Software\\Pelmorax\\Absent"), false));
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax\\Absent")));
  // The failed open must not leave a parent behind either. With creation allowed, the next open
  // makes the missing parents along with the key itself.
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax")));
  EXPECT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\Vide"), true));
  store.closeKey();
  // A key without any value still exists after it is closed.
  EXPECT_TRUE(store.keyExists(QStringLiteral("SOFTWARE\\PELMORAX\\VIDE")));
}

TEST_F(SettingsStoreTest, ValueNamesKeepTheirCaseAndOverwriteCaseInsensitively) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
  store.writeInteger(QStringLiteral("Largeur"), 1);
  store.writeInteger(QStringLiteral("LARGEUR"), 2);
  // The second write replaces the value but not the spelling: "LARGEUR" finds "Largeur", so one
  // name remains, as first written, with the value 2.
  EXPECT_EQ(store.valueNames(), QStringList{QStringLiteral("Largeur")});
  EXPECT_EQ(store.readInteger(QStringLiteral("largeur")), 2);
  EXPECT_TRUE(store.deleteValue(QStringLiteral("LarGeur")));
  EXPECT_FALSE(store.valueExists(QStringLiteral("Largeur")));
  // The result tells whether something was removed, so deleting the same value again answers
  // false.
  EXPECT_FALSE(store.deleteValue(QStringLiteral("Largeur")));
}

TEST_F(SettingsStoreTest, DeletingAKeyRemovesItsValuesAndSubKeys) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\AUDIO\\Oscilloscope"), true));
  store.writeInteger(QStringLiteral("Mode"), 3);
  // Moves the open key up to the parent before the deletion, so the branch removed below does not
  // hold the open key.
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), false));
  // Only direct children are listed: "AUDIO" was created on the way to "Oscilloscope", which
  // itself does not appear.
  EXPECT_EQ(store.subKeyNames(), QStringList{QStringLiteral("AUDIO")});
  // The path is given from the root even though "Software\\Pelmorax" is the open key.
  EXPECT_TRUE(store.deleteKey(QStringLiteral("software\\pelmorax\\audio")));
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax\\AUDIO\\Oscilloscope")));
  EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Pelmorax")));
  EXPECT_FALSE(store.deleteKey(QStringLiteral("Software\\Pelmorax\\AUDIO")));
}

TEST_F(SettingsStoreTest, NoKeyOpenMeansNoReadsAndNoWrites) {
  SettingsStore store(path());
  // A write with no open key is dropped quietly, and the following read answers absent.
  store.writeInteger(QStringLiteral("Perdu"), 1);
  EXPECT_FALSE(store.readInteger(QStringLiteral("Perdu")).has_value());
  // An empty key name is refused even when creation is allowed.
  EXPECT_FALSE(store.openKey(QString(), true));
}

// A settings file as the store writes it: several sections, one of them ("[Broken]", values of
// a key "Broken") given as its text with a placeholder for its header line.
const char* const kFichierSections =
    "[Autre]\n"
    ".key=1\n"
    "Cle\\.key=1\n"
    "Cle\\x=dword:7\n"
    "\n"
    "@ENTETE@\n"
    ".key=1\n"
    "y=dword:5\n"
    "\n"
    "[Software]\n"
    ".key=1\n"
    "Pelmorax\\.key=1\n"
    "Pelmorax\\Langue=sz:ENG\n"
    "Pelmorax\\TORVA%20QL7\\.key=1\n"
    "Pelmorax\\TORVA%20QL7\\Oscilloscope\\.key=1\n"
    "Pelmorax\\TORVA%20QL7\\Oscilloscope\\Jeu%20de%20couleurs=dword:3\n"
    "@FIN@";

// The values outside the damaged section, read through the store.
void AttendsLesValeursHorsSection(SettingsStore& store) {
  // One key lies in the section before the damaged one and the others in the section after it, so
  // a loss on either side shows. The names with spaces also check that "%20" is decoded. A failed
  // ASSERT leaves only this helper, and the caller goes on.
  ASSERT_TRUE(store.openKey(QStringLiteral("Autre\\Cle"), false));
  EXPECT_EQ(store.readInteger(QStringLiteral("x")), 7);
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), false));
  EXPECT_EQ(store.readString(QStringLiteral("Langue")), QStringLiteral("ENG"));
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\TORVA QL7\\Oscilloscope"), false));
  EXPECT_EQ(store.readInteger(QStringLiteral("Jeu de couleurs")), 3);
  // Leaves the store with no open key, so callers must open one before they read or write.
  store.closeKey();
}

struct CasFichierEndommage {
  // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* nom;
  const char* entete;  // the line in place of "[Broken]"
  const char* fin;     // what the file ends with
  bool sectionLisible;  // the values of "Broken" are still read
};

void PrintTo(const CasFichierEndommage& c, std::ostream* os) { *os << c.nom; }

class SettingsStoreDamagedFile : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<CasFichierEndommage> {
 protected:
  // The file is closed when the function returns, so the whole text is on the disk before a store
  // opens it.
  void Ecrit(const QByteArray& texte) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
  }
  // The line feed after the header's placeholder stays, so "[Bro" still ends its line; the text
  // put at the end gets none and stops the file abruptly.
  QByteArray Fichier(const CasFichierEndommage& c) const {
    return QByteArray(kFichierSections).replace("@ENTETE@", c.entete).replace("@FIN@", c.fin);
  }
  // A fixed moment makes the copy's name predictable: 15:30:12 becomes "153012" in it.
  const QDateTime quand{QDate(2026, 12, 14), QTime(15, 30, 12)};
};

// Every value outside the damaged section keeps its value; a copy of the file as it was is kept
// beside it, named with the date, before the file is written again; the store says so.
TEST_P(SettingsStoreDamagedFile, KeepsEveryReadableValueAndACopy) {
  const CasFichierEndommage& c = GetParam();
  const QByteArray avant = Fichier(c);
  Ecrit(avant);
  const QString copie = dir.filePath(QStringLiteral("settings.damaged-2026-12-14_153012.ini"));
  {
    SettingsStore store(path(), quand);
    // The repair has already happened in the constructor, before any key is opened.
    ASSERT_TRUE(store.repair().has_value());
    EXPECT_EQ(store.repair()->file, path());
    EXPECT_EQ(store.repair()->copy, copie);
    QFile f(copie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The copy must match the damaged text byte for byte, including the parts that could not be
    // read.
    EXPECT_EQ(f.readAll(), avant);
    AttendsLesValeursHorsSection(store);
    EXPECT_EQ(store.keyExists(QStringLiteral("Broken")), c.sectionLisible);
    // A write keeps the others.
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), false));
    store.writeInteger(QStringLiteral("Style"), 2);
  }
  // Written again, the file is sound: read once more, it needs no repair and keeps everything.
  SettingsStore relu(path(), quand.addSecs(60));
  // This store is given a time one minute later, so a needless second repair would make a copy
  // under a new name and the count at the end of the test would show two.
  EXPECT_FALSE(relu.repair().has_value());
  AttendsLesValeursHorsSection(relu);
  ASSERT_TRUE(relu.openKey(QStringLiteral("Software\\Pelmorax"), false));
  EXPECT_EQ(relu.readInteger(QStringLiteral("Style")), 2);
  if (c.sectionLisible) {
    ASSERT_TRUE(relu.openKey(QStringLiteral("Broken"), false));
    EXPECT_EQ(relu.readInteger(QStringLiteral("y")), 5);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.damaged-*")}, QDir::Files).size(), 1);
}

// The first two cases and the last damage the header in the middle of the file; the other two keep
// "[Broken]" whole and break off the file's end. In the last case the line becomes "[Broken", a
// carriage return and a line feed, with no closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamagedFile,
    ::testing::Values(
        // The header's name cut short: its values stay under the part of the name that is left.
        CasFichierEndommage{"CutHeader", "[Bro", "", false},
        CasFichierEndommage{"HeaderWithoutItsBracket", "[Broken", "", true},
        CasFichierEndommage{"HeaderCutAtTheEndOfTheFile", "[Broken]", "[Zet", true},
        CasFichierEndommage{"ValueLineCutShort", "[Broken]", "Pelmorax\\Lan", true},
        CasFichierEndommage{"WindowsLineEnd", "[Broken\r", "", true}),
    [](const ::testing::TestParamInfo<CasFichierEndommage>& info) { return std::string(info.param.nom); });

TEST_F(SettingsStoreTest, ASoundFileIsNeitherRepairedNorCopied) {
  {
    SettingsStore store(path());
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
    store.writeString(QStringLiteral("Langue"), QStringLiteral("FRA"));
  }
  SettingsStore store(path());
  EXPECT_FALSE(store.repair().has_value());
  // Listing the whole folder rules out a copy under any name, and any other file left behind by
  // the save.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.ini")});
  // No file at all is no damage either.
  SettingsStore absent(dir.filePath(QStringLiteral("absent.ini")));
  EXPECT_FALSE(absent.repair().has_value());
}

TEST(DamagedCopyNameTest, NamedWithTheDateBesideTheFile) {
  const QDateTime quand(QDate(2027, 1, 2), QTime(3, 4, 5));
  // The date goes before the extension, with each part padded to two digits: 3:04:05 gives
  // "030405". Without an extension it is simply added at the end.
  EXPECT_EQ(platform::DamagedCopyName(QStringLiteral("/a/b/settings.ini"), quand),
            QStringLiteral("/a/b/settings.damaged-2027-01-02_030405.ini"));
  EXPECT_EQ(platform::DamagedCopyName(QStringLiteral("/a/reglages"), quand),
            QStringLiteral("/a/reglages.damaged-2027-01-02_030405"));
}

}  // namespace
