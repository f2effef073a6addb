#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <limits>

namespace {

using platform::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
};

TEST_F(SettingsStoreTest, RoundTripsEveryTypeThroughTheFile) {
  const QByteArray blob("\x00\x01\xFF\x7F", 4);
  {
    SettingsStore store(path());
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\TORVA QL7"), true));
    store.writeInteger(QStringLiteral("Entier"), -123456);
    store.writeBool(QStringLiteral("Démarrage"), true);
    store.writeDouble(QStringLiteral("Reel"), 0.1);
    store.writeDouble(QStringLiteral("Negatif"), -std::numeric_limits<double>::denorm_min());
    store.writeString(QStringLiteral("Texte"), QStringLiteral("Réglages = 1,5 µV; a/b"));
    store.writeBinary(QStringLiteral("Bloc"), blob);
  }
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("software\\pelmorax\\torva ql7"), false));
  EXPECT_EQ(store.readInteger(QStringLiteral("ENTIER")), -123456);
  EXPECT_EQ(store.readBool(QStringLiteral("démarrage")), true);
  EXPECT_EQ(store.readDouble(QStringLiteral("Reel")), 0.1);
  EXPECT_EQ(store.readDouble(QStringLiteral("Negatif")),
            -std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(store.readString(QStringLiteral("texte")), QStringLiteral("Réglages = 1,5 µV; a/b"));
  EXPECT_EQ(store.readBinary(QStringLiteral("Bloc")), blob);
}

TEST_F(SettingsStoreTest, WrongTypeOrMissingValueReadsAsAbsent) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
  store.writeString(QStringLiteral("Langue"), QStringLiteral("ENG"));
  EXPECT_FALSE(store.readInteger(QStringLiteral("Langue")).has_value());
  EXPECT_FALSE(store.readString(QStringLiteral("Absent")).has_value());
  EXPECT_FALSE(store.readDouble(QStringLiteral("Langue")).has_value());
}

TEST_F(SettingsStoreTest, OpenWithoutCreateReportsMissingKeyAndCreatesNothing) {
  SettingsStore store(path());
  EXPECT_FALSE(store.openKey(QStringLiteral("Software\\Pelmorax\\Absent"), false));
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax\\Absent")));
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax")));
  EXPECT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\Vide"), true));
  store.closeKey();
  EXPECT_TRUE(store.keyExists(QStringLiteral("SOFTWARE\\PELMORAX\\VIDE")));
}

TEST_F(SettingsStoreTest, ValueNamesKeepTheirCaseAndOverwriteCaseInsensitively) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), true));
  store.writeInteger(QStringLiteral("Largeur"), 1);
  store.writeInteger(QStringLiteral("LARGEUR"), 2);
  EXPECT_EQ(store.valueNames(), QStringList{QStringLiteral("Largeur")});
  EXPECT_EQ(store.readInteger(QStringLiteral("largeur")), 2);
  EXPECT_TRUE(store.deleteValue(QStringLiteral("LarGeur")));
  EXPECT_FALSE(store.valueExists(QStringLiteral("Largeur")));
  EXPECT_FALSE(store.deleteValue(QStringLiteral("Largeur")));
}

TEST_F(SettingsStoreTest, DeletingAKeyRemovesItsValuesAndSubKeys) {
  SettingsStore store(path());
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax\\AUDIO\\Oscilloscope"), true));
  store.writeInteger(QStringLiteral("Mode"), 3);
  ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Pelmorax"), false));
  EXPECT_EQ(store.subKeyNames(), QStringList{QStringLiteral("AUDIO")});
  EXPECT_TRUE(store.deleteKey(QStringLiteral("software\\pelmorax\\audio")));
  EXPECT_FALSE(store.keyExists(QStringLiteral("Software\\Pelmorax\\AUDIO\\Oscilloscope")));
  EXPECT_TRUE(store.keyExists(QStringLiteral("Software\\Pelmorax")));
  EXPECT_FALSE(store.deleteKey(QStringLiteral("Software\\Pelmorax\\AUDIO")));
}

TEST_F(SettingsStoreTest, NoKeyOpenMeansNoReadsAndNoWrites) {
  SettingsStore store(path());
  store.writeInteger(QStringLiteral("Perdu"), 1);
  EXPECT_FALSE(store.readInteger(QStringLiteral("Perdu")).has_value());
  EXPECT_FALSE(store.openKey(QString(), true));
}

}  // namespace
