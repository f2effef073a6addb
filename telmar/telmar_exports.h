/* The exported interface of libtelmar.so: the one statement of the binary interface between the
 * Telmar library and the program's Telmar driver, which loads the library at run time and binds
 * these functions by name. Both sides include this header, so they cannot drift apart.
 *
 * Calling convention: the C convention of the platform for every function; on 32-bit x86 the
 * arguments are pushed right to left and removed by the caller (cdecl), except for
 * TesteTypeCapteurI2C, which takes its argument in the first register (regparm(1)) and returns
 * its result in the low byte of the result register. On x86-64 the platform's one convention
 * already passes the first integer argument in a register and returns a bool in the low byte.
 *
 * Texts: every text is a zero-terminated UTF-16 text (char16_t). A text that the library returns
 * (as a result or through a text pointer argument) is owned by the library and stays valid until
 * the next call into the library; the caller copies it at once. Text arguments are only read
 * during the call. A null text argument counts as the empty text.
 *
 * Booleans are one byte (bool); the enumerations below travel as one unsigned byte:
 *   source of the trigger: 0 none, 1 external, 2 to 5 the inputs EA1 to EA4, 6 to 9 the sensor
 *     connectors CPT1 to CPT4;
 *   direction of the trigger: 0 threshold, 1 rising, 2 falling;
 *   LED state: 0 off, 1 blue, 2 red, 3 purple;
 *   period of a generator output's samples: 0 50 ns, 1 100 ns, 2 200 ns, 3 1 us, 4 2 us,
 *     5 10 us, 6 20 us, 7 100 us, 8 200 us, 9 1 ms, 10 2 ms, 11 10 ms, 12 20 ms, 13 100 ms,
 *     14 200 ms, 15 1 s;
 *   element of a sensor: 0 to 7 potentiometers, 8 to 11 gains of use modes 0 to 3, 12 to 15
 *     offsets of use modes 0 to 3, 16 reference, 17 address, 18 analog (0) or I2C (1);
 *   target rule of an adjustment: 0 nearest, 1 at or below, 2 at or above.
 *
 * Channel numbers: 0 to 3 the inputs EA1 to EA4, 4 to 7 the sensor connectors CPT1 to CPT4, 16
 * and 17 the generator outputs S1 and S2, 33 both outputs. Functions that take a "sensor index"
 * take 0 to 3.
 *
 * Status of the unit (DonneStatusCentrale): 0 not connected, 1 ready, 2 communicating,
 * 3 acquisition running.
 *
 * No function lets an exception out: failures are results (negative numbers, empty texts),
 * except those of ProgrammeFTDIVierge, which has no result and writes them to the log.
 */
#ifndef PELMORAX_TELMAR_TELMAR_EXPORTS_H
#define PELMORAX_TELMAR_TELMAR_EXPORTS_H

#include <stdbool.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TELMAR_BUILDING)
#define TELMAR_API __attribute__((visibility("default")))
#else
#define TELMAR_API
#endif

#if defined(__i386__)
#define TELMAR_APPEL_C __attribute__((cdecl))
#define TELMAR_APPEL_REGISTRE __attribute__((regparm(1)))
#else
#define TELMAR_APPEL_C
#define TELMAR_APPEL_REGISTRE
#endif

/* A channel list: 9 integers, passed by address. The channels to acquire come first, as channel
 * numbers (0 to 3 the inputs, 4 to 7 the sensor connectors) in the order in which their samples
 * are to come; every entry after them is -1. The library takes the entries that are not negative
 * in list order: {2, 0, -1, ...} acquires EA3 then EA1, their samples interleaved in that order.
 * At most six channels are acquired at once. */
#define TELMAR_TAILLE_ORDRE_VOIE 9

/* One sensor description. The texts point into the library and stay valid while it is loaded.
 * With 32-bit pointers the record has 48 bytes, the range at offsets 24 and 32 and the flag at
 * 40; with 64-bit pointers the four pointers take twice the room. */
typedef struct TInfoCapteur {
  int32_t i_ReferenceCapteur;   /* -1: no sensor */
  int32_t i_IdentifiantCapteur; /* reference + 768 + 256 x mode */
  const char16_t* str_Reference; /* model code */
  const char16_t* str_Description;
  const char16_t* str_nomCourbe;
  const char16_t* str_unite;
  double valeurMinimale;
  double valeurMaximale;
  bool b_Etalonnable;
} TInfoCapteur;

/* The lists that cross the interface: a count, then the items in order. The caller's lists of
 * doubles (samples of a generator output, in volts) and of integers (codes of a generator output)
 * are only read during the call; a null list is no list. The catalogue of sensors is owned by the
 * library and is never freed by the caller. */
typedef struct TListeReels {
  int32_t nombre;
  const double* valeurs;
} TListeReels;

typedef struct TListeEntiers {
  int32_t nombre;
  const int32_t* valeurs;
} TListeEntiers;

typedef struct TListeInfoCapteur {
  int32_t nombre;
  const TInfoCapteur* elements;
} TListeInfoCapteur;

/* The exports that the program's driver binds: X(result, convention, name, arguments). */
#define TELMAR_EXPORTS_LIEES(X)                                                                 \
  /* Unit and link */                                                                           \
  X(const char16_t*, TELMAR_APPEL_C, MetAJourTypeCentrale, (void))                              \
  X(int32_t, TELMAR_APPEL_C, MetAJourCodeTypeCentrale, (void))                                  \
  X(const char16_t*, TELMAR_APPEL_C, DonneTypeCentrale, (void))                                 \
  X(const char16_t*, TELMAR_APPEL_C, DonneNumeroSerieCentrale, (void))                          \
  X(const char16_t*, TELMAR_APPEL_C, DonneVersionCentrale, (void))                              \
  X(const char16_t*, TELMAR_APPEL_C, DonneVersionD2XXDll, (void))                               \
  X(bool, TELMAR_APPEL_C, TesteCentraleActive, (void))                                          \
  X(int32_t, TELMAR_APPEL_C, DonneStatusCentrale, (void))                                       \
  X(void, TELMAR_APPEL_C, MetCentraleEnVeille, (void))                                          \
  X(int32_t, TELMAR_APPEL_C, FermeConnectionUSB, (void))                                        \
  X(int32_t, TELMAR_APPEL_C, CommandeLed, (int32_t indiceDeVoie, uint8_t etatLed))              \
  /* Acquisition */                                                                             \
  X(void, TELMAR_APPEL_C, DonneIntervalleNbPoint,                                               \
    (const int32_t* aTabOrdreVoieFenra, int32_t* aValeurMin, int32_t* aValeurMax))              \
  X(void, TELMAR_APPEL_C, DonneIntervalleTe,                                                    \
    (const int32_t* aTabOrdreVoieFenra, double* aValeurMin, double* aValeurMax))                \
  X(double, TELMAR_APPEL_C, CalibreTe, (double aTeSeconde, const int32_t* aTabOrdreVoieFenra))  \
  X(int32_t, TELMAR_APPEL_C, PrepareAcquisition,                                                \
    (const int32_t* aTabOrdreVoieFenra, double* aTe, int32_t* aNombreDePoint,                   \
     uint8_t aSourceTrigger, uint8_t sensDeclenchement, double aSeuil, int32_t aPreTrig,        \
     bool aModePermanent, const char16_t** strMessageErreur))                                   \
  X(int32_t, TELMAR_APPEL_C, DemarreAcquisition, (const char16_t** strMessageErreur))           \
  /* Copies at most iNombreDonneeALire samples, then a 0 after the last one: the array needs    \
   * iNombreDonneeALire + 1 entries, and nothing is written beyond them. Returns the count, or   \
   * -1 with a 0 in the first entry when the sample stream was found out of step (the           \
   * acquisition is then stopped). A high byte that came without its low byte waits for the     \
   * next read. */                                                                              \
  X(int32_t, TELMAR_APPEL_C, LitDonneeNumerique,                                                \
    (int32_t iNombreDonneeALire, int32_t* ptTableauInt))                                        \
  X(const char16_t*, TELMAR_APPEL_C, StoppeAcquisition, (void))                                 \
  X(double, TELMAR_APPEL_C, ConvertiDonneeEntreeNumeriqueEnAnalogique,                          \
    (int32_t aValeur, int32_t aNumeroVoie))                                                     \
  X(const char16_t*, TELMAR_APPEL_C, SelectionneCalibre,                                        \
    (int32_t numeroDevoie, int32_t valeurCalibre))                                              \
  X(int32_t, TELMAR_APPEL_C, DonneCalibreAnalogiqueVoie,                                        \
    (int32_t indiceVoie, double* calibreMin, double* calibreMax))                               \
  X(int32_t, TELMAR_APPEL_C, DonneUniteVoie, (int32_t indiceVoie, const char16_t** str_Unite))  \
  X(const char16_t*, TELMAR_APPEL_C, DonneNomVoie, (int32_t indiceVoie, bool bModeConnecte))    \
  X(int32_t, TELMAR_APPEL_C, LitValeurVoie, (int32_t indiceDeVoie))                             \
  /* Generator outputs */                                                                       \
  X(const char16_t*, TELMAR_APPEL_C, ReseteSortie, (int32_t codeSortieDac))                     \
  X(const char16_t*, TELMAR_APPEL_C, DemarreSortie, (int32_t codeSortieDac))                    \
  X(const char16_t*, TELMAR_APPEL_C, ConfigureTempsSortie,                                      \
    (int32_t codeSortieDac, uint8_t codeTemporisation))                                         \
  X(const char16_t*, TELMAR_APPEL_C, TransfereEchantillonSortie,                                \
    (int32_t codeSortieDac, const TListeReels* listeEchantillon))                               \
  X(const char16_t*, TELMAR_APPEL_C, AffecteSortie,                                             \
    (int32_t codeSortieDac, const TListeEntiers* codeTemporisation))                            \
  /* Sensors */                                                                                 \
  X(int32_t, TELMAR_APPEL_C, DonneReferenceCapteur, (int32_t numeroVoieCapteur))                \
  X(int32_t, TELMAR_APPEL_C, DetecteChangementCapteur, (void))                                  \
  X(const TListeInfoCapteur*, TELMAR_APPEL_C, CreeListeInfoCapteur, (void))                     \
  X(int32_t, TELMAR_APPEL_C, DonneInfoCapteur,                                                  \
    (int32_t i_referenceCapteur, TInfoCapteur* infoCapteur))                                    \
  X(int32_t, TELMAR_APPEL_C, DonneInfoCapteurConnecte,                                          \
    (int32_t numeroDeVoie, TInfoCapteur* infoCapteur))                                          \
  X(void, TELMAR_APPEL_C, InitialiseInformationCapteur,                                         \
    (int32_t aNumeroVoie, int32_t aIdentifiantCapteur))                                         \
  X(int32_t, TELMAR_APPEL_C, DonneIdentifiantCapteur,                                           \
    (int32_t referenceCapteur, int32_t modeCapteur))                                            \
  X(const char16_t*, TELMAR_APPEL_C, DonneAdresseCapteur, (int32_t numeroDeVoie))               \
  X(int32_t, TELMAR_APPEL_C, AffecteReferenceCapteur,                                           \
    (int32_t indiceDevoie, int32_t referenceCapteur))                                           \
  X(bool, TELMAR_APPEL_REGISTRE, TesteTypeCapteurI2C, (int32_t aNumeroDeVoie))                  \
  X(int32_t, TELMAR_APPEL_C, FaitAcquisitionCapteur,                                            \
    (int32_t indiceDeCapteur, const char16_t* adresseCapteur))                                  \
  X(int32_t, TELMAR_APPEL_C, LitValeurVoieCapteurI2C, (int32_t indiceDeVoie, int32_t calibreMode)) \
  X(double, TELMAR_APPEL_C, ConvertiDonneeCapteurNumeriqueEnAnalogique,                         \
    (int32_t aValeur, int32_t aIndiceDeVoie))                                                   \
  /* Calibration */                                                                             \
  X(void, TELMAR_APPEL_C, InitialiseParametrage, (int32_t indiceCapteur))                       \
  X(double, TELMAR_APPEL_C, ExecuteAcquitionDeParametrage,                                      \
    (int32_t i_numeroCapteur, int32_t indiceTableauValeur))                                     \
  X(int32_t, TELMAR_APPEL_C, ExecuteParametrageSAR,                                             \
    (int32_t i_numeroCapteur, uint8_t elementARegler, int32_t sensDeReglage,                    \
     int32_t iTempsEtablissement, const char16_t* strFormuleMath, uint8_t typeSAR))             \
  X(void, TELMAR_APPEL_C, ModifieParametreSegment,                                              \
    (int32_t indiceCapteur, uint8_t elementARegler, const char16_t* strFormuleMath,             \
     int32_t iTempsEtablissement))                                                              \
  X(int32_t, TELMAR_APPEL_C, AffecteValeurElement,                                              \
    (int32_t i_indiceCapteur, uint8_t elementARegler, double d_valeur))                         \
  X(double, TELMAR_APPEL_C, LectureValeurElement,                                               \
    (int32_t numeroDeVoieCapteur, uint8_t elementALire, double* d_valeur))                      \
  X(void, TELMAR_APPEL_C, Etalonne, (int32_t indiceCapteur, int32_t modeEtalonage))             \
  X(int32_t, TELMAR_APPEL_C, LectureValeurElementCentrale,                                      \
    (int32_t elementALire, int32_t indiceNumeroEntree, int32_t calibreVoie,                     \
     const char16_t** valeurElement))                                                           \
  X(int32_t, TELMAR_APPEL_C, AffecteValeurElementCentrale,                                      \
    (const char16_t* valeurElement, int32_t elementAEcrire, int32_t indiceNumeroEntree,         \
     int32_t calibreVoie))                                                                      \
  X(void, TELMAR_APPEL_C, CalibreEntree, (void))                                                \
  /* Programs the only blank USB chip of the machine as a Telmar unit ("B..." the Vardo         \
   * variant). A failure is written to the log with its French text ("Impossible d'accéder à la \
   * carte", "Impossible de programmer le FTDI"). */                                            \
  X(void, TELMAR_APPEL_C, ProgrammeFTDIVierge, (const char16_t* strTypeCentrale))

/* The exports that the program does not bind. */
#define TELMAR_EXPORTS_NON_LIEES(X)                                                             \
  X(const char16_t*, TELMAR_APPEL_C, DonneInformationPeripheriqueConnecte, (void))              \
  X(int32_t, TELMAR_APPEL_C, DonneStatusCentrale2, (void))

#define TELMAR_DECLARE_EXPORT(resultat, convention, nom, arguments) \
  TELMAR_API resultat convention nom arguments;
TELMAR_EXPORTS_LIEES(TELMAR_DECLARE_EXPORT)
TELMAR_EXPORTS_NON_LIEES(TELMAR_DECLARE_EXPORT)
#undef TELMAR_DECLARE_EXPORT

/* The pointer type of each export, for binding by name: TelmarFn_<name>. */
#define TELMAR_TYPE_EXPORT(resultat, convention, nom, arguments) \
  typedef resultat(convention* TelmarFn_##nom) arguments;
TELMAR_EXPORTS_LIEES(TELMAR_TYPE_EXPORT)
TELMAR_EXPORTS_NON_LIEES(TELMAR_TYPE_EXPORT)
#undef TELMAR_TYPE_EXPORT

#ifdef __cplusplus
}
#endif

#endif
