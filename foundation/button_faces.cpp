#include "foundation/button_faces.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/colours.h"
#include "foundation/scientific_labels.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"

using platform::TCanvas;
using platform::TColor;
using platform::TFont;

namespace {

constexpr TColor kGrisLegendeInactive = 0x808080;
constexpr TColor kContourInactif = 0xA0A0A0;
// Arguments of EcritFormule that mean "no background" and "no limits".
constexpr TColor kFondAucun = -2001;
constexpr int kSansLimite = -1;

// A new glyph of the given size in 24-bit colour, white; nothing when the size is empty.
QImage NouveauGlyphe(int largeur, int hauteur) {
  if (largeur <= 0 || hauteur <= 0) return QImage();
  QImage glyphe(largeur, hauteur, QImage::Format_RGB888);
  glyphe.fill(Qt::white);
  return glyphe;
}

// The four faces of one bitmap: geometry and the drawing steps shared by the painters.
class Faces {
 public:
  Faces(QImage& bitmap, const TFont& police)
      : canvas_(&bitmap),
        police_(police),
        h_(bitmap.height()),
        g_(bitmap.width() / 4),
        f_(bitmap.height() * 6 / 7) {
    canvas_.Font = police;
  }

  TCanvas& canvas() { return canvas_; }
  int g() const { return g_; }
  int h() const { return h_; }
  int f() const { return f_; }
  int x0(int face) const { return face * g_; }

  // A rectangle in the brush colour, outlined with the pen as it is.
  void Remplit(int x1, int y1, int x2, int y2, TColor couleur) {
    canvas_.Brush.SetColor(couleur);
    canvas_.Rectangle(x1, y1, x2, y2);
  }

  // A bar of one colour, without outline.
  void Barre(int x1, int y1, int x2, int y2, TColor couleur) {
    canvas_.Brush.SetColor(couleur);
    canvas_.FillRect(x1, y1, x2, y2);
  }

  void Ligne(int x1, int y1, int x2, int y2, TColor couleur) {
    canvas_.Pen.Color = couleur;
    canvas_.MoveTo(x1, y1);
    canvas_.LineTo(x2, y2);
  }

  // The up face lightened toward its middle column, up to 20 percent.
  void FaceHautEclaircieAuMilieu(TColor clFace) {
    for (int x = 0; x <= g_; ++x) {
      const double ecart = std::abs(g_ / 2.0 - x);
      const double p = (1.0 - 2.0 / g_ * ecart) * 20.0;
      Ligne(x, 0, x, h_, EclaircitCouleur(clFace, static_cast<float>(p)));
    }
  }

  // b lines from the outside in: the outermost changes the colour most, the innermost not at
  // all. A raised bevel darkens its bottom and right edges and lightens its left and top edges;
  // a sunken one does the opposite.
  void Biseau(int face, int b, TColor c, bool enRelief) {
    const int xa = x0(face);
    const int xb = xa + g_;
    for (int k = 0; k < b; ++k) {
      const float r =
          static_cast<float>(platform::Round32(static_cast<long double>(b - k - 1) / b * 100.0L));
      const TColor sombre = AssombritCouleur(c, r);
      const TColor clair = EclaircitCouleur(c, r);
      canvas_.Pen.Color = enRelief ? sombre : clair;
      canvas_.MoveTo(xa + k + 1, h_ - k - 3);
      canvas_.LineTo(xb - k - 3, h_ - k - 3);
      canvas_.LineTo(xb - k - 3, k + 1);
      canvas_.Pen.Color = enRelief ? clair : sombre;
      canvas_.MoveTo(xa + k + 1, h_ - k - 3);
      canvas_.LineTo(xa + k + 1, k + 1);
      canvas_.LineTo(xb - k - 3, k + 1);
    }
  }

  // Rows from the top lighten toward 50 percent at row f, then fade back toward the bottom.
  // Each row runs from xDebut to xFin (left out); the lower part stops at row yDernier.
  void Brillant(int xDebut, int xFin, int yDernier, TColor c) {
    for (int y = 0; y <= f_; ++y) {
      const double p = f_ > 0 ? (1.0 - std::exp(-3.0 * y / f_)) * 50.0 : 0.0;
      Ligne(xDebut, y, xFin, y, EclaircitCouleur(c, static_cast<float>(p)));
    }
    for (int y = f_; y <= yDernier; ++y) {
      const double p = (y - h_) * 50.0 / (f_ - h_);
      Ligne(xDebut, y, xFin, y, EclaircitCouleur(c, static_cast<float>(p)));
    }
  }
  void BrillantPlein(int face, TColor c) { Brillant(x0(face), x0(face) + g_, h_ - 1, c); }

  // Four rows across the middle of a face, under the gradient: rows f - 1 to f + 2, the row f
  // one pixel longer at both ends and the row f + 2 one pixel shorter.
  void Reflet(int face, TColor c1, TColor c2, TColor c3, TColor c4) {
    const int a = x0(face) + g_ / 8;
    const int b = x0(face) + 7 * g_ / 8;
    Ligne(a, f_ - 1, b, f_ - 1, c1);
    Ligne(a - 1, f_, b + 1, f_, c2);
    Ligne(a, f_ + 1, b, f_ + 1, c3);
    Ligne(a + 1, f_ + 2, b - 1, f_ + 2, c4);
  }

  // A frame of four bars inside a face: top, left (from y = yGauche), right (from y = yDroite)
  // and bottom, of the given thicknesses.
  void Cadre(int face, TColor c, int haut, int gauche, int yGauche, int droite, int yDroite,
             int bas) {
    const int xa = x0(face);
    const int xb = xa + g_;
    Barre(xa, 0, xb, haut, c);
    Barre(xa, yGauche, xa + gauche, h_, c);
    Barre(xb - droite, yDroite, xb, h_, c);
    Barre(xa, h_ - bas, xb, h_, c);
  }

  void Marqueurs(TColor marqueur) {
    for (int face = 0; face < 4; ++face) Barre(x0(face), h_ - 1, x0(face) + 1, h_, marqueur);
  }

  // Plain caption centred in a face, on a clear brush.
  void LegendeSimple(int face, const QString& legende, TColor couleur) {
    if (legende.isEmpty()) return;
    canvas_.Font.Color = couleur;
    canvas_.Brush.SetStyle(platform::bsClear);
    const int x = x0(face) + (g_ - canvas_.TextWidth(legende)) / 2;
    const int y = (h_ - canvas_.TextHeight(legende)) / 2;
    canvas_.TextOut(x, y + decalageLegende_, legende);
    canvas_.Font.Color = police_.Color;
  }

  // Marked-up caption of a face; `retrait` narrows the face for the centring and `dy` moves it
  // down. The canvas font keeps the font's own height afterwards.
  void LegendeScientifique(int face, const QString& legende, TColor couleur, int dx, int retrait,
                           int dy) {
    if (legende.isEmpty()) return;
    TFont police = police_;
    police.Color = couleur;
    const int largeur = LargeurTexteScientifique(canvas_, legende);
    const int x = x0(face) + dx + (g_ - retrait - largeur) / 2;
    const int y = (h_ - canvas_.TextHeight(legende)) / 2 + dy;
    EcritFormule(canvas_, x, y, kSansLimite, kSansLimite, police, kFondAucun, legende);
    canvas_.Font.Height = police_.Height;
  }

  void FixeDecalageLegende(int dy) { decalageLegende_ = dy; }

  // Bevelled faces: the whole glyph in clFace, the up face lightened toward its middle, the
  // disabled face in clDisabled, the down face in clDown; raised bevels on the up and disabled
  // faces, sunken ones on the clicked and down faces. `legende(face)` writes each caption as
  // soon as its face is painted.
  template <typename Legende>
  void FacesBiseautees(TColor clFace, TColor clDisabled, TColor clDown, int bevel,
                       Legende legende) {
    Remplit(0, 0, 4 * g_, h_, clFace);
    FaceHautEclaircieAuMilieu(clFace);
    Biseau(0, bevel, clFace, true);
    legende(0);
    Remplit(x0(1), 0, x0(2), h_, clDisabled);
    Biseau(1, bevel, clDisabled, true);
    legende(1);
    Biseau(2, bevel, clFace, false);
    legende(2);
    Remplit(x0(3), 0, x0(4), h_, clDown);
    Biseau(3, bevel, clDown, false);
    legende(3);
    Marqueurs(kMarqueurFacesUnies);
  }

 private:
  TCanvas canvas_;
  TFont police_;
  int h_;
  int g_;
  int f_;
  int decalageLegende_ = 0;
};

// A bitmap with room for four faces of at least one pixel that a painter can draw on.
bool PeutPeindre(const QImage& bitmap) {
  return !bitmap.isNull() && bitmap.width() >= 4 && bitmap.height() >= 1;
}

}  // namespace

void PrepareGlyphe4Etats(TSpeedButton& bouton) {
  bouton.NumGlyphs = 4;
  RedimensionneGlyphe4Etats(bouton);
}

void PrepareSB4Etats(TSpeedButton& bouton, int groupIndex) {
  PrepareGlyphe4Etats(bouton);
  bouton.GroupIndex = groupIndex;
}

void RedimensionneGlyphe4Etats(TSpeedButton& bouton) {
  const int largeur = 4 * bouton.Width + 16, hauteur = bouton.Height + 4;
  // A glyph of that size that nothing else shares is whitened where it is: the faces are drawn
  // anew at each change of colours or texts, and a new picture each time would cost as much
  // memory again.
  if (bouton.Height > 0 && bouton.Glyph.width() == largeur && bouton.Glyph.height() == hauteur &&
      bouton.Glyph.format() == QImage::Format_RGB888 && bouton.Glyph.isDetached()) {
    bouton.Glyph.fill(Qt::white);
    return;
  }
  bouton.Glyph = NouveauGlyphe(largeur, hauteur);
}

void DessineFacesBouton(QImage& bitmap, TColor clFace, TColor clDisabled, TColor clDown,
                        TColor clTexteActif, TColor clTexteInactif, int dy, int bevel,
                        const QString& caption, const TFont& font, int style) {
  if (style < 0 || style > 2 || !PeutPeindre(bitmap)) return;
  Faces faces(bitmap, font);
  const int g = faces.g();
  const int h = faces.h();
  if (style == 0) {
    faces.FixeDecalageLegende(dy);
    faces.FacesBiseautees(clFace, clDisabled, clDown, bevel, [&](int face) {
      faces.LegendeSimple(face, caption, face == 1 ? kGrisLegendeInactive : font.Color);
    });
    return;
  }
  faces.Brillant(0, g - 2, h - 2, EclaircitCouleur(clFace, 30));
  faces.BrillantPlein(1, clDisabled);
  faces.BrillantPlein(2, clFace);
  faces.BrillantPlein(3, AssombritCouleur(clDown, 5));
  if (style == 2) {
    const int b = bevel;
    faces.Cadre(0, clTexteActif, 5, b, b, b + 4, 5, b + 4);
    faces.Cadre(1, clTexteInactif, b, b, b, b + 4, b, b + 4);
    faces.Cadre(2, clTexteActif, 5, 5, 5, 9, 0, 9);
    faces.Cadre(3, clTexteActif, 5, 5, 5, 9, 0, 9);
  }
  faces.Marqueurs(kMarqueurFacesUnies);
}

void DessineFacesBoutonStyle(QImage& bitmap, TColor clFace, TColor clDisabled, TColor clDown,
                             TColor clTexteActif, TColor clTexteInactif, TColor clTexteDown,
                             int dy, int dx, int bevel, const QString& caption, const TFont& font,
                             int style) {
  if (style < 0 || style > 3 || !PeutPeindre(bitmap)) return;
  const TColor couleurs[4] = {clTexteActif, clTexteInactif, clTexteDown, clTexteDown};
  Faces faces(bitmap, font);
  const int g = faces.g();
  const int h = faces.h();
  if (style == 0) {
    faces.FacesBiseautees(clFace, clDisabled, clDown, bevel, [&](int face) {
      faces.LegendeScientifique(face, caption, couleurs[face], dx, 0, dy);
    });
    return;
  }
  if (style == 3) {
    for (int face = 0; face < 4; ++face)
      faces.LegendeScientifique(face, caption, couleurs[face], dx, 4, dy - 1);
    faces.canvas().Font = font;
    return;
  }
  const TColor fondHaut = EclaircitCouleur(clFace, 30);
  const TColor fondBas = AssombritCouleur(clDown, 5);
  faces.BrillantPlein(0, fondHaut);
  faces.BrillantPlein(1, EclaircitCouleur(clDisabled, 2));
  faces.BrillantPlein(2, clFace);
  faces.BrillantPlein(3, fondBas);
  faces.Reflet(0, EclaircitCouleur(fondHaut, 52), EclaircitCouleur(fondHaut, 85),
               EclaircitCouleur(fondHaut, 25), EclaircitCouleur(fondHaut, 12));
  faces.Reflet(2, EclaircitCouleur(clFace, 52), EclaircitCouleur(clFace, 60),
               EclaircitCouleur(clFace, 25), EclaircitCouleur(clFace, 12));
  faces.Reflet(3, AssombritCouleur(fondBas, 25), AssombritCouleur(fondBas, 30),
               AssombritCouleur(fondBas, 10), AssombritCouleur(fondBas, 5));
  for (int face = 0; face < 4; ++face)
    faces.LegendeScientifique(face, caption, couleurs[face], dx, 0, dy);
  if (style == 2) {
    TCanvas& canvas = faces.canvas();
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.Pen.Style = platform::psSolid;
    canvas.Pen.Color = MelangeCouleurs(clTexteActif, 0x808080, 35);
    canvas.Rectangle(1, 1, g - 3, h - 3);
    canvas.Pen.Color = kContourInactif;
    canvas.Rectangle(g + 1, 1, 2 * g - 3, h - 3);
    canvas.Pen.Color = platform::clBlack;
    canvas.Rectangle(2 * g, 0, 3 * g - 2, h - 2);
    canvas.Rectangle(3 * g + 1, 1, 4 * g - 3, h - 3);
  }
  faces.Marqueurs(kMarqueurFacesBrillantes);
}

void HabilleBouton(TSpeedButton& bouton, TColor clFace, TColor clDisabled, TColor clDown,
                   TColor clTexteActif, TColor clTexteInactif, TColor clTexteDown, int dy,
                   int bevel, const QString& caption, const TFont& font, int style) {
  DessineFacesBoutonStyle(bouton.Glyph, clFace, clDisabled, clDown, clTexteActif, clTexteInactif,
                          clTexteDown, dy, 0, bevel, caption, font, style);
  bouton.NumGlyphs = 4;
  bouton.Spacing = 0;
  bouton.Margin = -1;
}
