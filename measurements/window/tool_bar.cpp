/*
 * Builds the tool bar from one table that gives each button its panel, help tag, sheet row and
 * place. The constructor creates panels, buttons, exclusive groups and signal connections;
 * PrepareOutils then computes the geometry and cuts a four-face strip for each button, from which
 * the button paints the face of its state. Clicks leave as commande or modeOuVue with the button's
 * index, right clicks as aide with a topic. The view buttons can be moved into panels of the
 * window, after which panneau() returns those panels.
 */
#include "measurements/window/tool_bar.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>

#include "measurements/render/bitmap_resampling.h"
#include "measurements/window/face_sheet.h"
#include "platform/numerics.h"

namespace {

// Indexed by TBoutonOutil, so the rows must keep the order of the enum. A jump in the last column
// widens the gap between groups: with L 32 and E 4, SBOuvrirPm ends at 3 x 32 + 4 x 4 + 32 = 144
// and SBTransfertDirectREG starts at 4 x 32 + 6 x 4 = 152, a gap of 8 instead of 4. The linear and
// logarithmic frequency buttons of PBBode and PBZ share the same sheet rows.
constexpr std::array<TDescriptionBouton, kNombreBoutonsOutils> kBoutonsOutils{{
    {"SBEnregistrerRW3", TPanneauOutils::PBGeneraux, 40010000, 0, 0, 1},
    {"SBEnregistrerTXT", TPanneauOutils::PBGeneraux, 40020000, 64, 1, 2},
    {"SBEnregistrerPm", TPanneauOutils::PBGeneraux, 40160000, 1472, 2, 3},
    {"SBOuvrirPm", TPanneauOutils::PBGeneraux, 40170000, 1536, 3, 4},
    {"SBTransfertDirectREG", TPanneauOutils::PBGeneraux, 40030000, 128, 4, 6},
    {"SBTransfertExcel", TPanneauOutils::PBGeneraux, 40040000, 192, 5, 7},
    {"SBTransfertOOLOCalc", TPanneauOutils::PBGeneraux, 40050000, 2176, 6, 8},
    {"SBTransfertFENRAPRO", TPanneauOutils::PBGeneraux, 40060000, 320, 7, 9},
    {"SBFermerGestion", TPanneauOutils::PBGeneraux, 40070000, 384, 8, 14},
    {"SBMesuresEcran", TPanneauOutils::PBGeneraux, 40080000, 448, 9, 19},
    {"SBenregistrerImage", TPanneauOutils::PBGeneraux, 40090000, 512, 10, 20},
    {"SBImprimer", TPanneauOutils::PBGeneraux, 40100000, 576, 11, 21},
    {"SBAideExploitation", TPanneauOutils::PBGeneraux, 40000000, 640, 12, 26},
    {"SBModeBalayage", TPanneauOutils::PBMode, 40210000, 704, 0, 1},
    {"SBModeXY", TPanneauOutils::PBMode, 40220000, 768, 1, 2},
    {"SBModeSpectre", TPanneauOutils::PBMode, 40230000, 832, 2, 3},
    {"SBModeBode", TPanneauOutils::PBMode, 40250000, 896, 3, 4},
    {"SBModeZ", TPanneauOutils::PBMode, 0, 1600, 4, 5},
    {"SBBodeGain", TPanneauOutils::PBBode, 43010000, 960, 0, 1},
    {"SBBodePhase", TPanneauOutils::PBBode, 43010000, 1024, 1, 2},
    {"SBBodeNyquist", TPanneauOutils::PBBode, 43010000, 1088, 2, 3},
    {"SBBodeBlack", TPanneauOutils::PBBode, 43010000, 1152, 3, 4},
    {"SBGAinDB", TPanneauOutils::PBBode, 43010000, 1216, 4, 9},
    {"SBH", TPanneauOutils::PBBode, 43010000, 1280, 5, 10},
    {"SBFreqLin", TPanneauOutils::PBBode, 43010000, 1344, 6, 15},
    {"SBFreqLog", TPanneauOutils::PBBode, 43010000, 1408, 7, 16},
    {"SBZReZ", TPanneauOutils::PBZ, 0, 1664, 0, 1},
    {"SBZImZ", TPanneauOutils::PBZ, 0, 1728, 1, 2},
    {"SBZModZ", TPanneauOutils::PBZ, 0, 1792, 2, 3},
    {"SBZPhiZ", TPanneauOutils::PBZ, 0, 1856, 3, 4},
    {"SBZNyquist", TPanneauOutils::PBZ, 0, 1920, 4, 5},
    {"SBZLogZ", TPanneauOutils::PBZ, 0, 1984, 5, 10},
    {"SBZZ", TPanneauOutils::PBZ, 0, 2048, 6, 11},
    {"SBFreqLinZ", TPanneauOutils::PBZ, 0, 1344, 7, 16},
    {"SBFreqLogZ", TPanneauOutils::PBZ, 0, 1408, 8, 17},
}};

// In the order of TPanneauOutils, which indexes the panels.
constexpr std::array<const char*, 4> kNomsPanneauxOutils{"PBGeneraux", "PBMode", "PBBode", "PBZ"};

// Restores the preview flags on every way out.
class TSauvegardeDrapeaux {
 public:
  // sauve_ copies the flags in the initialiser list, before the body clears them.
  TSauvegardeDrapeaux(TDrapeauxApercu& d, bool& bloque) : d_(d), bloque_(bloque), sauve_(d) {
    bloque_ = true;
    d_.redessinerApercu = false;
    d_.abandonApercu = false;
  }
  // bloque ends false whatever it was before, so two guards on the same flag must not be nested.
  ~TSauvegardeDrapeaux() {
    d_.redessinerApercu = sauve_.redessinerApercu;
    d_.abandonApercu = sauve_.abandonApercu;
    bloque_ = false;
  }

 private:
  TDrapeauxApercu& d_;
  bool& bloque_;
  TDrapeauxApercu sauve_;
};

}  // namespace

const TDescriptionBouton& DescriptionBouton(TBoutonOutil b) { return kBoutonsOutils.at(static_cast<std::size_t>(b)); }

QRect PlaceBouton(TBoutonOutil b, int L, int E) {
  const TDescriptionBouton& d = DescriptionBouton(b);
  return {d.nL * L + d.nE * E, E, L, L};
}

TDispositionOutils DispositionPanneauxOutils(int L, int E, float codimH, int largeurLabelAbscisse,
                                             int hauteurLabelAbscisse) {
  using platform::Trunc32;
  // left + width, because QRect::right() is one pixel less.
  const auto droite = [](const QRect& r) { return r.left() + r.width(); };
  TDispositionOutils d;
  const int hauteur = L + 2 * E;
  // The last button ends at 13 L + 26 E, which leaves 2 E at the right. With L 32 and E 4 the
  // panel is 528 wide and ends at 532, so PBMode starts at 544.
  d.PBGeneraux = QRect(E, E, 13 * L + 28 * E, hauteur);
  d.PBMode = QRect(droite(d.PBGeneraux) + 3 * E, E, 5 * L + 6 * E, hauteur);
  d.LVoieEnAbscisse =
      QRect(Trunc32(codimH) + 2, (hauteur - hauteurLabelAbscisse) / 2, largeurLabelAbscisse, hauteurLabelAbscisse);
  d.CBVoieAbscisse = QRect(droite(d.LVoieEnAbscisse) + Trunc32(2 * codimH), Trunc32(5 * codimH) - 1,
                           Trunc32(85 * codimH), Trunc32(20 * codimH));
  // The label and the list are placed relative to PBXY, so the list's right edge gives the panel's
  // width directly. PBXY, PBSpectre, PBBode and PBZ all start just right of PBMode and overlap, so
  // they cannot be shown together.
  d.PBXY = QRect(droite(d.PBMode) + E, E, droite(d.CBVoieAbscisse) + 4, d.PBMode.height());
  d.PBSpectre = QRect(droite(d.PBMode) + E, E, Trunc32(100 * codimH) + 2 * E, hauteur);
  d.PBBode = QRect(droite(d.PBMode) + 3 * E, E, 8 * L + 18 * E, hauteur);
  d.PBZ = QRect(droite(d.PBMode) + 3 * E, E, 9 * L + 19 * E, hauteur);
  return d;
}

// A single suite found selects its own row; both or none give the row already in the table.
int LigneBoutonCalc(bool libreOfficeInstalle, bool openOfficeInstalle) {
  if (libreOfficeInstalle && !openOfficeInstalle) return 256;
  if (openOfficeInstalle && !libreOfficeInstalle) return 2112;
  return 2176;
}

int TagModeSpectre(int optionModeSpectre2) { return optionModeSpectre2 == 1 ? 40240000 : 40230000; }

// The spectrum button's tag depends on the option: 40240000 / 10000 gives 4024 for option 1,
// otherwise 4023. A tag of 0 gives topic 0, meaning no help.
int SujetAideBouton(TBoutonOutil b, int optionModeSpectre2) {
  const int tag = b == SBModeSpectre ? TagModeSpectre(optionModeSpectre2) : DescriptionBouton(b).tag;
  return tag / 10000;
}

int SujetAideSousMode(int modeExpGeneral) {
  switch (modeExpGeneral) {
    case 1: return 4008;
    case 2: return 4009;
    case 3: return 4010;
    default: return 4000;
  }
}

// With L 32 each face is 36 square and the strip 144 x 36; face 2 is drawn from x 2 x 36 + 2 = 74
// and y 1.
QImage GlyphQuatreFaces(const QImage& feuille, int haut, int L) {
  const int cote = L + 4;
  QImage glyphe(4 * cote, cote, QImage::Format_RGB888);
  glyphe.fill(QColor::fromRgb(kCouleurTransparente));
  // There is nothing to resample for such a side; L 0 returns a 16 x 4 strip of the key colour.
  if (L <= 0) return glyphe;
  // The whole cell is resampled, so no pixel of another face reaches the last row or column.
  QImage bmD(L, L, QImage::Format_RGB888);
  QPainter p(&glyphe);
  for (int i = 0; i < 4; ++i) {
    const QImage bmS =
        feuille.copy(kCoteCellule * i, haut, kCoteCellule, kCoteCellule).convertToFormat(QImage::Format_RGB888);
    // The resampler gets flags of its own, so a change to the shared preview flags does not reach
    // it.
    TDrapeauxApercu sansArret;
    redimensionneBitmap(bmS, bmD, sansArret);
    p.drawImage(i * cote + 2, 1, bmD);
  }
  p.end();
  // FaceTransparente reads its key from this corner, so it must hold the key colour. The painter
  // is ended first because the pixels are written directly.
  for (int i = 0; i < 4; ++i) glyphe.setPixel(i * cote, cote - 1, kCouleurTransparente);
  return glyphe;
}

QImage FaceTransparente(const QImage& glyphe, int face) {
  const int cote = glyphe.height();
  QImage image = glyphe.copy(face * cote, 0, cote, cote).convertToFormat(QImage::Format_ARGB32);
  // The key is taken after the conversion, so it is compared in the same format as the pixels. The
  // match is exact: a picture pixel of pure red becomes transparent too, a slightly different red
  // stays.
  const QRgb cle = image.pixel(0, cote - 1);
  for (int y = 0; y < cote; ++y) {
    // ARGB32 stores one QRgb per pixel, which is what makes this cast valid.
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < cote; ++x)
      if (ligne[x] == cle) ligne[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

TBoutonFaces::TBoutonFaces(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

void TBoutonFaces::setGlyphe(const QImage& glyphe) {
  glyphe_ = glyphe;
  update();
}

// The order sets the priority: disabled hides every other state, and a checked button held by the
// mouse shows the clicked face until it is released. The result is the face's index in the strip.
int TBoutonFaces::faceCourante() const {
  if (!isEnabled()) return faceInactive;
  if (isDown()) return faceCliquee;
  if (isChecked()) return faceEnfoncee;
  return faceHaut;
}

// QToolButton's own painting is not called, so no style frame or icon appears, and a button
// without a glyph stays blank.
void TBoutonFaces::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (glyphe_.isNull()) return;
  const QImage face = FaceTransparente(glyphe_, faceCourante());
  // A face is 4 pixels wider than a button of side L, so x is -2 and the picture, which starts at
  // column 2 of the face, begins at the button's left edge.
  p.drawImage(QPoint((width() - face.width()) / 2, (height() - face.height()) / 2), face);
}

TBarreOutilsMesures::TBarreOutilsMesures(QWidget* parent, TDrapeauxApercu& drapeaux)
    : QWidget(parent), drapeaux_(drapeaux), feuille_(FeuilleFacesLivree()) {
  // The panels come first because each button is created as a child of its own.
  for (std::size_t k = 0; k < panneaux_.size(); ++k) {
    panneaux_[k] = new QWidget(this);
    panneaux_[k]->setObjectName(QString::fromLatin1(kNomsPanneauxOutils[k]));
  }
  auto* groupeModes = new QButtonGroup(this);
  groupeModes->setExclusive(true);
  const std::array<std::array<TBoutonOutil, 2>, 4> paires{
      {{SBGAinDB, SBH}, {SBFreqLin, SBFreqLog}, {SBZLogZ, SBZZ}, {SBFreqLinZ, SBFreqLogZ}}};
  for (int k = 0; k < kNombreBoutonsOutils; ++k) {
    const auto b = static_cast<TBoutonOutil>(k);
    auto* bouton = new TBoutonFaces(panneau(DescriptionBouton(b).panneau));
    bouton->setObjectName(QString::fromLatin1(DescriptionBouton(b).nom));
    boutons_[static_cast<std::size_t>(k)] = bouton;
    // Help on the right button: the command, mode (but SBModeZ) and Bode buttons.
    if (DescriptionBouton(b).tag > 0 || b == SBModeSpectre) bouton->installEventFilter(this);
    if (k < kNombreCommandes) {
      // Qt toggles a checkable button before it emits clicked, so these three change by themselves
      // even if the sub-mode is refused; MontreSousMode puts them back in line with the real one.
      bouton->setCheckable(b == SBMesuresEcran || b == SBenregistrerImage || b == SBImprimer);
      connect(bouton, &QToolButton::clicked, this, [this, k] { emit commande(k); });
    } else {
      bouton->setCheckable(true);
      // In this branch the test leaves the five mode buttons. The diagram buttons of PBBode and
      // PBZ join no group here, so pressing one does not release another.
      if (b <= SBModeZ) groupeModes->addButton(bouton);
      connect(bouton, &QToolButton::clicked, this, [this, k] { emit modeOuVue(k); });
    }
  }
  // Mode 0 matches neither view panel, so both start hidden.
  MontrePanneauxMode(0);
  for (const auto& paire : paires) {
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    groupe->addButton(bouton(paire[0]));
    groupe->addButton(bouton(paire[1]));
  }
}

void TBarreOutilsMesures::PrepareOutils(int L, int E, bool libreOfficeInstalle, bool openOfficeInstalle) {
  // Lives until the end of the function, so the flags stay cleared while all the faces are built.
  TSauvegardeDrapeaux garde(drapeaux_, bloqueRedim);
  L_ = L;
  // The four panels used below depend on L and E alone, so codimH 1 and an empty label do not
  // affect them.
  const TDispositionOutils d = DispositionPanneauxOutils(L, E, 1, 0, 0);
  panneau(TPanneauOutils::PBGeneraux)->setGeometry(d.PBGeneraux);
  panneau(TPanneauOutils::PBMode)->setGeometry(d.PBMode);
  // A panel taken over by AccueillePanneaux has another parent, and its geometry is left to the
  // window.
  if (panneau(TPanneauOutils::PBBode)->parentWidget() == this) panneau(TPanneauOutils::PBBode)->setGeometry(d.PBBode);
  if (panneau(TPanneauOutils::PBZ)->parentWidget() == this) panneau(TPanneauOutils::PBZ)->setGeometry(d.PBZ);
  const bool vuesIci = panneau(TPanneauOutils::PBZ)->parentWidget() == this;
  const QRect dernier = vuesIci ? d.PBZ : d.PBMode;
  // PBZ is the widest panel from the shared left edge, so it sets the bar's width while it is
  // still here. With L 32 and E 4 it spans 740 to 1104 and the bar is 1108 x 48.
  resize(dernier.left() + dernier.width() + E, L + 4 * E);
  for (int k = 0; k < kNombreBoutonsOutils; ++k) {
    const auto b = static_cast<TBoutonOutil>(k);
    TBoutonFaces* bt = bouton(b);
    // The place is relative to the parent, so this also lays out buttons moved into the window's
    // panels.
    bt->setGeometry(PlaceBouton(b, L, E));
    const int haut =
        b == SBTransfertOOLOCalc ? LigneBoutonCalc(libreOfficeInstalle, openOfficeInstalle) : DescriptionBouton(b).haut;
    if (!feuille_.isNull()) bt->setGlyphe(GlyphQuatreFaces(feuille_, haut, L));
  }
}

void TBarreOutilsMesures::MontreSousMode(int modeExpGeneral) {
  // setChecked does not emit clicked, so showing the sub-mode does not send a command back.
  bouton(SBMesuresEcran)->setChecked(modeExpGeneral == 1);
  bouton(SBenregistrerImage)->setChecked(modeExpGeneral == 2);
  bouton(SBImprimer)->setChecked(modeExpGeneral == 3);
}

void TBarreOutilsMesures::MontrePanneauxMode(int modeGeneral) {
  panneau(TPanneauOutils::PBBode)->setVisible(modeGeneral == 3);
  panneau(TPanneauOutils::PBZ)->setVisible(modeGeneral == 4);
}

void TBarreOutilsMesures::AccueillePanneaux(QWidget* PBBode, QWidget* PBZ) {
  // From SBBodeGain on, every button belongs to PBBode or PBZ, which is why two hosts are enough.
  for (int k = SBBodeGain; k < kNombreBoutonsOutils; ++k) {
    const auto b = static_cast<TBoutonOutil>(k);
    QWidget* accueil = DescriptionBouton(b).panneau == TPanneauOutils::PBBode ? PBBode : PBZ;
    if (accueil == nullptr) continue;
    bouton(b)->setParent(accueil);
    // setParent hides a widget, so it must be shown again. The connections and exclusive groups
    // survive the move.
    bouton(b)->show();
  }
  for (const auto& [p, accueil] : {std::pair{TPanneauOutils::PBBode, PBBode}, std::pair{TPanneauOutils::PBZ, PBZ}}) {
    if (accueil == nullptr) continue;
    // The old panel is hidden before its slot is replaced, since panneau(p) returns the host
    // afterwards. MontrePanneauxMode then acts on the host.
    panneau(p)->hide();
    panneaux_[static_cast<std::size_t>(p)] = accueil;
  }
}

bool TBarreOutilsMesures::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (int k = 0; k < kNombreBoutonsOutils; ++k) {
      if (objet != boutons_[static_cast<std::size_t>(k)]) continue;
      const int sujet = SujetAideBouton(static_cast<TBoutonOutil>(k), optionModeSpectre2 ? optionModeSpectre2() : 0);
      // A button without a topic emits nothing, yet its release is still consumed by the return
      // true below.
      if (sujet > 0) emit aide(sujet);
      return true;
    }
  }
  return QWidget::eventFilter(objet, event);
}
