/*
 * Shows the stored series as four table views over one model: the grid, and three overlays holding
 * its fixed rows, its fixed column and their corner. MAJTableau lays the table out when it is
 * outdated, AppliqueDisposition then copies the row heights and column widths to the four views,
 * and PlaceEntetes puts the overlays over the grid's viewport. Mouse events reach Souris through
 * eventFilter; it resizes columns itself and reports presses, moves and releases to the actions.
 * The overlays line up only while the four views share the same sizes and scroll positions, so a
 * change to one must reach the others. Most of the remaining methods pass requests of the table
 * actions and diagram settings on to the window.
 */
#include "measurements/window/series_table_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "foundation/catalogue_annex.h"
#include "measurements/render/image_geometry.h"
#include "shell/dialogs_window.h"
#include "measurements/render/preview_flags.h"
#include "measurements/window/general_modes.h"
#include "measurements/window/measurement_window.h"
#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"

namespace {

// Within this many pixels of a column's right edge, a press in the header rows grabs the border.
constexpr int kPriseBordure = 3;

// Applied alike to the four views, which must agree because they are drawn over one another. The
// minimum section size of 1 lets the layout and Souris set columns narrower than the style's own
// minimum.
void PrepareVue(QTableView* vue) {
  vue->horizontalHeader()->hide();
  vue->verticalHeader()->hide();
  vue->horizontalHeader()->setMinimumSectionSize(1);
  vue->verticalHeader()->setMinimumSectionSize(1);
  vue->setShowGrid(false);
  vue->setSelectionMode(QAbstractItemView::SingleSelection);
  vue->setSelectionBehavior(QAbstractItemView::SelectItems);
  vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Horizontal scroll values are then pixel offsets, not column numbers, so a value copied from
  // one view's bar to another's gives the same position.
  vue->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Without tracking, moves arrive only while a button is down, and Souris could neither show the
  // split cursor nor update the tooltip on hovering.
  vue->viewport()->setMouseTracking(true);
}

// The items of the abscissa combo drawn as scientific labels (subscripts of the channel names).
class TDelegueAbscisse : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole item itself, without the base class. The text comes from Qt::UserRole, where
  // MAJCBVoiesAbscisse puts the label with its brackets; the display role holds only the plain
  // name.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool choisi = (option.state & QStyle::State_Selected) != 0;
    const bool actif = (option.state & QStyle::State_Enabled) != 0;
    const QColor fond = choisi ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
    // Selection is tested first, so grey is used only for an item that is disabled and not
    // selected.
    const QColor texte = choisi ? option.palette.color(QPalette::HighlightedText)
                         : actif ? option.palette.color(QPalette::Text)
                                 : QColor(128, 128, 128);
    p->save();
    {
      // The canvas has its own block so that it is destroyed before the painter's state is
      // restored.
      platform::TCanvas c(p);
      c.Brush.SetColor(platform::FromQColor(fond));
      c.Pen.Color = platform::FromQColor(fond);
      // QRect::right() is left + width - 1, so one is added to reach the edge: an item at left 0
      // and 100 wide gives 99 + 1 = 100.
      c.FillRect(option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1);
      c.Font.Height = -12;
      EcritEtiquette(c, option.rect.left() + 5, option.rect.top(), 0, 0, 0, 0, platform::FromQColor(texte),
                     platform::FromQColor(fond), -1002, index.data(Qt::UserRole).toString());
    }
    p->restore();
  }
};

}  // namespace

// Members are built in the order the class declares them, whatever the order here: tableau before
// modele and peintre, which take it, and listes and diagrammes before actions. f_ and grille_ come
// last, so the constructors of diagrammes and actions, which receive *this, must not call back
// into methods that use them. With the grid as parent, Qt deletes this object along with it.
TSeriesFenetre::TSeriesFenetre(TFicheOscillo_QL7_GestionMesures& f, QTableView* grille)
    : QObject(grille),
      tableau(f.DM2),
      modele(tableau),
      peintre(tableau),
      diagrammes(f.DM2, f.ecranOExp, *this),
      actions(tableau, listes, f.ecranOExp, diagrammes, *this),
      f_(f),
      grille_(grille) {
  modele.selectionnable = [this](int c, int l) { return actions.SGExpSelectCell(c, l); };
  // The saved image's and the print preview's screens follow the diagram settings.
  diagrammes.autresEcrans = {&f.ecranEnrI, &f.ecranImpAp};
  // Created in the order they lie on each other: the first column over the grid, the header
  // rows over both, their corner on top.
  colonne_ = new QTableView(grille_);
  colonne_->setObjectName(QStringLiteral("SGExpColonneFixe"));
  entetes_ = new QTableView(grille_);
  entetes_->setObjectName(QStringLiteral("SGExpEntetes"));
  coin_ = new QTableView(grille_);
  coin_->setObjectName(QStringLiteral("SGExpCoin"));
  for (std::size_t i = 0; i < Vues().size(); ++i) {
    QTableView* vue = Vues()[i];
    PrepareVue(vue);
    vue->setModel(&modele);
    // A view does not take ownership of its delegate; the parent given here is what frees it.
    vue->setItemDelegate(new TDelegueCellules(peintre, vue));
    vue->viewport()->installEventFilter(this);
    // Kept at the same index as in Vues(), which lets eventFilter find the view from the viewport
    // that received an event.
    viewports_[i] = vue->viewport();
    // The rest concerns the overlays only. They take no focus, so the keyboard stays with the
    // grid, and they stay hidden until PlaceEntetes has a size for them.
    if (vue == grille_) continue;
    vue->setFocusPolicy(Qt::NoFocus);
    vue->setFrameShape(QFrame::NoFrame);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->hide();
  }
  // The header rows scroll across with the grid, the first column up and down with it.
  connect(grille_->horizontalScrollBar(), &QScrollBar::valueChanged, entetes_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(grille_->verticalScrollBar(), &QScrollBar::valueChanged, colonne_->verticalScrollBar(), &QScrollBar::setValue);
  // A wheel turned over them moves the grid the same way.
  connect(entetes_->horizontalScrollBar(), &QScrollBar::valueChanged, grille_->horizontalScrollBar(), &QScrollBar::setValue);
  // The four connections form two loops, which end by themselves because a scroll bar emits
  // valueChanged only when its value really changes.
  connect(colonne_->verticalScrollBar(), &QScrollBar::valueChanged, grille_->verticalScrollBar(), &QScrollBar::setValue);
  grille_->installEventFilter(this);
  f_.c.CBVoieAbscisse->setItemDelegate(new TDelegueAbscisse(f_.c.CBVoieAbscisse));
  // activated is emitted for a choice by the user, not for an index set by the program, so filling
  // the combo does not start a mode change.
  connect(f_.c.CBVoieAbscisse, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (f_.outils != nullptr) f_.outils->modesGeneraux.CBVoieAbscisseChange(i);
  });
}

// Lays out only an outdated table, adjusts the panel's width when avecRedim is set, and repaints
// the views in every case. The time interval is copied first because the layout reads it from
// tableau.
void TSeriesFenetre::MAJTableau(bool avecRedim) {
  tableau.t0 = f_.zone.t0;
  tableau.tFin = f_.zone.tFin;
  if (!tableau.MAJTableauFaite) {
    // One pixel is enough: the canvas serves only to measure text.
    QImage image(1, 1, QImage::Format_RGB32);
    bool dispose = false;
    {
      platform::TCanvas mesure(&image);
      const bool sablier = AvecSablier(f_.DM2);
      if (sablier) QApplication::setOverrideCursor(Qt::WaitCursor);
      try {
        // Qt stacks override cursors, so each one set must be restored exactly once. The catch
        // does this when the layout throws; otherwise the hourglass would stay.
        dispose = tableau.MAJTableau(mesure);
      } catch (...) {
        if (sablier) QApplication::restoreOverrideCursor();
        throw;
      }
      if (sablier) QApplication::restoreOverrideCursor();
    }
    // When nothing was laid out, the views keep their present counts and sizes.
    if (dispose) AppliqueDisposition();
  }
  // The flag is read again after the layout: while the table is still marked outdated, the panel
  // keeps its width.
  if (avecRedim && tableau.MAJTableauFaite) {
    const int largeur = tableau.LargeurPanneau(f_.c.PanelEcranTab->width());
    // Held true while the limits and the splitter sizes change, since both can send resize events
    // to the window.
    f_.bloqueRedim = true;
    f_.c.PTableau->setMinimumWidth(30);
    f_.c.PTableau->setMaximumWidth(largeur);
    const int total = f_.c.Splitter1X->width() - f_.c.Splitter1X->handleWidth();
    // The handle's width is not shared out: a splitter of 1000 with a handle of 5 and a table of
    // 300 gives 695 and 300. The first size stops at 0 when the table is wider than what is left.
    f_.c.Splitter1X->setSizes({std::max(total - largeur, 0), largeur});
    f_.bloqueRedim = false;
  }
  for (QTableView* vue : Vues()) vue->viewport()->update();
}

// The model is reset first, because the views must know the new rows and columns before sizes can
// be given to them. PlaceEntetes comes last, as it adds up the sizes set here.
void TSeriesFenetre::AppliqueDisposition() {
  modele.Reinitialise();
  for (QTableView* vue : Vues()) {
    // The default height serves ordinary rows, so even a very long record needs explicit heights
    // only for the few rows in hauteursLignes.
    vue->verticalHeader()->setDefaultSectionSize(tableau.hauteurLigneDefaut);
    for (const auto& [ligne, hauteur] : tableau.hauteursLignes)
      if (ligne < modele.rowCount()) vue->setRowHeight(ligne, hauteur);
    for (int c = 0; c < static_cast<int>(tableau.largeurs.size()); ++c) vue->setColumnWidth(c, tableau.largeurs[static_cast<std::size_t>(c)]);
  }
  // The sweep and spectrum tables start on their first sample row.
  if (f_.DM2.modeGeneral == 2 && modele.rowCount() > 3) grille_->setCurrentIndex(modele.index(3, 1));
  // Read back from the grid, so that it holds the widths the view really applied.
  tableau.largsSG = Largeurs();
  PlaceEntetes();
}

// The overlays' size is the sum of the fixed rows and columns as the grid has them now: two rows
// of 18 give a height of 36. Call it again whenever one of these sizes or the viewport changes.
void TSeriesFenetre::PlaceEntetes() {
  int hauteur = 0;
  for (int l = 0; l < tableau.lignesFixes && l < modele.rowCount(); ++l) hauteur += grille_->rowHeight(l);
  int largeur = 0;
  for (int c = 0; c < tableau.colonnesFixes && c < modele.columnCount(); ++c) largeur += grille_->columnWidth(c);
  const QWidget* v = grille_->viewport();
  // Limited to the viewport, so that in a narrow panel the overlays do not spread over the scroll
  // bars or the frame.
  largeur = std::min(largeur, v->width());
  hauteur = std::min(hauteur, v->height());
  entetes_->setGeometry(v->x(), v->y(), v->width(), hauteur);
  colonne_->setGeometry(v->x(), v->y(), largeur, v->height());
  coin_->setGeometry(v->x(), v->y(), largeur, hauteur);
  entetes_->setVisible(hauteur > 0);
  colonne_->setVisible(largeur > 0);
  coin_->setVisible(hauteur > 0 && largeur > 0);
  // Set again explicitly: the new geometry can change an overlay's scroll range and move it, while
  // the grid's bar, unchanged, sends no signal.
  entetes_->horizontalScrollBar()->setValue(grille_->horizontalScrollBar()->value());
  colonne_->verticalScrollBar()->setValue(grille_->verticalScrollBar()->value());
  colonne_->raise();
  entetes_->raise();
  coin_->raise();
}

// isHidden() reflects the hiding done by PlaceEntetes, whereas isVisible() would also be false
// while the window itself is not shown.
QTableView* TSeriesFenetre::VueDe(int colonne, int ligne) const {
  const bool ligneFixe = ligne < tableau.lignesFixes && !entetes_->isHidden();
  const bool colonneFixe = colonne < tableau.colonnesFixes && !colonne_->isHidden();
  if (ligneFixe && colonneFixe) return coin_;
  if (ligneFixe) return entetes_;
  if (colonneFixe) return colonne_;
  return grille_;
}

std::vector<int> TSeriesFenetre::Largeurs() const {
  std::vector<int> l;
  for (int c = 0; c < modele.columnCount(); ++c) l.push_back(grille_->columnWidth(c));
  return l;
}

// The model's index takes the row first, unlike the column-first order used here. An overlay's
// rectangle is shifted by the distance between its origin and that of the grid's viewport, both
// measured in the grid widget.
QRect TSeriesFenetre::RectangleCellule(int colonne, int ligne) const {
  const QModelIndex i = modele.index(ligne, colonne);
  const QTableView* vue = VueDe(colonne, ligne);
  if (vue != grille_) return vue->visualRect(i).translated(vue->pos() - grille_->viewport()->pos());
  return grille_->visualRect(i);
}

// Returns true to swallow the event and false to let the view handle it as well. Positions are
// relative to the viewport that received the event.
bool TSeriesFenetre::Souris(QTableView* vue, QEvent* e) {
  auto* m = static_cast<QMouseEvent*>(e);
  const QPoint p = m->position().toPoint();
  const int sousMode = f_.modeExpGeneral();
  const int fixes = tableau.lignesFixes;
  const QModelIndex index = vue->indexAt(p);
  // The column whose right border lies under the pointer, or -1. The left edge of a cell counts
  // for the column before it: for a cell from x = 100 to 149, x >= 146 takes its own border and x
  // <= 103 the previous column's.
  auto bordure = [&]() -> int {
    if (!index.isValid() || index.row() >= fixes) return -1;
    const QRect r = vue->visualRect(index);
    if (p.x() >= r.right() - kPriseBordure) return index.column();
    if (p.x() <= r.left() + kPriseBordure && index.column() > 0) return index.column() - 1;
    return -1;
  };
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      // The actions are told of every press, including one that goes on to grab a border.
      actions.SGExpMouseDown(sousMode, Largeurs());
      if (m->button() == Qt::LeftButton && sousMode == 0) {
        colonneRedimensionnee_ = bordure();
        xRedimensionnement_ = p.x();
        if (colonneRedimensionnee_ >= 0) return true;
      }
      return false;
    case QEvent::MouseMove: {
      if (colonneRedimensionnee_ >= 0) {
        // Each move adds the distance since the last one, hence the update of xRedimensionnement_:
        // from a width of 40 grabbed at 200, a move to 212 gives 52. The width never goes below 5.
        const int largeur = std::max(5, grille_->columnWidth(colonneRedimensionnee_) + p.x() - xRedimensionnement_);
        xRedimensionnement_ = p.x();
        for (QTableView* v : Vues()) v->setColumnWidth(colonneRedimensionnee_, largeur);
        // A fixed column also sets the width of the overlays that hold it; the other columns leave
        // their geometry alone.
        if (colonneRedimensionnee_ < tableau.colonnesFixes) PlaceEntetes();
        return true;
      }
      vue->viewport()->setCursor(bordure() >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
      if (!index.isValid()) return false;
      const auto bulle = actions.SGExpMouseMove((m->buttons() & Qt::LeftButton) != 0, false, index.column(), index.row(),
                                                vue->visualRect(index), p, sousMode, Largeurs());
      // The tooltip is touched only when the actions report a change. A change without text clears
      // the grid's tooltip and hides the one on screen.
      if (bulle.change) {
        grille_->setToolTip(bulle.texte.value_or(QString()));
        if (bulle.texte) QToolTip::showText(m->globalPosition().toPoint(), *bulle.texte, vue->viewport());
        else QToolTip::hideText();
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      // Noted before the reset, because the tests and the result below still need it.
      const bool finRedimensionnement = colonneRedimensionnee_ >= 0;
      colonneRedimensionnee_ = -1;
      // A release outside the cells is dropped unless it ends a resize. In that case SGExpMouseUp
      // receives -1 for column and row, with an empty rectangle.
      if (!index.isValid() && !finRedimensionnement) return false;
      const bool droit = m->button() == Qt::RightButton;
      if (m->button() != Qt::LeftButton && !droit) return false;
      actions.SGExpMouseUp(droit, index.column(), index.row(), vue->visualRect(index), p, sousMode, Largeurs(),
                           DrapeauxApercu().apercuEnCours);
      // The view never saw the press that grabbed the border, so the matching release is kept from
      // it too.
      return finRedimensionnement;
    }
    default: return false;
  }
}

// A resize only places the overlays again and still follows its normal course. For a press,
// release or move on one of the four viewports, the answer of Souris decides whether Qt handles it
// further.
bool TSeriesFenetre::eventFilter(QObject* objet, QEvent* e) {
  // The header rows follow the grid's viewport, which takes its size after the grid's own.
  if ((objet == grille_ || objet == viewports_[0]) && e->type() == QEvent::Resize) PlaceEntetes();
  const bool souris = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseMove;
  if (souris)
    for (std::size_t i = 0; i < viewports_.size(); ++i)
      if (objet == viewports_[i]) return Souris(Vues()[i], e);
  return QObject::eventFilter(objet, e);
}

void TSeriesFenetre::MAJLongEntetes() {
  QImage image(1, 1, QImage::Format_RGB32);
  platform::TCanvas c(&image);
  // The headers are measured in the image's font at the print preview's text height.
  c.Font = f_.dessinPage.fontEnrOscX;
  // Set after the font is copied, since the copy would overwrite the height.
  c.Font.Height = HauteurPolicePage(f_.ecranImpAp.ppdOv, f_.dessinPage.fzEnrOsc);
  tableau.MAJLongEntetes(c);
}

void TSeriesFenetre::MAJEntetesX(int numV1) { tableau.MAJEntetesX(numV1); }

// The leading :: reaches the free function; inside the class its name is hidden by the member's.
void TSeriesFenetre::PreparePosLegendesX() { ::PreparePosLegendesX(f_.DM2, f_.ecranOExp); }

void TSeriesFenetre::PrepareCLBDesLegendes() { ::PrepareCLBDesLegendes(f_.DM2, listes); }

void TSeriesFenetre::MAJLD() {
  // The lists follow the drawn series and the mode (sweep item, abscissa legend) first.
  ::PrepareCLBDesLegendes(f_.DM2, listes);
  ::MAJLD(f_.DM2, listes);
}

void TSeriesFenetre::MAJCbAxes() { f_.hotesCurseurs.MAJCbAxes(); }

void TSeriesFenetre::MAJCBVoiesAbscisse() {
  const TListeCombo l = ListeVoiesAbscisse(f_.DM2);
  QComboBox* cb = f_.c.CBVoieAbscisse;
  // Clearing, filling and selecting would each emit signals; they are held back until the method
  // returns.
  const QSignalBlocker bloque(cb);
  cb->clear();
  // The closed combo shows the plain name, its list the labels.
  for (const QString& item : l.items) {
    const QString etiquette = TexteItemAbscisse(item);
    // An item "U[1]" is displayed as "U1" and keeps "U[1]" as user data, which TDelegueAbscisse
    // reads.
    cb->addItem(QString(etiquette).remove(QLatin1Char('[')).remove(QLatin1Char(']')), etiquette);
  }
  cb->setCurrentIndex(l.selection);
}

void TSeriesFenetre::rechercheLimitesFreqDessinees() { ::rechercheLimitesFreqDessinees(f_.DM2, f_.ecranOExp); }

// Blocks until answered. No is the default, so Enter pressed by reflex refuses, and closing the
// box counts as a refusal too.
bool TSeriesFenetre::confirme(const QString& question) {
  QMessageBox m(QMessageBox::Question, QStringLiteral("Confirmation"), question, QMessageBox::Yes | QMessageBox::No, &f_);
  m.setObjectName(QStringLiteral("MessageConfirmation"));
  m.button(QMessageBox::Yes)->setObjectName(QStringLiteral("BOui"));
  m.button(QMessageBox::No)->setObjectName(QStringLiteral("BNon"));
  m.setDefaultButton(QMessageBox::No);
  return m.exec() == QMessageBox::Yes;
}

// Returns nothing when there is no dialogs window, when the dialog ends with another result than
// kResultatEntete, or when the header is unchanged; the caller then has nothing to rename.
std::optional<QString> TSeriesFenetre::demandeEntete(const QString& nom, int serie) {
  // The program's dialogs window, on its page of a series' header: a header that another series
  // of the record's mode has is refused there, with its message, and the old one stays.
  TFicheDialoguesX* d = FicheDialoguesX();
  if (d == nullptr) return std::nullopt;
  d->numVM = serie;
  d->modeGeneralSeries = f_.DM2.modeGeneral;
  d->entetesSeries = actions.EntetesSeries();
  // Both start from the present header, which is how an unchanged one is recognised after the
  // dialog. A series without an entry gives an empty text.
  d->ancSNE = d->sNE = d->entetesSeries.value(serie);
  d->se = nom;
  d->EditAE->setText(nom);
  d->EditNE->setText(nom);
  d->EditNE->selectAll();
  d->prepareDLG(5);
  d->EditNE->setFocus();
  // Must be paired with restaureFenetresDessus: exec() returns only once the dialog is closed, and
  // the windows are restored whatever its result.
  f_.hotesOutils.normaliseFenetresDessus();
  const int resultat = d->exec();
  f_.hotesOutils.restaureFenetresDessus();
  if (resultat != kResultatEntete || d->sNE == d->ancSNE) return std::nullopt;
  return d->sNE;
}

void TSeriesFenetre::aide(int sujet) { static_cast<THoteCommandes&>(f_.hotesOutils).aide(sujet); }

void TSeriesFenetre::erreur(const QString& texte) { QMessageBox::information(&f_, QStringLiteral("Information"), texte); }

// The four views are told, because the same cell can be drawn by an overlay and by the grid
// beneath it.
void TSeriesFenetre::repeintCellule(int colonne, int ligne) {
  const QModelIndex i = modele.index(ligne, colonne);
  for (QTableView* vue : Vues()) vue->update(i);
}

void TSeriesFenetre::Dessine() { f_.Dessine(); }

void TSeriesFenetre::prepareIntituleUx() { f_.prepareIntituleUx(); }

void TSeriesFenetre::fenetreSousModeAuPremierPlan() { f_.fenetreSousModeAuPremierPlan(); }

void TSeriesFenetre::setModeGeneral(int mg, int oCurseurs) {
  if (f_.outils != nullptr) f_.outils->modesGeneraux.setModeGeneral(mg, oCurseurs);
}

void TSeriesFenetre::ferme(int /*resultat*/) { f_.close(); }

// The five flags are ignored: the state of the buttons is worked out again from the record.
// Callers can therefore pass any values, as presseSBBodeGain and presseSBZModZ do.
void TSeriesFenetre::activeBoutonsModes(bool, bool, bool, bool, bool) {
  if (f_.outils != nullptr) f_.outils->MontreBoutons(EtatBoutonsModes(f_.DM2));
}

void TSeriesFenetre::couleursApresSuppression(int mode) {
  f_.presets.preparePDOExpX(mode, 0, false);
  f_.presets.preparePDOEnrC(1, 1, mode, 0, false);
  f_.presets.preparePDOImpCAp(1, 1, 1, mode, 0, false);
}

// The callback may be unset, hence the test before the call.
void TSeriesFenetre::effaceNbPointsUnite() {
  if (f_.hotesOutils.effaceNbPointsUnite) f_.hotesOutils.effaceNbPointsUnite();
}

void TSeriesFenetre::redimensionnementEcran() { f_.Redispose(); }

// The text is stored for the sub-modes only when the tools exist, but it is shown in the window in
// either case.
void TSeriesFenetre::message(const QString& texte) {
  if (f_.outils != nullptr) f_.outils->sousModes.EditMessageA = texte;
  f_.c.EditMessageA->setText(texte);
}

// The zoom is set before the controls are updated, so that they show the new one.
void TSeriesFenetre::OscilloSetZoomCourant() {
  f_.zone.OscilloSetZoom(f_.ecranOExp.ZoomIndexO, 0);
  f_.MAJControlesZoom();
}

// The mode passed in is not used; the cursors' host is called without it.
void TSeriesFenetre::setModeFenetreMesures(int /*mg*/) { f_.hotesCurseurs.setModeFenetreMesures(); }

void TSeriesFenetre::presseSBBodeGain() { activeBoutonsModes(false, false, false, false, false); }

void TSeriesFenetre::presseSBZModZ() { activeBoutonsModes(false, false, false, false, false); }
