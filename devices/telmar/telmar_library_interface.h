/*
 * Holds the export names in one list macro and expands it twice: into the members of
 * TFonctionsTelmar, and into a compile-time count. Because both come from the same list, a name
 * added there gets its member and is counted without any other edit here, and the closing
 * assertion then asks for the expected total to be confirmed. The type of each member comes from
 * telmar_exports.h, which has to supply a TelmarFn_ type for every listed name. Members start as
 * null, so a call through the structure is valid only after binding; the driver's sensor, output
 * and timing code tests DLL_Chargee before each such call.
 */
#pragma once
// The functions of the Telmar driver library that the driver binds by name, in the order in
// which it binds them. The first name missing from a library is the one its failure message
// gives, so the order is part of the driver's behaviour.
#include "telmar/telmar_exports.h"

// X(name) for each bound export, in binding order.
#define TELMAR_ORDRE_LIAISON(X)                                                                \
  X(DonneVersionD2XXDll)                                                                       \
  X(ProgrammeFTDIVierge)                                                                       \
  X(LectureValeurElementCentrale)                                                              \
  X(AffecteValeurElementCentrale)                                                              \
  X(CalibreEntree)                                                                             \
  X(TesteCentraleActive)                                                                       \
  X(MetAJourTypeCentrale)                                                                      \
  X(MetAJourCodeTypeCentrale)                                                                  \
  X(DonneTypeCentrale)                                                                         \
  X(DonneStatusCentrale)                                                                       \
  X(MetCentraleEnVeille)                                                                       \
  X(FermeConnectionUSB)                                                                        \
  X(DonneVersionCentrale)                                                                      \
  X(DonneNumeroSerieCentrale)                                                                  \
  X(DonneNomVoie)                                                                              \
  X(DonneUniteVoie)                                                                            \
  X(SelectionneCalibre)                                                                        \
  X(DonneIntervalleNbPoint)                                                                    \
  X(DonneIntervalleTe)                                                                         \
  X(CalibreTe)                                                                                 \
  X(PrepareAcquisition)                                                                        \
  X(DemarreAcquisition)                                                                        \
  X(StoppeAcquisition)                                                                         \
  X(LitValeurVoie)                                                                             \
  X(LitDonneeNumerique)                                                                        \
  X(ConvertiDonneeEntreeNumeriqueEnAnalogique)                                                 \
  X(LitValeurVoieCapteurI2C)                                                                   \
  X(DonneReferenceCapteur)                                                                     \
  X(DonneIdentifiantCapteur)                                                                   \
  X(DonneAdresseCapteur)                                                                       \
  X(CreeListeInfoCapteur)                                                                      \
  X(InitialiseInformationCapteur)                                                              \
  X(DonneInfoCapteur)                                                                          \
  X(DetecteChangementCapteur)                                                                  \
  X(DonneInfoCapteurConnecte)                                                                  \
  X(TesteTypeCapteurI2C)                                                                       \
  X(FaitAcquisitionCapteur)                                                                    \
  X(ConvertiDonneeCapteurNumeriqueEnAnalogique)                                                \
  X(DonneCalibreAnalogiqueVoie)                                                                \
  X(InitialiseParametrage)                                                                     \
  X(ExecuteParametrageSAR)                                                                     \
  X(ExecuteAcquitionDeParametrage)                                                             \
  X(ModifieParametreSegment)                                                                   \
  X(LectureValeurElement)                                                                      \
  X(AffecteValeurElement)                                                                      \
  X(Etalonne)                                                                                  \
  X(AffecteReferenceCapteur)                                                                   \
  X(CommandeLed)                                                                               \
  X(ReseteSortie)                                                                              \
  X(DemarreSortie)                                                                             \
  X(ConfigureTempsSortie)                                                                      \
  X(AffecteSortie)                                                                             \
  X(TransfereEchantillonSortie)

// One reference per bound export, named like the export; empty until bound.
struct TFonctionsTelmar {
// The ## operator glues the listed name to the prefix, so CommandeLed expands to
// "TelmarFn_CommandeLed CommandeLed = nullptr;". A listed name without its TelmarFn_ type stops
// compilation here, before anything is bound at run time. The semicolon is part of the macro
// because the list puts nothing between two entries.
#define TELMAR_REFERENCE(nom) TelmarFn_##nom nom = nullptr;
  // Members are laid out in list order, so moving a name moves its member within the structure as
  // well as its turn in the binding. A name listed twice is refused by the compiler as a duplicate
  // member. The helper macro is undefined straight after use and does not reach the files that
  // include this header.
  TELMAR_ORDRE_LIAISON(TELMAR_REFERENCE)
#undef TELMAR_REFERENCE
};

// How many exports the driver binds.
inline constexpr int kNombreFonctionsTelmarLiees = 0
#define TELMAR_COMPTE(nom) +1
    TELMAR_ORDRE_LIAISON(TELMAR_COMPTE)
#undef TELMAR_COMPTE
    ;
// The count expands to 0 +1 +1 and so on, one +1 per name, which keeps it a constant expression.
// Adding or removing a name breaks the build here until 53 is changed too. The check sees the
// number alone: two names swapped, or one replaced by another, still pass, so the order has to be
// checked by eye.
static_assert(kNombreFonctionsTelmarLiees == 53, "the driver binds 53 exports");
