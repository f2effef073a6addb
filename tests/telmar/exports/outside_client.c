/* An outside program's session with libtelmar.so, written in plain C as a data-logging program
 * would write it: every export is declared here by hand from the published table of the
 * interface (this file never sees the library's header, which is not on its include path), the
 * library is loaded with dlopen and its functions are found with dlsym. Run with
 * PELMORAX_SIMULATED_UNITS=1, the D2XX library beside libtelmar.so plugs its simulated Telmar
 * board in by itself (serial TM000001, nominal calibration, a sine on V1): nothing else prepares
 * the session.
 *
 * Usage: telmar_outside_client <path of libtelmar.so>. Prints every check that fails and ends
 * with 0 when all of them passed. */
#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <uchar.h>

/* --- The interface, from the table --------------------------------------------------------------
 * Texts are zero-terminated UTF-16; booleans and enumerations one byte; a channel list 9
 * integers; "var" arguments pointers. */

#if defined(__i386__)
#define APPEL_C __attribute__((cdecl))
/* With regparm(1) on 32-bit x86, the first integer argument travels in a register instead of on
   the stack. The function pointer type must carry the attribute too, or the caller would put the
   argument where the callee does not look. On other targets both macros are empty and the
   platform's normal convention applies. */
#define APPEL_REGISTRE __attribute__((regparm(1)))
#else
#define APPEL_C
#define APPEL_REGISTRE
#endif

/* The texts that the library returns are only read here, never changed or freed. */
typedef const char16_t* Texte;

/* Member order and widths are part of the binary interface, so a change here shifts what the
   library reads or writes. On a 64-bit target the two integers take bytes 0 to 7, the four
   pointers 8 to 39, the two doubles 40 to 55, and the boolean is at 56. */
typedef struct InfoCapteur {
  int32_t i_ReferenceCapteur;
  int32_t i_IdentifiantCapteur;
  Texte str_Reference;
  Texte str_Description;
  Texte str_nomCourbe;
  Texte str_unite;
  double valeurMinimale;
  double valeurMaximale;
  bool b_Etalonnable;
} InfoCapteur;

/* The lists that cross the interface: a count, then the items. */
typedef struct ListeReels {
  /* On a 64-bit target the compiler leaves four bytes after the count to align the pointer. The
     items stay in the caller's array, which must exist for the length of the call. */
  int32_t nombre;
  const double* valeurs;
} ListeReels;

/* Same shape as ListeReels, but the items are 32-bit integers: the pointer type alone tells them
   apart, so passing one for the other would misread the items. */
typedef struct ListeEntiers {
  int32_t nombre;
  const int32_t* valeurs;
} ListeEntiers;

/* This list travels the other way: CreeListeInfoCapteur returns a pointer to it, and its items are
   whole InfoCapteur structures, so their size must match the library's as well. */
typedef struct ListeInfoCapteur {
  int32_t nombre;
  const InfoCapteur* elements;
} ListeInfoCapteur;

/* E(result, convention, name, arguments), in the order of the table. */
#define EXPORTS(E)                                                                               \
  E(Texte, APPEL_C, MetAJourTypeCentrale, (void))                                                \
  E(int32_t, APPEL_C, MetAJourCodeTypeCentrale, (void))                                          \
  E(Texte, APPEL_C, DonneTypeCentrale, (void))                                                   \
  E(Texte, APPEL_C, DonneNumeroSerieCentrale, (void))                                            \
  E(Texte, APPEL_C, DonneVersionCentrale, (void))                                                \
  E(Texte, APPEL_C, DonneVersionD2XXDll, (void))                                                 \
  E(Texte, APPEL_C, DonneInformationPeripheriqueConnecte, (void))                                \
  E(bool, APPEL_C, TesteCentraleActive, (void))                                                  \
  E(int32_t, APPEL_C, DonneStatusCentrale, (void))                                               \
  E(int32_t, APPEL_C, DonneStatusCentrale2, (void))                                              \
  E(void, APPEL_C, MetCentraleEnVeille, (void))                                                  \
  E(int32_t, APPEL_C, FermeConnectionUSB, (void))                                                \
  E(int32_t, APPEL_C, CommandeLed, (int32_t indiceDeVoie, uint8_t etatLed))                      \
  E(void, APPEL_C, DonneIntervalleNbPoint,                                                       \
    (const int32_t* aTabOrdreVoieFenra, int32_t* aValeurMin, int32_t* aValeurMax))               \
  E(void, APPEL_C, DonneIntervalleTe,                                                            \
    (const int32_t* aTabOrdreVoieFenra, double* aValeurMin, double* aValeurMax))                 \
  E(double, APPEL_C, CalibreTe, (double aTeSeconde, const int32_t* aTabOrdreVoieFenra))          \
  E(int32_t, APPEL_C, PrepareAcquisition,                                                        \
    (const int32_t* aTabOrdreVoieFenra, double* aTe, int32_t* aNombreDePoint,                    \
     uint8_t aSourceTrigger, uint8_t sensDeclenchement, double aSeuil, int32_t aPreTrig,         \
     bool aModePermanent, Texte* strMessageErreur))                                              \
  E(int32_t, APPEL_C, DemarreAcquisition, (Texte * strMessageErreur))                            \
  E(int32_t, APPEL_C, LitDonneeNumerique, (int32_t iNombreDonneeALire, int32_t* ptTableauInt))   \
  E(Texte, APPEL_C, StoppeAcquisition, (void))                                                   \
  E(double, APPEL_C, ConvertiDonneeEntreeNumeriqueEnAnalogique,                                  \
    (int32_t aValeur, int32_t aNumeroVoie))                                                      \
  E(Texte, APPEL_C, SelectionneCalibre, (int32_t numeroDevoie, int32_t valeurCalibre))           \
  E(int32_t, APPEL_C, DonneCalibreAnalogiqueVoie,                                                \
    (int32_t indiceVoie, double* calibreMin, double* calibreMax))                                \
  E(int32_t, APPEL_C, DonneUniteVoie, (int32_t indiceVoie, Texte * str_Unite))                   \
  E(Texte, APPEL_C, DonneNomVoie, (int32_t indiceVoie, bool bModeConnecte))                      \
  E(int32_t, APPEL_C, LitValeurVoie, (int32_t indiceDeVoie))                                     \
  E(Texte, APPEL_C, ReseteSortie, (int32_t codeSortieDac))                                       \
  E(Texte, APPEL_C, DemarreSortie, (int32_t codeSortieDac))                                      \
  E(Texte, APPEL_C, ConfigureTempsSortie, (int32_t codeSortieDac, uint8_t codeTemporisation))    \
  E(Texte, APPEL_C, TransfereEchantillonSortie,                                                  \
    (int32_t codeSortieDac, const ListeReels* listeEchantillon))                                 \
  E(Texte, APPEL_C, AffecteSortie, (int32_t codeSortieDac, const ListeEntiers* codeTemporisation)) \
  E(int32_t, APPEL_C, DonneReferenceCapteur, (int32_t numeroVoieCapteur))                        \
  E(int32_t, APPEL_C, DetecteChangementCapteur, (void))                                          \
  E(const ListeInfoCapteur*, APPEL_C, CreeListeInfoCapteur, (void))                              \
  E(int32_t, APPEL_C, DonneInfoCapteur, (int32_t i_referenceCapteur, InfoCapteur * infoCapteur)) \
  E(int32_t, APPEL_C, DonneInfoCapteurConnecte, (int32_t numeroDeVoie, InfoCapteur * infoCapteur)) \
  E(void, APPEL_C, InitialiseInformationCapteur, (int32_t aNumeroVoie, int32_t aIdentifiantCapteur)) \
  E(int32_t, APPEL_C, DonneIdentifiantCapteur, (int32_t referenceCapteur, int32_t modeCapteur))  \
  E(Texte, APPEL_C, DonneAdresseCapteur, (int32_t numeroDeVoie))                                 \
  E(int32_t, APPEL_C, AffecteReferenceCapteur, (int32_t indiceDevoie, int32_t referenceCapteur)) \
  E(bool, APPEL_REGISTRE, TesteTypeCapteurI2C, (int32_t aNumeroDeVoie))                          \
  E(int32_t, APPEL_C, FaitAcquisitionCapteur, (int32_t indiceDeCapteur, Texte adresseCapteur))   \
  E(int32_t, APPEL_C, LitValeurVoieCapteurI2C, (int32_t indiceDeVoie, int32_t calibreMode))      \
  E(double, APPEL_C, ConvertiDonneeCapteurNumeriqueEnAnalogique,                                 \
    (int32_t aValeur, int32_t aIndiceDeVoie))                                                    \
  E(void, APPEL_C, InitialiseParametrage, (int32_t indiceCapteur))                               \
  E(double, APPEL_C, ExecuteAcquitionDeParametrage,                                              \
    (int32_t i_numeroCapteur, int32_t indiceTableauValeur))                                      \
  E(int32_t, APPEL_C, ExecuteParametrageSAR,                                                     \
    (int32_t i_numeroCapteur, uint8_t elementARegler, int32_t sensDeReglage,                     \
     int32_t iTempsEtablissement, Texte strFormuleMath, uint8_t typeSAR))                        \
  E(void, APPEL_C, ModifieParametreSegment,                                                      \
    (int32_t indiceCapteur, uint8_t elementARegler, Texte strFormuleMath,                        \
     int32_t iTempsEtablissement))                                                               \
  E(int32_t, APPEL_C, AffecteValeurElement,                                                      \
    (int32_t i_indiceCapteur, uint8_t elementARegler, double d_valeur))                          \
  E(double, APPEL_C, LectureValeurElement,                                                       \
    (int32_t numeroDeVoieCapteur, uint8_t elementALire, double* d_valeur))                       \
  E(void, APPEL_C, Etalonne, (int32_t indiceCapteur, int32_t modeEtalonage))                     \
  E(int32_t, APPEL_C, LectureValeurElementCentrale,                                              \
    (int32_t elementALire, int32_t indiceNumeroEntree, int32_t calibreVoie,                      \
     Texte * valeurElement))                                                                     \
  E(int32_t, APPEL_C, AffecteValeurElementCentrale,                                              \
    (Texte valeurElement, int32_t elementAEcrire, int32_t indiceNumeroEntree,                    \
     int32_t calibreVoie))                                                                       \
  E(void, APPEL_C, CalibreEntree, (void))                                                        \
  E(void, APPEL_C, ProgrammeFTDIVierge, (Texte strTypeCentrale))

/* Turns each table row into a pointer type, such as Fn_CommandeLed for a function taking an
   int32_t and a uint8_t. The convention stands inside the parentheses, next to the star, so that
   it belongs to the function pointed to. */
#define TYPE(resultat, convention, nom, arguments) typedef resultat(convention* Fn_##nom) arguments;
EXPORTS(TYPE)
#undef TYPE

static struct {
/* Gives the structure one pointer per row, named after the export, so a call reads
   telmar.CommandeLed(...). Being static, every pointer is null until main fills it. */
#define CHAMP(resultat, convention, nom, arguments) Fn_##nom nom;
  EXPORTS(CHAMP)
#undef CHAMP
} telmar;

/* --- Checks -------------------------------------------------------------------------------------- */

static int echecs = 0;

/* A failed check is counted and the session goes on, so one run can report several failures. main
   turns the count into the exit status. */
static void verifie(bool condition, const char* quoi) {
  if (!condition) {
    fprintf(stderr, "FAILED: %s\n", quoi);
    ++echecs;
  }
}

/* A null text from the library counts as different, while b must not be null. The loop stops at
   the end of the shorter text, and the last comparison settles the length: "TEL" against "TELMAR"
   compares 0 with "M" and fails. */
static bool memeTexte(Texte a, const char16_t* b) {
  if (a == NULL) return false;
  size_t i = 0;
  for (; a[i] != 0 && b[i] != 0; ++i) {
    if (a[i] != b[i]) return false;
  }
  return a[i] == b[i];
}

/* A text for the diagnostics: its ASCII characters, "?" for the others. */
static const char* Ascii(Texte texte) {
  /* The static buffer is reused by each call, so the result must be printed before the next call
     and two results cannot be used in one statement. */
  static char tampon[256];
  if (texte == NULL) return "<null>";
  size_t i = 0;
  /* The bound keeps the last byte for the terminator, so at most 255 characters are shown. */
  for (; texte[i] != 0 && i + 1 < sizeof tampon; ++i) {
    tampon[i] = texte[i] < 128 ? (char)texte[i] : '?';
  }
  tampon[i] = 0;
  return tampon;
}

/* Prints the text received as well as the description, which a plain verifie call could not show. */
static void verifieTexte(Texte obtenu, const char16_t* attendu, const char* quoi) {
  if (!memeTexte(obtenu, attendu)) {
    fprintf(stderr, "FAILED: %s (got \"%s\")\n", quoi, Ascii(obtenu));
    ++echecs;
  }
}

static void pause1ms(void) {
  /* One million nanoseconds is one millisecond. If a signal interrupts the sleep, the wait is
     merely shorter. */
  const struct timespec une = {0, 1000000};
  nanosleep(&une, NULL);
}

/* --- The session -------------------------------------------------------------------------------- */

enum { X = -1 };
/* The trigger source has its own numbering: EA1 is source 2 here, but channel 0 in the channel
   lists. */
enum { kSourceAucune = 0, kSourceEA1 = 2 };
/* The untriggered preparations pass kSeuil with source kSourceAucune; the triggered one passes
   kMontant for a rising edge. */
enum { kSeuil = 0, kMontant = 1 };

/* The simulated board's signal on V1, in volts at a time since the acquisition began: a sine of
 * 4 V at 250 Hz, starting at 0 V and rising; the other channels stay at 0 V. */
static double TensionV1(double secondes) {
  /* One period lasts 4 ms, so the voltage is 4 V at 1 ms and back to 0 V at 2 ms. */
  const double pi = 3.14159265358979323846;
  return 4.0 * sin(2.0 * pi * 250.0 * secondes);
}

/* Reads an acquisition of `attendus` samples to its end, as a logging program does: pieces of
 * at most 100 samples into an array of 101 entries (and a guard entry after them that no read
 * may touch), until every sample came or a second of empty reads passed. */
static int LitJusquAuBout(int32_t* echantillons, int attendus) {
  /* The guard is negative, so it can be confused neither with a 12-bit code nor with the closing
     0. */
  enum { kPiece = 100, kGarde = -77 };
  /* Two entries more than a piece: after a full read of 100 samples, index 100 holds the 0 and
     index 101 must still hold the guard. */
  int32_t tableau[kPiece + 2];
  int lus = 0;
  int videsDeSuite = 0;
  /* Only empty reads in a row count towards the limit: 1000 of them with a pause of 1 ms each make
     about one second, and a single sample starts the count again. */
  while (lus < attendus && videsDeSuite < 1000) {
    /* The last piece asks only for what is missing: for 510 samples with 500 already read, it asks
       for 10. This also keeps the copy below within the caller's array. */
    const int demande = attendus - lus < kPiece ? attendus - lus : kPiece;
    /* The whole array is refilled before each read, since values left from the previous piece
       would hide a write past the end or a missing 0. */
    for (int i = 0; i < kPiece + 2; ++i) tableau[i] = kGarde;
    const int32_t n = telmar.LitDonneeNumerique(demande, tableau);
    verifie(n >= 0 && n <= demande, "a read gives at most the samples asked");
    /* The count is used as an index just below, so a value out of range must end the reading
       before it leads outside the arrays. */
    if (n < 0 || n > demande) return lus;
    /* The 0 follows the samples delivered, not the samples asked: a read of 40 out of 100 puts it
       at index 40. */
    verifie(tableau[n] == 0, "a 0 follows the last sample read");
    verifie(tableau[demande + 1] == kGarde, "nothing is written beyond the samples asked and the 0");
    for (int i = 0; i < n; ++i) echantillons[lus + i] = tableau[i];
    lus += n;
    if (n == 0) {
      ++videsDeSuite;
      pause1ms();
    } else {
      videsDeSuite = 0;
    }
  }
  return lus;
}

static void OuvertureEtIdentite(void) {
  /* This holds only as the first call of the session, because the identification on the next line
     raises the status. */
  verifie(telmar.DonneStatusCentrale() == 0, "status 0 before the first call");
  verifieTexte(telmar.MetAJourTypeCentrale(), u"TELMAR", "the identification gives TELMAR");
  verifie(telmar.DonneStatusCentrale() == 1, "status 1 after the identification");
  verifie(telmar.MetAJourCodeTypeCentrale() == 1, "the model code of the plain unit is 1");
  verifieTexte(telmar.DonneTypeCentrale(), u"TELMAR", "the type text is kept");
  verifieTexte(telmar.DonneNumeroSerieCentrale(), u"TM000001", "serial number TM000001");
  verifieTexte(telmar.DonneVersionCentrale(), u"TELMAR V1.07", "the firmware version");
  const Texte version = telmar.DonneVersionD2XXDll();
  /* The tests run from left to right: the null check protects the reading of the first character,
     and an empty text is refused before the leading zero is examined. */
  verifie(version != NULL && version[0] != 0 && version[0] != u'0',
          "the D2XX version is hexadecimal without leading zeros");
  verifie(telmar.TesteCentraleActive(), "the link is open");
}

static void NomsDesVoies(void) {
  /* The table samples the ends of each group: inputs 0 to 3, sensor connectors 4 to 7 and outputs
     16 and 17. Channels 8 and 33 have no name, although 33 is accepted elsewhere to mean both
     outputs. */
  static const struct {
    int32_t voie;
    const char16_t* nom;
  } kNoms[] = {{0, u"EA1"},  {1, u"EA2"},  {2, u"EA3"},  {3, u"EA4"}, {4, u"CPT1"},
               {7, u"CPT4"}, {16, u"S1"},  {17, u"S2"},  {8, u""},    {33, u""}};
  for (size_t i = 0; i < sizeof kNoms / sizeof kNoms[0]; ++i) {
    char quoi[64];
    snprintf(quoi, sizeof quoi, "the name of channel %d", (int)kNoms[i].voie);
    /* With false as second argument the fixed names are expected, whether or not a sensor is
       connected. The description built above tells which channel failed. */
    verifieTexte(telmar.DonneNomVoie(kNoms[i].voie, false), kNoms[i].nom, quoi);
  }
  /* Starting from null makes an unwritten pointer a failure, since memeTexte refuses a null text. */
  Texte unite = NULL;
  verifie(telmar.DonneUniteVoie(0, &unite) == 0, "an input has a unit");
  verifieTexte(unite, u"V", "the unit of an input");
}

static void PreparationsRefusees(void) {
  /* A channel list has nine entries, filled up with -1 after the last channel. The second list
     holds seven channels, one more than the limit of six. */
  const int32_t une[9] = {0, X, X, X, X, X, X, X, X};
  const int32_t sept[9] = {0, 1, 2, 3, 4, 5, 6, X, X};
  Texte message = NULL;

  double te = 0.001;
  int32_t points = 5000;
  /* A refusal also corrects the caller's variable: 5000 is replaced by the upper limit 4000, and
     the code -3 stands for a value out of range. */
  verifie(telmar.PrepareAcquisition(une, &te, &points, kSourceAucune, kSeuil, 0.0, 0, false,
                                    &message) == -3,
          "5000 points are refused");
  verifie(points == 4000, "the point count is brought to 4000");
  verifieTexte(message, u"Nombre de points hors intervalle [10;4000].", "the message of 5000 points");

  /* The preparation writes through both pointers, so period and point count are set again before
     each call; otherwise a correction from the previous case would carry over. */
  te = 0.001;
  points = 100;
  verifie(telmar.PrepareAcquisition(sept, &te, &points, kSourceAucune, kSeuil, 0.0, 0, false,
                                    &message) == -2,
          "seven channels are refused");
  verifieTexte(message, u"Trop de voies actives (6 au maximum).", "the message of seven channels");

  /* 5e-8 s is 50 ns, half the minimum of 100 ns. The check below compares for equality, so the
     library must store exactly the double 1e-7. */
  te = 5e-8;
  points = 100;
  verifie(telmar.PrepareAcquisition(une, &te, &points, kSourceAucune, kSeuil, 0.0, 0, false,
                                    &message) == -3,
          "5e-8 s is refused");
  verifie(te == 1e-7, "the period is brought to 1e-7 s");
  verifieTexte(message, u"Acquisition trop rapide. Te minimum de 100 ns.",
               "the message of 5e-8 s");
  verifie(telmar.DonneStatusCentrale() == 1, "a refused preparation leaves the status at 1");
}

static void AcquisitionLueJusquAuBout(void) {
  /* EA1 (the sine) then EA2 (0 V), no trigger: the frame starts with the signal. */
  const int32_t deux[9] = {0, 1, X, X, X, X, X, X, X};
  /* Enumeration constants are constant expressions in C, unlike const variables, so they can size
     the static array below. Two channels of 1000 points make 2000 samples. */
  enum { kPoints = 1000, kEchantillons = 2 * kPoints };
  double te = 1e-5; /* 400 points a period of the board's sine */
  int32_t points = kPoints;
  Texte message = NULL;
  /* te is passed by address and may be corrected, so the comparison below computes its times from
     the value held after this call. */
  verifie(telmar.PrepareAcquisition(deux, &te, &points, kSourceAucune, kSeuil, 0.0, 0, false,
                                    &message) == 0,
          "two channels, 1000 points at 10 us are prepared");
  verifie(telmar.DemarreAcquisition(&message) == 0, "the acquisition starts");
  verifieTexte(message, u"", "the start leaves no message");
  verifie(telmar.DonneStatusCentrale() == 3, "status 3 while acquiring");

  static int32_t echantillons[kEchantillons];
  const int lus = LitJusquAuBout(echantillons, kEchantillons);
  verifie(lus == kEchantillons, "the whole frame is read");
  /* Each sample, turned into volts by the library, is the board's voltage at its time within a
   * code's worth of the channel's calibre. */
  int differents = 0;
  for (int k = 0; k < lus; ++k) {
    /* The samples of the two channels alternate: index 5 is point 2 of channel 1, so it belongs to
       time 2 x te. */
    const int point = k / 2, voie = k % 2;
    const double attendu = voie == 0 ? TensionV1(point * te) : 0.0;
    const double lu = telmar.ConvertiDonneeEntreeNumeriqueEnAnalogique(echantillons[k], voie);
    /* The difference between two neighbouring codes is the size of one step in volts. Taking it
       from the library makes the tolerance follow the gain in use, and fabs allows for a negative
       gain. */
    const double unCode = fabs(telmar.ConvertiDonneeEntreeNumeriqueEnAnalogique(2049, voie) -
                               telmar.ConvertiDonneeEntreeNumeriqueEnAnalogique(2048, voie));
    /* Written as a negated comparison so that a result that is not a number fails as well. The
       counter moves only for wrong samples, and only the first five are printed and counted, which
       keeps a bad frame from flooding the output. */
    if (!(fabs(lu - attendu) <= unCode) && differents++ < 5) {
      fprintf(stderr, "FAILED: sample %d reads %.4f V, the board's voltage is %.4f V\n", k, lu,
              attendu);
      ++echecs;
    }
  }
  verifieTexte(telmar.StoppeAcquisition(), u"%", "the stop is acknowledged");
  verifie(telmar.DonneStatusCentrale() == 1, "status 1 after the stop");
}

static void AcquisitionDeclenchee(void) {
  /* A rising edge at 0 V on EA1 with 10 % pretrigger: the crossing sits at the pretrigger's end,
   * point 51 of 510. */
  const int32_t une[9] = {0, X, X, X, X, X, X, X, X};
  /* With 510 points, a pretrigger of 10 % is exactly 51 points, so the expected position needs no
     rounding. */
  enum { kPoints = 510 };
  double te = 1e-5; /* 400 points a period of the board's sine */
  int32_t points = kPoints;
  Texte message = NULL;
  /* Unlike the previous acquisition, this one depends on where the signal stands when the board
     triggers, so the test looks for the crossing instead of comparing each sample with a time. */
  verifie(telmar.PrepareAcquisition(une, &te, &points, kSourceEA1, kMontant, 0.0, 10, false,
                                    &message) == 0,
          "a rising trigger at 0 V on EA1 is prepared");
  verifie(telmar.DemarreAcquisition(&message) == 0, "the triggered acquisition starts");
  static int32_t echantillons[kPoints];
  const int lus = LitJusquAuBout(echantillons, kPoints);
  verifie(lus == kPoints, "the whole triggered frame is read");
  int franchissement = -1;
  /* The search stops at the first rising crossing. Half a period is 200 points, so the 51 points
     before the trigger lie in the negative half of the sine and hold no earlier crossing; the next
     one comes 400 points later, near 451, still inside the frame. */
  for (int i = 1; i < lus && franchissement < 0; ++i) {
    const double avant = telmar.ConvertiDonneeEntreeNumeriqueEnAnalogique(echantillons[i - 1], 0);
    const double apres = telmar.ConvertiDonneeEntreeNumeriqueEnAnalogique(echantillons[i], 0);
    /* The comparison is made in volts because the code for 0 V depends on the calibration. A
       sample of exactly 0 V counts as the far side of the crossing. */
    if (avant < 0.0 && apres >= 0.0) franchissement = i;
  }
  /* One point of slack is left on either side of 51. The initial -1, kept when no crossing is
     found, fails the same test. */
  if (franchissement < 50 || franchissement > 52) {
    fprintf(stderr, "FAILED: the first rising crossing of 0 V is at point %d, not at 51\n",
            franchissement);
    ++echecs;
  }
  verifieTexte(telmar.StoppeAcquisition(), u"%", "the stop of the triggered acquisition");
}

static void LectureApresArret(void) {
  /* Eleven entries hold the ten samples asked for and the 0 that a read puts after them. */
  int32_t tableau[11];
  for (int i = 0; i < 11; ++i) tableau[i] = -7;
  verifie(telmar.LitDonneeNumerique(10, tableau) == 0, "nothing is read after the stop");
}

static void Generateur(void) {
  double volts[150];
  /* One full period of a 5 V sine in 150 samples. The loop ends at 149 because sample 150 would
     repeat sample 0 when the table is played in a loop. */
  for (int i = 0; i < 150; ++i) volts[i] = 5.0 * sin(2.0 * 3.14159265358979323846 * i / 150.0);
  /* The list only points to the local array, which stays valid until the end of this function and
     so through both transfers. */
  const ListeReels echantillons = {150, volts};
  verifieTexte(telmar.TransfereEchantillonSortie(16, &echantillons), u"dSOK\n\r",
               "the samples of S1 are taken");
  verifieTexte(telmar.ConfigureTempsSortie(16, 9), u"dTOK\n\r", "S1 at 1 ms a sample");
  verifieTexte(telmar.DemarreSortie(16), u"dGOK\n\r", "S1 starts");
  /* The two ends and the middle of the 12-bit range. This call takes codes, unlike the transfer to
     S1, which takes volts. */
  const int32_t codes[3] = {0, 2048, 4095};
  const ListeEntiers entiers = {3, codes};
  verifieTexte(telmar.AffecteSortie(17, &entiers), u"dSOK\n\r", "the codes of S2 are taken");
  /* 33 addresses both outputs at once. The reset accepts it, whereas the transfer of samples below
     must refuse it with an empty text. */
  verifieTexte(telmar.ReseteSortie(33), u"dROK\n\r", "both outputs are reset");
  verifieTexte(telmar.TransfereEchantillonSortie(33, &echantillons), u"",
               "samples are for one output only");
  /* Starting from 0 shows that the limits -10 and 10 were written by the call and were not there
     before. */
  double minimum = 0.0;
  double maximum = 0.0;
  verifie(telmar.DonneCalibreAnalogiqueVoie(17, &minimum, &maximum) == 0 && minimum == -10.0 &&
              maximum == 10.0,
          "an output spans -10 V to 10 V");
}

static void ProgrammationSansPuceVierge(void) {
  /* One argument and no result: with no blank chip on the machine the failure goes to the log,
   * and the session goes on. */
  telmar.ProgrammeFTDIVierge(u"B");
  /* The status 1 expected here was left by the last stop, so this step must run after the
     acquisitions and before the link is closed. */
  verifie(telmar.DonneStatusCentrale() == 1, "a failed programming leaves the unit as it was");
}

static void Fermeture(void) {
  verifie(telmar.FermeConnectionUSB() == 0, "the first close closes the link");
  verifie(telmar.DonneStatusCentrale() == 0, "status 0 after the close");
  /* Any non-zero code is accepted for the second close; only the first has to return 0. */
  verifie(telmar.FermeConnectionUSB() != 0, "a second close has nothing to close");
  verifie(!telmar.TesteCentraleActive(), "no link after the close");
}

/* Returns 2 when the program is started wrongly, 1 when the library cannot be loaded, an export is
   not found or a check fails, and 0 otherwise. */
int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <path of libtelmar.so>\n", argv[0]);
    return 2;
  }
  /* The variable is checked before the library is loaded, so no session starts without the
     simulated board that the expected values rely on. */
  const char* simulation = getenv("PELMORAX_SIMULATED_UNITS");
  if (simulation == NULL || strcmp(simulation, "1") != 0) {
    fprintf(stderr, "FAILED: run with PELMORAX_SIMULATED_UNITS=1 for the simulated board\n");
    return 2;
  }
  /* RTLD_NOW resolves the library's function references at once, so an unresolved one fails here
     and not in the middle of the session. RTLD_LOCAL keeps its symbols out of later lookups by
     other libraries; this program reaches them through the handle. */
  void* bibliotheque = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (bibliotheque == NULL) {
    fprintf(stderr, "FAILED: %s\n", dlerror());
    return 1;
  }
  int manquantes = 0;
  int trouvees = 0;
/* The address is stored through a void pointer because ISO C defines no conversion from an object
   pointer to a function pointer; this is the usual POSIX form. #nom turns the row's name into the
   string to look up. */
#define LIE(resultat, convention, nom, arguments)                     \
  *(void**)(&telmar.nom) = dlsym(bibliotheque, #nom);                \
  if (telmar.nom == NULL) {                                           \
    fprintf(stderr, "FAILED: libtelmar.so does not export %s\n", #nom); \
    ++manquantes;                                                     \
  } else {                                                            \
    ++trouvees;                                                       \
  }
  /* All rows are tried before the program gives up, so every missing name is printed, and no null
     pointer is ever called. */
  EXPORTS(LIE)
#undef LIE
  if (manquantes > 0) return 1;
  /* This guards the table itself: a row removed by mistake would leave nothing missing, but the
     total would no longer be 55. */
  verifie(trouvees == 55, "the 55 functions of the table are found");

  /* The steps share one library state and rely on this order: the identity check needs the
     untouched status 0, the read after the stop needs the acquisitions to be over, and the close
     comes last because the other steps need the open link. */
  OuvertureEtIdentite();
  NomsDesVoies();
  PreparationsRefusees();
  AcquisitionLueJusquAuBout();
  AcquisitionDeclenchee();
  LectureApresArret();
  Generateur();
  ProgrammationSansPuceVierge();
  Fermeture();

  /* The individual failures are already on the error stream; only their total is added here before
     the exit status reports them. */
  if (echecs > 0) {
    fprintf(stderr, "%d check(s) failed\n", echecs);
    return 1;
  }
  printf("the session over the simulated board passed\n");
  return 0;
}
