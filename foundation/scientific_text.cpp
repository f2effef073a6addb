/*
 * Turns marked-up text into its coded form, cuts that into runs of one font and one script state,
 * and measures or draws the runs on a canvas. setTexte codes the text once; dimensions and
 * ecritTexte each cut it again and apply the same proportions, so a change to the script size, the
 * shifts or the baseline in one belongs in the other too. ecritFormuleG measures, places the text
 * from its anchor, fills the box, writes the effect copies and writes the text itself last.
 */
#include "foundation/scientific_text.h"

#include <algorithm>
#include <limits>

using platform::TCanvas;
using platform::TColor;

namespace {

bool EstCrochet(QChar c) {
  return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[') ||
         c == QLatin1Char(']');
}

char16_t CodeDuCrochet(QChar c) {
  switch (c.unicode()) {
    case u'(':
      return kCodeDebutExposant;
    case u')':
      return kCodeFinExposant;
    case u'[':
      return kCodeDebutIndice;
    default:
      return kCodeFinIndice;
  }
}

// One pass from left to right, pairing equal brackets as they come: "U(2)" gives U, 9, 2, 10,
// while "(((" gives one literal bracket and then a start marker.
void Code(QString& texte, bool avecPolices) {
  QString code;
  code.reserve(texte.size());
  const qsizetype n = texte.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = texte[i];
    // The bound i + 2 < n keeps the look-ahead inside the text; a final "//" stays as two slashes.
    if (avecPolices && c == QLatin1Char('/') && i + 2 < n && texte[i + 1] == QLatin1Char('/') &&
        (texte[i + 2] == QLatin1Char('1') || texte[i + 2] == QLatin1Char('2'))) {
      code += QChar(texte[i + 2] == QLatin1Char('1') ? kCodePolice1 : kCodePolice2);
      i += 3;
    } else if (EstCrochet(c)) {
      if (i + 1 < n && texte[i + 1] == c) {
        code += c;  // a doubled bracket is one literal bracket
        i += 2;
      } else {
        code += QChar(CodeDuCrochet(c));
        ++i;
      }
    } else {
      code += c;
      ++i;
    }
  }
  texte = code;
}

// Heights and offsets are small in practice; the arithmetic is done wide and brought back so
// that absurd heights cannot overflow.
int VersInt(long long v) {
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Widened before the sign change, since the opposite of the lowest int does not fit an int.
long long Magnitude(int h) { return h < 0 ? -static_cast<long long>(h) : h; }

}  // namespace

void CodeChaineScientifique(QString& texte) { Code(texte, true); }

void CodeCrochetsScientifiques(QString& texte) { Code(texte, false); }

std::vector<SegmentScientifique> SegmentsScientifiques(const QString& code) {
  std::vector<SegmentScientifique> segments;
  SegmentScientifique courant;
  // Closes the current run but keeps its font and state, so a font switch inside a superscript
  // stays a superscript. It has to run before courant changes, or the characters already gathered
  // would take the new font or state. Two markers in a row add no run.
  auto termine = [&segments, &courant]() {
    if (!courant.texte.isEmpty()) segments.push_back(courant);
    courant.texte.clear();
  };
  for (const QChar c : code) {
    switch (c.unicode()) {
      case kCodePolice1:
        termine();
        courant.police = 1;
        break;
      case kCodePolice2:
        termine();
        courant.police = 2;
        break;
      case kCodeDebutExposant:
        termine();
        courant.etat = EtatScript::Exposant;
        break;
      case kCodeDebutIndice:
        termine();
        courant.etat = EtatScript::Indice;
        break;
      case kCodeFinExposant:
      case kCodeFinIndice:
        termine();
        courant.etat = EtatScript::Normal;
        break;
      default:
        courant.texte += c;
    }
  }
  termine();
  return segments;
}

void TTexteScientifique::setTexte(const QString& s1) {
  texte = s1;
  codeChaine();
}

void TTexteScientifique::setTexte(TCanvas& canvas1, const QString& s1) {
  setTexte(s1);
  dimensions(canvas1);
}

void TTexteScientifique::codeChaine() { CodeChaineScientifique(texte); }

// Only stores the fonts: lTexte and hTexte keep their old values until dimensions runs again.
void TTexteScientifique::setPolices(const QString& police10, const QString& police20, int hpolice10,
                                    int hpolice20) {
  police1 = police10;
  police2 = police20;
  hPolice1 = hpolice10;
  hPolice2 = hpolice20;
}

void TTexteScientifique::setCouleurs(TColor clTexte1, TColor clFond1, TColor clContour1) {
  clTexte = clTexte1;
  clFond = clFond1;
  clContour = clContour1;
}

void TTexteScientifique::setParametres(int optionPos1, int optionG1, TColor clTexte1,
                                       TColor clFond1, TColor clContour1, const QString& police10,
                                       const QString& police20, int hpolice10, int hpolice20) {
  setPolices(police10, police20, hpolice10, hpolice20);
  setCouleurs(clTexte1, clFond1, clContour1);
  optionPos = optionPos1;
  optionG = optionG1;
}

void TTexteScientifique::dimensions(TCanvas& canvas1) {
  lTexte = 0;
  hTexte = 0;
  if (texte.isEmpty()) return;
  canvas1.Brush.SetStyle(platform::bsClear);
  canvas1.Font.Style = {};
  canvas1.Font.Color = clTexte;
  canvas1.Font.Name = police1;
  canvas1.Font.Height = hPolice1;
  // Taken in font 1 before the loop changes the font: 17/21 of this height is the baseline shared
  // by all runs, whatever their own size.
  const long long r = canvas1.TextHeight(QStringLiteral("P = mg"));
  long long largeur = 0;
  long long hauteur = 0;
  for (const SegmentScientifique& segment : SegmentsScientifiques(texte)) {
    const int h = segment.police == 1 ? hPolice1 : hPolice2;
    canvas1.Font.Name = segment.police == 1 ? police1 : police2;
    canvas1.Font.Height = h;
    const long long t = canvas1.TextHeight(QStringLiteral("Tp"));
    long long hauteurSegment = h;
    long long decalage = 0;
    if (segment.etat == EtatScript::Exposant) {
      hauteurSegment = (3LL * h) / 4;
      decalage = -((6 * t) / 19);
    } else if (segment.etat == EtatScript::Indice) {
      hauteurSegment = (3LL * h) / 4;
      decalage = t / 6;
    }
    canvas1.Font.Height = VersInt(hauteurSegment);
    // Bottom edge of the run, counted from the top of the text; the lowest one gives the height.
    // With h, r and t at 20 and each run as tall as its font height, a normal run gives 20 + 16 -
    // 16 = 20, a superscript 15 + 16 - 12 - 6 = 13 and a subscript 15 + 16 - 12 + 3 = 22, so the
    // subscript makes the text taller.
    hauteur = std::max(hauteur, canvas1.TextHeight(segment.texte) + (17 * r) / 21 -
                                    (17 * hauteurSegment) / 21 + decalage);
    largeur += canvas1.TextWidth(segment.texte);
  }
  // The runs were measured in their own fonts; the canvas is left in font 1.
  canvas1.Font.Name = police1;
  canvas1.Font.Height = hPolice1;
  lTexte = VersInt(largeur);
  hTexte = VersInt(hauteur);
}

void TTexteScientifique::ecritTexte(TCanvas& canvas1, int x2, int y2, TColor cl1,
                                    const QString& s1) {
  canvas1.Brush.SetStyle(platform::bsClear);
  canvas1.Font.Style = {};
  canvas1.Font.Name = police1;
  canvas1.Font.Height = VersInt(-Magnitude(hPolice1));
  canvas1.Font.Color = cl1;
  const long long y0 = y2 + (17LL * canvas1.TextHeight(QStringLiteral("mPg"))) / 21;
  canvas1.MoveTo(x2, VersInt(y0));
  for (const SegmentScientifique& segment : SegmentsScientifiques(s1)) {
    const long long h = Magnitude(segment.police == 1 ? hPolice1 : hPolice2);
    canvas1.Font.Name = segment.police == 1 ? police1 : police2;
    canvas1.Font.Height = VersInt(-h);
    const long long t = canvas1.TextHeight(QStringLiteral("Tp"));
    long long hauteurSegment = h;
    long long decalage = 0;
    if (segment.etat == EtatScript::Exposant) {
      hauteurSegment = (3 * h) / 4;
      decalage = -((6 * t) / 19);
    } else if (segment.etat == EtatScript::Indice) {
      hauteurSegment = (3 * h) / 4;
      decalage = t / 6;
    }
    canvas1.Font.Height = VersInt(hauteurSegment);
    // Hangs the run from the baseline: with y0 = 117, h = 20 and t = 21 the top falls at 101 for a
    // normal run, 99 for a superscript and 108 for a subscript. The x comes from the pen, so the
    // runs follow one another only if TextOut moves the pen to the end of what it wrote.
    canvas1.TextOut(canvas1.PenPos().x(), VersInt(y0 - (17 * hauteurSegment) / 21 + decalage),
                    segment.texte);
  }
}

void TTexteScientifique::ecritFormuleG(TCanvas& canvas1, int x2, int y2) {
  if (texte.isEmpty()) return;
  // The caller's brush style and font come back afterwards (the font colour and the pen style
  // do not). The height is kept exactly, rather than through the rounded point size.
  const platform::TBrushStyle styleBrosse = canvas1.Brush.Style();
  const int hauteurPolice = canvas1.Font.Height;
  const QString nomPolice = canvas1.Font.Name;

  // Has to come after the saves above, because it changes the brush and the font, and before the
  // switch, which needs lTexte and hTexte: with a width of 40, anchor 1 at x2 = 100 starts the
  // text at x = 60.
  dimensions(canvas1);
  switch (optionPos) {
    case 0:
      decaPosH = 0;
      decaPosV = 0;
      break;
    case 1:
      decaPosH = -lTexte;
      decaPosV = 0;
      break;
    case 2:
      decaPosH = -lTexte;
      decaPosV = -hTexte;
      break;
    case 3:
      decaPosH = 0;
      decaPosV = -hTexte;
      break;
    default:
      break;
  }
  const int x = VersInt(static_cast<long long>(x2) + decaPosH);
  const int y = VersInt(static_cast<long long>(y2) + decaPosV);
  if (clFond > kSansCouleur) {
    canvas1.Pen.Style = platform::psClear;
    canvas1.Brush.SetColor(clFond);
    canvas1.Brush.SetStyle(platform::bsSolid);
    // With a clear pen the box covers lTexte × hTexte pixels from (x, y).
    canvas1.Rectangle(x, y, VersInt(static_cast<long long>(x) + lTexte + 1),
                      VersInt(static_cast<long long>(y) + hTexte + 1));
  } else {
    canvas1.Brush.SetStyle(platform::bsClear);
  }
  if (optionG == 1) {
    // Nine copies, the centre included, go under the final text; the halo reaches one pixel beyond
    // the measured box.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) ecritTexte(canvas1, x + dx, y + dy, clContour, texte);
  } else if (optionG == 2) {
    // Black copies mostly to the right and below, then white ones to the left and above; where
    // they overlap, white wins because it is written later.
    ecritTexte(canvas1, x + 1, y + 1, platform::clBlack, texte);
    ecritTexte(canvas1, x, y + 1, platform::clBlack, texte);
    ecritTexte(canvas1, x + 1, y, platform::clBlack, texte);
    ecritTexte(canvas1, x + 1, y - 1, platform::clBlack, texte);
    ecritTexte(canvas1, x - 1, y - 1, platform::clWhite, texte);
    ecritTexte(canvas1, x - 1, y, platform::clWhite, texte);
    ecritTexte(canvas1, x, y - 1, platform::clWhite, texte);
  }
  ecritTexte(canvas1, x, y, clTexte, texte);

  canvas1.Brush.SetStyle(styleBrosse);
  canvas1.Font.Height = hauteurPolice;
  canvas1.Font.Name = nomPolice;
}

void TTexteScientifique::ecritFormuleG(TCanvas& canvas1, int x2, int y2, const QString& s1) {
  setTexte(s1);
  // For a non-empty text this already puts font 1 and a clear brush on the canvas, so these are
  // what the next call saves and puts back.
  dimensions(canvas1);
  ecritFormuleG(canvas1, x2, y2);
}

void TTexteScientifique::ecritFormuleG(TCanvas& canvas1, int x2, int y2, int optionPos1,
                                       int optionG1, TColor clTexte1, TColor clFond1,
                                       TColor clContour1, const QString& police10,
                                       const QString& police20, int hpolice10, int hpolice20,
                                       const QString& s1) {
  setTexte(s1);
  // Still measures with the fonts set earlier; the sizes that place the text come from the last
  // call, which measures again after setParametres.
  dimensions(canvas1);
  setParametres(optionPos1, optionG1, clTexte1, clFond1, clContour1, police10, police20, hpolice10,
                hpolice20);
  ecritFormuleG(canvas1, x2, y2);
}
