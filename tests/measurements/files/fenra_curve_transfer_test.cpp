// The curve transfer to Fenra: the bytes of a curve record and of a message, the curves of every
// general mode, and the transfer end to end over the programs' bus, with a stand-in Fenra peer
// in the test process and the fake clock for Fenra's start.
#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>
#include <cstring>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "measurements/files/fenra_curve_transfer.h"
#include "platform/bus/local_bus.h"
#include "tests/shell/bus_fixture.h"

namespace fenra_transfer_test {

// A curve record read back from bytes, by the layout alone.
struct TCourbeLue {
  QString nom;
  int longueurNom = 0;  // code units before the first zero
  int longueurUnite = 0;
  QString unite;
  std::int32_t n = 0;
  std::vector<double> valeurs;
  qsizetype taille = 0;  // bytes taken
};

// The caller must pass an offset at which a whole record lies, because the value loop trusts the
// count found in the bytes. The offsets used below are 80 bytes of name, 1 length byte, 38 unit
// characters and a 4-byte count, which put the first value at 80 + 1 + 38 + 4 = 123.
TCourbeLue LitCourbe(const QByteArray& o, qsizetype debut) {
  TCourbeLue c;
  const auto* p = reinterpret_cast<const unsigned char*>(o.constData()) + debut;
  for (int i = 0; i < 40; ++i) {
    // Each code unit is put together from its low byte and then its high byte, so the result does
    // not depend on the byte order of the machine running the test.
    const char16_t u = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    // A name of 40 code units has no zero after it, so the loop bound ends the reading there
    // instead of this test.
    if (u == 0) break;
    c.nom.append(QChar(u));
    ++c.longueurNom;
  }
  c.longueurUnite = p[80];
  // The 38 characters are read whatever the length byte says, so a wrong length and a wrong text
  // show up as separate failures.
  c.unite = QString::fromLatin1(reinterpret_cast<const char*>(p + 81), 38);
  c.n = qFromLittleEndian<std::int32_t>(p + 119);
  for (std::int32_t k = 0; k < c.n; ++k) {
    // The value goes through a 64-bit integer and memcpy because byte 123 has no alignment fit for
    // a double, and because the bit pattern must survive unchanged for the exact comparisons in
    // the tests.
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(p + 123 + 8 * k);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    c.valeurs.push_back(v);
  }
  // LitMessage uses this size as the offset of the second record. With three values it is 123 + 24
  // = 147.
  c.taille = 123 + 8 * static_cast<qsizetype>(c.n);
  return c;
}

// Here taille is the length of the whole message, whereas the taille in each curve covers that
// curve's record alone.
struct TMessageLu {
  qsizetype taille = 0;
  TCourbeLue abscisse, ordonnee;
};

TMessageLu LitMessage(const QByteArray& o) {
  TMessageLu m;
  m.taille = o.size();
  m.abscisse = LitCourbe(o, 0);
  // The ordinate has no offset of its own in the message; it starts where the abscissa ends, so a
  // wrong count in the first record also spoils the reading of the second.
  m.ordonnee = LitCourbe(o, m.abscisse.taille);
  return m;
}

// The messages of a record, as the transfer builds them.
std::vector<TMessageLu> Messages(const TDonnees& dm, float t0 = 0, long double tFin = 1e9L) {
  // With the default bounds, 0 to 1e9 seconds, the span is far longer than the test records, so
  // callers that give no span get the whole curves.
  std::vector<TMessageLu> lus;
  PourChaqueCourbeFenra(dm, t0, tFin, [&](const TCourbe_Fenra_1D& a, const TCourbe_Fenra_1D& o) {
    lus.push_back(LitMessage(MessageCourbesFenra(a, o)));
    return true;
  });
  return lus;
}

class CourbesFenra : public testing::Test {
 protected:
  // The spectrum tests compare curve names with entries of TextesUI, so the table has to be filled
  // before any test body runs.
  void SetUp() override { InitialiseTextesUI(); }
};

// ---- Records and messages ------------------------------------------------------------------

struct TCasEnregistrement {
  const char* nom;
  QString texte;
  TUniteFenra unite;
  const char* identifiant;
  std::vector<double> valeurs;
};
// GoogleTest finds this function by argument-dependent lookup and prints the short case name in
// place of a dump of the structure's bytes.
void PrintTo(const TCasEnregistrement& c, std::ostream* os) { *os << c.nom; }

// These cases need no interface texts: the names and unit identifiers they expect are written out
// in the case list.
class EnregistrementCourbe : public testing::TestWithParam<TCasEnregistrement> {};

TEST_P(EnregistrementCourbe, FollowsTheLayoutByteForByte) {
  const TCasEnregistrement& c = GetParam();
  TCourbe_Fenra_1D courbe;
  courbe.Nom = c.texte;
  courbe.Unite = c.unite;
  courbe.Data = c.valeurs;
  QByteArray o;
  EcritCourbe(o, courbe);
  // A record without values is still 123 bytes long, and one with three values is 147. The check
  // is fatal because LitCourbe would otherwise read at wrong places.
  ASSERT_EQ(o.size(), 123 + 8 * static_cast<qsizetype>(c.valeurs.size()));
  const TCourbeLue lu = LitCourbe(o, 0);
  EXPECT_EQ(lu.nom, c.texte.left(40));
  EXPECT_EQ(lu.longueurNom, std::min<qsizetype>(c.texte.size(), 40));
  // Zeros after the name up to its 80 bytes.
  for (qsizetype i = 2 * lu.longueurNom; i < 80; ++i) EXPECT_EQ(o[i], '\0') << "byte " << i;
  EXPECT_EQ(lu.longueurUnite, 38);
  // The expected identifier is a literal here, while the curve tests further down compare with
  // IdentifiantUnite. This is therefore the check that ties the identifiers to fixed text.
  EXPECT_EQ(lu.unite, QString::fromLatin1(c.identifiant));
  EXPECT_EQ(lu.n, static_cast<std::int32_t>(c.valeurs.size()));
  // The comparison is exact on purpose. The value -2.5e-300 would become zero in a float, so any
  // narrowing on the way to the bytes would be seen.
  EXPECT_EQ(lu.valeurs, c.valeurs);
}

// Besides covering the units, the cases hold the edges of the layout: a name filling all 40
// places, names with characters outside ASCII, and the decibel curve with no values at all.
INSTANTIATE_TEST_SUITE_P(
    Cas, EnregistrementCourbe,
    testing::Values(
        TCasEnregistrement{"Seconds", QStringLiteral("Temps"), TUniteFenra::Seconde,
                           "{69405710-DA29-48F9-BF51-15267642CEF1}", {0.0, 0.001, -2.5e-300}},
        TCasEnregistrement{"VoltsFortyCharactersWithoutTerminator", QString(40, QLatin1Char('V')), TUniteFenra::Volt,
                           "{BE8C061A-92EB-4234-8DAD-CA2018A2143C}", {1.0}},
        TCasEnregistrement{"Hertz", QStringLiteral("Fréquence"), TUniteFenra::Hertz,
                           "{0B40F490-1268-4841-8022-0945716C5EA8}", {10.0, 1e6}},
        TCasEnregistrement{"Decibels", QStringLiteral("G"), TUniteFenra::Decibel,
                           "{566FDDC9-57E6-49C4-B922-EC769D1BD5EE}", {}},
        TCasEnregistrement{"Radians", QStringLiteral("φ"), TUniteFenra::Radian,
                           "{06546A82-1E7C-49D0-9C4B-BC7BF5F468CB}", {3.14159}},
        TCasEnregistrement{"Ohms", QStringLiteral("Z"), TUniteFenra::Ohm, "{395567C6-09D3-43F5-95E1-36A19F1C2A00}",
                           {50.0}},
        TCasEnregistrement{"NoUnit", QStringLiteral("H"), TUniteFenra::SansUnite,
                           "{00000000-0000-0000-0000-000000000000}", {0.5, 0.25}}));

TEST_F(CourbesFenra, AMessageIsTheAbscissaThenTheOrdinate) {
  TCourbe_Fenra_1D a{QStringLiteral("Temps"), TUniteFenra::Seconde, {0, 1, 2}};
  TCourbe_Fenra_1D o{QStringLiteral("EA1"), TUniteFenra::Volt, {5, 6, 7}};
  const QByteArray m = MessageCourbesFenra(a, o);
  EXPECT_EQ(m.size(), TailleMessageCourbes(3));
  // The literal sum fixes the formula independently of TailleMessageCourbes: two headers of 123
  // bytes give 246, and each point adds 8 bytes to both records, so three points give 294.
  EXPECT_EQ(TailleMessageCourbes(3), 246 + 16 * 3);
  const TMessageLu lu = LitMessage(m);
  EXPECT_EQ(lu.abscisse.nom, QStringLiteral("Temps"));
  EXPECT_EQ(lu.ordonnee.nom, QStringLiteral("EA1"));
  EXPECT_EQ(lu.ordonnee.valeurs, o.Data);
}

// ---- Names ---------------------------------------------------------------------------------

TEST_F(CourbesFenra, NamesAreCleanedJoinedAndCut) {
  struct TCas {
    const char* entete;
    QString prefixe, suffixe;
    bool sansBarres;
    const char* attendu;
  };
  // In these cases the text up to the " / " goes, brackets vanish and a hyphen becomes an
  // underscore. The flag removes bars from header and suffix alike, so "a|b" with "|H|" gives
  // "abH", while without it the bar stays. The last header has 43 characters and loses its final
  // three.
  const TCas cas[] = {
      {"Tension / EA1-EA2", {}, {}, false, "EA1_EA2"},
      {"u[EA1]", {}, {}, false, "uEA1"},
      {"a|b", {}, QStringLiteral("|H|"), true, "abH"},
      {"a|b", {}, QStringLiteral("Gain"), false, "a|bGain"},
      {"S-1", QStringLiteral("Amplitudes_Spectre_"), {}, false, "Amplitudes_Spectre_S_1"},
      {"0123456789012345678901234567890123456789XYZ", {}, {}, false, "0123456789012345678901234567890123456789"},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(NomCourbeFenra(QString::fromUtf8(c.entete), c.prefixe, c.suffixe, c.sansBarres),
              QString::fromUtf8(c.attendu))
        << c.entete;
}

// ---- Curves of each general mode -----------------------------------------------------------

// A sweep of `series` series of `points` samples: sample j of series i is i * 1000 + j.
TDonnees BalayageFenra(int series, int points, double dt) {
  // The counts and the vectors have to agree: nbVM and nbVD equal the number of entries put in VM
  // and VD, and nbPtsDo matches the samples pushed for each series.
  TDonnees d;
  d.modeGeneral = 0;
  d.nbVM = d.nbVD = series;
  d.dtDo = dt;
  d.nbPtsDo = {points, 0};
  // The fixture of the bus tests passes this duration as the end of the span. It lies one step
  // after the last sample: 1000 points at 0.001 s end at 0.999 s, while the duration is 1 s.
  d.dureeTotaleDo = points * dt;
  d.VM.resize(static_cast<std::size_t>(series));
  for (int i = 0; i < series; ++i) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(i)];
    v.sEnteteVMX = QStringLiteral("Tension / EA%1-M").arg(i);
    for (int j = 0; j < points; ++j) v.tvA[0].push_back(static_cast<float>(i * 1000 + j));
    d.VD.push_back(i);
  }
  return d;
}

TEST_F(CourbesFenra, SweepSeriesGoOverTheSelectedSpanWithTimeFromZero) {
  // The start is passed as a float, and 0.2 as a float is slightly above 0.2 as a double. Sample
  // 200 must nevertheless be the first one taken, so the time-to-index conversion has to absorb
  // this rounding.
  const double dt = 0.001;
  const TDonnees d = BalayageFenra(3, 1500, dt);
  // The span from sample 200 to sample 1199: 1000 samples.
  const std::vector<TMessageLu> m = Messages(d, static_cast<float>(200 * dt), 1199 * dt);
  ASSERT_EQ(m.size(), 3u);
  for (std::size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(i);
    // The size follows from the span: 246 + 16 * 1000 = 16246 bytes.
    EXPECT_EQ(m[i].taille, 16246);
    EXPECT_EQ(m[i].abscisse.nom, QStringLiteral("Temps"));
    EXPECT_EQ(m[i].abscisse.unite, IdentifiantUnite(TUniteFenra::Seconde));
    EXPECT_EQ(m[i].ordonnee.unite, IdentifiantUnite(TUniteFenra::Volt));
    EXPECT_EQ(m[i].ordonnee.nom, QStringLiteral("EA%1_M").arg(i));
    ASSERT_EQ(m[i].abscisse.valeurs.size(), 1000u);
    ASSERT_EQ(m[i].ordonnee.valeurs.size(), 1000u);
    // The first, second and last samples are enough to catch a shifted start, a wrong step or a
    // wrong end.
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{999}}) {
      EXPECT_DOUBLE_EQ(m[i].abscisse.valeurs[k], static_cast<double>(k) * dt);
      // The value tells both series and sample: series 2 at k = 999 must give 2000 + 200 + 999 =
      // 3199. The abscissa restarts at zero, but the ordinate keeps the sample's original place.
      EXPECT_EQ(m[i].ordonnee.valeurs[k], static_cast<double>(i * 1000 + 200 + k));
    }
  }
}

TEST_F(CourbesFenra, SweepSpanIsClippedToTheSamples) {
  const TDonnees d = BalayageFenra(1, 100, 0.01);
  // The record lasts 1 s, so the span overshoots it on both sides, and a negative start must not
  // turn into a negative index.
  const std::vector<TMessageLu> m = Messages(d, -1.0f, 50.0L);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].ordonnee.n, 100);
  EXPECT_EQ(m[0].ordonnee.valeurs.front(), 0.0);
  EXPECT_EQ(m[0].ordonnee.valeurs.back(), 99.0);
}

TDonnees SpectreFenra(std::int64_t nbPtsDoS, std::size_t amplitudes) {
  TDonnees d;
  d.modeGeneral = 2;
  d.nbPtsDoS = nbPtsDoS;
  d.dtDoS = 1e-4;
  // The step agrees with the signal's sampling: 1 / (1024 * 1e-4) = 9.765625, where 1024 is one
  // less than the 1025 points used by the tests.
  d.pasFDo = 9.765625;
  d.nbVMS = d.nbCDS = 1;
  d.CDS = {0};
  d.VMS.resize(1);
  TVoieMesureeSpectre& s = d.VMS[0];
  s.sEnteteVMS = QStringLiteral("EA2");
  for (std::int64_t k = 0; k < nbPtsDoS; ++k) s.tvA[0].push_back(static_cast<float>(k) / 8);
  for (std::size_t k = 0; k < amplitudes; ++k) {
    // Amplitudes end in .5 and phases are negative or zero, so a mix-up between the two arrays, or
    // with the signal, changes the values the test reads.
    s.SPAmpl.push_back(static_cast<double>(k) + 0.5);
    s.SPPhiX.push_back(-static_cast<double>(k));
  }
  return d;
}

TEST_F(CourbesFenra, ASpectrumGivesItsSignalThenAmplitudesAndPhases) {
  const std::vector<TMessageLu> m = Messages(SpectreFenra(1025, 1024));
  ASSERT_EQ(m.size(), 3u);
  // One point fewer than the 1025 stored is sent. The frequency curves then have half of that, 512
  // points, although 1024 amplitudes are stored.
  EXPECT_EQ(m[0].ordonnee.n, 1024);
  EXPECT_EQ(m[0].ordonnee.nom, TextesUI[536] + QStringLiteral("EA2"));
  EXPECT_EQ(m[0].abscisse.nom, TextesUI[508]);
  EXPECT_DOUBLE_EQ(m[0].abscisse.valeurs[10], 10 * 1e-4);
  EXPECT_EQ(m[0].ordonnee.valeurs[1023], 1023.0 / 8);
  EXPECT_EQ(m[1].ordonnee.n, 512);
  EXPECT_EQ(m[1].taille, 246 + 16 * 512);
  EXPECT_EQ(m[1].abscisse.unite, IdentifiantUnite(TUniteFenra::Hertz));
  EXPECT_DOUBLE_EQ(m[1].abscisse.valeurs[511], 511 * 9.765625);
  EXPECT_EQ(m[1].ordonnee.nom, TextesUI[537] + QStringLiteral("EA2"));
  EXPECT_EQ(m[1].ordonnee.valeurs[511], 511.5);
  EXPECT_EQ(m[2].ordonnee.nom, TextesUI[538] + QStringLiteral("EA2"));
  EXPECT_EQ(m[2].ordonnee.unite, IdentifiantUnite(TUniteFenra::Radian));
  EXPECT_EQ(m[2].ordonnee.valeurs[511], -511.0);
}

TEST_F(CourbesFenra, ASpectrumWithoutMoreAmplitudesThanHalfItsPointsSendsOnlyItsSignal) {
  // This is the boundary of the condition: half of the 1025 points is 512 in whole numbers, and
  // 512 amplitudes do not exceed it, so neither amplitudes nor phases follow the signal.
  EXPECT_EQ(Messages(SpectreFenra(1025, 512)).size(), 1u);
}

// A Bode series of `points` points whose points listed in `erreurs` carry an error; its stored
// count of valid points is wrong on purpose.
TDonnees BodeFenra(int points, const std::vector<int>& erreurs) {
  TDonnees d;
  d.modeGeneral = 3;
  d.nbCDB = 1;
  d.CDB = {0};
  d.CMB.resize(1);
  TSerieBode& s = d.CMB[0];
  s.sEnteteCMB = QStringLiteral("H-1");
  s.nbVBode = points;
  s.nbVBodeCorrX = points;
  for (int k = 0; k < points; ++k) {
    TEBode p;
    // The frequency identifies the point, since point k carries 100 + k. A point dropped or kept
    // by mistake therefore shows in the abscissa.
    p.fr2 = static_cast<float>(100 + k);
    p.tr = static_cast<float>(k) / 4;
    p.db = static_cast<float>(-k);
    p.phi = static_cast<float>(k) / 8;
    p.err = std::find(erreurs.begin(), erreurs.end(), k) != erreurs.end() ? 2 : 0;
    s.VBode.push_back(p);
  }
  return d;
}

TEST_F(CourbesFenra, BodeSeriesGoOverTheirValidPointsCountedFromThePoints) {
  // The errors sit on the first, a middle and the last point, so skipping has to work at both ends
  // too. Of 35 points 32 remain, whereas the stored count would give 35.
  const std::vector<int> erreurs{0, 17, 34};
  const std::vector<TMessageLu> m = Messages(BodeFenra(35, erreurs));
  ASSERT_EQ(m.size(), 3u);
  std::vector<double> frequences;
  for (int k = 0; k < 35; ++k)
    if (std::find(erreurs.begin(), erreurs.end(), k) == erreurs.end()) frequences.push_back(100 + k);
  const char* suffixes[] = {"H", "Gain", "Phase"};
  const TUniteFenra unites[] = {TUniteFenra::SansUnite, TUniteFenra::Decibel, TUniteFenra::Radian};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m[i].taille, 246 + 16 * 32);
    // The three curves of a series share the same frequencies, so the points in error must be left
    // out of the abscissa and the ordinate together.
    EXPECT_EQ(m[i].abscisse.valeurs, frequences);
    EXPECT_EQ(m[i].ordonnee.nom, QStringLiteral("H_1") + QString::fromLatin1(suffixes[i]));
    EXPECT_EQ(m[i].ordonnee.unite, IdentifiantUnite(unites[i]));
  }
  // The gain of the second valid point (point 2) is -2.
  EXPECT_EQ(m[1].ordonnee.valeurs[1], -2.0);
}

TEST_F(CourbesFenra, ABodeSeriesWithOnlyErrorsGivesEmptyCurves) {
  const std::vector<TMessageLu> m = Messages(BodeFenra(3, {0, 1, 2}));
  ASSERT_EQ(m.size(), 3u);
  // Both records are still sent with a count of zero, which leaves just the two headers, 2 * 123 =
  // 246 bytes.
  for (const TMessageLu& x : m) EXPECT_EQ(x.taille, 246);
}

TEST_F(CourbesFenra, ImpedanceCurvesCarryOhmsAndNoUnitForTheLogarithm) {
  TDonnees d;
  d.modeGeneral = 4;
  d.nbCDZ = 1;
  d.CDZ = {0};
  d.CMZ.resize(1);
  TSerieZ& s = d.CMZ[0];
  // The bar in the header shows which curves ask for its removal: the names for Z and LogZ lose
  // it, while the phase name keeps it.
  s.sEnteteCMZ = QStringLiteral("Z|1");
  s.nbVZ = 2;
  for (int k = 0; k < 2; ++k) {
    TEZ p;
    p.fr2 = 1000.0f * static_cast<float>(k + 1);
    p.ZZ = 47.0f * static_cast<float>(k + 1);
    p.LogZZ = std::log10(p.ZZ);
    p.phi = 0.1f;
    s.VZ.push_back(p);
  }
  const std::vector<TMessageLu> m = Messages(d);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].ordonnee.nom, QStringLiteral("Z1Z"));
  EXPECT_EQ(m[0].ordonnee.unite, IdentifiantUnite(TUniteFenra::Ohm));
  // The second point has 47 * 2 = 94 ohms, which a float holds exactly, so no tolerance is needed
  // after the widening to double.
  EXPECT_EQ(m[0].ordonnee.valeurs[1], 94.0);
  EXPECT_EQ(m[1].ordonnee.nom, QStringLiteral("Z1LogZ"));
  EXPECT_EQ(m[1].ordonnee.unite, IdentifiantUnite(TUniteFenra::SansUnite));
  EXPECT_EQ(m[2].ordonnee.nom, QStringLiteral("Z|1Phase"));
  EXPECT_EQ(m[2].ordonnee.unite, IdentifiantUnite(TUniteFenra::Radian));
}

// ---- The transfer over the bus -------------------------------------------------------------

// A window that records what the transfer shows and starts.
class HoteFenraEnregistreur : public THoteTransfertFenra {
 public:
  bool serieSelectionnee = true;
  // Left empty, it is skipped at launch. A test sets it to act at the moment the transfer asks for
  // Fenra's start.
  std::function<void()> surLancement;
  int lancements = 0;
  QString cheminLance;
  QStringList messages, avertissements;
  int sabliers = 0;  // hourglasses shown and not yet taken back
  bool VerifieSerieSelectionnee() override { return serieSelectionnee; }
  void LanceFenra(const QString& chemin) override {
    // The count and the path are stored before the callback runs, so the callback already sees
    // this launch recorded.
    ++lancements;
    cheminLance = chemin;
    if (surLancement) surLancement();
  }
  void Message(const QString& texte) override { messages << texte; }
  void Avertissement(const QString& texte) override { avertissements << texte; }
  // Keeping a balance rather than a flag means that a path which shows the hourglass twice but
  // takes it back once leaves a value other than zero.
  void Sablier(bool actif) override { sabliers += actif ? 1 : -1; }
};

class TransfertFenra : public testing::Test {
 protected:
  void SetUp() override {
    InitialiseTextesUI();
    // The peers see this name as the sender, and the message asking Fenra to release the unit is
    // compared with one built from the same name.
    pelmorax.setNomApplication(QStringLiteral("Pelmorax"));
    pelmorax.Loaded();
  }
  // Lets the frames between the instances arrive until the condition holds.
  static bool Livre(const std::function<bool()>& condition) { return bus_testing::AttendsQue(condition, 10000); }
  bool Liste(const QString& nom) const { return pelmorax.ListeNomApplication().contains(nom, Qt::CaseInsensitive); }

  // The link is built afresh on each call, so a test that changes typeCentrale between transfers
  // gets the new value.
  bool Transfere(const TDonnees& d) {
    TLienFenra lien{pelmorax, coordination, processus, QStringLiteral("/opt/fenra/FenraPro.exe"), typeCentrale};
    return TransfertFenraPro(d, 0, d.dureeTotaleDo, lien, hote);
  }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse: the clock guard and the folder come before the bus object that takes the folder's
  // path, and the coordination comes after the objects passed to it.
  bus_testing::HorlogeBusGuard horloge;
  bus_testing::DossierBus dossier;
  TBroadCast pelmorax{nullptr, dossier.Chemin()};
  bus_testing::ProcessusFactices processus;
  int typeCentrale = 1;
  // The lambda reads typeCentrale when called rather than when the fixture is built, so the
  // coordination follows a type set later by the test.
  TCoordinationFenra coordination{pelmorax, processus, [this] { return typeCentrale; }};
  HoteFenraEnregistreur hote;
};

// The trailing space belongs to the expected text, because the comparison is exact.
const QString kTermine = QStringLiteral("Transfert vers FENRAPRO terminé. ");

TEST_F(TransfertFenra, ARunningFenraGetsOneMessagePerSeriesWithoutStartOrWait) {
  bus_testing::PairEnregistreur fenra(dossier.Chemin(), QStringLiteral("FenraPro"));
  fenra.bus.Loaded();
  // The peer must appear in the list before the transfer starts, since a running Fenra that is not
  // listed makes the transfer fail.
  ASSERT_TRUE(Livre([&] { return Liste(QStringLiteral("FenraPro")); }));
  processus.fenraEnCours = true;
  // Only the difference in slept time counts, because setting up the bus may already have moved
  // the fake clock.
  const std::int64_t avant = horloge.horloge.faux.sleptMs();
  const TDonnees d = BalayageFenra(3, 1000, 0.001);
  EXPECT_TRUE(Transfere(d));
  EXPECT_EQ(hote.lancements, 0);
  EXPECT_EQ(horloge.horloge.faux.sleptMs() - avant, 0);
  ASSERT_EQ(fenra.messages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fenra.messages[i].type, 0);
    EXPECT_EQ(fenra.messages[i].nom, QStringLiteral("Pelmorax"));
    const TMessageLu lu = LitMessage(fenra.messages[i].octets);
    EXPECT_EQ(lu.taille, 16246);
    EXPECT_EQ(lu.ordonnee.nom, QStringLiteral("EA%1_M").arg(i));
  }
  EXPECT_EQ(hote.messages.last(), kTermine);
  EXPECT_EQ(hote.sabliers, 0);
  EXPECT_FALSE(coordination.bloqueBroadCast);
}

TEST_F(TransfertFenra, FenraThatNeverLoadsADriverIsGivenUpAfterSeventeenSeconds) {
  // From the start request on, the bar's own reaction to Fenra stays quiet.
  bool lance = false, bloqueDuranteAttente = true;
  hote.surLancement = [&] { lance = true; };
  // The hook checks the flag at every process query made after the launch; the running AND keeps a
  // single lapse visible until the end. Queries before the launch are ignored, as blocking is not
  // required yet.
  processus.surRequete = [&] {
    if (lance) bloqueDuranteAttente = bloqueDuranteAttente && coordination.bloqueBroadCast;
  };
  const std::int64_t avant = horloge.horloge.faux.sleptMs();
  EXPECT_FALSE(Transfere(BalayageFenra(1, 10, 0.001)));
  EXPECT_EQ(hote.lancements, 1);
  EXPECT_EQ(hote.cheminLance, QStringLiteral("/opt/fenra/FenraPro.exe"));
  EXPECT_EQ(horloge.horloge.faux.sleptMs() - avant,
            std::int64_t{kSondagesFenra} * kAttenteSondageFenraMs + kAttenteFinaleFenraMs);
  // The literal total stands beside the sum of constants so that changing a constant cannot
  // silently change the length of the wait.
  EXPECT_EQ(horloge.horloge.faux.sleptMs() - avant, 17000);
  EXPECT_TRUE(bloqueDuranteAttente);
  // The block has to be lifted on the failure path as well, or it would outlast the transfer.
  EXPECT_FALSE(coordination.bloqueBroadCast);
  ASSERT_EQ(hote.avertissements.size(), 1);
  EXPECT_EQ(hote.avertissements[0], FormateTexte(TextesUI[535], {QStringLiteral("\r\n")}));
  // The status line keeps the connection text.
  EXPECT_EQ(hote.messages.last(), QStringLiteral("Connexion à FENRAPRO..."));
  EXPECT_EQ(hote.sabliers, 0);
}

TEST_F(TransfertFenra, AStartedFenraIsAskedToReleaseTheUnitBeforeTheFirstCurve) {
  struct TCas {
    int typeActif;
    const char* bibliotheque;
    bool liberation;
  };
  // The release request depends on the library matching the active type, not just on a known
  // library being loaded: TORVAQL7.DLL brings it with type 1 but not with type 3. Type 5 gets none
  // even with TORVAPCI.DLL loaded.
  const TCas cas[] = {{1, "TORVAQL7.DLL", true}, {2, "TORVAK4.DLL", true}, {3, "TORVATELMAR.DLL", true},
                      {3, "TORVAQL7.DLL", false}, {5, "TORVAPCI.DLL", false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.bibliotheque);
    typeCentrale = c.typeActif;
    // A new host clears the counters and texts of the previous case, and also drops its launch
    // callback, which refers to local variables that no longer exist.
    hote = HoteFenraEnregistreur{};
    processus.bibliotheques.clear();
    // The loaded flags live in the coordination object, which all cases share, so they are cleared
    // to keep one case's library from counting in the next.
    coordination.QL7Chargee = coordination.K4Chargee = coordination.TELMARChargee = false;
    coordination.PCIChargee = coordination.ZolbChargee = false;
    // The peer is created inside the launch callback but held here, so that it outlives the
    // transfer and its messages can still be read.
    std::unique_ptr<bus_testing::PairEnregistreur> fenra;
    std::int64_t attenteFenra = 0;  // what the stand-in's own joining of the bus slept
    hote.surLancement = [&] {
      // Fenra joins the bus at once and loads its driver 1.2 s later.
      fenra = std::make_unique<bus_testing::PairEnregistreur>(dossier.Chemin(), QStringLiteral("FenraPro"));
      const std::int64_t debut = horloge.horloge.faux.sleptMs();
      fenra->bus.Loaded();
      attenteFenra = horloge.horloge.faux.sleptMs() - debut;
      processus.bibliotheques[QString::fromLatin1(c.bibliotheque)] = platform::time().tickCountMs() + 1200;
    };
    const std::int64_t avant = horloge.horloge.faux.sleptMs();
    EXPECT_TRUE(Transfere(BalayageFenra(2, 5, 0.001)));
    // Three polls, then the last wait.
    EXPECT_EQ(horloge.horloge.faux.sleptMs() - avant - attenteFenra, 3 * kAttenteSondageFenraMs + kAttenteFinaleFenraMs);
    ASSERT_TRUE(fenra);
    // Two series give two curve messages, and the release request, when due, adds one in front of
    // them.
    const std::size_t attendus = c.liberation ? 3u : 2u;
    ASSERT_EQ(fenra->messages.size(), attendus);
    if (c.liberation) {
      EXPECT_EQ(fenra->messages[0].type, TCoordinationFenra::kBloqueCarteFenra);
      EXPECT_EQ(fenra->messages[0].octets, TCoordinationFenra::MessageBlocageFenra(QStringLiteral("Pelmorax")));
    }
    // Counting back from the end covers both outcomes: indices 1 and 2 when a request came first,
    // 0 and 1 when none did.
    for (std::size_t i = attendus - 2; i < attendus; ++i) EXPECT_EQ(fenra->messages[i].type, 0);
    EXPECT_FALSE(coordination.bloqueBroadCast);
    // The peer has to leave, and its name has to drop out of the list, before the next case, which
    // otherwise would begin with Fenra already listed.
    fenra.reset();
    ASSERT_TRUE(Livre([&] { return !Liste(QStringLiteral("FenraPro")); }));
  }
}

TEST_F(TransfertFenra, AFenraThatIsNotListedReceivesNothingAndTheTransferFails) {
  processus.fenraEnCours = true;  // running, but not on the bus
  EXPECT_FALSE(Transfere(BalayageFenra(2, 5, 0.001)));
  // This text, number 534, differs from number 535, which is shown when Fenra loads no driver in
  // time. It goes to the status line and not to a warning.
  EXPECT_EQ(hote.messages.last(), FormateTexte(TextesUI[534], {QStringLiteral("\r\n")}));
}

// A peer named FenraPro that answers each data message with the next answer of its list.
class PairRepondant {
 public:
  PairRepondant(const QString& dossier, std::vector<std::int32_t> reponses)
      : point(dossier), reponses_(std::move(reponses)) {
    // The count of messages received also serves as the index of the next answer. Once the list is
    // used up the answer is 0, so surplus messages are accepted and show only in the count.
    point.surDonnees = [this](const platform::TrameBus&) {
      const std::int32_t r = recus < reponses_.size() ? reponses_[recus] : 0;
      ++recus;
      return r;
    };
    // An identity request is answered to its sender alone; this lets an instance that asks later
    // still learn the name.
    point.surTramePostee = [this](const platform::TrameBus& t) {
      if (t.genre == platform::GenreTrame::DemandeIdentite) point.Poste(t.expediteur, Identite());
    };
    // The handlers are in place before the point opens, so no early frame finds them missing. The
    // identity is announced after opening, and it carries the point's handle as sender.
    point.Ouvre();
    point.PosteATous(Identite());
  }
  // The closing frame is what makes the other instance drop the name, which the test waits for
  // between cases.
  ~PairRepondant() {
    platform::TrameBus t = Identite();
    t.genre = platform::GenreTrame::Fermeture;
    point.PosteATous(t);
  }
  // Copying is ruled out because the handlers hold the address of this object.
  PairRepondant(const PairRepondant&) = delete;
  PairRepondant& operator=(const PairRepondant&) = delete;
  platform::TrameBus Identite() const {
    platform::TrameBus t;
    t.genre = platform::GenreTrame::Identite;
    t.expediteur = point.Poignee();
    t.nom = QStringLiteral("FenraPro");
    return t;
  }
  platform::PointBus point;
  std::size_t recus = 0;

 private:
  std::vector<std::int32_t> reponses_;
};

TEST_F(TransfertFenra, AnyAnswerOtherThanZeroEndsTheTransferWithTheErrorText) {
  struct TCas {
    const char* nom;
    std::vector<std::int32_t> reponses;
    std::size_t envoyes;
    bool reussi;
  };
  // The number sent shows where the transfer stops: a refusal of the second message leaves 2 sent
  // and the third never goes out. A refusal of the last one still fails the transfer, although all
  // 3 were sent, and a negative answer counts like a positive one.
  const TCas cas[] = {{"all zero", {0, 0, 0}, 3, true},
                      {"first refused", {5, 0, 0}, 1, false},
                      {"middle refused", {0, -1, 0}, 2, false},
                      {"last refused", {0, 0, 1}, 3, false}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    hote = HoteFenraEnregistreur{};
    auto fenra = std::make_unique<PairRepondant>(dossier.Chemin(), c.reponses);
    ASSERT_TRUE(Livre([&] { return Liste(QStringLiteral("FenraPro")); }));
    processus.fenraEnCours = true;
    EXPECT_EQ(Transfere(BalayageFenra(3, 5, 0.001)), c.reussi);
    EXPECT_EQ(fenra->recus, c.envoyes);
    EXPECT_EQ(hote.messages.last(), c.reussi ? kTermine : FormateTexte(TextesUI[534], {QStringLiteral("\r\n")}));
    fenra.reset();
    ASSERT_TRUE(Livre([&] { return !Liste(QStringLiteral("FenraPro")); }));
  }
}

TEST_F(TransfertFenra, NoSelectedSeriesSendsNothing) {
  hote.serieSelectionnee = false;
  EXPECT_FALSE(Transfere(BalayageFenra(1, 5, 0.001)));
  EXPECT_EQ(hote.lancements, 0);
  // The selection is checked before the connection text is shown, so a refusal leaves the status
  // line untouched and no hourglass behind.
  EXPECT_TRUE(hote.messages.isEmpty());
  EXPECT_EQ(hote.sabliers, 0);
}

}  // namespace fenra_transfer_test
