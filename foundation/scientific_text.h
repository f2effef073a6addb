#pragma once
// Scientific text: labels with superscripts, subscripts and Greek letters ("U(2)" for U
// squared, "U[eff]" for an index, "//2w//1" for omega), measured and drawn on a canvas.
//
// Markup, and the control character that coding puts in its place:
//   "//1"  the following characters in font 1 (the base font)          7
//   "//2"  the following characters in font 2 (the symbol font)        8
//   "("    start of a superscript                                      9
//   ")"    end of a superscript                                       10
//   "["    start of a subscript                                       11
//   "]"    end of a subscript                                         12
//   "((", "))", "[[", "]]"  one literal bracket
// A state holds until the next control character: 9 and 11 set the superscript and subscript
// states (they never nest; the later one replaces the earlier), 10 and 12 both return to the
// normal state whatever was open, 7 and 8 switch the font and keep the state. Text written
// directly in coded form (a number with control characters 9 and 10 around its exponent)
// draws the same as its markup. Unbalanced markup is harmless: nothing is ever read past the
// end of the text, and a lone end marker simply returns to the normal state.
#include <QString>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"

inline constexpr char16_t kCodePolice1 = 7;
inline constexpr char16_t kCodePolice2 = 8;
inline constexpr char16_t kCodeDebutExposant = 9;
inline constexpr char16_t kCodeFinExposant = 10;
inline constexpr char16_t kCodeDebutIndice = 11;
inline constexpr char16_t kCodeFinIndice = 12;

// Any value at or below this one means "no colour" for the optional background and contour.
inline constexpr platform::TColor kSansCouleur = -1000;

// Codes the markup in place (font switches and brackets). Coding a coded text again turns its
// literal brackets into script markers.
void CodeChaineScientifique(QString& texte);
// Codes only the brackets; "//1" and "//2" stay as they are.
void CodeCrochetsScientifiques(QString& texte);

enum class EtatScript { Normal, Exposant, Indice };

// One run of a coded text between control characters, with the font and state it is drawn in.
struct SegmentScientifique {
  QString texte;
  int police = 1;  // 1 or 2
  EtatScript etat = EtatScript::Normal;
};

// The non-empty runs of a coded text, in order. The walk starts in font 1, normal state.
std::vector<SegmentScientifique> SegmentsScientifiques(const QString& code);

// A marked-up text measured and drawn with two fonts, an anchor corner, an optional background
// box and an optional halo or embossed effect. Set the colours before drawing: they all start
// black.
class TTexteScientifique {
 public:
  TTexteScientifique() = default;

  QString texte = QStringLiteral("Texte");  // coded
  QString police1 = QStringLiteral("Arial");
  QString police2 = QStringLiteral("Symbol");
  int hPolice1 = 12;  // canvas font heights: positive cell height, negative character height
  int hPolice2 = 12;
  int lTexte = 0;  // set by dimensions
  int hTexte = 0;
  int optionPos = 0;  // anchor: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
  int optionG = 0;    // effect: 0 none, 1 halo in clContour, 2 embossed
  int decaPosV = 0;   // from the anchor to the top of the text, set when drawing
  int decaPosH = 0;   // from the anchor to the left of the text, set when drawing
  platform::TColor clTexte = 0;
  platform::TColor clFond = 0;  // kSansCouleur or below: no background
  platform::TColor clContour = 0;

  void setTexte(const QString& s1);
  void setTexte(platform::TCanvas& canvas1, const QString& s1);
  void codeChaine();
  void setPolices(const QString& police10, const QString& police20, int hpolice10, int hpolice20);
  void setCouleurs(platform::TColor clTexte1, platform::TColor clFond1,
                   platform::TColor clContour1);
  void setParametres(int optionPos1, int optionG1, platform::TColor clTexte1,
                     platform::TColor clFond1, platform::TColor clContour1, const QString& police10,
                     const QString& police20, int hpolice10, int hpolice20);

  // Measures texte into lTexte and hTexte. Leaves the canvas with a clear brush, a plain style,
  // the text colour and font 1 at hPolice1 (an empty texte leaves the canvas untouched).
  void dimensions(platform::TCanvas& canvas1);
  // Draws the coded text s1 with its top-left at (x2, y2) in colour cl1, without background.
  void ecritTexte(platform::TCanvas& canvas1, int x2, int y2, platform::TColor cl1,
                  const QString& s1);
  // Draws texte at the anchor point with background and effect.
  void ecritFormuleG(platform::TCanvas& canvas1, int x2, int y2);
  void ecritFormuleG(platform::TCanvas& canvas1, int x2, int y2, const QString& s1);
  void ecritFormuleG(platform::TCanvas& canvas1, int x2, int y2, int optionPos1, int optionG1,
                     platform::TColor clTexte1, platform::TColor clFond1,
                     platform::TColor clContour1, const QString& police10, const QString& police20,
                     int hpolice10, int hpolice20, const QString& s1);
};
