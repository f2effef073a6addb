#pragma once
// The two spreadsheet transfers of the measurement window. The workbook transfer writes the
// selected series as an .xlsx workbook (a data sheet and a chart sheet per transfer); the
// office-suite sheet transfer writes them as an .ods document (one sheet per transfer). Each
// transfer goes either into a new file of the Documents folder, under a name no file has, or as
// new sheets into the file of the previous transfer when that file is still as it was written;
// the file is then opened with the desktop's default application, or, when the desktop has
// none for it, the user is told where the file is.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "measurements/files/workbook_layouts.h"
#include "measurements/files/workbook_model.h"
#include "scope/acquisition/measurement_record.h"

// What the transfers ask of the window.
class THoteTransfertTableur {
 public:
  virtual ~THoteTransfertTableur() = default;
  // ==== requests: the program acts on them; a test base may leave them empty
  // Message boxes, shown with the windows that stay on top lowered.
  virtual void information(const QString&) = 0;
  virtual void avertissement(const QString&) = 0;
  // The status line and the gauge of the information panel.
  virtual void etat(const QString&) = 0;
  virtual void jauge(bool visible, int progression) = 0;
  virtual void sablier(bool actif) = 0;
  // The office-suite sheet transfer's whole new sheet, put on the clipboard as SYLK data once the
  // sheet is written.
  virtual void passageVersPP(const QByteArray& enregistrements) = 0;

  // ==== answers: the program must give them; a test base answers as the idle window would
  // The selected-series check (it shows its own message when it answers false).
  virtual bool VerifieSerieSelectionnee() = 0;
  // The choice of the target when the option says to ask: 0 a new file, 1 new sheets in the
  // previous transfer's file, -1 when the dialog is closed without a choice.
  virtual int choixCible(bool classeur) = 0;
  // Opens a written file with the desktop's default application; false when none is registered
  // for its type.
  virtual bool ouvre(const QString& chemin) = 0;
};

// Opens an .xlsx or .ods file with the desktop's default application of its type (xdg-open),
// without waiting for it; false when the desktop has none.
bool OuvreAvecApplicationParDefaut(const QString& chemin);

// "<dossier>/<base>-<n>.<extension>" for the first n from 1 that no file has.
QString NomFichierLibre(const QString& dossier, const QString& base, const QString& extension);

// The file a transfer wrote, kept for the next transfer.
struct TFichierTransfert {
  TClasseur classeur;
  QString chemin;
  QDateTime ecrit;  // the file's last write when the transfer left it
  // True when the file is there, nobody changed it since, and no office suite has it open.
  bool disponible() const;
};

// Whether an office suite most likely has the file open (its lock file beside it), or the file
// cannot be written: new sheets written into it would not show in the suite, and saving from the
// suite would overwrite them.
bool OuvertParUnTableur(const QString& chemin);

class TTransfertsTableur {
 public:
  TTransfertsTableur(THoteTransfertTableur& hote, QString dossierDocuments)
      : hote_(hote), dossierDocuments_(std::move(dossierDocuments)) {}

  // The workbook transfer; `option` 0 new workbook, 1 previous workbook, 2 the active workbook
  // (none can be reached: a new one), 3 ask.
  void TransfertExcelPP(const TDonnees& dm, const TContexteClasseur& c, int option);
  // The office-suite sheet transfer; `option` 0 new document, 1 previous document, 2 as 0,
  // 3 ask. `officeLibreUtilise` names the suite in the texts (0 OpenOffice, 1 LibreOffice, 2 both).
  void TransfertOOLOCalcPP(const TDonnees& dm, const TContexteClasseur& c, int option, int officeLibreUtilise);

  int numTransfertEXCEL_CCX = 0;
  int numTransfertOOO_CC = 0;
  const std::optional<TFichierTransfert>& classeurPrecedent() const { return classeurXLTP_; }
  const std::optional<TFichierTransfert>& documentPrecedent() const { return OOoClTP_; }

 private:
  // False (after showing why) when the record has nothing to transfer.
  bool Preconditions(const TDonnees& dm, const TContexteClasseur& c);
  TContexteClasseur ContexteHote(const TContexteClasseur& c, const QString& nomSuite);
  // Opens the written file, or says where it is when the desktop has no program for it.
  void OuvreOuDitOu(const QString& chemin);

  THoteTransfertTableur& hote_;
  QString dossierDocuments_;
  std::optional<TFichierTransfert> classeurXLTP_, OOoClTP_;
  bool connexionCalc_ = false;
  QString cheminSansProgramme_;  // the "where" text of a file no program opened, for the status line
};
