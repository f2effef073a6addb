/*
 * Draws labels and formulas with superscripts and subscripts on a canvas, and measures their
 * width. The public functions first turn the text into a coded string, which is split into runs of
 * one script state; the widths come from joined strings, while the drawing goes run by run. The
 * pen position links the runs: each starts where the previous one left the pen, so they must be
 * written in order. The canvas is shared state, and only part of it is put back after drawing.
 */
#include "foundation/scientific_labels.h"

#include <cstdlib>
#include <vector>

#include "foundation/numbers.h"

using platform::TCanvas;
using platform::TColor;

namespace {

// The runs of a coded label between changes of script state. Control characters are never
// part of a run: a marker that leaves the state as it is, or a font switch, is skipped rather
// than drawn as a character.
std::vector<SegmentScientifique> Morceaux(const QString& code) {
  std::vector<SegmentScientifique> morceaux;
  for (const SegmentScientifique& segment : SegmentsScientifiques(code)) {
    // Neighbouring segments in the same state become one run, so the number of runs, which sets
    // the total contour gap, counts only real changes of state.
    if (!morceaux.empty() && morceaux.back().etat == segment.etat) {
      morceaux.back().texte += segment.texte;
    } else {
      morceaux.push_back(segment);
      morceaux.back().police = 1;
    }
  }
  return morceaux;
}

// The text of a label gathered by script state; the order between states is lost, so it serves for
// measuring, not for drawing.
struct Textes {
  QString normal;
  QString exposant;
  QString indice;
};

Textes Repartit(const std::vector<SegmentScientifique>& morceaux) {
  Textes t;
  for (const SegmentScientifique& m : morceaux) {
    switch (m.etat) {
      case EtatScript::Normal:
        t.normal += m.texte;
        break;
      case EtatScript::Exposant:
        t.exposant += m.texte;
        break;
      case EtatScript::Indice:
        t.indice += m.texte;
        break;
    }
  }
  return t;
}

// A solid brush of the background colour, or a clear one when there is no background.
void ChoisitFond(TCanvas& canvas, TColor clFond) {
  if (clFond > kSansCouleur) {
    canvas.Brush.SetColor(clFond);
    canvas.Brush.SetStyle(platform::bsSolid);
  } else {
    canvas.Brush.SetStyle(platform::bsClear);
  }
}

}  // namespace

void EcritEtiquette(TCanvas& canvas, int x, int y, int limiteDroite, int limiteBas, int alignement,
                    int effet, TColor clTexte, TColor clFond, TColor clContour,
                    const QString& texte) {
  QString code = texte;
  CodeChaineScientifique(code);
  const platform::TBrushStyle styleBrosse = canvas.Brush.Style();
  // The height is kept rather than the size: the size used below is an absolute value and could
  // not bring back a negative one.
  const int hauteurPolice = canvas.Font.Height;
  const int taille = std::abs(canvas.Font.Size());
  // Integer division rounds down: size 10 gives 7 for the scripts.
  const int taillePetite = (3 * taille) / 4;
  ChoisitFond(canvas, clFond);
  const int h = canvas.TextHeight(QStringLiteral("Tp"));
  const int m = h / 4;

  const std::vector<SegmentScientifique> morceaux = Morceaux(code);
  const Textes textes = Repartit(morceaux);
  canvas.Font.SetSize(taille);
  int w = canvas.TextWidth(textes.normal);
  const int chute = canvas.TextHeight(QStringLiteral("Tp")) / 2;
  canvas.Font.SetSize(taillePetite);
  w += canvas.TextWidth(textes.exposant + textes.indice);
  // With a contour every run is written two pixels right of the pen; the width used for the
  // alignment, the clamping and the box includes those gaps.
  int ecart = 0;
  if (clContour > kSansCouleur) {
    ecart = 2;
    w += ecart * static_cast<int>(morceaux.size());
  }

  // By default x, y is the box's top left corner; 1 makes it the bottom right, 2 the top right, 4
  // the bottom left. 5 centres the box between x and the right limit: x = 10, limit 110, w = 40, m
  // = 5 shifts by 25, leaving 25 on each side.
  switch (alignement) {
    case 1:
      x -= w + 2 * m;
      y -= h;
      break;
    case 2:
      x -= w + 2 * m;
      break;
    case 4:
      y -= h;
      break;
    case 5:
      x += (limiteDroite - x - w - 2 * m) / 2;
      break;
    default:
      break;
  }
  // A bottom limit of 0 or less is no limit: y is kept below it only when there is one.
  if (limiteDroite > 0) {
    x = ArrondiMin(static_cast<float>(x), static_cast<float>(limiteDroite - (2 * m + w)));
    if (limiteBas > 0) y = ArrondiMin(static_cast<float>(y), static_cast<float>(limiteBas - 2 * m));
  }
  // Applied after the right and bottom limits, so a box too large for the space keeps its left and
  // top edges visible.
  if (limiteBas > 0) {
    x = ArrondiMax(static_cast<float>(x), 0.0f);
    y = ArrondiMax(static_cast<float>(y), 0.0f);
  }

  if (clFond > kSansCouleur) {
    canvas.Pen.Style = platform::psClear;
    canvas.Brush.SetColor(clFond);
    canvas.Brush.SetStyle(platform::bsSolid);
    canvas.Rectangle(x, y, x + w + 2 * m, y + h + 2);
  }

  auto ecrit = [&](int px, int py, TColor couleur) {
    // A solid brush would fill behind each run and cover the copies written by earlier passes.
    canvas.Brush.SetStyle(platform::bsClear);
    canvas.MoveTo(px + m - 1, py);
    canvas.Font.SetSize(taille);
    canvas.Font.Color = couleur;
    for (const SegmentScientifique& morceau : morceaux) {
      canvas.Font.SetSize(morceau.etat == EtatScript::Normal ? taille : taillePetite);
      // An exponent needs no shift: its smaller font starts at the same top as the normal text, so
      // it already sits high.
      const int decalage = morceau.etat == EtatScript::Indice ? chute : 0;
      canvas.TextOut(canvas.PenPos().x() + ecart, py + decalage, morceau.texte);
    }
  };
  // Effect 1 surrounds the text with copies one pixel away on every side; effect 2 puts black
  // below and to the right and white above and to the left, for a raised look.
  if (effet == 1) {
    canvas.Brush.SetStyle(platform::bsClear);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) ecrit(x + dx, y + dy, clContour);
  } else if (effet == 2) {
    ecrit(x + 1, y + 1, platform::clBlack);
    ecrit(x, y + 1, platform::clBlack);
    ecrit(x + 1, y, platform::clBlack);
    ecrit(x + 1, y - 1, platform::clBlack);
    ecrit(x - 1, y - 1, platform::clWhite);
    ecrit(x - 1, y, platform::clWhite);
    ecrit(x, y - 1, platform::clWhite);
  }
  // Must come last, so that the text lies over the copies.
  ecrit(x, y, clTexte);

  canvas.Brush.SetStyle(styleBrosse);
  canvas.Font.Height = hauteurPolice;
}

int LargeurTexteScientifique(TCanvas& canvas, const QString& texte) {
  QString code = texte;
  CodeCrochetsScientifiques(code);
  const Textes textes = Repartit(Morceaux(code));
  // Measured before the size changes, so the margin of two "w" follows the caller's font.
  const int largeurW = canvas.TextWidth(QStringLiteral("w"));
  const int hauteurPolice = canvas.Font.Height;
  const int taille = std::abs(canvas.Font.Size());
  canvas.Font.SetSize(taille);
  const int normal = canvas.TextWidth(textes.normal);
  canvas.Font.SetSize((3 * taille) / 4);
  const int scripts = canvas.TextWidth(textes.exposant + textes.indice);
  canvas.Font.Height = hauteurPolice;
  return largeurW * 2 + normal + scripts;
}

void EcritFormule(TCanvas& canvas, int x, int y, int limiteDroite, int limiteBas,
                  const platform::TFont& police, TColor clFond, const QString& texte) {
  QString code = texte;
  CodeCrochetsScientifiques(code);
  // Everything below is measured with this font, which stays on the canvas afterwards, at the size
  // of the last run written.
  canvas.Font = police;
  const int taille = std::abs(canvas.Font.Size());
  const int u = taille / 5;
  const int taillePetite = (3 * taille) / 5;
  ChoisitFond(canvas, clFond);
  const int h = canvas.TextHeight(QStringLiteral("Tp"));
  const int largeurW = canvas.TextWidth(QStringLiteral("w"));
  const int t = h / 3;
  // Room above and below is reserved only for the scripts present: h = 24 gives 8 for each.
  const int haut = code.contains(QChar(kCodeDebutExposant)) ? t : 0;
  const int bas = code.contains(QChar(kCodeDebutIndice)) ? t : 0;
  const std::vector<SegmentScientifique> morceaux = Morceaux(code);
  QString plein;
  for (const SegmentScientifique& m : morceaux) plein += m.texte;
  canvas.Font.SetSize(taille);
  // The scripts are measured at full size too, so the box is normally a little wider than the
  // text.
  const int largeurP = canvas.TextWidth(plein);

  // A bottom limit of 0 or less is no limit: y is kept above it only when there is one.
  if (limiteDroite > 0) {
    x = std::min(x, limiteDroite - largeurP - largeurW);
    if (limiteBas > 0) y = std::min(y, limiteBas - (2 * t + haut + bas));
  }
  if (limiteBas > 0) {
    x = std::max(x, largeurW);
    y = std::max(y, haut);
  }

  canvas.Pen.Style = platform::psClear;
  if (clFond > kSansCouleur)
    canvas.Rectangle(x, y, x + largeurP + 2 * largeurW, y + h + haut + bas + 2);
  canvas.MoveTo(x + largeurW, y + 1);
  for (const SegmentScientifique& m : morceaux) {
    switch (m.etat) {
      case EtatScript::Normal:
        canvas.Font.SetSize(taille);
        canvas.TextOut(canvas.PenPos().x(), y + haut, m.texte);
        break;
      case EtatScript::Exposant:
        canvas.Font.SetSize(taillePetite);
        // With t = 8, u = 3 and haut = 8, normal text starts at y + 8, an exponent at y + 3 and an
        // index at y + 19.
        canvas.TextOut(canvas.PenPos().x(), y + haut + u - t, m.texte);
        break;
      case EtatScript::Indice:
        canvas.Font.SetSize(taillePetite);
        canvas.TextOut(canvas.PenPos().x(), y + haut + u + t, m.texte);
        break;
    }
  }
  canvas.Pen.Style = platform::psSolid;
}
