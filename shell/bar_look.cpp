/*
 * Works out the bar's look without touching the bar itself: the functions return a colour set, a
 * layout or a font, or paint with the painter they are given. Colour sets come from two recipes,
 * JeuCommun deriving secondary colours from a base and JeuSombre using one colour for base,
 * buttons and panels, while the last set is written out field by field. No state is kept between
 * calls.
 */
#include "shell/bar_look.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "foundation/colours.h"

namespace {

using platform::TColor;
constexpr TColor kNoir = 0x000000;
constexpr TColor kBlanc = 0xFFFFFF;

struct TJeuCommun {
  TColor base;
  float assombriFd;  // the button background: the base darkened by this percentage
  TColor down;
  TColor labels;
  TColor texteInactif;
};

// Sets 0 to 8: the button background, the disabled face and the panels follow from the base.
TJeuCouleursBarre JeuCommun(const TJeuCommun& j) {
  TJeuCouleursBarre c;
  c.JCLBase = j.base;
  // Must be set before the disabled face (5 darker) and the panels (20 lighter), which derive from
  // this background and not from the base.
  c.JCLFdBtn = AssombritCouleur(j.base, j.assombriFd);
  c.JCLBoutonDown = j.down;
  c.JCLBoutonDesactive = AssombritCouleur(c.JCLFdBtn, 5);
  c.JCLRG = EclaircitCouleur(c.JCLFdBtn, 20);
  c.JCLLabels = c.JCLTexteActif = j.labels;
  c.JCLTexteInactif = j.texteInactif;
  c.JCLTexteDown = kNoir;
  return c;
}

TJeuCouleursBarre JeuSombre(TColor base, TColor down, TColor desactive, TColor texteActif,
                            TColor texteInactif, TColor texteDown) {
  TJeuCouleursBarre c;
  c.JCLBase = c.JCLFdBtn = c.JCLRG = base;
  c.JCLBoutonDown = down;
  c.JCLBoutonDesactive = desactive;
  c.JCLLabels = kBlanc;
  c.JCLTexteActif = texteActif;
  c.JCLTexteInactif = texteInactif;
  c.JCLTexteDown = texteDown;
  return c;
}

}  // namespace

bool prepareJeuCl(int idx, TJeuCouleursBarre& jeu) {
  const TColor bleuPale = 0xFFEEDD;
  switch (idx) {
    case 0: jeu = JeuCommun({bleuPale, 15, 0xDCFFDC, kNoir, 0x808080}); break;
    case 1: jeu = JeuCommun({AssombritCouleur(0x02F4FEFF, 10), 9, AssombritCouleur(bleuPale, 15), kNoir, 0x808080}); break;
    case 2: jeu = JeuCommun({EclaircitCouleur(0x02A1B2C8, 30), 9, AssombritCouleur(bleuPale, 15), kNoir, 0x808080}); break;
    case 3: jeu = JeuCommun({0x0200005C, 3, 0x02E3EBFE, kBlanc, 0x808080}); break;
    case 4: jeu = JeuCommun({0x02837777, 9, EclaircitCouleur(bleuPale, 55), kBlanc, 0x808080}); break;
    case 5: jeu = JeuCommun({EclaircitCouleur(0x02E7DBFF, 30), 3, kBlanc, kNoir, 0x808080}); break;
    case 6: jeu = JeuCommun({0xC0C0C0, 3, kBlanc, kNoir, 0x646464}); break;
    case 7: jeu = JeuCommun({0x646464, 15, 0x02BFFFFF, kBlanc, 0x808080}); break;
    case 8: jeu = JeuCommun({0x02D9FFFF, 15, 0x02FFE1CF, kNoir, 0x808080}); break;
    case 9: jeu = JeuSombre(kNoir, 0x02B0B0B0, kNoir, 0x02BABABA, 0x02505050, kBlanc); break;
    case 10: jeu = JeuSombre(0x02200000, 0xC0C0C0, 0x02200000, kBlanc, 0xC0C0C0, 0x02200000); break;
    case 11: jeu = JeuSombre(0x02100000, 0xC0C0C0, 0x02070000, kBlanc, 0x808080, 0x02100000); break;
    case 12: {
      const TColor c = 0x027C00CB;
      jeu.JCLBase = AssombritCouleur(c, 40);
      jeu.JCLFdBtn = EclaircitCouleur(c, 50);
      jeu.JCLBoutonDown = 0xFAFAFA;
      jeu.JCLBoutonDesactive = AssombritCouleur(c, 60);
      jeu.JCLRG = AssombritCouleur(c, 80);
      jeu.JCLLabels = kBlanc;
      jeu.JCLTexteActif = AssombritCouleur(c, 40);
      jeu.JCLTexteInactif = 0x646464;
      jeu.JCLTexteDown = AssombritCouleur(c, 40);
      break;
    }
    default:
      return false;
  }
  return true;
}

bool LabelsBarreEnGras(int idxJeuClBarre) { return idxJeuClBarre != 3; }

bool LabelsBarreEnGrasPourJeuOscillo(int idx) {
  switch (idx) {
    case 3: case 4: case 7: case 9: case 10: case 11:
      return false;
    default:
      return true;
  }
}

TDispositionBarre DispositionBarre(int nbCentrales, int nbSorties) {
  TDispositionBarre d;
  d.PVisibiliteOscilloscope = QRect(kLeftPanneauControle, 29, 294, 37);
  // 49 is the control panel's left of 43 plus a gap of 6 after the scope panel. Each generator
  // panel present moves x by 186, so the tools close up when one is hidden.
  int x = 294 + 49;
  if (nbSorties >= 1) {
    d.PVisibiliteGBF1 = QRect(x, 29, 180, 37);
    x += 180 + 6;
  }
  if (nbSorties >= 2) {
    d.PVisibiliteGBF2 = QRect(x, 29, 180, 37);
    x += 180 + 6;
  }
  int b = 3;
  // The count is kept within 0 and the eight places of the array; units beyond these get no place.
  const int n = std::min(std::max(nbCentrales, 0), static_cast<int>(d.SBCentralesLeft.size()));
  for (int i = 0; i < n; ++i) {
    d.SBCentralesLeft[static_cast<std::size_t>(i)] = b;
    b += kLargeurSBCentrale + 1;
  }
  if (n > 0) b += 5;  // the gap after the last unit button
  static constexpr int kEcarts[9] = {0, 35, 70, 105, 140, 175, 210, 245, 286};
  // With two units b runs 3, 114, 225, then 230 after the gap: the tools go from 230 to 516, the
  // last one 6 pixels further off than the usual step of 35.
  for (std::size_t i = 0; i < d.outilsLeft.size(); ++i) d.outilsLeft[i] = b + kEcarts[i];
  d.POutils = QRect(x, 29, b + 324, 37);
  // Uses left + width because QRect::right() is one pixel less. With two units and one generator,
  // POutils starts at 529 and is 554 wide: the bar is 1088 by 69, the control panel 1040 wide.
  d.largeurBarre = d.POutils.left() + d.POutils.width() + 5;
  d.hauteurBarre = d.POutils.top() + d.POutils.height() + 3;
  d.largeurPanneauControle = d.POutils.left() + d.POutils.width() - kLeftPanneauControle;
  return d;
}

namespace {

// A pen line from a toward b without its last pixel (b is where the pen stops).
void Trait(QPainter& p, QPoint a, QPoint b) {
  // One pixel toward b, by sign: from (0, 49) to (0, 0) the step is (0, -1) and the line ends at
  // (0, 1). Equal points draw nothing.
  const QPoint pas((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
  if (pas.isNull()) return;
  p.drawLine(a, b - pas);
}

}  // namespace

void DessineCadreBarre(QPainter& p, int largeur, int hauteur) {
  const int w = largeur, h = hauteur;
  p.setPen(QPen(Qt::black, 1));
  Trait(p, {0, h - 1}, {0, 0});
  Trait(p, {0, 0}, {w, 0});
  p.setPen(QPen(Qt::white, 1));
  for (int i = 1; i <= 2; ++i) {
    Trait(p, {i, h - i - 1}, {i, i});
    Trait(p, {i, i}, {w - i, i});
  }
  // The black bottom and right edges come after the white lines so that they cover their ends,
  // such as pixel (1, h - 2).
  p.setPen(QPen(Qt::black, 1));
  for (int i = 0; i <= 1; ++i) {
    Trait(p, {i, h - i - 1}, {w - i - 1, h - i - 1});
    Trait(p, {w - i - 1, h - i - 1}, {w - i - 1, i});
  }
}

QFont PolicePleinEcran(const QString& texte, int largeurBouton, int hauteurBouton) {
  QFont police(QStringLiteral("arial"));
  police.setBold(false);
  police.setItalic(false);
  // The first size tried is 75, as the height drops before the test; going down, the first that
  // fits is the largest. If none fits, the font is returned at 1 pixel.
  int hauteur = 76;
  while (hauteur > 1) {
    --hauteur;
    police.setPixelSize(hauteur);
    const QFontMetrics m(police);
    if (m.horizontalAdvance(QStringLiteral("w") + texte + QStringLiteral("w")) <= largeurBouton - 6 &&
        m.height() <= hauteurBouton)
      break;
  }
  return police;
}
