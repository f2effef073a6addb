/*
 * Runs the two spreadsheet transfers from the first check to the opening of the written file. Each
 * one checks the record, picks a new or the previous file, adds sheets to a workbook model, writes
 * the whole file from that model and hands it to the host to open. The work is done on a local
 * TFichierTransfert that is stored as the previous file only after a successful write, so a failed
 * transfer leaves the remembered one alone. TFinTransfert restores the window on each return after
 * it is built.
 */
#include "measurements/files/office_transfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "measurements/files/ods_layouts.h"
#include "measurements/files/office_detection.h"
#include "measurements/files/ods_writer.h"
#include "measurements/files/xlsx_writer.h"

namespace {

const QString kFinLigne = QStringLiteral("\r\n");

// The hourglass, the gauge and the last status of a transfer, put back on every way out.
class TFinTransfert {
 public:
  // The hourglass starts with the object, so returns made before it is built, such as a failed
  // Preconditions, leave the window untouched.
  TFinTransfert(THoteTransfertTableur& hote, std::function<void()> fin) : hote_(hote), fin_(std::move(fin)) {
    hote_.sablier(true);
  }
  ~TFinTransfert() {
    hote_.jauge(false, 0);
    // The callback runs at the end of the transfer, so it sees the cheminSansProgramme_ that
    // OuvreOuDitOu may have set in between.
    if (fin_) fin_();
    hote_.sablier(false);
  }

 private:
  THoteTransfertTableur& hote_;
  std::function<void()> fin_;
};

QString NomSuiteCalc(int officeLibreUtilise) {
  switch (officeLibreUtilise) {
    case 0: return QStringLiteral("OpenOffice Calc");
    case 1: return QStringLiteral("Libre Office Calc");
    case 2: return QStringLiteral("OpenOffice Calc ou Libre Office Calc");
    default: return {};
  }
}

}  // namespace

bool OuvreAvecApplicationParDefaut(const QString& chemin) {
  // xdg-open starts and fails on its own when no program opens the type: ask first.
  const QString type = chemin.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ? kTypeMimeOds : kTypeMimeXlsx;
  if (ApplicationParDefaut(type).isEmpty()) return false;
  return QProcess::startDetached(QStringLiteral("xdg-open"), {chemin});
}

QString NomFichierLibre(const QString& dossier, const QString& base, const QString& extension) {
  QString b = base;
  // A slash in the base would otherwise be taken as a folder.
  b.replace(QLatin1Char('/'), QLatin1Char('_'));
  const QDir d(dossier);
  // With base-1 and base-2 present, the result is base-3.
  for (long long n = 1;; ++n) {
    const QString chemin = d.filePath(QStringLiteral("%1-%2.%3").arg(b).arg(n).arg(extension));
    if (!QFileInfo::exists(chemin)) return chemin;
  }
}

bool OuvertParUnTableur(const QString& chemin) {
  // For a-1.ods the lock file is .~lock.a-1.ods#, in the same folder.
  const QFileInfo f(chemin);
  // LibreOffice and OpenOffice keep a lock file beside the document they have open.
  if (QFileInfo::exists(f.dir().filePath(QStringLiteral(".~lock.") + f.fileName() + QLatin1Char('#')))) return true;
  QFile fichier(chemin);
  // ReadWrite keeps the content but creates a missing file; disponible() tests isFile() before it
  // calls this.
  return !fichier.open(QIODevice::ReadWrite);
}

bool TFichierTransfert::disponible() const {
  const QFileInfo f(chemin);
  // ecrit was read just after the transfer wrote the file, so a later save by another program
  // makes the times differ.
  return f.isFile() && f.lastModified() == ecrit && !OuvertParUnTableur(chemin);
}

bool TTransfertsTableur::Preconditions(const TDonnees& dm, const TContexteClasseur& c) {
  if (!hote_.VerifieSerieSelectionnee()) return false;
  // Only modes 0 and 1 have a time span to check. The duration must exceed the start: t0 = 2 with
  // a duration of 2 is refused.
  if (dm.modeGeneral <= 1 && !(dm.dureeTotaleDo > c.exportation.t0)) {
    // The message comes from a language file; without one, the save command's message says it.
    const QString modele = TextesUI[510].isEmpty() ? TextesUI[460] : TextesUI[510];
    hote_.information(FormateTexte(modele, {kFinLigne}));
    return false;
  }
  return true;
}

TContexteClasseur TTransfertsTableur::ContexteHote(const TContexteClasseur& c, const QString& nomSuite) {
  TContexteClasseur r = c;
  r.nomSuite = nomSuite;
  // The callbacks hold this, so the returned context must not outlive the object.
  r.progression = [this](int p) { hote_.jauge(true, p); };
  r.etat = [this](const QString& t) { hote_.etat(t); };
  return r;
}

void TTransfertsTableur::TransfertExcelPP(const TDonnees& dm, const TContexteClasseur& c, int option) {
  if (!Preconditions(dm, c)) return;
  const QString excel = QStringLiteral("Excel");
  hote_.etat(FormateTexte(TextesUI[518], {excel}));
  // Without this, the closing status would repeat the path of an earlier transfer that no program
  // opened.
  cheminSansProgramme_.clear();
  TFinTransfert fin(hote_, [&] {
    hote_.etat(cheminSansProgramme_.isEmpty() ? FormateTexte(TextesUI[517], {excel}) : cheminSansProgramme_);
  });
  const bool precedent = classeurXLTP_.has_value() && classeurXLTP_->disponible();
  int cible = 0;
  // Option 1 falls back to a new workbook when the previous one is not available, and option 3
  // asks only when there is a choice. Other options make a new one.
  switch (option) {
    case 1: cible = precedent ? 1 : 0; break;
    case 3:
      if (precedent) {
        cible = hote_.choixCible(true);
        // A closed dialog ends the transfer before the counter moves, so no number is used up.
        if (cible < 0) return;
      }
      break;
    default: break;
  }
  ++numTransfertEXCEL_CCX;
  TFichierTransfert f;
  // A copy: the remembered workbook stays as it is until the write has succeeded.
  if (cible == 1) f = *classeurXLTP_;
  else f.chemin = NomFichierLibre(dossierDocuments_, TextesUI[436], QStringLiteral("xlsx"));
  hote_.etat(FormateTexte(TextesUI[525], {excel}));
  hote_.jauge(true, 0);
  if (!AjouteFeuillesClasseur(f.classeur, dm, ContexteHote(c, excel), numTransfertEXCEL_CCX)) return;
  // A desktop without its Documents folder yet gets it.
  QDir().mkpath(QFileInfo(f.chemin).absolutePath());
  const QString erreur = EcritXlsx(f.classeur, f.chemin);
  if (!erreur.isEmpty()) {
    hote_.avertissement(erreur);
    return;
  }
  f.ecrit = QFileInfo(f.chemin).lastModified();
  classeurXLTP_ = std::move(f);
  // f has been moved from, so the path is read from its new place.
  OuvreOuDitOu(classeurXLTP_->chemin);
}

void TTransfertsTableur::TransfertOOLOCalcPP(const TDonnees& dm, const TContexteClasseur& c, int option,
                                             int officeLibreUtilise) {
  if (!Preconditions(dm, c)) return;
  const QString suite = NomSuiteCalc(officeLibreUtilise);
  hote_.etat(FormateTexte(TextesUI[518], {suite}));
  cheminSansProgramme_.clear();
  TFinTransfert fin(hote_, [&] {
    // When the file was opened, suite value 2 leaves the status line as it is.
    if (!cheminSansProgramme_.isEmpty()) hote_.etat(cheminSansProgramme_);
    else if (officeLibreUtilise == 0) hote_.etat(FormateTexte(TextesUI[517], {QStringLiteral("OpenOffice.calc Calc")}));
    else if (officeLibreUtilise == 1) hote_.etat(FormateTexte(TextesUI[517], {QStringLiteral("Libre Office Calc")}));
  });
  // The first transfer of the window makes a new document, whatever the option.
  const bool premier = !connexionCalc_;
  // Set before the target is chosen, so even a transfer that fails later counts as the first.
  connexionCalc_ = true;
  const bool precedent = !premier && OOoClTP_.has_value() && OOoClTP_->disponible();
  int mode = 0;
  if (!premier) {
    if (option == 1) mode = precedent ? 1 : 0;
    else if (option == 3 && precedent) {
      mode = hote_.choixCible(false);
      if (mode < 0) return;
    }
  }
  ++numTransfertOOO_CC;
  const QString base = NomFeuilleTableurMode(dm.modeGeneral);
  if (base.isEmpty()) return;
  TFichierTransfert f;
  const QString numero = QString::number(numTransfertOOO_CC);
  TFeuille feuille;
  if (mode == 1) {
    f = *OOoClTP_;
    std::vector<QString> bases;
    // The existing base names and the new one go through BaseNomFeuille with the same second
    // argument, the digits of the transfer number plus 2: 4 for transfer 12. NomUnique thus
    // compares names made the same way.
    for (const QString& b : NomsFeuillesTableur()) bases.push_back(BaseNomFeuille(b, static_cast<int>(numero.size()) + 2));
    feuille.nom = NomUnique(BaseNomFeuille(base, static_cast<int>(numero.size()) + 2) + numero, f.classeur, bases);
  } else {
    f.chemin = NomFichierLibre(dossierDocuments_, TextesUI[435], QStringLiteral("ods"));
    feuille.nom = BaseNomFeuille(base, 0);
  }
  hote_.jauge(true, 0);
  // The clipboard then holds the whole new sheet, headers included, ready to paste at A1.
  if (RemplitFeuilleTableur(feuille, dm, ContexteHote(c, suite))) hote_.passageVersPP(BlocFeuille(feuille).enregistrements());
  f.classeur.feuilles.push_back(std::move(feuille));
  QDir().mkpath(QFileInfo(f.chemin).absolutePath());
  const QString erreur = EcritOds(f.classeur, f.chemin);
  if (!erreur.isEmpty()) {
    hote_.information(FormateTexte(TextesUI[534], {kFinLigne}));
    return;
  }
  f.ecrit = QFileInfo(f.chemin).lastModified();
  OOoClTP_ = std::move(f);
  OuvreOuDitOu(OOoClTP_->chemin);
}

void TTransfertsTableur::OuvreOuDitOu(const QString& chemin) {
  if (hote_.ouvre(chemin)) return;
  // No program to open it: the file stays where it was written, and the user is told where.
  const QString ou = FormateTexte(TextesUI[517], {QDir::toNativeSeparators(chemin)});
  hote_.information(ou);
  cheminSansProgramme_ = ou;
}
