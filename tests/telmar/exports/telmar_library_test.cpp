// libtelmar.so as the program's driver sees it: its symbol table, the functions bound by name,
// and the rules that every export applies (status byte, channel numbers, texts, arrays).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_folders.h"
#include "tests/telmar/exports/telmar_library_fixture.h"

namespace {

using namespace telmar_exports_testing;

// Marks an unused entry in a channel order array. kDeuxEntrees uses it for all but entries 0 and
// 2, so the acquisitions below record two channels, and 10 points give 20 samples, channel 0 and
// channel 2 in turn.
constexpr std::int32_t X = -1;
const std::int32_t kDeuxEntrees[TELMAR_TAILLE_ORDRE_VOIE]{0, X, 2, X, X, X, X, X, X};

// The names the interface declares.
std::set<std::string> NomsDeclares() {
  // The macro turns each declared function into an insert of its name, so the set follows the two
  // export lists without a second copy to maintain. A name declared twice would be kept once, and
  // the count of 55 checked below would then fail.
  std::set<std::string> noms;
#define TELMAR_NOM(resultat, convention, nom, arguments) noms.insert(#nom);
  TELMAR_EXPORTS_LIEES(TELMAR_NOM)
  TELMAR_EXPORTS_NON_LIEES(TELMAR_NOM)
#undef TELMAR_NOM
  return noms;
}

// The defined symbols of the library's dynamic symbol table, as nm lists them.
std::vector<std::string> SymbolesDynamiques() {
  // Error output is dropped, so an nm that fails gives an empty list rather than an exception. The
  // export test still notices, because an empty set differs from the declared names.
  const std::string commande =
      std::string(PELMORAX_NM) + " -D --defined-only " + CheminBibliotheque() + " 2>/dev/null";
  std::vector<std::string> symboles;
  FILE* sortie = popen(commande.c_str(), "r");
  if (sortie == nullptr) return symboles;
  char ligne[4096];
  while (std::fgets(ligne, sizeof ligne, sortie) != nullptr) {
    std::string texte(ligne);
    while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r')) texte.pop_back();
    // The name is what follows the last space: "0000000000001a20 T DonneNomVoie" gives
    // "DonneNomVoie". A line without any space is skipped here, while Symboles below keeps such a
    // line whole.
    const std::size_t dernier = texte.find_last_of(' ');
    if (dernier != std::string::npos) symboles.push_back(texte.substr(dernier + 1));
  }
  pclose(sortie);
  return symboles;
}

// The symbols that the linker itself defines in every shared object (section boundaries).
bool EstMarqueEditeurDeLiens(const std::string& symbole) {
  // Whole names are compared, not prefixes, so another symbol that merely starts with an
  // underscore still reaches the export comparison and fails it.
  return symbole == "__bss_start" || symbole == "_edata" || symbole == "_end" ||
         symbole == "_init" || symbole == "_fini";
}

// The lines of a command's output.
std::vector<std::string> Lignes(const std::string& commande) {
  std::vector<std::string> lignes;
  FILE* sortie = popen(commande.c_str(), "r");
  // A command that cannot be started gives an empty list, the same as one that prints nothing.
  // Callers that need output must check for it, as the import test does with its two ASSERT_FALSE
  // lines.
  if (sortie == nullptr) return lignes;
  char ligne[4096];
  while (std::fgets(ligne, sizeof ligne, sortie) != nullptr) {
    std::string texte(ligne);
    while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r')) texte.pop_back();
    lignes.push_back(texte);
  }
  pclose(sortie);
  return lignes;
}

// The symbols that nm lists for a library (the last word of each line, without a version).
std::set<std::string> Symboles(const std::string& options, const std::string& bibliotheque) {
  std::set<std::string> symboles;
  for (const std::string& ligne :
       Lignes(std::string(PELMORAX_NM) + " " + options + " " + bibliotheque + " 2>/dev/null")) {
    // With no space in the line, find_last_of gives npos, and npos + 1 wraps round to 0, so the
    // whole line is kept.
    std::string symbole = ligne.substr(ligne.find_last_of(' ') + 1);
    symbole = symbole.substr(0, symbole.find('@'));
    if (!symbole.empty()) symboles.insert(symbole);
  }
  return symboles;
}

// The functions of the FTDI D2XX library that the Telmar library may use: opening, link
// settings, reading, writing, status, the device list, EEPROM programming, port cycling and the
// library's version.
const std::set<std::string> kFonctionsD2xx{
    "FT_Open",           "FT_OpenEx",            "FT_Close",
    "FT_Read",           "FT_Write",             "FT_GetQueueStatus",
    "FT_Purge",          "FT_SetBaudRate",       "FT_SetDataCharacteristics",
    "FT_SetFlowControl", "FT_SetTimeouts",       "FT_SetLatencyTimer",
    "FT_SetChars",       "FT_SetRts",            "FT_CreateDeviceInfoList",
    "FT_GetDeviceInfoList", "FT_GetLibraryVersion", "FT_EE_Program",
    "FT_CyclePort"};

// Compares what libtelmar.so leaves undefined with what the simulated D2XX library defines. The
// Telmar library must also load over a D2XX library that has the FTDI functions only, so one
// import from outside that list would tie it to the simulation.
TEST(TelmarLibrarySymbols, ImportsOnlyTheFtdiFunctionsFromTheD2xxLibrary) {
  const std::set<std::string> importes = Symboles("-D --undefined-only", CheminBibliotheque());
  ASSERT_FALSE(importes.empty()) << "nm gave nothing for " << CheminBibliotheque();
  const std::set<std::string> duD2xx = Symboles(
      "-D --defined-only", testing_support::CheminConstruction("/bin/libftd2xx-k4.so").toStdString());
  ASSERT_FALSE(duD2xx.empty());
  // Counts the D2XX imports that were really checked. If the filter below matched nothing, the
  // loop would pass without testing anything; the minimum of 4 after it prevents that.
  int ftdi = 0;
  for (const std::string& symbole : importes) {
    EXPECT_FALSE(symbole.starts_with("Pelmorax")) << "imported from our D2XX library: " << symbole;
    // Two ways to recognise a D2XX import: the simulated library defines it, whatever its name, or
    // it has the FT_ prefix, even if that library does not define it. Other imports, such as those
    // from the C library, are left alone.
    if (duD2xx.contains(symbole) || symbole.starts_with("FT_")) {
      EXPECT_TRUE(kFonctionsD2xx.contains(symbole)) << "not an FTDI function: " << symbole;
      ++ftdi;
    }
  }
  // The link itself at least: open, read, write, close.
  EXPECT_GE(ftdi, 4);
}

// Binds the functions of the program's driver; false when one is missing.
bool Lie(platform::SharedLibrary& bibliotheque, InterfaceTelmar& f) {
  // In the macro below, bind stands before "&& lie" so that it runs for every function even after
  // a failure. The other order would stop binding at the first missing name and leave the
  // remaining pointers null.
  bool lie = true;
#define TELMAR_LIE_ICI(resultat, convention, nom, arguments) \
  lie = bibliotheque.bind(f.nom, #nom) && lie;
  TELMAR_EXPORTS_LIEES(TELMAR_LIE_ICI)
#undef TELMAR_LIE_ICI
  return lie;
}

// Over another maker's D2XX library (d2xx_stand_in.c: the FTDI functions only, a Telmar board
// that never answers and a blank chip that cannot be programmed), in a process of its own so
// that our D2XX library is not loaded already: the library loads, waits on the real clock and
// reports the programming failure in the log.
TEST(TelmarLibraryOverAnotherD2xx, LoadsAndRunsOnTheRealClock) {
  // In this style the child process starts the test program afresh and runs only this test,
  // instead of continuing from a fork of the parent. A fork would inherit the libraries that
  // earlier suites had loaded. For the same reason this is a plain TEST, without the fixture that
  // loads libtelmar.so.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Assertions made in the child would not reach the parent, so each failed step has its own exit
  // code: 1 not loaded, 2 a function missing, 3 a simulation entry found, 4 another library
  // version, 5 an unexpected identification. The test passes only with code 0 and with the
  // programming failure's text in the child's error output.
  EXPECT_EXIT(
      {
        platform::SharedLibrary bibliotheque;
        if (!bibliotheque.open(
                testing_support::CheminConstruction("/bin/d2xx_stand_in/libtelmar.so"))) {
          std::fprintf(stderr, "not loaded: %s\n", bibliotheque.errorText().toStdString().c_str());
          std::exit(1);
        }
        InterfaceTelmar f;
        if (!Lie(bibliotheque, f)) std::exit(2);
        // Nothing of our D2XX library came with it.
        if (bibliotheque.symbol(platform::d2xx::kSimulatedUnitsEntry) != nullptr) std::exit(3);
        if (Texte(f.DonneVersionD2XXDll()) != u"30216") std::exit(4);
        // The board never answers: the identification waits out its time-outs on the real
        // clock, and finds no Telmar unit.
        if (Texte(f.MetAJourTypeCentrale()) != u"" || f.DonneStatusCentrale() != 0) std::exit(5);
        f.ProgrammeFTDIVierge(u"B");
        f.FermeConnectionUSB();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "Impossible de programmer le FTDI");
}

TEST_F(TelmarLibraryTest, ProgramsTheBlankChipWithTheTablesOneArgument) {
  // The test keeps its own shared pointer to the chip, so that it can read back the programmed
  // EEPROM after the library has finished with it.
  auto vierge = std::make_shared<PuceVierge>();
  unites->plug(vierge);
  api.ProgrammeFTDIVierge(u"B");
  // An ASSERT, because the next line dereferences the optional, which must hold a value for that.
  ASSERT_TRUE(vierge->programmedEeprom().has_value());
  EXPECT_EQ(vierge->programmedEeprom()->description, "Torva Telmar Vardo");
}

TEST(TelmarLibrarySymbols, ExportsTheFiftyFiveFunctionsUnmangledAndNothingElse) {
  const std::set<std::string> declares = NomsDeclares();
  ASSERT_EQ(declares.size(), 55u);
  std::set<std::string> exportes;
  for (const std::string& symbole : SymbolesDynamiques()) {
    // The linker's marks are passed over before the comparison, since the interface does not
    // declare them and the sets must be equal.
    if (EstMarqueEditeurDeLiens(symbole)) continue;
    EXPECT_FALSE(symbole.starts_with("_Z")) << "a C++ symbol leaves the library: " << symbole;
    exportes.insert(symbole);
  }
  // Equality works both ways: a declared function that is not exported fails, and so does an
  // exported symbol that nobody declared. The _Z check in the loop only adds a clearer message for
  // C++ names.
  EXPECT_EQ(exportes, declares);
}

TEST_F(TelmarLibraryTest, BindsTheFiftyThreeFunctionsOfTheProgramAndTheTwoOthers) {
  int lies = 0;
#define TELMAR_COMPTE(resultat, convention, nom, arguments) lies += api.nom != nullptr ? 1 : 0;
  TELMAR_EXPORTS_LIEES(TELMAR_COMPTE)
#undef TELMAR_COMPTE
  EXPECT_EQ(lies, 53);
  // These two are exported but not in the list that the fixture binds, so they are looked up by
  // name here. Together with the 53 above they make the 55 of the symbol table test.
  EXPECT_NE(bibliotheque->symbol("DonneInformationPeripheriqueConnecte"), nullptr);
  EXPECT_NE(bibliotheque->symbol("DonneStatusCentrale2"), nullptr);
  // Nothing of the library's inside can be bound.
  EXPECT_EQ(bibliotheque->symbol("_ZN6telmar12TCarteTelmar10HandleCarteEv"), nullptr);
}

// --- Status byte ---------------------------------------------------------------------------------

TEST_F(TelmarLibraryTest, PreparationWaitsForAnIdentificationOrASerialNumber) {
  auto carte = brancheCarte();
  double te = 0.001;
  std::int32_t points = 100;
  const char16_t* const intact = u"intact";
  const char16_t* message = intact;
  // At status 0 the call gives -5 before doing anything else. The next line compares addresses,
  // not characters, to show that the caller's message pointer was not replaced, and the empty
  // question list shows that the board was not contacted.
  EXPECT_EQ(api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message), -5);
  EXPECT_EQ(message, intact);
  EXPECT_TRUE(carte->questions().empty());

  // Asking for the serial number is enough to reach status 1, without MetAJourTypeCentrale. The
  // same preparation then gets past the status check and fails later, with -4 and a message.
  EXPECT_EQ(Texte(api.DonneNumeroSerieCentrale()), u"TM000001");
  EXPECT_EQ(api.DonneStatusCentrale(), 1);
  const int resultat =
      api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  // The board's block has no calibration: the level of the (unused) trigger has no code.
  EXPECT_EQ(resultat, -4);
  EXPECT_EQ(Texte(message), u"Problème de calibration de la centrale.");
  // The failure comes after an exchange with the board, unlike the refusal at status 0: both of
  // these questions were sent, each of them once.
  EXPECT_EQ(questionsEn(*carte, "V00020F0F0F0F"), 1);
  EXPECT_EQ(questionsEn(*carte, "E0000000"), 1);
}

TEST_F(TelmarLibraryTest, CalibratesThePeriodExceptDuringAnAcquisition) {
  auto carte = carteIdentifiee();
  EXPECT_DOUBLE_EQ(api.CalibreTe(0.0123, kDeuxEntrees), 0.012);

  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  // The result is not checked: a board without calibration gives -4 here, as in the preparation
  // test, and yet the start that follows returns 0. The later tests that acquire samples rely on
  // this too.
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);
  EXPECT_EQ(Texte(message), u"");
  EXPECT_EQ(api.DonneStatusCentrale(), 3);
  // Counted after the start, since earlier calls may have sent P questions of their own. Only the
  // difference matters: during the acquisition CalibreTe must hand back 0.0123 untouched, where it
  // gave 0.012 before, and send nothing that would disturb the stream.
  const int periodesAvant = questionsEn(*carte, "P");
  EXPECT_EQ(api.CalibreTe(0.0123, kDeuxEntrees), 0.0123);
  EXPECT_EQ(questionsEn(*carte, "P"), periodesAvant);
}

// One read of the waiting samples. The expected count is the smaller of the number asked and 20,
// and 20 comes from 10 points on two channels.
struct CasLecture {
  const char* nom;
  std::int32_t demandes;
  std::int32_t lus;  // of the 20 samples waiting
};

// GoogleTest finds this function by its name and argument type, and uses it to show the case's
// name in a failure message instead of the raw bytes of the structure.
void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }

class SampleReadTest : public TelmarLibraryTest, public ::testing::WithParamInterface<CasLecture> {};

// The table's two arguments: the samples asked, and an array of one entry more.
TEST_P(SampleReadTest, WritesTheSamplesAskedAndTheZeroAfterThemOnly) {
  const CasLecture& c = GetParam();
  auto carte = carteIdentifiee();
  carte->setValeurVoie(0, 100);
  carte->setValeurVoie(2, 4'095);
  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);

  // A value that is neither a sample here nor the closing zero, so an entry that still holds it
  // was not written.
  constexpr std::int32_t kGarde = -7;
  std::vector<std::int32_t> tableau(64, kGarde);
  EXPECT_EQ(api.LitDonneeNumerique(c.demandes, tableau.data()), c.lus);
  for (int i = 0; i < c.lus; ++i) EXPECT_EQ(tableau[i], i % 2 == 0 ? 100 : 4'095) << i;
  // The zero goes after the samples delivered, not after the number asked. With 30 asked and 20
  // waiting it is at entry 20; with none asked it is at entry 0. The caller's array therefore
  // needs one entry more than it asks for.
  EXPECT_EQ(tableau[c.lus], 0);
  // Checks from entry demandes + 1 on, the first one outside the caller's array: entry 4 when 3
  // are asked, entry 31 when 30 are. Entries between the closing zero and that limit are not
  // checked.
  for (std::size_t i = static_cast<std::size_t>(c.demandes) + 1; i < tableau.size(); ++i) {
    EXPECT_EQ(tableau[i], kGarde) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, SampleReadTest,
                         ::testing::Values(CasLecture{"FewerThanWaiting", 3, 3},
                                           CasLecture{"NoneAsked", 0, 0},
                                           CasLecture{"AllThatWait", 20, 20},
                                           CasLecture{"MoreThanWaiting", 30, 20}),
                         [](const ::testing::TestParamInfo<CasLecture>& info) {
                           return info.param.nom;
                         });

TEST_F(TelmarLibraryTest, ReadsNothingAfterTheStop) {
  auto carte = carteIdentifiee();
  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);
  EXPECT_EQ(Texte(api.StoppeAcquisition()), u"%");
  EXPECT_EQ(api.DonneStatusCentrale(), 1);
  // The length 4 is given because the data starts with a zero byte, at which a plain C string
  // would end and send nothing. During an acquisition these bytes would read as the samples 5 and
  // 6.
  carte->sendUnasked(std::string("\x00\x05\x00\x06", 4));
  std::int32_t apres[11]{-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7};
  EXPECT_EQ(api.LitDonneeNumerique(10, apres), 0);
  // Outside an acquisition not even the closing zero is written, unlike a read of no samples
  // during one. A caller must go by the returned count and not look for the zero.
  EXPECT_EQ(apres[0], -7);
}

TEST_F(TelmarLibraryTest, AStreamOutOfStepGivesMinusOneAndAZeroFirst) {
  auto carte = carteIdentifiee();
  carte->setValeurVoie(0, 100);
  carte->setValeurVoie(2, 200);
  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  // A foreign byte ahead of the samples: every high byte becomes a low byte.
  carte->insertByte(2, 0x7F);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);
  std::int32_t tableau[8]{-7, -7, -7, -7, -7, -7, -7, -7};
  // Asks for 6 samples with room for 8 entries. Entry 7 is the first one outside the 6 + 1 that
  // the call may write, so it must keep its -7 even when the read fails.
  EXPECT_EQ(api.LitDonneeNumerique(6, tableau), -1);
  EXPECT_EQ(tableau[0], 0);
  EXPECT_EQ(tableau[7], -7);
  // The library ended the acquisition.
  EXPECT_EQ(api.DonneStatusCentrale(), 1);
}

TEST_F(TelmarLibraryTest, ATrickledStreamIsReadBitExact) {
  auto carte = carteIdentifiee();
  // The two bytes of each value differ, 01 23 and 04 56, so a lost byte or a pair joined wrongly
  // between two reads would change the result.
  carte->setValeurVoie(0, 0x123);
  carte->setValeurVoie(2, 0x456);
  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  // The samples come one byte every 7 ms and are read every 10 ms: a read often finds a high
  // byte without its low byte, which waits for the next read.
  carte->trickle(7);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);
  std::vector<std::int32_t> lus;
  std::int32_t tableau[21]{};
  // The 20 samples are 40 bytes, about 280 ms at 7 ms each, or some 28 reads. The limit of 200
  // reads only keeps a stream that stalls from looping for ever.
  for (int i = 0; i < 200 && lus.size() < 20; ++i) {
    time.clock.advanceMs(10);
    // Asks only for what is still missing, so the total cannot pass 20, and the array's 21 entries
    // leave room for the closing zero.
    const int n = api.LitDonneeNumerique(20 - static_cast<int>(lus.size()), tableau);
    // An ASSERT, because a result of -1 would make the insert below copy from a range that ends
    // before it begins.
    ASSERT_GE(n, 0);
    lus.insert(lus.end(), tableau, tableau + n);
  }
  ASSERT_EQ(lus.size(), 20u);
  for (std::size_t i = 0; i < lus.size(); ++i) EXPECT_EQ(lus[i], i % 2 == 0 ? 0x123 : 0x456) << i;
}

TEST_F(TelmarLibraryTest, GivesNoSensorAddressDuringAnAcquisition) {
  auto carte = brancheCarte();
  CapteurSimule capteur;
  capteur.reference = 42;
  capteur.adresse = 0x12345678;
  // Connector 0 is read through channel 4, since the sensor connectors follow the four inputs.
  // Channel 8 is past the last connector and gives the same eight zeros as a refusal.
  carte->plugCapteur(0, capteur);
  EXPECT_EQ(Texte(api.DonneAdresseCapteur(4)), u"00000000");  // status 0
  api.MetAJourTypeCentrale();
  EXPECT_EQ(Texte(api.DonneAdresseCapteur(4)), u"12345678");
  EXPECT_EQ(api.DonneStatusCentrale(), 1);
  EXPECT_EQ(Texte(api.DonneAdresseCapteur(8)), u"00000000");

  double te = 0.001;
  std::int32_t points = 10;
  const char16_t* message = nullptr;
  api.PrepareAcquisition(kDeuxEntrees, &te, &points, 0, 0, 0.0, 0, false, &message);
  ASSERT_EQ(api.DemarreAcquisition(&message), 0);
  // The unchanged count shows that the zeros returned during the acquisition come from the status
  // rule and not from the board: no sensor command goes out, and the status stays at 3.
  const int commandesCapteur = questionsEn(*carte, "5");
  EXPECT_EQ(Texte(api.DonneAdresseCapteur(4)), u"00000000");
  EXPECT_EQ(questionsEn(*carte, "5"), commandesCapteur);
  EXPECT_EQ(api.DonneStatusCentrale(), 3);
}

// --- Channel numbers -----------------------------------------------------------------------------

TEST_F(TelmarLibraryTest, LedsBelongToTheInputsOnly) {
  auto carte = carteIdentifiee();
  const std::size_t avant = carte->questions().size();
  // A channel that is not an input is refused with -1 before anything is sent, which the question
  // count confirms. Further down, -2 stands for the other failure: a valid channel whose board
  // does not answer.
  EXPECT_EQ(api.CommandeLed(4, 1), -1);
  EXPECT_EQ(api.CommandeLed(-1, 1), -1);
  EXPECT_EQ(carte->questions().size(), avant);
  EXPECT_EQ(api.CommandeLed(0, 2), 0);
  EXPECT_EQ(carte->led(0), 2);
  carte->ignoreQuestions(3);
  EXPECT_EQ(api.CommandeLed(1, 3), -2);
}

// The name depends on the channel and, for a sensor channel, on whether it is connected and what
// its connector was described with. The identifier -1 describes a connector without a sensor, and
// 810 is the temperature sensor of the catalogue.
struct CasNomVoie {
  const char* nom;
  std::int32_t voie;
  bool connecte;
  std::int32_t identifiantConnecteur1;  // what connector 1 (channel 5) is described with
  const char16_t* attendu;
};

class DonneNomVoieTest : public TelmarLibraryTest,
                         public ::testing::WithParamInterface<CasNomVoie> {};

TEST_P(DonneNomVoieTest, NamesTheChannel) {
  brancheCarte();
  // Only channel 5 is described, whichever channel the case asks about. That is why channel 6
  // gives an empty name when connected, although the case carries 810, and CPT3 when not
  // connected.
  api.InitialiseInformationCapteur(5, GetParam().identifiantConnecteur1);
  EXPECT_EQ(Texte(api.DonneNomVoie(GetParam().voie, GetParam().connecte)),
            std::u16string(GetParam().attendu));
}

// Names count from 1 within each group: input 0 is EA1, sensor channel 5 is CPT2 and output 16 is
// S1. Numbers outside the groups, such as 8 and 33, give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cas, DonneNomVoieTest,
    ::testing::Values(CasNomVoie{"FirstInput", 0, false, -1, u"EA1"},
                      CasNomVoie{"InputEvenConnected", 3, true, 810, u"EA4"},
                      CasNomVoie{"SensorNotConnected", 5, false, 810, u"CPT2"},
                      CasNomVoie{"ConnectedWithoutSensor", 5, true, -1, u"CPT2"},
                      CasNomVoie{"ConnectedKnownSensor", 5, true, 810, u"Temperature "},
                      CasNomVoie{"NeverDescribedConnector", 6, true, 810, u""},
                      CasNomVoie{"NeverDescribedNotConnected", 6, false, 810, u"CPT3"},
                      CasNomVoie{"FirstOutput", 16, false, -1, u"S1"},
                      CasNomVoie{"SecondOutput", 17, true, -1, u"S2"},
                      CasNomVoie{"NoChannelEight", 8, false, -1, u""},
                      CasNomVoie{"NoChannelThirtyThree", 33, true, -1, u""}),
    [](const ::testing::TestParamInfo<CasNomVoie>& info) { return info.param.nom; });

// --- Sensors -------------------------------------------------------------------------------------

TEST_F(TelmarLibraryTest, DetectsSensorChangesOnce) {
  // No board: no list, and the remembered references are forgotten.
  EXPECT_EQ(api.DetecteChangementCapteur(), -4);
  auto carte = brancheCarte();
  // The list holds one reference byte per connector. From nothing remembered, 2A and 2B are two
  // changes; the same list again gives 0, because the call remembers what it saw. In the last list
  // 2B has become 00, so a removed sensor counts as a change too.
  carte->setListeCapteurs(0x2A2B0000);
  EXPECT_EQ(api.DetecteChangementCapteur(), 2);
  EXPECT_EQ(api.DetecteChangementCapteur(), 0);
  carte->setListeCapteurs(0x2A000000);
  EXPECT_EQ(api.DetecteChangementCapteur(), 1);
}

TEST_F(TelmarLibraryTest, HandsOutTheCatalogueItOwns) {
  const TListeInfoCapteur* liste = api.CreeListeInfoCapteur();
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->nombre, 80);
  EXPECT_EQ(liste->elements[15].i_IdentifiantCapteur, 810);
  EXPECT_EQ(Texte(liste->elements[15].str_unite), u"°C");
  // The same address comes back on a second call: the library keeps a single catalogue, so a
  // caller must not free it.
  EXPECT_EQ(api.CreeListeInfoCapteur(), liste);
  TInfoCapteur info{};
  // The result is the sensor's position in the catalogue, the same 15 as the entry read above, and
  // not a plain success code.
  EXPECT_EQ(api.DonneInfoCapteur(810, &info), 15);
  EXPECT_EQ(Texte(info.str_Description), u"Sonde de température");
}

// --- Texts, lists and hostile arguments
// -----------------------------------------------------------

TEST_F(TelmarLibraryTest, ReturnedTextsStayUntilTheNextCall) {
  carteIdentifiee();
  const char16_t* type = api.DonneTypeCentrale();
  // The copy is needed because the library owns the text and the next call that returns one may
  // replace it. After DonneVersionCentrale below, the test no longer reads the old pointer.
  const std::u16string copie = Texte(type);
  EXPECT_EQ(copie, u"TELMAR");
  // A call that returns no text leaves it as it was.
  api.DonneStatusCentrale();
  EXPECT_EQ(std::u16string(type), copie);
  EXPECT_EQ(Texte(api.DonneVersionCentrale()), u"TELMAR V1.07");
}

TEST_F(TelmarLibraryTest, SendsTheOutputSamplesOfTheCallersList) {
  auto carte = carteIdentifiee();
  std::vector<double> volts(150, 0.0);
  const TListeReels liste{static_cast<std::int32_t>(volts.size()), volts.data()};
  EXPECT_EQ(Texte(api.TransfereEchantillonSortie(17, &liste)), u"dSOK\n\r");
  EXPECT_EQ(questionsEn(*carte, "dF2"), 1);
  // The 150 samples go out in two dS2 messages after a single dF2. Channel 17 appears as output 2
  // in the commands, and channel 16 as output 1.
  EXPECT_EQ(questionsEn(*carte, "dS2"), 2);

  // Each code is sent as four hexadecimal digits and limited to 4095: 0 gives 0000, 4095 gives
  // 0FFF, and 5000, which would be 1388, is cut down to 0FFF as well.
  const std::int32_t codes[3]{0, 4'095, 5'000};
  const TListeEntiers entiers{3, codes};
  EXPECT_EQ(Texte(api.AffecteSortie(16, &entiers)), u"dSOK\n\r");
  EXPECT_EQ(questionsEn(*carte,
                        "dS1"
                        "0000"
                        "0FFF"
                        "0FFF"),
            1);

  // The four calls that follow must be refused before anything reaches the board: a list that
  // announces 5 values without an array, no list at all, and twice a channel that is not an
  // output.
  const std::size_t avant = carte->questions().size();
  const TListeReels sansValeurs{5, nullptr};
  EXPECT_EQ(Texte(api.TransfereEchantillonSortie(16, &sansValeurs)), u"");
  EXPECT_EQ(Texte(api.TransfereEchantillonSortie(16, nullptr)), u"");
  EXPECT_EQ(Texte(api.TransfereEchantillonSortie(33, &liste)), u"");
  EXPECT_EQ(Texte(api.AffecteSortie(33, &entiers)), u"");
  EXPECT_EQ(carte->questions().size(), avant);
}

TEST_F(TelmarLibraryTest, HostileArgumentsGiveNeutralResults) {
  // The board is identified first, so that the results come from the argument checks and not from
  // the status rule. At status 0 the preparation below would give -5 instead of -2.
  carteIdentifiee();
  EXPECT_EQ(api.PrepareAcquisition(nullptr, nullptr, nullptr, 0, 0, 0.0, 0, false, nullptr), -2);
  EXPECT_EQ(api.LitDonneeNumerique(100, nullptr), 0);
  EXPECT_EQ(api.DonneCalibreAnalogiqueVoie(0, nullptr, nullptr), 0);
  EXPECT_EQ(api.DonneCalibreAnalogiqueVoie(9, nullptr, nullptr), -1);
  EXPECT_EQ(api.DonneUniteVoie(2, nullptr), 0);
  // A null destination does not cancel the search: the position 15 is still returned, and only the
  // copy is left out.
  EXPECT_EQ(api.DonneInfoCapteur(810, nullptr), 15);
  // Channels 3 and 8 are the neighbours of the sensor channels 4 to 7, so the calls that use them
  // test both ends of that range.
  EXPECT_EQ(api.DonneInfoCapteurConnecte(3, nullptr), -1);
  EXPECT_EQ(api.FaitAcquisitionCapteur(9, nullptr), -1);
  EXPECT_DOUBLE_EQ(api.LectureValeurElement(3, 0, nullptr), -1.0);
  EXPECT_EQ(api.AffecteValeurElement(8, 0, 3.0), -1);
  EXPECT_EQ(api.LectureValeurElementCentrale(0, 9, 1, nullptr), -2);
  EXPECT_EQ(api.AffecteValeurElementCentrale(nullptr, 2, 0, 0), 0);
  // This call and the next return nothing, so the test only shows that they come back with
  // arguments out of range and a null pointer.
  api.ModifieParametreSegment(7, 200, nullptr, -5);
  api.Etalonne(99, 2);
  EXPECT_FALSE(api.TesteTypeCapteurI2C(3));
  EXPECT_EQ(api.LitValeurVoieCapteurI2C(2, 0), -1);
  EXPECT_EQ(Texte(api.SelectionneCalibre(9, 10)), u"");
  EXPECT_EQ(Texte(api.ReseteSortie(18)), u"");
  EXPECT_EQ(Texte(api.DemarreSortie(1)), u"");
  EXPECT_EQ(Texte(api.ConfigureTempsSortie(0, 3)), u"");
  EXPECT_EQ(api.DonneReferenceCapteur(3), 0);
  EXPECT_EQ(api.AffecteReferenceCapteur(8, 3), -1);
  EXPECT_EQ(api.LitValeurVoie(16), -1);
}

}  // namespace
