#pragma once
// What the measurement window's command buttons do: default file names, the chosen path, the
// replace question, the checks before a Regressi or text save, the dispatch to the writers,
// readers and transfers (the window's neighbours), the sub-mode buttons, help, closing, and the
// saving of the rendered oscillogram as a BMP or JPEG file or into the clipboard.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "measurements/render/preview_flags.h"
#include "measurements/window/sub_modes.h"
#include "measurements/window/tool_bar.h"
#include "scope/acquisition/measurement_record.h"

// The default name of the save commands for the running number (already incremented): the
// folder, "/Pelmorax " and the number written with at least three digits.
QString NomParDefaut(const QString& dossier, int numAcqDef);

// A chosen file path made into the command's: the folder as chosen, the name cut at its first
// "." and given `extension`.
struct TCheminChoisi {
  QString dossier;  // without a trailing separator
  QString chemin;
};
TCheminChoisi CheminChoisi(const QString& choisi, const QString& extension);
// The same for a picture: only a picture extension typed with the name goes (SansExtensionImage),
// so that a title such as "Oscillogram no. 1" keeps its number.
TCheminChoisi CheminImageChoisi(const QString& choisi, const QString& extension);

// The extension and column separator of the text save for the dialog's filter index (1 text
// with tabs, 2 CSV with ";").
QString ExtensionTexte(int indexFiltre);
QChar SeparateurTexte(int indexFiltre);

// The quality of the JPEG file for the image window's compression rate (1 .. 100).
int QualiteJPEG(int tauxCompression);

// The image file formats of the image-saving window.
enum class TFormatImage { Aucun, Bitmap, JPEG };

// Writes `image` as a BMP or JPEG file (JPEG at the quality of the rate, one grey component when
// `monochrome`). Returns the writer's error text, empty on success.
QString EcritImage(const QImage& image, const QString& chemin, TFormatImage format, int tauxCompression,
                   bool monochrome);

// A file dialog's question and the user's answer.
struct TDialogueFichier {
  QString titre;
  QString filtre;  // "description|pattern|description|pattern"
  int indexFiltre = 1;
  QString nomFichier;
  bool ouverture = false;
};

// What the commands ask of the window, its dialogs and its neighbours.
class THoteCommandes {
 public:
  virtual ~THoteCommandes() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // The side windows that stay on top are lowered while a dialog or message shows (or they
  // would hide it) and raised again after the command.
  virtual void normaliseFenetresDessus() = 0;
  virtual void restaureFenetresDessus() = 0;
  // Messages.
  virtual void information(const QString&) = 0;
  virtual void erreur(const QString&) = 0;
  virtual void aide(int sujet) = 0;
  virtual void sablier(bool actif) = 0;
  // The writers, reader and transfers of the files and exports.
  virtual void EnregistrerFichierPm(const QString&) = 0;
  virtual void LectureFichierPm(const QString&) = 0;
  virtual void EnregistrerREGRESSI(const QString&) = 0;
  virtual void EnregistrerTXT(const QString&, QChar) = 0;
  virtual void TransfertRegressiFichier() = 0;
  virtual void TransfertExcelPP() = 0;
  virtual void TransfertOOLOCalcPP() = 0;
  virtual void TransfertFenraPro() = 0;
  // The graph, its cursors and the previews.
  virtual void OscilloSetZoomCourant() = 0;
  virtual void MAJCurseursExp(int) = 0;
  virtual void MAJExtremitesGradBode() = 0;
  virtual void Dessine() = 0;
  virtual void dessineApercuEnrGlobal() = 0;
  virtual void dessineApercuImpGlobal() = 0;
  virtual void restaureApercuEnr() = 0;
  // Ends the window's modal showing with this result.
  virtual void finModale(int) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // Dialogs.
  virtual bool dialogueFichier(TDialogueFichier&) = 0;
  virtual bool questionOuiNon(const QString& texte, bool iconeConfirmation) = 0;
  virtual bool VerifieSerieSelectionnee() = 0;
  // The start of the time interval between the green cursors.
  virtual float t0() const = 0;
  // The oscillogram drawn at full size with its legends; the preview drawing restored.
  virtual QImage DessineBMEIEnrOsc() = 0;
  // The image window's choices.
  virtual QString titreImage() const = 0;
  virtual TFormatImage formatImage() const = 0;
  virtual int tauxCompression() const = 0;
  virtual bool monochrome() const = 0;
  // The clipboard; false when it refuses the picture.
  virtual bool copiePressePapiers(const QImage&) = 0;
};

class TCommandesOutils {
 public:
  TCommandesOutils(TDonnees& dm, TSousModes& sousModes, THoteCommandes& hote,
                   TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // The click of a command button (SBEnregistrerRW3 .. SBAideExploitation).
  void SBEnregistrerRW3Click(TBoutonOutil bouton);
  void EnregistrerImage();
  void CopiePressePapiers();

  // The folder the file dialogs start in: the last one used, at first the user's Documents folder.
  QString dossierEnregistrements, dossierDocuments;
  int numAcqDef = 0;
  int numOscillogrammeDefaut = 1;
  QString nomfichierPm, nomFichierREG, nomfichierTXT;

 private:
  // The save dialog for a default name; the chosen path with the extension of the filter chosen
  // (by `extensions`, one per filter), or empty when cancelled or when the user refuses to
  // replace the file.
  QString DialogueEnregistrement(const QString& filtre, const QString& titre, const QStringList& extensions,
                                 int* indexFiltre = nullptr);
  // dossierEnregistrements, or the Documents folder (made when missing, the home folder when it
  // cannot be made) when it is no folder.
  QString DossierDesDialogues();
  bool VerifieSeries();
  // The four file commands: Regressi, text, measurement file saves and the opening.
  void CommandeFichier(TBoutonOutil bouton);
  void EnregistreAvecSablier(const QString& chemin, const std::function<void()>& ecrit);

  TDonnees& dm_;
  TSousModes& sousModes_;
  THoteCommandes& hote_;
  TDrapeauxApercu& drapeaux_;
};
