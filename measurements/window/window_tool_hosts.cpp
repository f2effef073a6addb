/*
 * Carries out what the tool bar's sub-modes, general modes and commands ask of the measurement
 * window, by passing each request to the part concerned: graph area, screens, series table, image
 * window, cursors, dialogs or transfers. The series table, tool bar and image window are reached
 * through pointers that may be null; the methods using them test first, then do nothing or give a
 * default. Writing a file leaves the work to a free function that takes the record f_.DM2 and
 * returns an error text, empty on success. Reading one replaces the record, then brings screens,
 * presets, lists and buttons into line with it.
 */
#include "measurements/window/window_tool_hosts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "foundation/numbers.h"
#include "measurements/files/data_processing_transfer.h"
#include "measurements/files/fenra_curve_transfer.h"
#include "measurements/files/measurement_file.h"
#include "measurements/files/regressi_file.h"
#include "measurements/files/selected_series_check.h"
#include "measurements/files/text_export.h"
#include "measurements/window/measurement_window.h"
#include "measurements/window/series_outside_file.h"
#include "measurements/window/series_table_widget.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

void THotesOutilsFenetre::redimensionnementEcran() { f_.Redispose(); }

// Passes the zoom index the screen already holds, so the current zoom is applied again rather than
// changed. The zoom controls are refreshed afterwards, as in ActiverZooms.
void THotesOutilsFenetre::OscilloSetZoomCourant() {
  f_.zone.OscilloSetZoom(f_.ecranOExp.ZoomIndexO, 0);
  f_.MAJControlesZoom();
}

void THotesOutilsFenetre::ActiverZooms() {
  f_.zone.ActiverZooms();
  f_.MAJControlesZoom();
}

void THotesOutilsFenetre::Dessine() { f_.Dessine(); }

void THotesOutilsFenetre::prendFocus() { f_.c.SGExp->setFocus(); }

// Mapping the widget's own origin gives screen coordinates, so this rectangle can be compared with
// those of the preview, the tool strip and the work area.
QRect THotesOutilsFenetre::rectangleTableau() const {
  const QWidget* t = f_.c.PTableau;
  return QRect(t->mapToGlobal(QPoint(0, 0)), t->size());
}

QRect THotesOutilsFenetre::rectangleApercu() const {
  // The page as last laid out in the graph image; before any layout, the graph image, where it
  // will be drawn.
  const QWidget* image = f_.c.iGrapheE;
  const QRect graphe(image->mapToGlobal(QPoint(0, 0)), image->size());
  const TRect& r = f_.page.rectDApercu;
  if (r.Right <= r.Left || r.Bottom <= r.Top) return graphe;
  // Right and Bottom count as inside the page, hence the + 1: Left 10 and Right 109 give a width
  // of 100. The intersection cuts off whatever would stick out of the graph image.
  return QRect(image->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Right - r.Left + 1, r.Bottom - r.Top + 1))
      .intersected(graphe);
}

QRect THotesOutilsFenetre::rectangleOutils() const {
  const QWidget* outils = f_.c.PBoutons;
  return QRect(outils->mapToGlobal(QPoint(0, 0)), outils->size());
}

// The full width of the primary screen, while zoneTravail leaves out what the desktop reserves,
// such as a task bar. Without a primary screen the answers are 0 and an empty rectangle, which
// callers must allow for.
int THotesOutilsFenetre::largeurEcran() const {
  const QScreen* e = QGuiApplication::primaryScreen();
  return e != nullptr ? e->geometry().width() : 0;
}

QRect THotesOutilsFenetre::zoneTravail() const {
  const QScreen* e = QGuiApplication::primaryScreen();
  return e != nullptr ? e->availableGeometry() : QRect();
}

void THotesOutilsFenetre::setModeGeneralEcrans(int mg) { f_.ecranOExp.setModeGeneralE(mg); }

void THotesOutilsFenetre::fenetreSousModeAuPremierPlan() { f_.fenetreSousModeAuPremierPlan(); }

void THotesOutilsFenetre::normaliseFenetresDessus() { f_.normaliseFenetresDessus(); }
void THotesOutilsFenetre::restaureFenetresDessus() { f_.restaureFenetresDessus(); }

// Both flags live in the window and keep these values after the call returns; ending the change of
// mode does not put them back by itself here.
void THotesOutilsFenetre::debutPassageModeGeneral() {
  f_.redim.bloqueRedimPEcran = false;
  f_.redim.bloqueTimerRedimGM = true;
}

void THotesOutilsFenetre::prepareComposantsGenerauxExp() { f_.placePanneauInfo(); }

void THotesOutilsFenetre::repeint() { f_.repaint(); }

void THotesOutilsFenetre::MAJExtremitesGradBode() { f_.ecranOExp.MAJExtremitesGradBode(); }

void THotesOutilsFenetre::MAJExtremitesGradZ() { f_.ecranOExp.MAJExtremitesGradZ(); }

void THotesOutilsFenetre::centreDiagrammes() { f_.zone.prXCentreBode = f_.zone.prYCentreBode = 0.5f; }

void THotesOutilsFenetre::montreBoutons(const TEtatBoutonsModes& e) {
  if (f_.outils != nullptr) f_.outils->MontreBoutons(e);
}

float THotesOutilsFenetre::t0() const { return f_.zone.t0; }

void THotesOutilsFenetre::finModale(int /*resultat*/) {
  // Closing sets the result from the series left.
  f_.close();
}

void THotesOutilsFenetre::MAJTableau(bool avecRedim) {
  if (f_.series == nullptr) return;
  // A change of general mode lays the table out again.
  f_.series->tableau.MAJTableauFaite = false;
  f_.series->MAJTableau(avecRedim);
}

void THotesOutilsFenetre::MAJLD() {
  if (f_.series != nullptr) f_.series->MAJLD();
  // A general mode taken while the image or print window shows: its lists show the new mode's
  // items (the time base offered in sweep only, the XY abscissa's legend withheld).
  if (f_.fenetreImage != nullptr) f_.fenetreImage->MAJListes();
}

void THotesOutilsFenetre::MAJCbAxes() {
  if (f_.series != nullptr) f_.series->MAJCbAxes();
}

void THotesOutilsFenetre::MAJCBVoiesAbscisse() {
  if (f_.series != nullptr) f_.series->MAJCBVoiesAbscisse();
}

void THotesOutilsFenetre::setVoieAbscisse(int voie) {
  if (f_.series != nullptr) f_.series->diagrammes.setVoieAbscisse(voie, f_.series->listes);
}

void THotesOutilsFenetre::setModesBodeExp(const std::array<bool, 4>& modes) {
  if (f_.series != nullptr) f_.series->diagrammes.setModesBodeExp(modes);
}

void THotesOutilsFenetre::setBodeTypeEchExp(int freq, int gain) {
  if (f_.series != nullptr) f_.series->diagrammes.setBodeTypeEchExp(freq, gain);
}

void THotesOutilsFenetre::setModesZExp(const std::array<bool, 5>& modes) {
  if (f_.series != nullptr) f_.series->diagrammes.setModesZExp(modes);
}

void THotesOutilsFenetre::setZTypeEchExp(int freq, int zz) {
  if (f_.series != nullptr) f_.series->diagrammes.setZTypeEchExp(freq, zz);
}

void THotesOutilsFenetre::PrepareCLBDesLegendes() {
  if (f_.series != nullptr) f_.series->PrepareCLBDesLegendes();
}

void THotesOutilsFenetre::rechercheLimitesFreqDessinees() {
  if (f_.series != nullptr) f_.series->rechercheLimitesFreqDessinees();
}

void THotesOutilsFenetre::MAJLongEntetes() {
  if (f_.series != nullptr) f_.series->MAJLongEntetes();
}

namespace {

// Gathers what the exporters need besides the record. It is built anew for each export or
// transfer, so the time bounds, the decimal separator and the impedance state are those of that
// moment.
TContexteRegressi ContexteExport(const TFicheOscillo_QL7_GestionMesures& f) {
  TContexteRegressi c;
  c.t0 = f.zone.t0;
  c.tFin = f.zone.tFin;
  c.separateurDecimal = SeparateurDecimal;
  c.titreEtVersion = Programme().TitreVersion;
  c.cheminProgramme = QCoreApplication::applicationFilePath();
  c.unModeZZActif = f.ecranOExp.UnModeZZActif();
  return c;
}

// The drawing presets filled for the series of a file just read: every series from the first
// one takes its own colour; the monochrome and grey presets are prepared in the sweep, XY and
// spectrum modes only.
void PreparePresetsFichier(TPresetsDessin& p, int modeGeneral) {
  // A mode outside 0 to 4 leaves the presets untouched. Mode 1 shares the presets of mode 0: m
  // becomes 0 and all seven calls run, whereas mode 3 keeps m = 3 and stops before the last three.
  if (modeGeneral < 0 || modeGeneral > 4) return;
  const int m = modeGeneral == 1 ? 0 : modeGeneral;
  p.preparePDOEnrC(1, 1, m, 0, true);
  p.preparePDOExpX(m, 0, true);
  p.preparePDOIni(m, 0, true);
  p.preparePDOImpCAp(1, 1, 1, m, 0, true);
  if (m > 2) return;
  p.preparePDOEnrM(1, 1);
  p.preparePDOEnrNG(1, 1);
  p.preparePDOImpMAp(1, 1, 1);
}

}  // namespace

// Writes the chosen path and filter back into `d` only when the dialog is accepted; after a cancel
// `d` is unchanged and the result is false.
bool THotesOutilsFenetre::dialogueFichier(TDialogueFichier& d) {
  // "description|pattern|description|pattern": the descriptions name their patterns, shown with
  // a blank before the patterns' parentheses ("separator ';' (*.csv)").
  const QStringList parties = d.filtre.split(QLatin1Char('|'));
  QStringList filtres;
  // Matches a closing group of parentheses with a non-blank glued to it: "Text(*.txt)" becomes
  // "Text (*.txt)", while "Text (*.txt)" does not match and stays as it is.
  static const QRegularExpression collee(QStringLiteral("(\\S)\\(([^()]*)\\)$"));
  // Steps by two because the odd parts only repeat the patterns: "A(*.a)|*.a|B(*.b)|*.b" gives the
  // two filters "A (*.a)" and "B (*.b)". A bar at the end of the string would add an empty filter.
  for (qsizetype i = 0; i < parties.size(); i += 2) filtres << QString(parties[i]).replace(collee, QStringLiteral("\\1 (\\2)"));
  QFileDialog dialogue(&f_, d.titre);
  dialogue.setObjectName(d.ouverture ? QStringLiteral("OD") : QStringLiteral("SD"));
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(d.ouverture ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialogue.setFileMode(d.ouverture ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The commands ask before replacing a file themselves.
  dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  dialogue.setNameFilters(filtres);
  // The index in `d` counts from 1, so 2 selects filtres[1]. With 0 or a value past the list, no
  // filter is selected here and the dialog keeps its own default.
  if (d.indexFiltre >= 1 && d.indexFiltre <= filtres.size()) dialogue.selectNameFilter(filtres[d.indexFiltre - 1]);
  const QFileInfo nom(d.nomFichier);
  // An empty name leaves the dialog on its own starting folder. A bare file name is resolved
  // against the current directory.
  if (!d.nomFichier.isEmpty()) {
    dialogue.setDirectory(nom.absolutePath());
    dialogue.selectFile(nom.fileName());
  }
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
  d.nomFichier = dialogue.selectedFiles().constFirst();
  // Back to counting from 1. A filter that is not found gives -1 + 1 = 0, which the next call
  // takes as no choice.
  d.indexFiltre = static_cast<int>(filtres.indexOf(dialogue.selectedNameFilter())) + 1;
  return true;
}

// Only the Yes button gives true, so closing the box without choosing counts as no.
bool THotesOutilsFenetre::questionOuiNon(const QString& texte, bool iconeConfirmation) {
  QMessageBox boite(iconeConfirmation ? QMessageBox::Question : QMessageBox::Warning, QString(), texte,
                    QMessageBox::Yes | QMessageBox::No, &f_);
  boite.setObjectName(QStringLiteral("BoiteQuestion"));
  boite.button(QMessageBox::Yes)->setObjectName(QStringLiteral("BOui"));
  boite.button(QMessageBox::No)->setObjectName(QStringLiteral("BNon"));
  return boite.exec() == QMessageBox::Yes;
}

void THotesOutilsFenetre::information(const QString& texte) {
  QMessageBox boite(QMessageBox::Information, QString(), texte, QMessageBox::Ok, &f_);
  boite.setObjectName(QStringLiteral("BoiteInformation"));
  boite.exec();
}

void THotesOutilsFenetre::erreur(const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, QString(), texte, QMessageBox::Ok, &f_);
  boite.setObjectName(QStringLiteral("BoiteErreur"));
  boite.exec();
}

// Qt stacks the override cursors, so each call with true needs one with false; an extra false on
// an empty stack has no effect.
void THotesOutilsFenetre::sablier(bool actif) {
  if (actif)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The leading :: reaches the free function of the same name. Without it the lookup would stop at
// this method, whose parameters do not fit. The other file methods below rely on the same form.
void THotesOutilsFenetre::EnregistrerFichierPm(const QString& chemin) {
  const QString e = ::EnregistrerFichierPm(chemin, f_.DM2, EcranFichierPm(f_.ecranOExp, f_.DM2.modeGeneral));
  if (!e.isEmpty()) erreur(e);
}

// The failure path returns before anything of the window is assigned. On success the order
// matters: the record first, then what is derived from it, and the drawing once all is in place.
void THotesOutilsFenetre::LectureFichierPm(const QString& chemin) {
  TLecturePm lu = LitFichierPm(chemin, f_.DM2);
  if (!lu.reussie) {
    // The caller is expected to have set the wait cursor. It is lifted while the message shows and
    // then put back, so the caller's own closing call still finds its match.
    sablier(false);
    information(lu.erreur);
    sablier(true);
    return;
  }
  // From here lu.dm has been moved from and must not be read again; lu.ecran is still whole and
  // feeds the three screens below.
  f_.DM2 = std::move(lu.dm);
  TDonnees& d = f_.DM2;
  // The main screen goes first because the two calls after it receive it as well, and must get it
  // with the file's settings. Their last argument tells f_.ecranImpAp (true) from f_.ecranEnrI
  // (false).
  AppliqueEcranFichierPm(f_.ecranOExp, lu.ecran, d);
  AppliqueEcranAnnexeFichierPm(f_.ecranEnrI, f_.ecranOExp, lu.ecran, d, false);
  AppliqueEcranAnnexeFichierPm(f_.ecranImpAp, f_.ecranOExp, lu.ecran, d, true);
  // Only the limits of the file's own mode are taken over: the Bode gain frequencies for mode 3,
  // the impedance ones for mode 4. In the other modes the window's stored limits stay as they
  // were.
  if (d.modeGeneral == 3) {
    f_.etat.fMinBodeOExpGain = d.fBMin;
    f_.etat.fMaxBodeOExpGain = d.fBMax;
  } else if (d.modeGeneral == 4) {
    f_.etat.fMinZOExp = d.fZMin;
    f_.etat.fMaxZOExp = d.fZMax;
  }
  // Opens the time range on the whole record. The exports and the Fenra transfer read these same
  // two bounds, so old ones would be applied to the new data.
  f_.zone.t0 = 0;
  f_.zone.tFin = d.dureeTotaleDo;
  PreparePresetsFichier(f_.presets, d.modeGeneral);
  // The headers stay as the file holds them (a renamed series, "EA1a" beside "EA1"): only series
  // after the loaded ones would be made unique. The image window's lists from the record read.
  if (f_.series != nullptr) {
    // Mode 2 counts its series in nbVMS, the other modes in nbVM. This has to follow the
    // replacement of the record, since both counts come from it.
    f_.series->MAJEntetesX(d.modeGeneral == 2 ? d.nbVMS : d.nbVM);
    f_.series->PrepareCLBDesLegendes();
  }
  if (f_.outils != nullptr) {
    // The sub-mode goes back to 0 once the general mode is set. MontreEtat comes last because it
    // copies the state of the modes to the buttons.
    f_.outils->modesGeneraux.setModeGeneral(d.modeGeneral, 0);
    f_.outils->sousModes.setModeExp(0);
    f_.outils->MontreEtat();
  }
  // Kept apart from the first block on the series so that it runs after the change of general
  // mode.
  if (f_.series != nullptr) f_.series->PreparePosLegendesX();
  // The callback is optional, and calling an empty std::function would throw.
  if (fichierCharge) fichierCharge(d.modeGeneral);
  f_.Dessine();
  // The series of the other modes stay in the window: the user is told that they are not the
  // file's.
  const QString avis = AvisSeriesAutresModes(d);
  if (!avis.isEmpty()) {
    sablier(false);
    information(avis);
    sablier(true);
  }
}

void THotesOutilsFenetre::EnregistrerTXT(const QString& chemin, QChar separateur) {
  const QString e = ::EnregistrerTXT(chemin, f_.DM2, ContexteExport(f_), separateur);
  if (!e.isEmpty()) erreur(e);
}

void THotesOutilsFenetre::EnregistrerREGRESSI(const QString& chemin) {
  const QString e = ::EnregistrerREGRESSI(chemin, f_.DM2, ContexteExport(f_));
  if (!e.isEmpty()) erreur(e);
}

// Shows the warning itself, so a transfer that receives this check as a callback has only to give
// up when it returns false.
bool THotesOutilsFenetre::VerifieSerieSelectionnee() {
  QString avertissement;
  if (::VerifieSerieSelectionnee(f_.DM2, avertissement)) return true;
  erreur(avertissement);
  return false;
}

// The option is copied from the window just before the transfer, so its latest value counts. The
// host and the transfer object last only for this call; the state, the paths and the temporary
// files belong to the window and outlive it.
void THotesOutilsFenetre::TransfertRegressiFichier() {
  f_.etatRegressi.optionTransfertREGRESSI = f_.optionTransfertREGRESSI;
  THoteFenetreRegressi hote(
      &f_, [this] { return VerifieSerieSelectionnee(); },
      [this] {
        if (f_.outils != nullptr) f_.outils->barre->bouton(SBTransfertDirectREG)->setEnabled(false);
      });
  TTransfertRegressi(f_.etatRegressi, f_.cheminsRegressi, f_.fichiersTemporaires, f_.reglages(), hote)
      .TransfertRegressiFichier(f_.DM2, ContexteExport(f_));
}

void THotesOutilsFenetre::TransfertFenraPro() {
  TPelmorax* barre = Programme().BarrePelmorax;
  // The link below dereferences both objects of the control bar, so without either of them, or
  // without the bar, nothing is sent and no message appears.
  if (barre == nullptr || !barre->BroadCast1 || !barre->fenra) return;
  TRequetesProcessus requetes;
  TLienFenra lien{*barre->BroadCast1, *barre->fenra, requetes, f_.logiciels.cheminFenraPro, barre->typeCentraleActive};
  THoteFenetreFenra hote(&f_, f_.c.EditMessageA, [this] { return VerifieSerieSelectionnee(); });
  ::TransfertFenraPro(f_.DM2, f_.zone.t0, f_.zone.tFin, lien, hote);
}

void THotesOutilsFenetre::prepareIncertitudesX() { f_.prepareIncertitudesX(); }
// The floating window is put in the current mode before the measurements are shown in it.
void THotesOutilsFenetre::afficheMesures() { f_.hotesCurseurs.setModeFenetreMesures(); f_.afficheMesures(); }
void THotesOutilsFenetre::afficheMesuresT() { f_.hotesCurseurs.afficheMesuresT(); }
void THotesOutilsFenetre::MAJCurseursExp(int option) { f_.MAJCurseursExp(option); }
void THotesOutilsFenetre::afficheMesuresUY() { f_.hotesCurseurs.afficheMesuresUY(); }
void THotesOutilsFenetre::afficheMesuresUX() { f_.hotesCurseurs.afficheMesuresUX(); }
void THotesOutilsFenetre::afficheMesuresF() { f_.hotesCurseurs.afficheMesuresF(); }
void THotesOutilsFenetre::afficheMesuresBODE() { f_.hotesCurseurs.afficheMesuresBODE(); }
void THotesOutilsFenetre::afficheMesuresZ() { f_.hotesCurseurs.afficheMesuresZ(); }
// The mode passed in is ignored: the cursor hosts' method takes no argument.
void THotesOutilsFenetre::setModeFenetreMesures(int /*mg*/) { f_.hotesCurseurs.setModeFenetreMesures(); }
bool THotesOutilsFenetre::fenetreMesuresVisible() const {
  return f_.FenetreMesuresEcran() != nullptr && f_.FenetreMesuresEcran()->isVisible();
}

// ---- The image of the image-saving window -------------------------------------------------------

void THotesOutilsFenetre::dessineApercuEnrGlobal() { f_.hoteImage.dessineApercuEnrGlobal(); }

void THotesOutilsFenetre::dessineApercuImpGlobal() { f_.hoteImage.dessineApercuImpGlobal(); }

QImage THotesOutilsFenetre::DessineBMEIEnrOsc() { return f_.hoteImage.imageComplete(); }

void THotesOutilsFenetre::restaureApercuEnr() { f_.hoteImage.restaureApercu(); }

// The text in the image window wins, edited or not. Without that window the title is built from
// the commands' default number, or from 1 when there is no tool bar either.
QString THotesOutilsFenetre::titreImage() const {
  if (f_.fenetreImage != nullptr) return f_.fenetreImage->EditEnrTitreX->text();
  return TitreOscillogramme(f_.outils != nullptr ? f_.outils->commandes.numOscillogrammeDefaut : 1);
}

void THotesOutilsFenetre::MAJTitreImage() {
  if (f_.fenetreImage != nullptr && f_.outils != nullptr)
    f_.fenetreImage->TitreParDefaut(f_.outils->commandes.numOscillogrammeDefaut);
}

// Aucun means that there is no image window, hence no choice of format. With the window, anything
// but a checked JPEG button gives a bitmap.
TFormatImage THotesOutilsFenetre::formatImage() const {
  if (f_.fenetreImage == nullptr) return TFormatImage::Aucun;
  return f_.fenetreImage->RBEnrTypeJPG->isChecked() ? TFormatImage::JPEG : TFormatImage::Bitmap;
}

// 50 is the default when no image window holds a setting.
int THotesOutilsFenetre::tauxCompression() const {
  return f_.fenetreImage != nullptr ? f_.fenetreImage->SETauxCompression->value() : 50;
}

bool THotesOutilsFenetre::monochrome() const {
  return f_.fenetreImage != nullptr && f_.fenetreImage->RBEnrMonochrome->isChecked();
}

// Returns false before touching the clipboard when the image is null, so what it held is not
// replaced by nothing.
bool THotesOutilsFenetre::copiePressePapiers(const QImage& image) {
  QClipboard* pressePapiers = QGuiApplication::clipboard();
  if (image.isNull() || pressePapiers == nullptr) return false;
  pressePapiers->setImage(image);
  return true;
}

void THotesOutilsFenetre::OscilloMAJVoieQuadrillee() { f_.hotesCurseurs.OscilloMAJVoieQuadrillee(); }

// The window takes the focus in either case; the topic is shown only if the control bar exists.
void THotesOutilsFenetre::aide(int sujet) {
  f_.setFocus();
  if (TPelmorax* barre = Programme().BarrePelmorax) barre->Aide(sujet);
}
