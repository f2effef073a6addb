/*
 * Runs the command buttons of the measurement window: file saves and opening, transfers, help,
 * closing and the sub-mode toggles, and also sends the rendered picture to a file or the
 * clipboard. A click goes to the dispatcher, which hands the four file commands to CommandeFichier
 * and treats the rest itself. Dialogs, drawing and the non-picture writers are asked of the host
 * interface. The last folder is kept between commands, so a dialog starts where the previous one
 * ended. Two small scope objects pair the hourglass and the lowered windows with their restoring,
 * whichever return is taken.
 */
#include "measurements/window/tool_bar_commands.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/system_queries.h"
#include "measurements/render/bitmap_file.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/series_outside_file.h"
#include "foundation/text_template.h"
#include "platform/time_seam.h"

namespace {

const QString kFinLigneCommandes = QStringLiteral("\r\n");

// The hourglass while a new file is written, taken down on every way out.
class TSablier {
 public:
  // The flag is kept because the destructor must only take down an hourglass that this object put
  // up.
  TSablier(THoteCommandes& hote, bool actif) : hote_(hote), actif_(actif) {
    if (actif_) hote_.sablier(true);
  }
  ~TSablier() {
    if (actif_) hote_.sablier(false);
  }

 private:
  THoteCommandes& hote_;
  bool actif_;
};

// The windows that stay on top lowered for the time of a command's dialogs and messages.
class TFenetresDessusAbaissees {
 public:
  explicit TFenetresDessusAbaissees(THoteCommandes& hote) : hote_(hote) { hote_.normaliseFenetresDessus(); }
  ~TFenetresDessusAbaissees() { hote_.restaureFenetresDessus(); }

 private:
  THoteCommandes& hote_;
};

}  // namespace

QString NomParDefaut(const QString& dossier, int numAcqDef) {
  // Padding fills up to three digits and never cuts: 7 gives "Pelmorax 007", 1234 gives "Pelmorax
  // 1234". The extension is not added here but by CheminChoisi, on the dialog's answer.
  return dossier + QStringLiteral("/Pelmorax ") + QString::number(numAcqDef).rightJustified(3, QLatin1Char('0'));
}

namespace {

// The chosen path's folder, and the file name that `sansExtension` makes of the chosen one
// followed by `extension`.
TCheminChoisi CheminAvecExtension(const QString& choisi, QString (*sansExtension)(const QString&),
                                  const QString& extension) {
  const QFileInfo info(choisi);
  // Trailing separators go, but a root "/" keeps its single one; the join below then adds none, so
  // that "/" and "mes.txt" do not give "//mes.txt".
  QString dossier = info.path();
  while (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/'))) dossier.chop(1);
  const QString nom = sansExtension(info.fileName()) + extension;
  const QString chemin = dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
  return {dossier, chemin};
}

// With "mes.1.txt" this gives "mes", so a Regressi save writes "mes.rw3". A name without a point
// is returned whole.
QString AvantLePremierPoint(const QString& nom) {
  const qsizetype point = nom.indexOf(QLatin1Char('.'));
  return point >= 0 ? nom.left(point) : nom;
}

}  // namespace

TCheminChoisi CheminChoisi(const QString& choisi, const QString& extension) {
  return CheminAvecExtension(choisi, AvantLePremierPoint, extension);
}

TCheminChoisi CheminImageChoisi(const QString& choisi, const QString& extension) {
  return CheminAvecExtension(choisi, SansExtensionImage, extension);
}

QString ExtensionTexte(int indexFiltre) { return indexFiltre == 2 ? QStringLiteral(".csv") : QStringLiteral(".txt"); }

QChar SeparateurTexte(int indexFiltre) { return indexFiltre == 2 ? QLatin1Char(';') : QLatin1Char('\t'); }

// The two scales run in opposite directions: rate 1 gives quality 100, 30 gives 71 and 100 gives
// 1. A rate out of range is first brought to the nearer end, so 0 also gives 100.
int QualiteJPEG(int tauxCompression) { return 101 - std::clamp(tauxCompression, 1, 100); }

QString EcritImage(const QImage& image, const QString& chemin, TFormatImage format, int tauxCompression,
                   bool monochrome) {
  // Nothing to write counts as success, since an empty text means no error.
  if (format == TFormatImage::Aucun) return {};
  // The BMP file keeps the picture's depth (1, 4, 8 or 24 bits), which Qt's writer would not.
  if (format == TFormatImage::Bitmap) return EcritBMP(image, chemin);
  QImageWriter ecrivain(chemin, QByteArrayLiteral("jpeg"));
  ecrivain.setQuality(QualiteJPEG(tauxCompression));
  // A grey-level image gives a JPEG file of one component.
  const QImage aEcrire = monochrome ? image.convertToFormat(QImage::Format_Grayscale8) : image;
  if (ecrivain.write(aEcrire)) return {};
  const QString erreur = ecrivain.errorString();
  // The path stands in when the writer has no text to give, since an empty return would be taken
  // for success.
  return erreur.isEmpty() ? chemin : erreur;
}

TCommandesOutils::TCommandesOutils(TDonnees& dm, TSousModes& sousModes, THoteCommandes& hote, TDrapeauxApercu& drapeaux)
    : dm_(dm), sousModes_(sousModes), hote_(hote), drapeaux_(drapeaux) {}

QString TCommandesOutils::DialogueEnregistrement(const QString& filtre, const QString& titre,
                                                 const QStringList& extensions, int* indexFiltre) {
  // Raised before the default name is built, which is why the callers preset their own file name
  // field with numAcqDef + 1: both then carry the same number.
  ++numAcqDef;
  TDialogueFichier d;
  d.titre = titre;
  d.filtre = filtre;
  d.indexFiltre = 1;
  d.nomFichier = NomParDefaut(DossierDesDialogues(), numAcqDef);
  if (!hote_.dialogueFichier(d)) return {};
  // The answer is held between 1 and the number of extensions, so the index below stays in bounds
  // as long as the list is not empty. In the text save, filter 2 picks extensions[1], ".csv".
  const int index = std::clamp(d.indexFiltre, 1, static_cast<int>(extensions.size()));
  if (indexFiltre != nullptr) *indexFiltre = index;
  const TCheminChoisi c = CheminChoisi(d.nomFichier, extensions[index - 1]);
  // Remembered before the replace question, so the next dialog starts in this folder even if the
  // user then refuses.
  dossierEnregistrements = c.dossier;
  if (QFileInfo::exists(c.chemin) && !hote_.questionOuiNon(FormateTexte(TextesUI[463], {c.chemin}), false)) {
    // Gives the number back, so that the next save proposes the same one.
    --numAcqDef;
    return {};
  }
  return c.chemin;
}

QString TCommandesOutils::DossierDesDialogues() {
  // Tested again at each call, because a folder used earlier may have disappeared since. The
  // fallback is stored in the field as well as returned.
  if (!dossierEnregistrements.isEmpty() && QFileInfo(dossierEnregistrements).isDir()) return dossierEnregistrements;
  // An account without a Documents folder yet gets one, as the transfers make it.
  dossierEnregistrements = DossierDesDialoguesFichier(dossierDocuments);
  return dossierEnregistrements;
}

bool TCommandesOutils::VerifieSeries() {
  if (!hote_.VerifieSerieSelectionnee()) return false;
  // For a modeGeneral of 1 or less, the total duration must lie strictly beyond t0, or the
  // interval would start at or past the end of the record: 2.0 against 2.0 is refused. Written as
  // a negated comparison, the test also refuses a t0 that is NaN.
  if (dm_.modeGeneral <= 1 && !(dm_.dureeTotaleDo > hote_.t0())) {
    hote_.information(FormateTexte(TextesUI[460], {kFinLigneCommandes}));
    return false;
  }
  return true;
}

void TCommandesOutils::EnregistreAvecSablier(const QString& chemin, const std::function<void()>& ecrit) {
  // Existence is tested before the writer runs, since the writer may create the file. Replacing an
  // existing file shows no hourglass.
  TSablier sablier(hote_, !QFileInfo::exists(chemin));
  ecrit();
}

void TCommandesOutils::CommandeFichier(TBoutonOutil bouton) {
  switch (bouton) {
    case SBEnregistrerPm: {
      // The file keeps the series of the graph's mode only: the user is told first which
      // others it will not hold, and may keep from saving.
      const QString autres = QuestionSeriesNonEnregistrees(dm_);
      if (!autres.isEmpty() && !hote_.questionOuiNon(autres, true)) return;
      // The field holds the default name while the dialog is open and takes the chosen path only
      // once it is accepted.
      nomfichierPm = NomParDefaut(DossierDesDialogues(), numAcqDef + 1);
      const QString chemin = DialogueEnregistrement(TextesUI[808], TextesUI[809], {QStringLiteral(".PMR")});
      if (chemin.isEmpty()) return;
      nomfichierPm = chemin;
      // The lambda may hold the path by reference because it is run before EnregistreAvecSablier
      // returns.
      EnregistreAvecSablier(chemin, [&] { hote_.EnregistrerFichierPm(chemin); });
      return;
    }
    case SBOuvrirPm: {
      TDialogueFichier d;
      d.ouverture = true;
      d.filtre = TexteAnnexe(TAnnexe::FiltreFichiersPm);
      d.indexFiltre = 1;
      d.titre = TexteAnnexe(TAnnexe::OuvertureFichierPm);
      // In the folder of the last save or opening, the last file opened proposed.
      if (const QString dossier = DossierDesDialogues(); !dossier.isEmpty())
        d.nomFichier = dossier + QLatin1Char('/') + QFileInfo(nomfichierPm).fileName();
      else
        d.nomFichier = nomfichierPm;
      if (!hote_.dialogueFichier(d)) return;
      nomfichierPm = d.nomFichier;
      // Only the folder is taken from the result, so the empty extension has no effect;
      // nomfichierPm keeps the name exactly as the dialog gave it.
      dossierEnregistrements = CheminChoisi(d.nomFichier, {}).dossier;
      if (!QFileInfo::exists(nomfichierPm)) return;
      TSablier sablier(hote_, true);
      hote_.LectureFichierPm(nomfichierPm);
      return;
    }
    case SBEnregistrerRW3: {
      if (!VerifieSeries()) return;
      nomFichierREG = NomParDefaut(DossierDesDialogues(), numAcqDef + 1);
      const QString chemin = DialogueEnregistrement(TextesUI[461], TextesUI[462], {QStringLiteral(".rw3")});
      if (chemin.isEmpty()) return;
      nomFichierREG = chemin;
      EnregistreAvecSablier(chemin, [&] { hote_.EnregistrerREGRESSI(chemin); });
      return;
    }
    case SBEnregistrerTXT: {
      if (!VerifieSeries()) return;
      nomfichierTXT = NomParDefaut(DossierDesDialogues(), numAcqDef + 1);
      int index = 1;
      const QString chemin =
          DialogueEnregistrement(TextesUI[464], TextesUI[465], {ExtensionTexte(1), ExtensionTexte(2)}, &index);
      if (chemin.isEmpty()) return;
      nomfichierTXT = chemin;
      // The index comes back from the same dialog as the path, so extension and separator agree:
      // filter 2 gives a .csv file with ";", filter 1 a .txt file with tabs.
      hote_.EnregistrerTXT(chemin, SeparateurTexte(index));
      return;
    }
    default: return;
  }
}

void TCommandesOutils::SBEnregistrerRW3Click(TBoutonOutil bouton) {
  switch (bouton) {
    case SBEnregistrerPm:
    case SBOuvrirPm:
    case SBEnregistrerRW3:
    case SBEnregistrerTXT: {
      // Lives until CommandeFichier has returned, and so covers the dialog, the questions and the
      // writing or reading itself.
      TFenetresDessusAbaissees abaissees(hote_);
      CommandeFichier(bouton);
      return;
    }
    case SBTransfertDirectREG: hote_.TransfertRegressiFichier(); return;
    case SBTransfertExcel: hote_.TransfertExcelPP(); return;
    case SBTransfertOOLOCalc: hote_.TransfertOOLOCalcPP(); return;
    case SBTransfertFENRAPRO: hote_.TransfertFenraPro(); return;
    case SBAideExploitation: hote_.aide(SujetAideSousMode(sousModes_.modeExpGeneral)); return;
    case SBFermerGestion:
      // The flag goes up before the pending messages are processed, so that code run from them
      // already finds it set. The sub-mode and the listing marks are settled before finModale ends
      // the showing.
      drapeaux_.abandonApercu = true;
      platform::ProcessMessages();
      sousModes_.setModeExp(meTableau);
      // Every listing mark, so that the next opening lists exactly the series added meanwhile.
      MarqueSeriesListees(dm_);
      hote_.finModale(1);
      return;
    case SBenregistrerImage:
      if (drapeaux_.apercuEnCours) drapeaux_.abandonApercu = true;
      platform::ProcessMessages();
      sousModes_.bloqueDessineApercuImpOsc = sousModes_.bloqueDessineApercuEnrOsc = true;
      // The button is a toggle: clicked while in meImage, it goes back to meTableau and redraws
      // the graph.
      if (sousModes_.modeExpGeneral == meImage) {
        sousModes_.setModeExp(meTableau);
        hote_.Dessine();
        drapeaux_.abandonApercu = true;
      } else {
        sousModes_.setModeExp(meImage);
        // Lowered before the preview is drawn, because an earlier command, such as printing,
        // leaves it raised.
        drapeaux_.abandonApercu = false;
        hote_.dessineApercuEnrGlobal();
      }
      return;
    case SBImprimer:
      drapeaux_.abandonApercu = true;
      platform::ProcessMessages();
      sousModes_.bloqueDessineApercuImpOsc = sousModes_.bloqueDessineApercuEnrOsc = true;
      if (sousModes_.modeExpGeneral == meImpression) {
        sousModes_.setModeExp(meTableau);
        hote_.Dessine();
      } else {
        sousModes_.setModeExp(meImpression);
        // Refused without a usable printer: the graph of the current sub-mode stays as it is.
        if (sousModes_.modeExpGeneral != meImpression) return;
        drapeaux_.abandonApercu = false;
        hote_.dessineApercuImpGlobal();
        drapeaux_.abandonApercu = true;
      }
      return;
    case SBMesuresEcran:
      drapeaux_.abandonApercu = true;
      platform::ProcessMessages();
      sousModes_.setModeExp(sousModes_.modeExpGeneral == meMesures ? meTableau : meMesures);
      // Zoom, cursors and graduation ends are brought up to date for the new sub-mode first, and
      // Dessine comes last so that the graph is drawn with them.
      hote_.OscilloSetZoomCourant();
      hote_.MAJCurseursExp(1);
      hote_.MAJExtremitesGradBode();
      hote_.Dessine();
      return;
    default: return;
  }
}

void TCommandesOutils::EnregistrerImage() {
  const TFormatImage format = hote_.formatImage();
  if (format == TFormatImage::Aucun) return;
  const bool bitmap = format == TFormatImage::Bitmap;
  TFenetresDessusAbaissees abaissees(hote_);
  TDialogueFichier d;
  d.titre = TextesUI[466];
  d.filtre = bitmap ? QStringLiteral("Bitmaps (*.bmp)|*.bmp") : TextesUI[467];
  d.nomFichier = DossierDesDialogues() + QLatin1Char('/') + hote_.titreImage();
  if (!hote_.dialogueFichier(d)) return;
  const TCheminChoisi c = CheminImageChoisi(d.nomFichier, bitmap ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
  dossierEnregistrements = c.dossier;
  if (QFileInfo::exists(c.chemin) &&
      !hote_.questionOuiNon(FormateTexte(TextesUI[463], {QFileInfo(c.chemin).fileName()}), true))
    return;
  // Drawn only once the path is settled, so a cancelled dialog leaves the preview untouched. The
  // restoring below comes before the error test because it is due after a failed write too.
  const QImage image = hote_.DessineBMEIEnrOsc();
  const QString erreur = EcritImage(image, c.chemin, format, hote_.tauxCompression(), hote_.monochrome());
  hote_.restaureApercuEnr();
  // A file not written is reported, whichever its format.
  if (!erreur.isEmpty()) {
    hote_.erreur(erreur);
    return;
  }
  // Reached only after a successful write, so a cancelled or failed save does not use up a number.
  ++numOscillogrammeDefaut;
}

void TCommandesOutils::CopiePressePapiers() {
  const QImage image = hote_.DessineBMEIEnrOsc();
  const bool copiee = hote_.copiePressePapiers(image);
  hote_.restaureApercuEnr();
  if (!copiee) {
    // Lowered only in this branch, because a successful copy shows no message.
    TFenetresDessusAbaissees abaissees(hote_);
    hote_.information(FormateTexte(TextesUI[468], {kFinLigneCommandes}));
  }
}
