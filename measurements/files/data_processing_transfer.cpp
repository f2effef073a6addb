/*
 * Hands the measured record to Regressi through a .rw3 file. TTransfertRegressi takes the
 * decisions and asks a THoteTransfertRegressi for messages, processes and windows; the two host
 * classes answer with Qt, xcb and the process table. One transfer runs in a fixed order: signature
 * of the data, choice of new file or new page, closing of a running Regressi, writing, start. The
 * path and date text of the last file written, kept in the shared state, decide whether a page may
 * still be added to it.
 */
#include "measurements/files/data_processing_transfer.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/system_queries.h"
#include "foundation/text_template.h"
#include "measurements/window/temporary_files.h"
#include "platform/settings_store.h"
#include "platform/time_seam.h"
#include "platform/windows1252.h"
#include "shell/dialogs_window.h"

namespace {

const QString kSautLigne = QStringLiteral("\r\n");
// Both patterns are in capitals because EstFenetreRegressi capitalises its inputs before
// comparing; a small letter here would never match.
const QString kMotifRegressi = QStringLiteral("REGRESSI");
const QString kClasseRegressi = QStringLiteral("TFREGRESSIMAIN");

// Joins the names of the chosen series in the order of the index list, with no separator. With
// four series, the list {2, 0, 7} and a count of 3, the result is the name of series 2 followed by
// that of series 0; index 7 is out of range and skipped.
template <typename Serie>
QString NomsSelectionnes(const std::vector<Serie>& series, const TArrayOfInteger& liste, std::int32_t nombre,
                         QString Serie::*entete) {
  QString noms;
  // A negative count is raised to 0 before the cast: -1 as a size_t would be huge and let the
  // whole list through.
  const std::size_t n = std::min(liste.size(), static_cast<std::size_t>(std::max(nombre, 0)));
  for (std::size_t j = 0; j < n; ++j) {
    const std::int32_t i = liste[j];
    if (i >= 0 && static_cast<std::size_t>(i) < series.size()) noms += series[static_cast<std::size_t>(i)].*entete;
  }
  return noms;
}

// The hourglass from the writing of the file to the end of the transfer.
class TSablierRegressi {
 public:
  // Tied to the object's life, so that each way out of the transfer, early returns included, gives
  // the cursor back.
  explicit TSablierRegressi(THoteTransfertRegressi& hote) : hote_(hote) { hote_.Sablier(true); }
  ~TSablierRegressi() { hote_.Sablier(false); }
  // A copy would call Sablier(false) a second time for a single Sablier(true).
  TSablierRegressi(const TSablierRegressi&) = delete;
  TSablierRegressi& operator=(const TSablierRegressi&) = delete;

 private:
  THoteTransfertRegressi& hote_;
};

// Appends the lines to a file through a complete copy, so that a write that fails half-way
// leaves the file as it was.
QString AjouteLignes(const QString& chemin, const QStringList& lignes) {
  // The result is the error text, empty on success. A file that cannot be opened for reading is an
  // error here and is not created.
  QFile existant(chemin);
  if (!existant.open(QIODevice::ReadOnly)) return existant.errorString();
  QByteArray octets = existant.readAll();
  existant.close();
  // The bytes already in the file are kept as they are, without decoding; only the new lines are
  // converted, each closed by CR LF, the last one too.
  for (const QString& l : lignes) octets += platform::toWindows1252(l) + "\r\n";
  QSaveFile fichier(chemin);
  // QSaveFile writes to a temporary file that takes the real name at commit. Unbuffered, a full
  // disk shows in the count returned by write.
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fichier.errorString();
  if (fichier.write(octets) != octets.size()) {
    // The text is read before cancelWriting, so that it still describes the failed write.
    const QString erreur = fichier.errorString();
    fichier.cancelWriting();
    return erreur;
  }
  if (!fichier.commit()) return fichier.errorString();
  return {};
}

// The 0 asks the server to create the atom when it does not exist yet, so XCB_ATOM_NONE comes back
// only when there is no reply. xcb replies belong to the caller and are released with free, which
// accepts null.
xcb_atom_t AtomeX(xcb_connection_t* c, const char* nom) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
  const xcb_atom_t atome = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atome;
}

// Reads a text property of any type, but only in 8-bit format. A missing property has format 0 and
// gives an empty result, as does a window that has vanished. The length is counted in 32-bit
// units, so at most 4096 * 4 = 16384 bytes are read.
QByteArray ProprieteX(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t propriete) {
  if (propriete == XCB_ATOM_NONE) return {};
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, fenetre, propriete, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
  QByteArray octets;
  if (r != nullptr && r->format == 8)
    octets = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
  std::free(r);
  return octets;
}

// The windows of a screen's root, and their children (a window manager's frames hold the
// programs' windows one level down).
std::vector<xcb_window_t> FenetresHautes(xcb_connection_t* c, xcb_window_t racine) {
  std::vector<xcb_window_t> fenetres;
  const auto enfants = [c](xcb_window_t parent) {
    std::vector<xcb_window_t> liste;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr);
    // A window can be destroyed between its listing and this request; it then simply has no
    // children.
    if (r == nullptr) return liste;
    const xcb_window_t* f = xcb_query_tree_children(r);
    liste.assign(f, f + xcb_query_tree_children_length(r));
    std::free(r);
    return liste;
  };
  // Each window is followed by its own children: a root holding A, with child B, and then C gives
  // A, B, C. Deeper levels are not visited.
  for (const xcb_window_t f : enfants(racine)) {
    fenetres.push_back(f);
    for (const xcb_window_t g : enfants(f)) fenetres.push_back(g);
  }
  return fenetres;
}

}  // namespace

// Walks the windows of each screen and stops at the first match. True means that the request was
// sent, not that the window has closed, so the caller has to watch the process itself.
bool DemandeFermetureFenetreRegressi(xcb_connection_t* c) {
  if (c == nullptr || xcb_connection_has_error(c) != 0) return false;
  const xcb_atom_t nomNet = AtomeX(c, "_NET_WM_NAME");
  const xcb_atom_t protocoles = AtomeX(c, "WM_PROTOCOLS");
  const xcb_atom_t suppression = AtomeX(c, "WM_DELETE_WINDOW");
  for (xcb_screen_iterator_t e = xcb_setup_roots_iterator(xcb_get_setup(c)); e.rem > 0; xcb_screen_next(&e)) {
    for (const xcb_window_t f : FenetresHautes(c, e.data->root)) {
      // WM_CLASS: the instance, a zero, the class, a zero.
      const QList<QByteArray> classes = ProprieteX(c, f, XCB_ATOM_WM_CLASS).split('\0');
      if (classes.isEmpty()) continue;
      // The UTF-8 title comes first; the older WM_NAME, read as Latin-1, serves programs that do
      // not set it.
      QString titre = QString::fromUtf8(ProprieteX(c, f, nomNet));
      if (titre.isEmpty()) titre = QString::fromLatin1(ProprieteX(c, f, XCB_ATOM_WM_NAME));
      bool trouvee = false;
      // Instance and class are both tried. The empty piece that split leaves after the final zero
      // cannot match, since it lacks the class prefix.
      for (const QByteArray& classe : classes) trouvee = trouvee || EstFenetreRegressi(QString::fromLatin1(classe), titre);
      if (!trouvee) continue;
      xcb_client_message_event_t evenement{};
      evenement.response_type = XCB_CLIENT_MESSAGE;
      evenement.format = 32;
      evenement.window = f;
      // WM_PROTOCOLS goes in the type and WM_DELETE_WINDOW in the first data word; the empty event
      // mask then delivers the message to the client that created the window.
      evenement.type = protocoles;
      evenement.data.data32[0] = suppression;
      evenement.data.data32[1] = XCB_CURRENT_TIME;
      xcb_send_event(c, 0, f, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&evenement));
      // The request waits in xcb's output buffer until it is flushed; without this the caller
      // could be waiting for a close that was never asked for.
      xcb_flush(c);
      return true;
    }
  }
  return false;
}

// Under a platform other than X11 the interface is null and the answer is false. The connection
// belongs to Qt and must not be closed here.
bool THoteSystemeRegressi::FermeFenetreRegressi() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr && DemandeFermetureFenetreRegressi(x11->connection());
}

// Only the first 14 characters of the class are compared, so "TFRegressiMainX" with the title
// "Regressi - essai" matches, while the same title under another class does not.
bool EstFenetreRegressi(const QString& classe, const QString& titre) {
  return MajusculesAnsi(classe.left(kClasseRegressi.size())) == kClasseRegressi &&
         MajusculesAnsi(titre).contains(kMotifRegressi);
}

// Holds names only, not values: a new record of the same series gives the same signature, which is
// what allows it to become a further page. Two series named "U1" and "I1" in mode 0 give
// "BALAYAGEXY|U1I1", and mode 1 gives the same text.
QString SignatureRegressi(const TDonnees& dm) {
  switch (dm.modeGeneral) {
    case 0:
    case 1: return QStringLiteral("BALAYAGEXY|") + NomsSelectionnes(dm.VM, dm.VD, dm.nbVD, &TVoieMesuree::sEnteteVMX);
    case 2:
      return QStringLiteral("SPECTRE|") +
             NomsSelectionnes(dm.VMS, dm.CDS, dm.nbCDS, &TVoieMesureeSpectre::sEnteteVMS);
    case 3: return QStringLiteral("BODE|") + NomsSelectionnes(dm.CMB, dm.CDB, dm.nbCDB, &TSerieBode::sEnteteCMB);
    case 4: return QStringLiteral("Z|") + NomsSelectionnes(dm.CMZ, dm.CDZ, dm.nbCDZ, &TSerieZ::sEnteteCMZ);
    default: return {};
  }
}

bool THoteSystemeRegressi::ProcessusEnCours(const QString& nomExecutable) {
  // The leading :: reaches the free function; without it the method would call itself without end.
  return ::ProcessusEnCours(nomExecutable);
}

QString THoteSystemeRegressi::CheminProcessus(const QString& nomExecutable) { return ::CheminProcessus(nomExecutable); }

// The program is detached and outlives this one. The file is one element of the argument list, so
// a path with spaces needs no quotes. The result tells only whether the start succeeded.
bool THoteSystemeRegressi::Lance(const QString& programme, const QString& fichier, const QString& dossier,
                                 bool /*maximise*/) {
  // A bare name is looked for along PATH.
  return QProcess::startDetached(programme, {fichier}, dossier);
}

void THoteFenetreRegressi::Information(const QString& texte) {
  QMessageBox boite(QMessageBox::Information, QString(), texte, QMessageBox::Ok, fenetre_);
  boite.setObjectName(QStringLiteral("BoiteInformation"));
  // Modal: the transfer waits here until the user closes the box.
  boite.exec();
}

void THoteFenetreRegressi::Erreur(const QString& texte) {
  QMessageBox boite(QMessageBox::Warning, QString(), texte, QMessageBox::Ok, fenetre_);
  boite.setObjectName(QStringLiteral("BoiteErreur"));
  boite.exec();
}

int THoteFenetreRegressi::ChoixNouveauFichierOuPage(bool& nouveauFichier, bool& nouvellePage) {
  // The program's dialogs window: its Regressi panel, both choices unchecked, OK disabled.
  if (TFicheDialoguesX* fiche = FicheDialoguesX(); fiche != nullptr) {
    // The dialogs window is reused from one transfer to the next, so the previous choice has to be
    // cleared.
    QButtonGroup* choix = fiche->choixTransfert[2];
    // An exclusive group does not let its checked button be unchecked, hence the switch off and on
    // around the loop.
    choix->setExclusive(false);
    for (QAbstractButton* b : choix->buttons()) b->setChecked(false);
    choix->setExclusive(true);
    fiche->BOKTransfert[2]->setEnabled(false);
    fiche->prepareDLG(4);
    const int resultat = fiche->exec();
    // The group's ids are 0 for the new file and 1 for the new page; a missing button counts as
    // unchecked.
    nouveauFichier = choix->button(0) != nullptr && choix->button(0)->isChecked();
    nouvellePage = choix->button(1) != nullptr && choix->button(1)->isChecked();
    return resultat;
  }
  // Without it (a window on its own), the same choice in a dialog of its own.
  QDialog dialogue(fenetre_);
  dialogue.setObjectName(QStringLiteral("FicheDialoguesX"));
  dialogue.setWindowTitle(TextesUI[316]);
  auto* fichier = new QRadioButton(TexteAnnexe(TAnnexe::NouveauDocumentRegressi), &dialogue);
  fichier->setObjectName(QStringLiteral("RBNouveauFichier"));
  auto* page = new QRadioButton(TexteAnnexe(TAnnexe::NouvellePageRegressi), &dialogue);
  page->setObjectName(QStringLiteral("RBNouvellePage"));
  auto* boutons = new QDialogButtonBox(&dialogue);
  QPushButton* ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BChoixTROK"));
  ok->setEnabled(false);
  QPushButton* annuler = boutons->addButton(TextesUI[282], QDialogButtonBox::RejectRole);
  annuler->setObjectName(QStringLiteral("BChoixTRAnnuler"));
  // OK opens at the first click on either choice, so it cannot be pressed while both are
  // unchecked.
  for (QRadioButton* b : {fichier, page}) QObject::connect(b, &QRadioButton::clicked, ok, [ok] { ok->setEnabled(true); });
  // ChoisitEcriture accepts this value alone. Cancel ends with 2 and Escape with
  // QDialog::Rejected, and both count as a cancelled transfer.
  QObject::connect(ok, &QPushButton::clicked, &dialogue, [&dialogue] { dialogue.done(kResultatChoixRegressiOK); });
  QObject::connect(annuler, &QPushButton::clicked, &dialogue, [&dialogue] { dialogue.done(2); });
  auto* disposition = new QVBoxLayout(&dialogue);
  disposition->addWidget(fichier);
  disposition->addWidget(page);
  disposition->addWidget(boutons);
  const int resultat = dialogue.exec();
  nouveauFichier = fichier->isChecked();
  nouvellePage = page->isChecked();
  return resultat;
}

bool THoteFenetreRegressi::CherchePrograme(QString& chemin) {
  QFileDialog dialogue(fenetre_, QStringLiteral("Recherche du programme REGRESSI"));
  dialogue.setObjectName(QStringLiteral("OD"));
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  dialogue.setFileMode(QFileDialog::ExistingFile);
  dialogue.setNameFilters({QStringLiteral("Regressi.exe (Regressi.exe REGRESSI.exe regressi.exe)")});
  // The path is written only after an accepted choice, so a cancelled search leaves the caller's
  // string untouched.
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
  chemin = dialogue.selectedFiles().constFirst();
  return true;
}

void THoteFenetreRegressi::Sablier(bool actif) {
  if (actif)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

QString CheminOfficielRegressi() {
  const QString dossier = CheminInstallation(QStringLiteral("Regressi"));
  if (dossier.isEmpty()) return {};
  const QString programme = QDir(dossier).filePath(QStringLiteral("regressi.exe"));
  return QFileInfo(programme).isFile() ? programme : QString();
}

// Moves the index in front of the colon so that FormateTexte can fill the place: "Echec%:0s"
// becomes "Echec%0:s". Other text passes unchanged.
QString PlaceholdersRepares(const QString& texte) {
  QString t = texte;
  return t.replace(QStringLiteral("%:0s"), QStringLiteral("%0:s"));
}

void TTransfertRegressi::TransfertRegressiFichier(const TDonnees& dm, const TContexteRegressi& contexte) {
  if (!hote_.VerifieSerieSelectionnee()) return;
  // LanceRegressi leaves this marker when the program picked by the user did not start. Transfers
  // then stop here until the path is changed.
  if (chemins_.cheminREGRESSI == kCheminRegressiEchec) {
    hote_.Information(FormateTexte(TextesUI[511], {kSautLigne}));
    return;
  }
  if (dm.modeGeneral >= 0 && dm.modeGeneral <= 4) {
    // The earlier signature is kept both for the comparison in ChoisitEcriture and for putting it
    // back if the record is refused below. A mode outside 0 to 4 leaves both signatures alone.
    etat_.AncEnteteGrandeursREG = etat_.EnteteGrandeursREG;
    if (dm.modeGeneral <= 1 && !(dm.dureeTotaleDo > contexte.t0)) {
      // No text of its own in the built-in catalogue: the save command's text says the same.
      const QString texte = TextesUI[510].isEmpty() ? TextesUI[460] : TextesUI[510];
      hote_.Information(FormateTexte(texte, {kSautLigne}));
      etat_.EnteteGrandeursREG = etat_.AncEnteteGrandeursREG;
      return;
    }
    etat_.EnteteGrandeursREG = SignatureRegressi(dm);
  }

  // A page is considered only while Regressi runs; otherwise the data goes to a new file.
  TEcriture q = TEcriture::NouveauFichier;
  if (hote_.ProcessusEnCours(kExecutableRegressi)) {
    if (!ChoisitEcriture(q)) return;
    FermeRegressi();
    // Waits at most 20 * 250 ms = 5 s, handling messages in between so that the window stays
    // alive. Regressi may refuse to close, for instance over a question of its own, and the
    // transfer then goes on.
    for (int i = 0; i < kEssaisFinRegressi; ++i) {
      platform::Sleep(kAttenteFinRegressiMs);
      platform::ProcessMessages();
      if (!hote_.ProcessusEnCours(kExecutableRegressi)) break;
    }
  }
  // Set before the start, so that a Regressi launched below finds the values in place.
  ReglagesRegressi();

  // Created after the choice dialog, which therefore shows the normal cursor, and kept to the end
  // of the method.
  TSablierRegressi sablier(hote_);
  // The impedance mode has no page of its own to add: it always writes a new file.
  const bool ecrit = q == TEcriture::NouvellePage && dm.modeGeneral != 4 && FichierInchange()
                         ? nouvellePageREG(dm, contexte)
                         : nouveauFichierREG(dm, contexte);
  // The writing method has already shown the error.
  if (!ecrit) return;
  platform::ProcessMessages();
  // A Regressi still running at this point is not started a second time.
  if (!hote_.ProcessusEnCours(kExecutableRegressi) && !LanceRegressi()) return;
  etat_.AncEnteteGrandeursREG = etat_.EnteteGrandeursREG;
  chemins_.Regressi_EXE = hote_.CheminProcessus(kExecutableRegressi);
}

bool TTransfertRegressi::ChoisitEcriture(TEcriture& q) {
  q = TEcriture::NouveauFichier;
  // Other series or another mode than before cannot continue the same file, whatever the option
  // says.
  if (etat_.EnteteGrandeursREG != etat_.AncEnteteGrandeursREG) return true;
  switch (etat_.optionTransfertREGRESSI) {
    // The file is not examined here: the caller checks FichierInchange before it adds the page.
    case 1: q = TEcriture::NouvellePage; return true;
    case 3: {
      // A file saved since (by Regressi or the user) gets no page: a new file, without a question.
      if (!FichierInchange()) return true;
      bool nouveauFichier = false, nouvellePage = false;
      if (hote_.ChoixNouveauFichierOuPage(nouveauFichier, nouvellePage) != kResultatChoixRegressiOK) return false;
      // The page needs a clear answer; in case of doubt a new file is written.
      if (!nouveauFichier && nouvellePage) q = TEcriture::NouvellePage;
      return true;
    }
    default: return true;
  }
}

void TTransfertRegressi::FermeRegressi() {
  // The result is not needed: whether or not a window was found, the caller watches the process
  // table.
  hote_.FermeFenetreRegressi();
  platform::ProcessMessages();
}

void TTransfertRegressi::ReglagesRegressi() {
  // Only values that exist are changed; nothing is created.
  struct TReglage {
    const char* cle;
    const char* valeur;
    const char* texte;
  };
  static const TReglage kReglages[] = {{"Software\\Regressi\\Sauvegarde", "Arecuperer", "0"},
                                       {"Software\\Regressi\\Format", "chiffres", "6"}};
  for (const TReglage& r : kReglages) {
    // A key that cannot be opened is skipped without a message, and the other setting is still
    // handled.
    if (!registre_.openKey(QString::fromLatin1(r.cle), false)) continue;
    if (registre_.valueExists(QString::fromLatin1(r.valeur)))
      registre_.writeString(QString::fromLatin1(r.valeur), QString::fromLatin1(r.texte));
    registre_.closeKey();
  }
}

// True only if a file was written, still exists and carries the date text noted after that
// writing. The transfer asks this after Regressi has closed, since closing may have saved the
// file.
bool TTransfertRegressi::FichierInchange() const {
  const QFileInfo info(etat_.nfRegAC_);
  return !etat_.nfRegAC_.isEmpty() && info.isFile() && aSupprimer_.TexteDate(info.lastModified()) == etat_.dateRegAC_;
}

bool TTransfertRegressi::nouveauFichierREG(const TDonnees& dm, const TContexteRegressi& contexte) {
  // A file of an earlier run, or any other file of that name, is never replaced; a Documents
  // folder that does not exist yet is made.
  const QDir dossier(etat_.dossierDocuments);
  dossier.mkpath(QStringLiteral("."));
  QString chemin;
  do {
    // Raised before use and kept between transfers. From 0, with "-1.rw3" already on disk, the
    // loop ends on "-2.rw3" and the next transfer starts its search at 3.
    ++etat_.numFichierTR;
    chemin = dossier.filePath(etat_.nfRegBase + QLatin1Char('-') + QString::number(etat_.numFichierTR) +
                              QStringLiteral(".rw3"));
  } while (QFileInfo::exists(chemin));
  const QString erreur = EcritLignes(chemin, FichierRegressi(dm, contexte));
  if (!erreur.isEmpty()) {
    hote_.Erreur(erreur);
    return false;
  }
  // Changed only after a successful write, so a failure leaves the previous file as the one a page
  // can go to.
  etat_.nfRegAC_ = chemin;
  const QFileInfo info(chemin);
  if (info.isFile()) {
    // The date is read back from the disk, not taken from the clock, because FichierInchange
    // compares it with what the disk reports.
    etat_.dateRegAC_ = aSupprimer_.TexteDate(info.lastModified());
    aSupprimer_.AjouteEntree(chemin, etat_.dateRegAC_);
  }
  return true;
}

// Relies on the caller having checked FichierInchange: nfRegAC_ must name an existing file that
// nobody else has changed.
bool TTransfertRegressi::nouvellePageREG(const TDonnees& dm, const TContexteRegressi& contexte) {
  const QString erreur = AjouteLignes(etat_.nfRegAC_, PageRegressi(dm, contexte));
  if (!erreur.isEmpty()) {
    hote_.Erreur(erreur);
    return false;
  }
  // Adding the page changed the file's date. Without this update the next transfer would take the
  // file for one altered by someone else and refuse it a page.
  etat_.dateRegAC_ = aSupprimer_.TexteDate(QFileInfo(etat_.nfRegAC_).lastModified());
  return true;
}

bool TTransfertRegressi::LanceRegressi() {
  const QString& fichier = etat_.nfRegAC_;
  const QString& dossier = etat_.dossierDocuments;
  // The attempts run from the most to the least specific: the path kept, the standard
  // installation, the bare name, then the user's own search. The first start that succeeds ends
  // the method.
  if (!chemins_.cheminREGRESSI.isEmpty() && hote_.Lance(chemins_.cheminREGRESSI, fichier, dossier, true)) return true;
  if (!chemins_.cheminOfficielRegressi.isEmpty() &&
      hote_.Lance(chemins_.cheminOfficielRegressi, fichier, dossier, true)) {
    // cheminREGRESSI refers to the control bar's option, so the next transfer begins with this
    // path.
    chemins_.cheminREGRESSI = chemins_.cheminOfficielRegressi;
    return true;
  }
  // A start by bare name gives no full path to keep, so cheminREGRESSI stays as it was.
  if (hote_.Lance(kNomProgrammeRegressi, fichier, dossier, false)) return true;
  // The file written stays where it is: the user is told where, to open it by hand.
  const QString laisse = kSautLigne + FormateTexte(TexteAnnexe(TAnnexe::FichierTransfertLaisse), {QDir::toNativeSeparators(fichier)});
  QString choisi;
  // Cancelling does not set the failure marker, so the next transfer may try everything again.
  if (!hote_.CherchePrograme(choisi)) {
    hote_.Information(FormateTexte(TextesUI[513], {kSautLigne}) + laisse);
    return false;
  }
  chemins_.cheminREGRESSI = choisi;
  if (hote_.Lance(choisi, fichier, dossier, true)) return true;
  hote_.Information(FormateTexte(PlaceholdersRepares(TextesUI[512]), {kSautLigne}) + laisse);
  // Replaces the path stored just above, which did not start, and makes later transfers stop at
  // their first checks.
  chemins_.cheminREGRESSI = kCheminRegressiEchec;
  hote_.DesactiveBouton();
  return false;
}
