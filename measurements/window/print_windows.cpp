/*
 * Joins the print-options and progress windows to the measurement window, and runs the print job.
 * TFenetresImpression owns both windows and answers their requests from the measurement window's
 * data, the shared preview flags and the tool bar's host. A job starts in ImprimeOsc: it settles
 * the PDF file if there is one, makes a printer object, gathers the page's inputs and hands them
 * to the free function of the same name, with itself as the job's host. enCours_ keeps a second
 * job from starting meanwhile.
 */
#include "measurements/window/print_windows.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

#include "foundation/catalogue.h"
#include "foundation/system_queries.h"
#include "foundation/text_template.h"

#include "measurements/render/preview_flags.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/measurement_window_widgets.h"
#include "measurements/window/series_table_widget.h"
#include "measurements/window/tool_bar_commands.h"
#include "measurements/window/window_tools.h"
#include "scope/screen/label_texts.h"

namespace {

// The QPrinter of a job: the chosen queue, or the PDF printer writing to its file.
std::unique_ptr<QPrinter> NouvelleImprimante(const QString& nom, const QString& fichierPdf) {
  // fichierPdf matters for the PDF printer only; any other queue is looked up by its name.
  if (!ImprimantePdf(nom)) return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nom), QPrinter::HighResolution);
  std::unique_ptr<QPrinter> pdf = NouvelleImprimantePdf();
  pdf->setOutputFileName(fichierPdf);
  return pdf;
}

// A job on the chosen printer; the QPrinter lives as long as the job.
class TImprimanteChoisie final : public TImprimanteTravail {
 public:
  TImprimanteChoisie(const QString& nom, const QString& fichierPdf)
      : imprimante_(NouvelleImprimante(nom, fichierPdf)), travail_(*imprimante_) {}
  void setOrientation(int o) override { travail_.setOrientation(o); }
  void setTitre(const QString& t) override { travail_.setTitre(t); }
  QPainter& BeginDoc() override { return travail_.BeginDoc(); }
  void NewPage() override { travail_.NewPage(); }
  void EndDoc() override { travail_.EndDoc(); }
  void Abort() override { travail_.Abort(); }
  bool Printing() const override { return travail_.Printing(); }
  int resolution() const override { return travail_.resolution(); }

 private:
  // Declared before travail_, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the printer outlives the job object.
  std::unique_ptr<QPrinter> imprimante_;
  TImprimanteQt travail_;
};

// Keeps the list's order and takes over just the active and checked states.
std::vector<TElementCoche> Coches(const std::vector<TElementListe>& liste) {
  std::vector<TElementCoche> coches;
  coches.reserve(liste.size());
  for (const TElementListe& e : liste) coches.push_back({e.actif, e.coche});
  return coches;
}

}  // namespace

TFenetresImpression::TFenetresImpression(TFicheOscillo_QL7_GestionMesures& mesures, TFournisseurImprimante& fournisseur,
                                         TParametresImprimante& parametres)
    : page(mesures.page), mesures_(mesures), fournisseur_(fournisseur), parametres_(parametres) {
  // Owned by the measurement window, so that they take input while it is shown modally.
  imprimerX_ = std::make_unique<TFicheOscillo_QL7_ImprimerX>(*this, fournisseur, parametres, &mesures_);
  message_ = std::make_unique<TFicheOscillo_QL7_MessageImpression>(&mesures_);
  // Runs once per job, so it picks up the printer and the PDF file chosen by then. It is a
  // replaceable function; when empty, ImprimeOsc does nothing.
  imprimanteTravail = [this]() -> std::unique_ptr<TImprimanteTravail> {
    return std::make_unique<TImprimanteChoisie>(fournisseur_.imprimanteCourante(), fichierPdf_);
  };
  if (mesures_.outils != nullptr) mesures_.outils->sousModes.setFenetre(meImpression, imprimerX_.get());
  mesures_.AttacheImpression(this);
}

// Must run while the measurement window is alive: it is used here, and as Qt parent it would
// otherwise delete the two windows itself. Each link is cut only if it still points to this
// object, so that a successor's link survives.
TFenetresImpression::~TFenetresImpression() {
  if (mesures_.Impression() == this) mesures_.AttacheImpression(nullptr);
  if (mesures_.outils != nullptr && mesures_.outils->sousModes.fenetre(meImpression) == imprimerX_.get())
    mesures_.outils->sousModes.setFenetre(meImpression, nullptr);
}

void TFenetresImpression::MAJTextes() {
  imprimerX_->MAJTextes();
  message_->MAJTextes();
}

int TFenetresImpression::modeGeneral() const { return mesures_.DM2.modeGeneral; }

bool TFenetresImpression::apercuEnCours() const { return DrapeauxApercu().apercuEnCours; }

// Only raises a flag: nothing is drawn during this call.
void TFenetresImpression::redessinerApercu() { DrapeauxApercu().redessinerApercu = true; }

void TFenetresImpression::abandonApercu(bool abandon) { DrapeauxApercu().abandonApercu = abandon; }

void TFenetresImpression::dessineApercuImpGlobalOsc1() {
  static_cast<THoteCommandes&>(mesures_.hotesOutils).dessineApercuImpGlobal();
}

// Returns true when the job may go on, at once for a printer that doesn't write to a file, and
// false when the user cancels the dialogue.
bool TFenetresImpression::choisitFichierPdf() {
  if (!fournisseur_.imprimeDansUnFichier()) return true;
  TDialogueFichier d;
  d.titre = TextesUI[659];
  d.filtre = QStringLiteral("PDF (*.pdf)|*.pdf");
  if (fichierPdf_.isEmpty()) {
    // Built only while no file name is kept; afterwards the last one is proposed again. A slash
    // would be read as a folder, so the title "A/B  test" gives "A_B test.pdf".
    const QString titre = mesures_.hoteImage.options().EditEnrTitreX.simplified().replace(QLatin1Char('/'), QLatin1Char('_'));
    // The Documents folder as the saves have it (made when missing), or else the home folder.
    fichierPdf_ = QDir(DossierDesDialoguesFichier(mesures_.etatRegressi.dossierDocuments))
                      .filePath((titre.isEmpty() ? QStringLiteral("Pelmorax") : titre) + QStringLiteral(".pdf"));
  }
  d.nomFichier = fichierPdf_;
  THoteCommandes& hote = mesures_.hotesOutils;
  for (;;) {
    if (!hote.dialogueFichier(d)) return false;
    // Added before the existence test, so that the question about replacing concerns the file
    // really written: "essai" is tested as "essai.pdf". A refusal reopens the dialogue with that
    // name.
    if (!d.nomFichier.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) d.nomFichier += QStringLiteral(".pdf");
    if (!QFileInfo::exists(d.nomFichier) ||
        hote.questionOuiNon(FormateTexte(TextesUI[463], {QDir::toNativeSeparators(d.nomFichier)}), true))
      break;
  }
  QDir().mkpath(QFileInfo(d.nomFichier).absolutePath());
  fichierPdf_ = d.nomFichier;
  return true;
}

void TFenetresImpression::ImprimeOsc() {
  if (enCours_ || !imprimanteTravail) return;
  // The PDF printer writes to a file the user names first.
  if (!choisitFichierPdf()) return;
  // Made after the file is settled, because the printer object receives the file name when it is
  // created.
  std::unique_ptr<TImprimanteTravail> imprimante = imprimanteTravail();
  const TOptionsImage image = composition();
  // The count of checked entries comes from the spectrum list in mode 2 and from the sweep list in
  // the other modes.
  page.nbCoches = NombreCoches(mesures_.DM2.modeGeneral == 2 ? image.CLBEnrSensSpectreX : image.CLBEnrSensBalX);
  // Zero stands for a margin not set yet; a value already there is kept.
  if (page.hMargeX == 0) page.hMargeX = 11;
  page.sTitreOsc = image.EditEnrTitreX;
  TEntreesImprimeOsc e{
      {mesures_.DM2, mesures_.ecranImpAp, mesures_.ecranOExp, parametres_, image, imprimerX_->options, page,
       mesures_.series != nullptr ? mesures_.series->tableau.sMaxEntete : QString(), mesures_.dessinPage.fzEnrOsc,
       EpCourbesMm},
      mesures_.presets};
  e.fontEnrOscX = mesures_.dessinPage.fontEnrOscX;
  // An optional hook: when unset, the sensitivity values in e keep their defaults.
  if (sensibilitesUnite) sensibilitesUnite(e.sSensibsNorm, e.SensibsNorm);
  enCours_ = true;
  // Lowers enCours_ on every way out, including an exception on its way to BImpImprimerClick;
  // otherwise no further job could start.
  struct TFin {
    bool& enCours;
    ~TFin() { enCours = false; }
  } fin{enCours_};
  ::ImprimeOsc(e, *imprimante, *this);
}

// Without an image-saving window, the checked curves are taken from the series table's lists; the
// other options come from the image host either way.
TOptionsImage TFenetresImpression::composition() const {
  TOptionsImage image = mesures_.hoteImage.options();
  if (mesures_.fenetreImage == nullptr && mesures_.series != nullptr) {
    image.CLBEnrSensBalX = Coches(mesures_.series->listes.CLBEnrSensBalX);
    image.CLBEnrSensSpectreX = Coches(mesures_.series->listes.CLBEnrSensSpectreX);
  }
  return image;
}

void TFenetresImpression::panneauxComposition() {
  if (mesures_.fenetreImage == nullptr) return;
  // Any value but 2 becomes 1, and the result is written back so that the printed page and the
  // panels show the same choice.
  const int optionCL = mesures_.ecranImpAp.optionCL == 2 ? 2 : 1;
  mesures_.ecranImpAp.optionCL = optionCL;
  // The lists of the record's mode and the colour choice of the printed page, then the panels lent.
  mesures_.fenetreImage->prepareImage(mesures_.DM2.modeGeneral, optionCL);
  imprimerX_->accueillePanneaux(*mesures_.fenetreImage);
}

// The box belongs to the options window, which stays open behind it.
void TFenetresImpression::erreurImpression(const QString& message) {
  QMessageBox::critical(imprimerX_.get(), QString(), message, QMessageBox::Ok);
}

void TFenetresImpression::fenetreCachee() {
  if (mesures_.outils == nullptr) return;
  // The sub-mode is left first, so that MontreEtat shows the state after the change.
  mesures_.outils->sousModes.FenetreLateraleCachee(meImpression);
  mesures_.outils->MontreEtat();
}

void TFenetresImpression::aide(int sujet) {
  mesures_.setFocus();
  // The focus moves even when no help opener is set.
  if (ouvreAide) ouvreAide(FichierAideCHM, sujet);
}

int TFenetresImpression::nbCopies() const { return imprimerX_->nbCopies(); }

// The text shown in the list, empty when no printer is selected.
QString TFenetresImpression::nomImprimante() const { return imprimerX_->CBImpImprimantes->currentText(); }

// Sets the button directly; the next MAJImprimante sets it again from the printer's metrics.
void TFenetresImpression::activeImprimer(bool actif) { imprimerX_->BImpImprimer->setEnabled(actif); }

void TFenetresImpression::copiesAUn() { imprimerX_->UDImpNbCopies->setValue(1); }

void TFenetresImpression::montreSuivi(const QString& caption, const QString& titre, int copies,
                                      const QString& imprimante, const QString& statut) {
  message_->montre(caption, titre, copies, imprimante, statut);
}

void TFenetresImpression::statutSuivi(const QString& statut) { message_->setStatut(statut); }

// Doesn't hide the window itself: the last status stays readable until the timer fires.
void TFenetresImpression::finSuivi() { message_->demarreMinuterie(); }

// Shown as information, whereas erreurImpression uses the critical box.
void TFenetresImpression::erreur(const QString& message) {
  QMessageBox::information(imprimerX_.get(), QString(), message, QMessageBox::Ok);
}
