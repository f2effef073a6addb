#pragma once
// Bitmap fonts of the OpenGL screen and the scientific text drawn with them.
//
// A TPoliceGL holds one display list per character code 32 to 255 (glBitmap of the glyph Qt
// rasterises for that code; codes the face has no glyph for get an empty list) in the context
// that is current when it is created. Texts are 8-bit: each character is a byte, Latin-1, and
// the "symbol" face (any case) shows the Greek letter of each Latin one ("W" is Omega, "f" phi).
//
// Markup, coded as the GDI scientific text codes it: "(" 9 superscript, ")" 10 back to the base
// line, "[" 11 subscript, "]" 12 back to the base line, doubled brackets one literal bracket;
// the scientific text also codes "//1" and "//2" (7 and 8, font 1 and font 2).
//
// In the scene, text advances toward -y (larger y is further left) and z is up.
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

#include "scope/screen/gl_records.h"

class TTXqOpenGL1;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

inline constexpr int kPremierCodePoliceGL = 32;

// One character of a bitmap font as the OpenGL screen draws it: its points (1 where Qt's
// unsmoothed glyph covers more than half of the pixel, rows top down), the place of their
// top-left corner from the pen on the base line (y down), and the pen's advance. A code the
// face has no glyph for gives no points.
struct TGlypheGL {
  QImage points;
  QPoint coin;
  int avance = 0;
};
TGlypheGL GlypheGL(const QString& nomFont, int taille, int code);
inline constexpr int kNbCodesPoliceGL = 224;  // 32 to 255

// A text a font wrote: the start of its base line in the scene (the raster position) and what
// it covers in pixels from there: its width to the right, its rise above the base line and its
// drop below it.
struct TTexteEcritGL {
  float y = 0, z = 0;
  int largeur = 0, montee = 0, descente = 0;
};

// While one lives, every text the fonts write, straight into the frame or into a display list
// being compiled, is added to the list given, which it empties first. The one made before it
// takes over again at its end.
class TReleveTextesGL {
 public:
  explicit TReleveTextesGL(std::vector<TTexteEcritGL>& textes);
  ~TReleveTextesGL();
  TReleveTextesGL(const TReleveTextesGL&) = delete;
  TReleveTextesGL& operator=(const TReleveTextesGL&) = delete;
  // The list of the one living now (none: nullptr).
  static std::vector<TTexteEcritGL>* Courant();

 private:
  std::vector<TTexteEcritGL>* precedent_;
};

class TPoliceGL {
 public:
  // Rasterises the face at the cell height Taille1 into the lists (none without a current
  // context: GLLPolice stays 0 and nothing is ever written). The manager is not needed.
  TPoliceGL(TTXqOpenGL1* gestionnaire, const QString& nomFont1, int Taille1);
  // Deletes the lists (the context they were made in must be current).
  ~TPoliceGL();
  TPoliceGL(const TPoliceGL&) = delete;
  TPoliceGL& operator=(const TPoliceGL&) = delete;

  void Ecrit(float X1, float Y1, float Z1, const QString& texte) const;
  void Ecrit(float X1, float Y1, float Z1, const QString& texte, const TMateriau& mat1) const;
  void EcritFormuleG(float X1, float Y1, float Z1, float ech1, TAlignment alignement,
                     const TMateriau& mat1, const QString& s1) const;
  void EcritFormuleG(float X1, float Y1, float Z1, float ech1, TAlignment alignement,
                     const QString& s1) const;
  void EcritFormuleG(float X1, float Y1, float Z1, float ech1, const QString& s1) const;
  void EcritFormuleG(float X1, float Y1, float Z1, float ech1, float coDiv1,
                     const QString& s1) const;
  // Estimated width in scene units of the text without its markup.
  float LongueurTexteGL(float ech1, const QString& s1) const;
  // Width in pixels of the text as Ecrit draws it: the advances of its characters' glyphs
  // (characters the face has no glyph for, and codes below 32, advance nothing).
  int LargeurPixels(const QString& texte) const;
  // Replaces the markup (brackets only) by its codes.
  static void code(QString& s1);
  // s1 coded, then without the codes 9 to 12.
  static QString simplifie(const QString& s1);
  // The character the face draws for an 8-bit code.
  static QChar CaractereDuCode(int code, bool symbole);

  int GLLPolice = 0;
  int taille = 0;
  TMateriau materiauP;
  QString nomFont;

 private:
  void compileGlyphes();
};

class TTexteScientifiqueGL {
 public:
  TTexteScientifiqueGL() = default;

  void setTexte(const QString& s1);
  void codeChaine();
  void setParametres(int optionPos1, int optionG1);
  void dimensions(float ech1, const TPoliceGL& police10, const TPoliceGL& police20);
  void ecritTexte(float X1, float Y1, float Z1, const QString& s, const TPoliceGL& policeA) const;
  void ecritFormuleG(float X2, float Y2, float Z2, float ech1, const TPoliceGL& police10,
                     const TPoliceGL& police20) const;
  void ecritFormuleG(float X2, float Y2, float Z2, float ech1, const TPoliceGL& police10,
                     const TPoliceGL& police20, const QString& s1);
  void ecritFormuleG(float X2, float Y2, float Z2, float ech1, int optionPos1, int optionG1,
                     const TPoliceGL& police10, const TPoliceGL& police20, const QString& s1);
  // One line of a read-out under Z2 (its top), from Y2: the runs of both fonts on one base line,
  // the one a line in police10 alone has (a Greek letter of police20 neither raises itself nor
  // lowers the rest), scripts raised or lowered from it, each run starting where the glyphs of
  // the one before end.
  void ecritLigneG(float X2, float Y2, float Z2, float ech1, const TPoliceGL& police10, const TPoliceGL& police20,
                   const QString& s1);

  QString texte = QStringLiteral("Texte");
  float lTexte = 0, hTexte = 0;
  float ech = 0;
  int optionPos = 0;
  int optionG = 0;
  float decaPosV = 0, decaPosH = 0;
};
