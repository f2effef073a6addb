// The manager's device lists: the real system's and the simulated configuration's.
#include <gst/gst.h>

#include <QByteArray>
#include <QSaveFile>
#include <QTemporaryDir>

#include "platform/media/capture_devices.h"

#include "tests/platform/media/media_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

// Sets an environment variable for one test, then puts the old value back.
class VariableEnvironnement {
 public:
  // The initialisers run before the body, so the old value and whether it existed are saved before
  // the variable changes. A null valeur removes the variable, while an empty but non-null one sets
  // it to an empty string.
  VariableEnvironnement(const char* nom, const QByteArray& valeur)
      : nom_(nom), avait_(qEnvironmentVariableIsSet(nom)), ancienne_(qgetenv(nom)) {
    if (valeur.isNull())
      qunsetenv(nom);
    else
      qputenv(nom, valeur);
  }
  ~VariableEnvironnement() {
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
    // avait_ decides between putting back and removing.
    if (avait_)
      qputenv(nom_, ancienne_);
    else
      qunsetenv(nom_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; kVariable, a literal, does.
  const char* nom_;
  bool avait_;
  QByteArray ancienne_;
};

constexpr const char* kVariable = "PELMORAX_SIMULATED_MICROPHONES";

TEST(ListesDesPeripheriques, LesMicrophonesDuSystemeSeListentNomEtIdentifiant) {
  // The null array unsets the variable for this test, so a value inherited from the shell cannot
  // replace the system's list.
  VariableEnvironnement sansSimulation(kVariable, QByteArray());
  media::RetireMicrophonesSimules();
  TGestionGraph gestion;
  EXPECT_EQ(gestion.RechercheListeMicrophones(), S_OK);
  // A machine without sound hardware gives an empty list; any entry has both parts.
  EXPECT_EQ(gestion.nbMicrophonesDispo, gestion.SLListeMicrophonesDispo.size());
  for (const QString& entree : gestion.SLListeMicrophonesDispo) {
    QString nom;
    QString id;
    TFlux::DetacheNomID(entree, nom, id);
    EXPECT_FALSE(nom.isEmpty()) << entree.toStdString();
    EXPECT_FALSE(id.isEmpty()) << entree.toStdString();
    EXPECT_TRUE(entree.endsWith(QLatin1String("]]")));
  }
}

TEST(ListesDesPeripheriques, LaConfigurationSimuleeRemplaceLeSysteme) {
  testing_support::MicrophonesSimulesGuard micros(testing_support::MicrophonesScriptes(3));
  TGestionGraph gestion;
  // The list is already filled here without a call to RechercheListeMicrophones: building the
  // manager is enough.
  EXPECT_EQ(gestion.nbMicrophonesDispo, 3);
  EXPECT_EQ(gestion.SLListeMicrophonesDispo,
            (QStringList{QStringLiteral("Simulated microphone 0[[sim:0]]"),
                         QStringLiteral("Simulated microphone 1[[sim:1]]"),
                         QStringLiteral("Simulated microphone 2[[sim:2]]")}));
  // An empty configuration still counts as one: the list becomes empty instead of going back to
  // the system's microphones.
  media::ConfigureMicrophonesSimules({});
  EXPECT_EQ(gestion.RechercheListeMicrophones(), S_OK);
  EXPECT_EQ(gestion.nbMicrophonesDispo, 0);
  EXPECT_TRUE(gestion.SLListeMicrophonesDispo.isEmpty());
}

TEST(ListesDesPeripheriques, LEnvironnementChoisitLesMicrophonesSimules) {
  media::RetireMicrophonesSimules();
  // Semicolons separate microphones and colons their fields: shape, frequency, amplitude, then an
  // optional start offset, so the second entry is a square wave at 50 with amplitude 0.3 and
  // offset 0.01.
  VariableEnvironnement simulation(kVariable, "sine:1000:0.8;square:50:0.3:0.01");
  const auto micros = media::MicrophonesSimules();
  ASSERT_EQ(micros.size(), 2u);
  EXPECT_EQ(micros[0].forme, media::FormeSimulee::Sinus);
  EXPECT_DOUBLE_EQ(micros[0].frequence, 1000.0);
  EXPECT_DOUBLE_EQ(micros[0].amplitude, 0.8);
  EXPECT_EQ(micros[1].forme, media::FormeSimulee::Carre);
  EXPECT_DOUBLE_EQ(micros[1].decalageDebut, 0.01);
  EXPECT_EQ(micros[1].rythme, media::RythmeSimule::TempsReel);
  TGestionGraph gestion;
  EXPECT_EQ(gestion.nbMicrophonesDispo, 2);
  // A bare number is a count: "1" gives one microphone with the default frequency of 440. This
  // guard saved the two-entry text and is destroyed first, so the variable goes back to that text
  // and then to its value before the test.
  VariableEnvironnement un(kVariable, "1");
  ASSERT_EQ(media::MicrophonesSimules().size(), 1u);
  EXPECT_DOUBLE_EQ(media::MicrophonesSimules()[0].frequence, 440.0);
}

TEST(ListesDesPeripheriques, NoneInTheEnvironmentHidesTheSystemsMicrophones) {
  media::RetireMicrophonesSimules();
  VariableEnvironnement aucun(kVariable, "none");
  // "none" keeps the simulation active with zero microphones, which differs from having no
  // simulation at all.
  EXPECT_TRUE(media::MicrophonesSimulesActifs());
  EXPECT_TRUE(media::MicrophonesSimules().empty());
  TGestionGraph gestion;
  EXPECT_EQ(gestion.nbMicrophonesDispo, 0);
  EXPECT_TRUE(gestion.SLListeMicrophonesDispo.isEmpty());
}

// Microphones read from a file are listed as the file stands now: one that is unplugged leaves
// the list, and the others keep their identifiers.
TEST(ListesDesPeripheriques, MicrophonesOfAFileComeAndGoKeepingTheirIdentifiers) {
  media::RetireMicrophonesSimules();
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString fichier = dossier.filePath(QStringLiteral("microphones"));
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a reader never
  // sees half a text. ASSERT_TRUE needs a function returning void, as this lambda does.
  const auto ecrit = [&fichier](const QByteArray& texte) {
    QSaveFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
    ASSERT_TRUE(f.commit());
  };
  // The "@" prefix makes the rest of the value a file path.
  VariableEnvironnement simulation(kVariable, QByteArray("@") + fichier.toUtf8());
  struct Cas {
    QByteArray texte;
    QStringList liste;
  };
  const QString m0 = QStringLiteral("Simulated microphone 0[[sim:0]]");
  const QString m1 = QStringLiteral("Simulated microphone 1[[sim:1]]");
  // An "unplugged" entry keeps its place in the numbering: in the second case the square wave is
  // still sim:1, although it is the only one listed.
  const Cas cas[] = {
      {"sine:1000:0.8;square:50:0.3", {m0, m1}},
      {"unplugged;square:50:0.3", {m1}},
      {"sine:1000:0.8\nunplugged\n", {m0}},  // one entry a line
      {"", {}},
  };
  TGestionGraph gestion;
  for (const Cas& c : cas) {
    ecrit(c.texte);
    EXPECT_EQ(gestion.RechercheListeMicrophones(), S_OK);
    EXPECT_EQ(gestion.SLListeMicrophonesDispo, c.liste) << c.texte.toStdString();
    // Both identifiers are tried in each case, so an unplugged or absent microphone must also fail
    // to give a source.
    for (int n = 0; n < 2; ++n) {
      QString nom;
      const bool branche = c.liste.contains(n == 0 ? m0 : m1);
      GstElement* source = media::CreeSourceMicrophone(media::IdMicrophoneSimule(n), nom);
      EXPECT_EQ(source != nullptr, branche) << c.texte.toStdString() << " microphone " << n;
      // A new element carries a floating reference; ref_sink makes it an owned one, which the
      // unref then releases.
      if (source != nullptr) gst_object_unref(gst_object_ref_sink(source));
    }
  }
  // A file that cannot be read: no microphone.
  ASSERT_TRUE(QFile::remove(fichier));
  EXPECT_TRUE(media::MicrophonesSimules().empty());
}

}  // namespace
