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

// What the commands ask of the window, its dialogs and its neighbours. The defaults do nothing
// (a dialog is cancelled, a question answered No).
class THoteCommandes {
 public:
  virtual ~THoteCommandes() = default;
  // The side windows that stay on top are lowered while a dialog or message shows (or they
  // would hide it) and raised again after the command.
  virtual void normaliseFenetresDessus() {}
  virtual void restaureFenetresDessus() {}
  // Dialogs and messages.
  virtual bool dialogueFichier(TDialogueFichier&) { return false; }
  virtual bool questionOuiNon(const QString& /*texte*/, bool /*iconeConfirmation*/) { return false; }
  virtual void information(const QString&) {}
  virtual void erreur(const QString&) {}
  virtual void aide(int /*sujet*/) {}
  virtual void sablier(bool /*actif*/) {}
  // The writers, reader and transfers of the files and exports.
  virtual void EnregistrerFichierPm(const QString&) {}
  virtual void LectureFichierPm(const QString&) {}
  virtual void EnregistrerREGRESSI(const QString&) {}
  virtual void EnregistrerTXT(const QString&, QChar) {}
  virtual void TransfertRegressiFichier() {}
  virtual void TransfertExcelPP() {}
  virtual void TransfertOOLOCalcPP() {}
  virtual void TransfertFenraPro() {}
  virtual bool VerifieSerieSelectionnee() { return true; }
  // The graph, its cursors and the previews; t0 is the start of the time interval between the
  // green cursors.
  virtual float t0() const { return 0; }
  virtual void OscilloSetZoomCourant() {}
  virtual void MAJCurseursExp(int) {}
  virtual void MAJExtremitesGradBode() {}
  virtual void Dessine() {}
  virtual void dessineApercuEnrGlobal() {}
  virtual void dessineApercuImpGlobal() {}
  // The oscillogram drawn at full size with its legends; the preview drawing restored.
  virtual QImage DessineBMEIEnrOsc() { return {}; }
  virtual void restaureApercuEnr() {}
  // The image window's choices.
  virtual QString titreImage() const { return {}; }
  virtual TFormatImage formatImage() const { return TFormatImage::Aucun; }
  virtual int tauxCompression() const { return 50; }
  virtual bool monochrome() const { return false; }
  // The clipboard; false when it refuses the picture.
  virtual bool copiePressePapiers(const QImage&) { return false; }
  // Ends the window's modal showing with this result.
  virtual void finModale(int) {}
};

class TCommandesOutils {
 public:
  TCommandesOutils(TDonnees& dm, TSousModes& sousModes, THoteCommandes& hote,
                   TDrapeauxApercu& drapeaux = DrapeauxApercu());

  // The click of a command button (SBEnregistrerRW3 .. SBAideExploitation).
  void SBEnregistrerRW3Click(TBoutonOutil bouton);
  void EnregistrerImage();
  void CopiePressePapiers();

  QString dossierEnregistrements;
  int numAcqDef = 0;
  int numOscillogrammeDefaut = 1;
  QString nomfichierPm, nomFichierREG, nomfichierTXT;

 private:
  // The save dialog for a default name; the chosen path with the extension of the filter chosen
  // (by `extensions`, one per filter), or empty when cancelled or when the user refuses to
  // replace the file.
  QString DialogueEnregistrement(const QString& filtre, const QString& titre, const QStringList& extensions,
                                 int* indexFiltre = nullptr);
  bool VerifieSeries();
  // The four file commands: Regressi, text, measurement file saves and the opening.
  void CommandeFichier(TBoutonOutil bouton);
  void EnregistreAvecSablier(const QString& chemin, const std::function<void()>& ecrit);

  TDonnees& dm_;
  TSousModes& sousModes_;
  THoteCommandes& hote_;
  TDrapeauxApercu& drapeaux_;
};
