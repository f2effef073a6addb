// The messaging component between programs: instances of the test process on a bus folder of
// the test's own, on the fake clock; then a second program, the stand-in Fenra.
#include "shell/broadcast.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QtEndian>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/bus/local_bus.h"
#include "tests/shell/bus_fixture.h"

namespace {

using bus_testing::PairEnregistreur;

// Each test body declares its endpoints as locals, so they are destroyed before these members: the
// bus folder and the clock guard outlive whatever still uses them.
class BroadCastTest : public ::testing::Test {
 protected:
  bus_testing::HorlogeBusGuard temps;
  bus_testing::DossierBus dossier;
  QString Bus() const { return dossier.Chemin(); }
  // Identity and closing frames are posted and take effect only when the receiver's events run, so
  // tests call this before checking a list that another instance has changed.
  static void Pompe() { platform::ProcessMessages(); }
  // The text of ListeClient from its rule, for the given peers.
  static QString ListeAttendue(const std::vector<std::pair<QString, int>>& pairs) {
    // Builds the expected text apart from the component. One peer ("Pelmorax", 12) gives "0 :
    // Pelmorax / 12" followed by character 13; no peers give an empty string.
    QString t;
    for (std::size_t i = 0; i < pairs.size(); ++i)
      t += QString::asprintf("%d : %s / %d", static_cast<int>(i), qPrintable(pairs[i].first), pairs[i].second) +
           QChar(13);
    return t;
  }
};

TEST_F(BroadCastTest, TwoInstancesSeeEachOtherWithNamesAndHandlesOnceTheRequestReturns) {
  PairEnregistreur a(Bus(), QStringLiteral("Pelmorax"));
  a.bus.Loaded();
  PairEnregistreur b(Bus());  // no name: the executable's
  // Both counters are read just before b's Loaded, so the differences below leave out whatever the
  // fake clock had counted earlier: 10 waits of 10 ms make 100.
  const std::int64_t avant = temps.horloge.faux.sleptMs();
  const int pompes = temps.horloge.faux.pumpCalls();
  b.bus.Loaded();
  // The request let the events run 10 times after 10 ms each: A's reply is already listed.
  EXPECT_EQ(temps.horloge.faux.sleptMs() - avant, 100);
  EXPECT_EQ(temps.horloge.faux.pumpCalls() - pompes, 10);
  // The expected lists below are built from these handles, so the test stops here if they are zero
  // or equal.
  ASSERT_NE(a.bus.Handle(), 0);
  ASSERT_NE(b.bus.Handle(), a.bus.Handle());
  const QString nomExecutable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_EQ(b.bus.NomApplication(), nomExecutable);
  EXPECT_EQ(b.bus.ListeClient(), ListeAttendue({{QStringLiteral("Pelmorax"), a.bus.Handle()}}));
  EXPECT_EQ(a.bus.ListeClient(), ListeAttendue({{nomExecutable, b.bus.Handle()}}));
  EXPECT_EQ(a.bus.Identite(), QStringLiteral("Pelmorax / %1").arg(a.bus.Handle()));

  // A third one: two lines, each ended by one carriage return and no line feed.
  PairEnregistreur c(Bus(), QStringLiteral("Trois"));
  c.bus.Loaded();
  // Lets the frames still queued after the third announcement reach the two older instances.
  Pompe();
  const QString liste = a.bus.ListeClient();
  // Peers keep the order in which they became known: b holds index 0 and the newcomer goes to the
  // end.
  EXPECT_EQ(liste, ListeAttendue({{nomExecutable, b.bus.Handle()}, {QStringLiteral("Trois"), c.bus.Handle()}}));
  EXPECT_EQ(liste.count(QChar(13)), 2);
  EXPECT_FALSE(liste.contains(QChar(10)));
  // The last list event carried the same text that ListeClient returns now.
  EXPECT_EQ(a.listes.last(), liste);

  // A closing removes the peer everywhere.
  { PairEnregistreur partant(Bus(), QStringLiteral("Partant")); partant.bus.Loaded(); Pompe(); }
  // The inner block has ended and destroyed the leaving peer; its closing still has to be
  // processed here before the list is back to the two earlier lines.
  Pompe();
  EXPECT_EQ(a.bus.ListeClient(), liste);
}

// Two frames must be without effect: an identity already listed, and a closing whose sender is not
// listed. The list text, the number of list events and both handler counts all have to stay put.
TEST_F(BroadCastTest, AKnownIdentityAndAnUnknownClosingChangeNothing) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  a.bus.Loaded();
  b.bus.Loaded();
  int identites = 0, fermetures = 0;
  // The handlers are installed after both instances have loaded; otherwise the first, legitimate
  // announcement would be counted too.
  a.bus.OnReceiveIdentity = [&](TBroadCast*, const QString&, int, bool&) { ++identites; };
  a.bus.OnReceiveFermeture = [&](TBroadCast*, const QString&, int) { ++fermetures; };
  const QString liste = a.bus.ListeClient();
  const qsizetype evenements = a.listes.size();
  // Announces B again to every endpoint with the name and handle that A already holds.
  b.bus.SendIndentite(TBroadCast::kTousLesPoints);
  Pompe();
  // A raw endpoint that never announced itself says goodbye.
  platform::PointBus inconnu(Bus());
  ASSERT_TRUE(inconnu.Ouvre());
  platform::TrameBus fermeture;
  fermeture.genre = platform::GenreTrame::Fermeture;
  fermeture.expediteur = inconnu.Poignee();
  fermeture.nom = QStringLiteral("X");
  // The true result shows that the frame was accepted for sending, so an unchanged list cannot be
  // put down to a closing that never left.
  EXPECT_TRUE(inconnu.Poste(a.bus.Handle(), fermeture));
  Pompe();
  EXPECT_EQ(a.bus.ListeClient(), liste);
  EXPECT_EQ(a.listes.size(), evenements);
  EXPECT_EQ(identites, 0);
  EXPECT_EQ(fermetures, 0);
}

// One send by name: nom only labels the case in the test output, destinataire is the name passed
// to the send.
struct CasEnvoiParNom {
  const char* nom;
  const char* destinataire;
  int recuPar;  // index of the peer that receives it (0 FenraPro, 1 first twin, 2 second twin), -1 none
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SendByName : public BroadCastTest, public ::testing::WithParamInterface<CasEnvoiParNom> {};

TEST_P(SendByName, ReachesTheFirstPeerOfThatNameWithoutRegardToCase) {
  const CasEnvoiParNom& cas = GetParam();
  // The loading order fixes the sender's list: FenraPro at 0, then the two twins at 1 and 2. A
  // search for "jumeau" therefore has to stop at the first twin.
  PairEnregistreur fenra(Bus(), QStringLiteral("FenraPro"));
  fenra.bus.Loaded();
  PairEnregistreur jumeau1(Bus(), QStringLiteral("Jumeau"));
  jumeau1.bus.Loaded();
  PairEnregistreur jumeau2(Bus(), QStringLiteral("Jumeau"));
  jumeau2.bus.Loaded();
  PairEnregistreur emetteur(Bus(), QStringLiteral("Pelmorax"));
  emetteur.bus.Loaded();
  // Precondition for every case: recuPar refers to these positions.
  ASSERT_EQ(emetteur.bus.ListeNomApplication(), (QStringList{"FenraPro", "Jumeau", "Jumeau"}));
  // The length is given because the third byte is zero: read as a C string, the array would hold 2
  // bytes instead of 4.
  const QByteArray octets("\x01\x02\x00\x03", 4);
  // No Pompe follows: the send returns after the receiver has handled the data, so the records can
  // be checked at once.
  emetteur.bus.Send_Custum(octets, 5, QString::fromLatin1(cas.destinataire));
  PairEnregistreur* pairs[] = {&fenra, &jumeau1, &jumeau2};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i == cas.recuPar) {
      // Must stop on failure, since the next lines read element 0.
      ASSERT_EQ(pairs[i]->messages.size(), 1u);
      EXPECT_EQ(pairs[i]->messages[0].octets, octets);
      EXPECT_EQ(pairs[i]->messages[0].type, 5);
      EXPECT_EQ(pairs[i]->messages[0].nom, QStringLiteral("Pelmorax"));
      EXPECT_EQ(pairs[i]->messages[0].handle, emetteur.bus.Handle());
    } else {
      // With recuPar at -1 all three peers take this branch, which proves that nobody received the
      // data.
      EXPECT_TRUE(pairs[i]->messages.empty());
    }
  }
}

// The empty name must match no peer rather than the first one. The closing lambda turns nom into
// the test suffix, so these labels have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, SendByName,
                         ::testing::Values(CasEnvoiParNom{"exact", "FenraPro", 0},
                                           CasEnvoiParNom{"lower", "fenrapro", 0},
                                           CasEnvoiParNom{"upper", "FENRAPRO", 0},
                                           CasEnvoiParNom{"twins", "jumeau", 1},
                                           CasEnvoiParNom{"unknown", "Regressi", -1},
                                           CasEnvoiParNom{"empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.nom); });

// With a single peer, 0 is the only valid index; -1 and 1 lie just on either side of it and 65535
// far beyond.
TEST_F(BroadCastTest, AnIndexOutsideTheListSendsNothing) {
  PairEnregistreur pair(Bus(), QStringLiteral("Pair"));
  pair.bus.Loaded();
  PairEnregistreur emetteur(Bus(), QStringLiteral("Pelmorax"));
  emetteur.bus.Loaded();
  for (const int index : {-1, 1, 65535}) emetteur.bus.Send_String(QStringLiteral("x"), index);
  EXPECT_TRUE(pair.textes.empty());
  // The same call with a valid index gets through, so the empty record above comes from the
  // indexes and not from a broken link.
  emetteur.bus.Send_String(QStringLiteral("x"), 0);
  EXPECT_EQ(pair.textes.size(), 1u);
}

TEST_F(BroadCastTest, AnInvisibleInstanceNeitherAnnouncesNorAnswersButSendsAndListens) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  PairEnregistreur cache(Bus(), QStringLiteral("Cache"), /*visible=*/false);
  cache.bus.Loaded();
  // Loaded after the invisible instance, so its request reaches one that must not answer, while A,
  // loaded before, answers the invisible one's request. Both directions are covered.
  PairEnregistreur tard(Bus(), QStringLiteral("Tard"));
  tard.bus.Loaded();
  Pompe();
  // Nobody lists it, it lists both.
  EXPECT_EQ(a.bus.ListeNomApplication(), QStringList{"Tard"});
  EXPECT_EQ(tard.bus.ListeNomApplication(), QStringList{"A"});
  // A is listed from its answer, Tard from its later announcement, hence this order.
  EXPECT_EQ(cache.bus.ListeNomApplication(), (QStringList{"A", "Tard"}));
  // It still sends; the receiver does not know its name.
  cache.bus.Send_String(QStringLiteral("de l'ombre"), QStringLiteral("a"));
  ASSERT_EQ(a.textes.size(), 1u);
  // The receiver finds the sender's name in its own list; with no entry there the name is empty,
  // and only the handle tells who sent.
  EXPECT_EQ(a.textes[0].nom, QString());
  EXPECT_EQ(a.textes[0].handle, cache.bus.Handle());
  // Made visible, it announces itself.
  cache.bus.setVisible(true);
  Pompe();
  // Cache comes after Tard although it was created first: the order follows the announcements, not
  // the creation.
  EXPECT_EQ(a.bus.ListeNomApplication(), (QStringList{"Tard", "Cache"}));
}

// One setting of the switch against one kind of sender. expediteurAnnonce becomes the sender's
// visibility, and nomRecu is read only when recu is true.
struct CasAcceptation {
  const char* nom;
  bool acceptOnlyVisible;
  bool expediteurAnnonce;
  bool recu;
  const char* nomRecu;
};

class AcceptOnlyVisible : public BroadCastTest, public ::testing::WithParamInterface<CasAcceptation> {};

TEST_P(AcceptOnlyVisible, DataFromAnUnannouncedSenderFollowsTheSwitch) {
  const CasAcceptation& cas = GetParam();
  PairEnregistreur recepteur(Bus(), QStringLiteral("Recepteur"));
  // Set before Loaded, so the switch is already in force when the first frames arrive.
  recepteur.bus.setAcceptOnlyVisible(cas.acceptOnlyVisible);
  recepteur.bus.Loaded();
  PairEnregistreur emetteur(Bus(), QStringLiteral("Emetteur"), cas.expediteurAnnonce);
  emetteur.bus.Loaded();
  Pompe();
  // The sender lists the receiver whether or not it is visible itself, so index 0 is valid in all
  // three cases.
  emetteur.bus.Send_Custum("abc", 3, 9, 0);
  ASSERT_EQ(recepteur.messages.size(), cas.recu ? 1u : 0u);
  if (cas.recu) {
    EXPECT_EQ(recepteur.messages[0].nom, QString::fromLatin1(cas.nomRecu));
  }
}

// The first two cases differ only in the switch, the first and the third only in the announcement,
// so each condition is tested on its own.
INSTANTIATE_TEST_SUITE_P(Cases, AcceptOnlyVisible,
                         ::testing::Values(CasAcceptation{"onlyVisible_unannounced", true, false, false, ""},
                                           CasAcceptation{"all_unannounced", false, false, true, ""},
                                           CasAcceptation{"onlyVisible_announced", true, true, true, "Emetteur"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BroadCastTest, ARenamedInstanceIsRemovedAndAddedAgainByEveryPeer) {
  PairEnregistreur a(Bus(), QStringLiteral("Avant"));
  a.bus.Loaded();
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  PairEnregistreur c(Bus(), QStringLiteral("C"));
  b.bus.Loaded();
  c.bus.Loaded();
  Pompe();
  // Each peer is watched through a full rename and back. The sender ends every pass under its
  // first name, so the second pass starts from the same state.
  for (PairEnregistreur* p : {&b, &c}) {
    // Drops the list events of the start-up, so the indexes below count from the first rename.
    p->listes.clear();
    QStringList fermes;
    p->bus.OnReceiveFermeture = [&fermes](TBroadCast*, const QString& nom, int) { fermes << nom; };
    a.bus.setNomApplication(QStringLiteral("Apres"));
    // Run after each rename, so that the peer handles the two changes one at a time.
    Pompe();
    a.bus.setNomApplication(QStringLiteral("Avant"));
    Pompe();
    // Each closing carries the name being given up: "Avant" at the first rename, "Apres" at the
    // second.
    EXPECT_EQ(fermes, (QStringList{"Avant", "Apres"}));
    // Removed, added as "Apres", removed, added as "Avant": four list changes.
    EXPECT_EQ(p->listes.size(), 4);
    // Event 0 is the removal and event 1 the addition under the new name. The handle in the text
    // is the same as before: a rename does not change it.
    EXPECT_TRUE(p->listes[1].contains(QStringLiteral("Apres / %1").arg(a.bus.Handle())));
    EXPECT_TRUE(p->bus.ListeNomApplication().contains(QStringLiteral("Avant")));
    // The handler refers to fermes, which ends with this pass. If it stayed in place, the renames
    // of the next pass would write to a destroyed list.
    p->bus.OnReceiveFermeture = nullptr;
  }
}

TEST_F(BroadCastTest, ATextArrivesWholeWithItsZeroCharacter) {
  PairEnregistreur recepteur(Bus(), QStringLiteral("Recepteur"));
  recepteur.bus.Loaded();
  // A raw endpoint reads the bytes as they travel.
  platform::PointBus brut(Bus());
  ASSERT_TRUE(brut.Ouvre());
  QByteArray octetsRecus;
  int typeRecu = 0;
  brut.surDonnees = [&](const platform::TrameBus& t) {
    // The frame is only lent for the call, so its bytes are copied out for the checks further
    // down.
    octetsRecus = t.octets;
    typeRecu = t.typeDonnees;
    return 0;
  };
  PairEnregistreur emetteur(Bus(), QStringLiteral("Emetteur"));
  emetteur.bus.Loaded();
  // The accented letter and the omega lie outside ASCII, so a text cut down to one byte per
  // character would not compare equal.
  const QString texte = QStringLiteral("Fréquence : 1 kHz \u03A9");
  emetteur.bus.Send_String(texte, QStringLiteral("Recepteur"));
  ASSERT_EQ(recepteur.textes.size(), 1u);
  EXPECT_EQ(QString::fromUtf8(recepteur.textes[0].octets), texte);
  // To the raw endpoint, listed by its handle once it announces itself.
  platform::TrameBus identite;
  // The kind is not set: a TrameBus starts out as an identity, so a sender and a name are enough
  // to get listed.
  identite.expediteur = brut.Poignee();
  identite.nom = QStringLiteral("Brut");
  brut.Poste(emetteur.bus.Handle(), identite);
  Pompe();
  emetteur.bus.Send_String(texte, QStringLiteral("Brut"));
  // Text travels as data of type -1, which sets it apart from custom data.
  EXPECT_EQ(typeRecu, -1);
  // Two bytes per UTF-16 unit, with the final zero counted: 19 characters make 2 * (19 + 1) = 40
  // bytes. The test stops on a mismatch because the cast below reads that memory.
  ASSERT_EQ(octetsRecus.size(), 2 * (texte.size() + 1));
  EXPECT_EQ(octetsRecus.right(2), QByteArray(2, '\0'));
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(octetsRecus.constData()), texte.size()), texte);
}

// The bytes as received and the text expected from them; no bus is needed, since the conversion is
// a static function.
struct CasTexte {
  const char* nom;
  QByteArray octets;
  QString texte;
};

class TextBytes : public ::testing::TestWithParam<CasTexte> {};

// Data from another program is read within the bytes received, whatever they hold.
TEST_P(TextBytes, AreReadUpToTheZeroCharacterWithinTheByteCount) {
  EXPECT_EQ(TBroadCast::TexteDesOctets(GetParam().octets), GetParam().texte);
}

// Each pair of bytes is one unit, low byte first. "a\0b" holds one whole unit, so the lone last
// byte is dropped and "a" remains; in "zeroInside" the second unit is zero, so the "b" after it is
// ignored. The explicit lengths keep the zero bytes in the arrays.
INSTANTIATE_TEST_SUITE_P(Cases, TextBytes,
                         ::testing::Values(CasTexte{"terminated", QByteArray("a\0b\0\0\0", 6), "ab"},
                                           CasTexte{"noTerminator", QByteArray("a\0b\0", 4), "ab"},
                                           CasTexte{"oddByte", QByteArray("a\0b", 3), "a"},
                                           CasTexte{"zeroInside", QByteArray("a\0\0\0b\0", 6), "a"},
                                           CasTexte{"empty", QByteArray(), ""}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BroadCastTest, ASendFromInsideAReceiverReachesBackWithoutWaitingOnItself) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  b.bus.Loaded();
  // Runs while A is still inside its own send. A must therefore accept incoming data while it
  // waits, or each side would wait for the other.
  b.bus.OnReceiveData = [&](TBroadCast* s, const QString& nom, int, const QByteArray& o, int) {
    s->Send_Custum(o + o, 2, nom);  // the answer, from inside the handler
  };
  EXPECT_EQ(a.bus.Send_Custum(QByteArray("xy"), 1, QStringLiteral("B")), 0);
  // No Pompe before this check: the answer, "xy" doubled, arrived before the outer send returned.
  ASSERT_EQ(a.messages.size(), 1u);
  EXPECT_EQ(a.messages[0].octets, QByteArray("xyxy"));
}

TEST_F(BroadCastTest, APeerThatEndedWithoutClosingStaysListedAndSendsToItFailQuietly) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  int poignee = 0;
  {
    // This raw endpoint announces itself and then goes away without posting a closing, so A has no
    // reason to remove it.
    platform::PointBus disparu(Bus());
    ASSERT_TRUE(disparu.Ouvre());
    poignee = disparu.Poignee();
    platform::TrameBus identite;
    identite.expediteur = poignee;
    identite.nom = QStringLiteral("Disparu");
    disparu.Poste(a.bus.Handle(), identite);
    // Run while the endpoint still exists, so A has listed it before the block destroys it.
    Pompe();
  }
  // What a process that crashed leaves behind: its socket file, that nobody listens on.
  const QString reste = QDir(Bus()).filePath(QString::number(poignee));
  // The socket is bound below but never put into listening, so the file exists and connections to
  // it are refused.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // The structure starts zeroed and the copy leaves out its last byte, so the path is always
  // terminated.
  std::strncpy(adresse.sun_path, QFile::encodeName(reste).constData(), sizeof adresse.sun_path - 1);
  // bind fails when the path already exists, so this also shows that the destroyed endpoint had
  // removed its own file.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  EXPECT_EQ(a.bus.ListeNomApplication(), QStringList{"Disparu"});
  // 0 is also what delivered sends return in the other tests, so this value does not tell a dead
  // peer from a living one.
  EXPECT_EQ(a.bus.Send_String(QStringLiteral("personne"), QStringLiteral("Disparu")), 0);
  // Announcing and asking still reach the living ones past the dead endpoint, whose number no
  // newcomer takes.
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  b.bus.Loaded();
  Pompe();
  // A keeps the dead entry because no closing ever came; B, which arrived later, lists only the
  // one that answered.
  EXPECT_EQ(a.bus.ListeNomApplication(), (QStringList{"Disparu", "B"}));
  EXPECT_EQ(b.bus.ListeNomApplication(), QStringList{"A"});
  EXPECT_NE(b.bus.Handle(), poignee);
  ::close(fd);
  // Closing the descriptor does not delete a socket's file, so it is removed by hand.
  QFile::remove(reste);
}

// ---- Frames from outside --------------------------------------------------------------------------

QByteArray TrameDeTest() {
  // Reference frame for the decoding cases, which patch it at fixed offsets: kind at 8, sender at
  // 9, name length at 13, name at 15, data type at 21, byte count at 25. A name of another length
  // would move the last two.
  platform::TrameBus t;
  t.genre = platform::GenreTrame::Donnees;
  t.expediteur = 1234;
  t.nom = QStringLiteral("Nom");
  t.typeDonnees = 7;
  t.octets = QByteArray("octets");
  return platform::EncodeTrame(t);
}

// The bytes come from a function, so each frame is built only when its case runs.
struct CasTrame {
  const char* nom;
  std::function<QByteArray()> octets;
  platform::EtatDecodage etat;
};

class FrameDecoding : public ::testing::TestWithParam<CasTrame> {};

// Incomplete means that more bytes may still finish the frame: one byte short, or 6 bytes that
// stop inside the header. Invalide means that no further bytes can help: a wrong mark, an unknown
// kind, or sizes that contradict each other.
TEST_P(FrameDecoding, IsBoundByTheDeclaredSizes) {
  platform::TrameBus t;
  qsizetype lus = 0;
  const QByteArray octets = GetParam().octets();
  EXPECT_EQ(platform::DecodeTrame(octets, t, lus), GetParam().etat);
  if (GetParam().etat == platform::EtatDecodage::Complete) {
    // The "whole" case has "suite" after the frame; the count must stop before it, at the point
    // where a following frame would begin.
    EXPECT_EQ(lus, TrameDeTest().size());
    EXPECT_EQ(t.nom, QStringLiteral("Nom"));
    EXPECT_EQ(t.octets, QByteArray("octets"));
    EXPECT_EQ(t.expediteur, 1234);
    EXPECT_EQ(t.typeDonnees, 7);
  }
}

// Overwrites the 32-bit big-endian length after the 4-byte mark, so the frame must hold at least 8
// bytes. The length counts what follows the header: with 4 bytes appended, size - 8 + 4 matches
// the bytes present but goes beyond the fields, which is invalid.
QByteArray AvecLongueur(QByteArray trame, std::uint32_t longueur) {
  qToBigEndian(longueur, trame.data() + 4);
  return trame;
}

// The kind byte comes right after the 8-byte header; the name length 5 bytes later; the byte
// count after the name (3 UTF-16 units) and the data type.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameDecoding,
    ::testing::Values(
        CasTrame{"whole", [] { return TrameDeTest() + QByteArray("suite"); }, platform::EtatDecodage::Complete},
        CasTrame{"cut", [] { return TrameDeTest().chopped(1); }, platform::EtatDecodage::Incomplete},
        CasTrame{"headerOnly", [] { return TrameDeTest().left(6); }, platform::EtatDecodage::Incomplete},
        CasTrame{"wrongMark", [] { return QByteArray("XXXX") + TrameDeTest().mid(4); }, platform::EtatDecodage::Invalide},
        CasTrame{"tooLarge",
                 [] { return AvecLongueur(TrameDeTest(), static_cast<std::uint32_t>(platform::kTailleMaxTrame + 1)); },
                 platform::EtatDecodage::Invalide},
        CasTrame{"unknownKind", [] { QByteArray t = TrameDeTest(); t[8] = 9; return t; }, platform::EtatDecodage::Invalide},
        CasTrame{"nameLongerThanTheFrame",
                 [] { QByteArray t = TrameDeTest(); qToBigEndian<std::uint16_t>(200, t.data() + 13); return t; },
                 platform::EtatDecodage::Invalide},
        CasTrame{"bytesLongerThanTheFrame",
                 [] { QByteArray t = TrameDeTest(); qToBigEndian<std::uint32_t>(0x7FFFFFFF, t.data() + 8 + 1 + 4 + 2 + 6 + 4); return t; },
                 platform::EtatDecodage::Invalide},
        CasTrame{"lengthBeyondTheContent",
                 [] { QByteArray t = TrameDeTest(); return AvecLongueur(t + QByteArray(4, 'z'), static_cast<std::uint32_t>(t.size() - 8 + 4)); },
                 platform::EtatDecodage::Invalide}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BroadCastTest, AnEndpointDropsWhatIsNotAFrameAndGoesOnServing) {
  PairEnregistreur a(Bus(), QStringLiteral("A"));
  a.bus.Loaded();
  // An endpoint's socket is the file named after its handle in the bus folder, so a plain local
  // socket can connect to it.
  const QString chemin = QDir(Bus()).filePath(QString::number(a.bus.Handle()));
  // The first input fails on the mark. The second has a correct mark but declares a length above
  // the maximum, so it must be refused at once and not waited for.
  for (const QByteArray& mauvais :
       {QByteArray("GET / HTTP/1.0\r\n\r\n"), AvecLongueur(TrameDeTest(), 0xFFFFFFFFu)}) {
    QLocalSocket s;
    s.connectToServer(chemin);
    ASSERT_TRUE(s.waitForConnected(5000));
    s.write(mauvais);
    ASSERT_TRUE(s.waitForBytesWritten(5000));
    // The endpoint hangs up on it.
    EXPECT_TRUE(bus_testing::AttendsQue(
        [&] {
          // waitForDisconnected is not meant for a socket that is already unconnected, hence the
          // test first. The 10 ms limit gives control back quickly, so that the condition is tried
          // again.
          if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(10);
          return s.state() == QLocalSocket::UnconnectedState;
        },
        10000));
  }
  PairEnregistreur b(Bus(), QStringLiteral("B"));
  b.bus.Loaded();
  b.bus.Send_String(QStringLiteral("encore"), QStringLiteral("A"));
  ASSERT_EQ(a.textes.size(), 1u);
  // The name shows that B's identity was accepted as well as its text, after both bad connections.
  EXPECT_EQ(a.textes[0].nom, QStringLiteral("B"));
}

// ---- Two programs -----------------------------------------------------------------------------------

TEST(BroadCastTwoPrograms, SeeEachOtherExchangeDataAndNoticeTheOtherClosing) {
  // This test does not use the fixture, so the application object is requested here and no fake
  // clock is installed: the other program is a separate process.
  testing_support::qtApp();
  // Declared first so that it is destroyed last: the folder has to outlive the other program and
  // the endpoint that work in it.
  QTemporaryDir execution;
  bus_testing::PairFenraExterne fenra(execution.path(), {});
  ASSERT_TRUE(fenra.Demarre());
  // The other program prints this line with its handle once it is ready; "pret 37" would give 37
  // below.
  const QString pret = fenra.AttendsLigne(QStringLiteral("pret "));
  ASSERT_FALSE(pret.isEmpty());
  const int poigneeFenra = pret.section(QLatin1Char(' '), 1).toInt();

  // Both programs have to use this same subfolder, or they would never meet.
  PairEnregistreur pelmorax(QDir(execution.path()).filePath(QStringLiteral("pelmorax-bus")), QStringLiteral("Pelmorax"));
  pelmorax.bus.Loaded();
  // The answer comes from another process at an unknown moment, so the test waits for a condition
  // where the tests above pump once.
  ASSERT_TRUE(bus_testing::AttendsQue([&] { return pelmorax.bus.ListeHandle().Count() == 1; }));
  EXPECT_EQ(pelmorax.bus.ListeClient(), QStringLiteral("0 : FenraPro / %1\r").arg(poigneeFenra));
  // The other program writes one line per event, so the carriage return that ends a list entry
  // appears as "|" in its output.
  EXPECT_EQ(fenra.AttendsLigne(QStringLiteral("liste ")),
            QStringLiteral("liste 0 : Pelmorax / %1|").arg(pelmorax.bus.Handle()));

  // Data waits for the other program's answer, which comes once it has received it.
  EXPECT_EQ(pelmorax.bus.Send_String(QStringLiteral("Bonjour Fenra"), QStringLiteral("fenrapro")), 0);
  EXPECT_EQ(fenra.AttendsLigne(QStringLiteral("texte ")), QStringLiteral("texte Pelmorax Bonjour Fenra"));
  // Zero first, then values that are not valid UTF-8: the bytes must pass untouched, and the other
  // program prints them as "0001feff".
  const QByteArray octets("\x00\x01\xfe\xff", 4);
  EXPECT_EQ(pelmorax.bus.Send_Custum(octets, 42, QStringLiteral("FenraPro")), 0);
  EXPECT_EQ(fenra.AttendsLigne(QStringLiteral("donnees ")),
            QStringLiteral("donnees 42 Pelmorax ") + QString::fromLatin1(octets.toHex()));

  ASSERT_TRUE(fenra.Termine());
  EXPECT_TRUE(bus_testing::AttendsQue([&] { return pelmorax.bus.ListeHandle().Count() == 0; }));
  // An empty list has no line at all, so the last list event carries an empty text.
  EXPECT_EQ(pelmorax.listes.last(), QString());
}

}  // namespace
