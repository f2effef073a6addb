#pragma once
// The program's own texts that have no position in the numbered catalogue: words and captions
// that its windows show beside the catalogue's texts (the sound card's channel sides, a few
// captions of the preferences, window titles, start-up log lines). Each has a French text, the
// one the program starts with, and a key: a language file gives it another text by a line
// "key=text" after its numbered value lines (language_file.h). Like the catalogue, the texts are
// read where they are shown, so a language switch reaches them without a restart.
//
// Only InitialiseTextesUI and ChargeFichierLangue write them; everything else reads.
// User-interface thread only.
#include <QString>
#include <optional>

enum class TAnnexe : int {
  EntreeAudioGauche,       // the left channel of a stereo microphone
  EntreeAudioDroite,       // its right channel
  EntreeAudioMono,         // the one channel of a mono microphone
  ChangerEntreeAudio,      // the scope's button that opens the choice of a channel's input
  LigneCarteSon,           // the sound card's line in the choice of the unit (%0:s: line break)
  PasMinimalFrequences,    // preferences, Bode page: the group of the frequency step
  IntervalleScanne,        // preferences, Bode page: the group of the swept interval
  AuMoinsUneDecade,        // ... its first choice
  MoinsDUneDecade,         // ... its second choice
  LimitationAmplitudes,    // preferences, Bode page: the output-amplitude limitation box
  TemporisationBode,       // preferences, Bode page: the group of the settling-time bar
  DiagrammeZ,              // the scope window's title in the impedance mode
  TitreConfigurations,     // the configurations window's title (%0:s: the file)
  ReglagesRepares,         // start-up log: settings file repaired (%0:s file, %1:s copy)
  ReglagesNonCopies,       // start-up log: damaged settings file read as it is (%0:s file)
  ConfigurationsIlisibles,    // configurations file not read, so not replaced (%0:s file)
  ConfigurationsNonEcrites,   // configurations file not written (%0:s file)
  NomConfigurationRefuse,     // a configuration's name with a forbidden character
  ConfigurationNonAppliquee,  // a configuration not applied (%0:s its name)
  ConfigurationIllisible,     // a configuration whose line cannot be read (%0:s its name)
  NomHorsWindows1252,  // a series name with characters the 8-bit files lack (%0:s name, %1:s them)
  StylePastel,                // preferences, display page: the button-face styles 1 to 3
  StylePastelEncadre,
  StyleRectangleRelief,
  JeuCouleurs7,               // the names of colour sets 7 to 12, which the catalogue leaves
  JeuCouleurs8,               // without a name
  JeuCouleurs9,
  JeuCouleurs10,
  JeuCouleurs11,
  JeuCouleurs12,
  NouveauClasseurCalc,  // the choices of a transfer: a new Calc workbook
  NouveauDocumentRegressi,  // ... a new Regressi document
  NouvellePageRegressi,  // ... a new page in the running Regressi
  PmLigne,  // the detail of a damaged measurement file: its line and what is wrong there
  PmSectionAttendue,
  PmFinDonnees,
  PmCleAttendue,
  PmPasEntier,
  PmHorsLimites,
  PmPasNombre,
  PmSimplePrecision,
  PmListeCourte,
  PmElementInvalide,
  PmListeLongue,
  PmIndicateurs,
  PmValeurs,
  PmEchantillonsNegatif,
  PmEchantillonsManquants,
  PmComposantesNegatif,
  PmComposantesManquantes,
  PmSeriesNegatif,
  PmSeriesManquantes,
  PmPointsNegatif,
  PmPointsManquants,
  PmIndicateursNegatif,
  PmIndicateursManquants,
  PmSansSerie,
  PmLigneEchantillons,
  PmComposanteFourier,
  PmPoint,
  PmDate,
  RienAMemoriser,  // the scope's store with no acquired data of its mode
  SuiviDemarrage,  // the start-up log window's title
  TitreEcran,  // the title of the scope's screen as a window of its own (full screen)
  NonDefini,  // a read-out whose value is not defined
  NomDeLaSerie,  // the title of the rename box of a series
  EnteteSerie,  // the series table's first header cell
  SerieAffichee,  // the floating measurements window: the series of a spectrum read-out
  EnteteUnites,  // the series table's units header cell
  DureeTotale,  // the scope screen's total duration of a slow sweep (%0:s the duration)
  FenraproFerme,  // the measurement window's status line once Fenra has closed
  FichierNonCree,  // a transfer's file that could not be created (%0:s the file)
  FichierNonEcrit,  // a transfer's file that could not be written (%0:s the file)
  NomFeuilleRefuse,  // a workbook sheet's name refused (%0:s the name)
  EcritureIncomplete,  // a file written only in part
  ErreurSuppressionSerie,  // the removal of a series failed (%0:s its step)
  AucuneSerieSelectionnee,  // an export with no series ticked (%0:s line break, %1:s the kind of series)
  SerieATicker,  // ... the kind: a series of the sweep or XY modes
  SerieDeSpectre,  // ... a spectrum series
  SerieAcquise,  // ... an acquired Bode or impedance series
  TransfertCalc,  // the hint of the Calc transfer button when either suite may take it
  ApercuReduit,  // the image preview reduced (%0:s the percentage)
  TailleReelle,  // the image preview at full size
  TitreGenerateur,  // a generator window's title (%0:s its output)
  PmPasPuissanceDeDeux,  // the detail of a damaged measurement file: a sample count (%0:s) that is no power of two up to %1:s
  PmFinInattendue,  // the detail of a damaged measurement file: it ends too early
  OuvertureFichierPm,  // the title of the dialog that opens a measurement file
  FiltreFichiersPm,  // its file filter
  FamilleBalayageXY,  // the kinds of stored series, as a measurement file holds one: sweep and XY
  FamilleSpectre,     // ... spectra
  FamilleBode,        // ... Bode
  FamilleImpedance,   // ... impedance
  PmLigneSeries,      // one kind's series in the messages below (%0:s the kind, %1:s their names)
  PmSeriesNonEnregistrees,  // before a save: the other kinds' series the file will not hold (%0:s the file's
                            // kind, %1:s line break, %2:s their lines)
  PmSeriesAutresModes,  // after an opening: the other kinds' series that stay (same arguments)
  ErreurBarre,  // the Bode or impedance sweep's progress bar after an error
  HintPremiereSortieCapteur,  // a sensor button: the sensor's first output (%0:s line break, %1:s the sensor)
  HintSecondeSortieCapteur,  // ... its second output (%0:s line break, with or without a blank before it)
  HintSecondeVoieCanal,  // ... the second input of a channel (%0:s line break, %1:s channel, %2:s input)
  HintPremiereVoieCanal,  // ... the first input of a channel (same arguments)
  HintEntreeAnalogique,  // the Telmar's sensor button: its analogue input (%0:s the input)
  HintUtilisationCapteur,  // ... its sensor (%0:s the sensor)
  BalayageLent,  // the information line of the acquisition: a slow sweep
  BalayageRapide,  // ... a fast sweep
  InfoSpectre,  // ... a spectrum
  PrecedentOuvert,  // the spreadsheet transfers' "previous file" choice: what happens to an open file
  NonEchantillonne,  // the spectrum's axis beyond half the sampling frequency (%0:s that frequency)
  DimensionsPageBode,  // the Bode print window's group of the diagram's size
  CaptureDansPressePapiers,  // a screen capture for the image editor left on the clipboard
  CaptureDansFichierEtPressePapiers,  // ... and in its file (%0:s the file)
  ConseilBullesSansAide,  // the first-use advice on the tips, without a help file (%0:s line break)
  ConseilAspectProchainDemarrage,  // ... the look the next start takes (%0:s line break)
  FichierTransfertLaisse,  // a transfer whose program did not open: where its file stays (%0:s the file)
  Nombre
};

// The current text.
const QString& TexteAnnexe(TAnnexe a);
// The French text the program starts with.
QString TexteAnnexeParDefaut(TAnnexe a);
// The key of the text in a language file.
QString CleAnnexe(TAnnexe a);
// The text of a key; none for a key that names no text.
std::optional<TAnnexe> AnnexeDeCle(const QString& cle);

// Gives every text its French text (called by InitialiseTextesUI).
void InitialiseTextesAnnexes();

namespace catalogue_detail {
void AffecteTexteAnnexe(TAnnexe a, const QString& texte);
}  // namespace catalogue_detail
