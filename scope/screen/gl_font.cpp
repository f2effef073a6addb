/*
 * Turns a face into bitmap display lists, one per character code, and writes plain and scientific
 * text with them. GlypheGL rasterises a code through Qt, compileGlyphes packs its points for
 * glBitmap, and Ecrit replays the lists from a raster position. The formula writers split coded
 * text into runs and hand each run to Ecrit, which also reports it to the recorder in
 * releveCourant when there is one. Scene lengths are pixel measures divided by ech1, which must
 * therefore not be zero.
 */
#include "scope/screen/gl_font.h"

#include <GL/gl.h>

#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <vector>

#include "foundation/scientific_text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"

namespace {

// The measuring canvas: a small image whose canvas takes the face at 48 points, no style.
class CanevasMesure {
 public:
  explicit CanevasMesure(const QString& face) : image_(20, 20, QImage::Format_RGB32) {
    canevas_ = std::make_unique<platform::TCanvas>(&image_);
    canevas_->Font.Name = face;
    canevas_->Font.Style = {};
    canevas_->Font.SetSize(48);
  }
  int Largeur(const QString& s) const { return canevas_->TextWidth(s); }
  int Hauteur(const QString& s) const { return canevas_->TextHeight(s); }

 private:
  // The canvas is built on this image's address, so the image is declared first and destroyed
  // last.
  QImage image_;
  std::unique_ptr<platform::TCanvas> canevas_;
};

// Level after a script code, or the same level for any other character.
int NiveauApresCode(char16_t c, int niveau) {
  // Levels are absolute and do not stack: a superscript opened inside a subscript goes from -1
  // straight to 1, and either closing code returns to 0.
  switch (c) {
    case kCodeDebutExposant:
      return 1;
    case kCodeFinExposant:
    case kCodeFinIndice:
      return 0;
    case kCodeDebutIndice:
      return -1;
    default:
      return niveau;
  }
}

// Relies on the four script codes being consecutive, 9 to 12. A tab or line feed in the text has
// one of these values and counts as a code too.
bool EstCodeScript(char16_t c) { return c >= kCodeDebutExposant && c <= kCodeFinIndice; }

}  // namespace

namespace {
// Not owned: the vector belongs to whoever made the recorder and must outlive it. Every font reads
// this one pointer.
std::vector<TTexteEcritGL>* releveCourant = nullptr;
}  // namespace

// The initialiser saves the former list before the body replaces it, so nested recorders restore
// each other correctly only when destroyed in reverse order of creation.
TReleveTextesGL::TReleveTextesGL(std::vector<TTexteEcritGL>& textes) : precedent_(releveCourant) {
  textes.clear();
  releveCourant = &textes;
}

TReleveTextesGL::~TReleveTextesGL() { releveCourant = precedent_; }

std::vector<TTexteEcritGL>* TReleveTextesGL::Courant() { return releveCourant; }

QChar TPoliceGL::CaractereDuCode(int code, bool symbole) {
  const QChar c(static_cast<char16_t>(code));
  if (!symbole) return c;
  const QString s = platform::SymbolToUnicode(QString(c));
  // Only the first character of the conversion is kept; an empty conversion falls back to the
  // unconverted character.
  return s.isEmpty() ? c : s.at(0);
}

TPoliceGL::TPoliceGL(TTXqOpenGL1* /*gestionnaire*/, const QString& nomFont1, int Taille1)
    : taille(Taille1), nomFont(nomFont1) {
  if (QOpenGLContext::currentContext() == nullptr) return;
  // One consecutive block, so a list number follows from the code by addition. On failure
  // glGenLists returns 0 and the font writes nothing.
  GLLPolice = static_cast<int>(glGenLists(kNbCodesPoliceGL));
  if (GLLPolice != 0) compileGlyphes();
}

TPoliceGL::~TPoliceGL() {
  if (GLLPolice != 0 && QOpenGLContext::currentContext() != nullptr)
    glDeleteLists(static_cast<GLuint>(GLLPolice), kNbCodesPoliceGL);
}

TGlypheGL GlypheGL(const QString& nomFont, int taille, int code) {
  platform::TFont police;
  police.Name = nomFont;
  police.Height = taille;
  police.Quality = platform::fqNonAntialiased;
  const QFont qpolice = platform::ResolveFont(police);
  const QFontMetrics mesures(qpolice);
  const QChar c = TPoliceGL::CaractereDuCode(code, platform::IsSymbolFace(nomFont));
  TGlypheGL g;
  if (!mesures.inFont(c)) return g;  // no glyph
  const QString s(c);
  g.avance = mesures.horizontalAdvance(s);
  // The frame gains one pixel on each side, and coin is taken from the widened frame, so the glyph
  // keeps its place relative to the pen. A glyph box with left 1, top -9, width 6 and height 9
  // becomes left 0, top -10, width 8 and height 11.
  const QRect cadre = mesures.boundingRect(s).adjusted(-1, -1, 1, 1);
  g.coin = cadre.topLeft();
  QImage image(std::max(cadre.width(), 1), std::max(cadre.height(), 1), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read back.
    QPainter p(&image);
    p.setFont(qpolice);
    p.setPen(Qt::white);
    // Puts the pen where the frame's corner lands on pixel (0, 0); in the example above that is
    // (0, 10).
    p.drawText(-cadre.left(), -cadre.top(), s);
  }
  g.points = QImage(image.size(), QImage::Format_Mono);
  g.points.fill(0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 127) g.points.setPixel(x, y, 1);
  return g;
}

// Applies the same filter as Ecrit and the same font settings as GlypheGL, so the sum equals the
// pen movement of the compiled lists. These must change together.
int TPoliceGL::LargeurPixels(const QString& texte) const {
  platform::TFont police;
  police.Name = nomFont;
  police.Height = taille;
  police.Quality = platform::fqNonAntialiased;
  const QFontMetrics mesures(platform::ResolveFont(police));
  const bool symbole = platform::IsSymbolFace(nomFont);
  int largeur = 0;
  for (const char o : texte.toLatin1()) {
    // Where char is signed, codes 128 to 255 would be negative without this cast and be skipped as
    // below 32.
    const int code = static_cast<unsigned char>(o);
    if (code < kPremierCodePoliceGL) continue;
    const QChar c = CaractereDuCode(code, symbole);
    if (mesures.inFont(c)) largeur += mesures.horizontalAdvance(QString(c));
  }
  return largeur;
}

void TPoliceGL::compileGlyphes() {
  GLint alignement = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignement);
  // Rows are packed to whole bytes, while GL may expect them padded to four. The former value is
  // put back at the end because other uploads in this context depend on it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int code = kPremierCodePoliceGL; code < kPremierCodePoliceGL + kNbCodesPoliceGL; ++code) {
    const GLuint liste = static_cast<GLuint>(GLLPolice + code - kPremierCodePoliceGL);
    const TGlypheGL g = GlypheGL(nomFont, taille, code);
    // An empty list neither draws nor moves the pen, which agrees with LargeurPixels counting
    // nothing for such a code.
    if (g.points.isNull()) continue;  // no glyph: the list stays empty
    const int l = g.points.width(), h = g.points.height();
    // Rows bottom up, most significant bit first, one byte boundary per row.
    const int octetsParRangee = (l + 7) / 8;
    std::vector<GLubyte> bits(static_cast<std::size_t>(octetsParRangee * h), 0);
    for (int r = 0; r < h; ++r) {
      // Qt stores the top row first and glBitmap reads the bottom row first. With l = 10 a row
      // takes 2 bytes, and x = 9 sets bit 0x40 of the second.
      const int rangeeGL = h - 1 - r;
      for (int x = 0; x < l; ++x)
        if (g.points.pixelIndex(x, r) != 0)
          bits[static_cast<std::size_t>(rangeeGL * octetsParRangee + x / 8)] |=
              static_cast<GLubyte>(0x80 >> (x % 8));
    }
    glNewList(liste, GL_COMPILE);
    // The origin is the pen's place measured from the bitmap's lower-left corner: coin.y = -10
    // with h = 11 gives 1, one row below the base line. The advance moves the raster position for
    // the next glyph. GL copies the bits into the list, so the vector may go at the end of the
    // pass.
    glBitmap(l, h, static_cast<GLfloat>(-g.coin.x()), static_cast<GLfloat>(g.coin.y() + h),
             static_cast<GLfloat>(g.avance), 0, bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignement);
}

void TPoliceGL::Ecrit(float X1, float Y1, float Z1, const QString& texte) const {
  Ecrit(X1, Y1, Z1, texte, materiauP);
}

void TPoliceGL::Ecrit(float X1, float Y1, float Z1, const QString& texte,
                      const TMateriau& mat1) const {
  if (GLLPolice == 0) return;
  // Recording happens when this method runs, not when a list being compiled around it is replayed.
  // The position stored is the one passed in, before any GL transformation.
  if (std::vector<TTexteEcritGL>* releve = TReleveTextesGL::Courant()) {
    platform::TFont police;
    police.Name = nomFont;
    police.Height = taille;
    police.Quality = platform::fqNonAntialiased;
    const QFontMetrics mesures(platform::ResolveFont(police));
    releve->push_back({Y1, Z1, LargeurPixels(texte), mesures.ascent() + 1, mesures.descent() + 1});
  }
  // The material must come before the raster position: glRasterPos3f fixes the colour that the
  // bitmaps use, so a later change would not reach this text. If that position is clipped, none of
  // the text is drawn.
  AppliqueMateriau(mat1);
  glRasterPos3f(X1, Y1, Z1);
  const QByteArray octets = texte.toLatin1();
  // Keeps the caller's list base, which the next line replaces.
  glPushAttrib(GL_LIST_BIT);
  // Offset by 32 so that a byte selects its own list: with GLLPolice = 100 the base is 68, and "A"
  // (65) calls list 133.
  glListBase(static_cast<GLuint>(GLLPolice - kPremierCodePoliceGL));
  // Bytes below 32 (codes left inside a run) select no list of the font.
  QByteArray dessinables;
  for (const char o : octets)
    if (static_cast<unsigned char>(o) >= kPremierCodePoliceGL) dessinables.append(o);
  glCallLists(static_cast<GLsizei>(dessinables.size()), GL_UNSIGNED_BYTE, dessinables.constData());
  glPopAttrib();
}

void TPoliceGL::code(QString& s1) { CodeCrochetsScientifiques(s1); }

QString TPoliceGL::simplifie(const QString& s1) {
  QString s = s1;
  code(s);
  QString r;
  for (const QChar c : s)
    if (!EstCodeScript(c.unicode())) r.append(c);
  return r;
}

// Layout assumes each character is half a cell wide. With taille = 20 and ech1 = 2, t is 10 and a
// character takes 5 units; four centred characters start at Y1 + 10, since left is +y, and a run
// after three of them starts at Y1 - 5. Scripts move by half a cell, here 5 up or down.
void TPoliceGL::EcritFormuleG(float X1, float Y1, float Z1, float ech1, TAlignment alignement,
                              const TMateriau& mat1, const QString& s1) const {
  QString s = s1;
  code(s);
  const auto c = static_cast<float>(simplifie(s).size());
  const float b = alignement == TAlignment::taRightJustify ? 0.9f
                  : alignement == TAlignment::taCenter     ? 0.5f
                                                           : 0.0f;
  const float t = static_cast<float>(taille) / ech1;
  int niveau = 0, n = 0;
  bool premier = true;
  QString run;
  auto ecritRun = [&]() {
    const float y = Y1 - static_cast<float>(n) * t / 2 + c * b * t / 2;
    const float z = Z1 + static_cast<float>(niveau) * t / 2;
    Ecrit(X1, y, z, run, mat1);
    // The first run is written twice in the same place, so an active recorder receives two entries
    // for it. It may be empty, when the text opens with a script.
    if (premier) Ecrit(X1, y, z, run, mat1);
    premier = false;
    n += static_cast<int>(run.size());
    run.clear();
  };
  for (const QChar ch : s) {
    const int suivant = NiveauApresCode(ch.unicode(), niveau);
    if (EstCodeScript(ch.unicode()) && suivant != niveau) {
      // The pending run is written before niveau changes, because ecritRun reads the level by
      // reference and the run belongs to the old one.
      ecritRun();
      niveau = suivant;
    } else {
      // A code that leaves the level unchanged, such as a closing code on the base line, also
      // lands here; Ecrit draws nothing for it.
      run.append(ch);
    }
  }
  ecritRun();
}

void TPoliceGL::EcritFormuleG(float X1, float Y1, float Z1, float ech1, TAlignment alignement,
                              const QString& s1) const {
  EcritFormuleG(X1, Y1, Z1, ech1, alignement, materiauP, s1);
}

void TPoliceGL::EcritFormuleG(float X1, float Y1, float Z1, float ech1, const QString& s1) const {
  EcritFormuleG(X1, Y1, Z1, ech1, TAlignment::taLeftJustify, materiauP, s1);
}

void TPoliceGL::EcritFormuleG(float X1, float Y1, float Z1, float ech1, float /*coDiv1*/,
                              const QString& s1) const {
  EcritFormuleG(X1, Y1, Z1, ech1, TAlignment::taLeftJustify, materiauP, s1);
}

// Scales a width measured at 48 points: 72 pixels with taille = 20 and ech1 = 2 give 72 / 36 * 20
// / 2 / 2 = 10. TailleMesuree divides by 39 instead, so the two estimates are not interchangeable.
float TPoliceGL::LongueurTexteGL(float ech1, const QString& s1) const {
  const CanevasMesure mesure(nomFont);
  return static_cast<float>(mesure.Largeur(simplifie(s1))) / 36.0f * static_cast<float>(taille) /
         ech1 / 2.0f;
}

// ---- Scientific text ---------------------------------------------------------------------------

void TTexteScientifiqueGL::setTexte(const QString& s1) {
  // From here on texte holds the coded form, which is what the measuring and writing methods
  // expect.
  texte = s1;
  codeChaine();
}

void TTexteScientifiqueGL::codeChaine() { CodeChaineScientifique(texte); }

void TTexteScientifiqueGL::setParametres(int optionPos1, int optionG1) {
  optionPos = optionPos1;
  optionG = optionG1;
}

namespace {

// One run of a single font and level, with its sizes in scene units and its shift from the base
// line, positive upward. police points to a font of the caller, which must outlive the run.
struct MorceauGL {
  QString texte;
  const TPoliceGL* police;
  float largeur, hauteur, decalage;
};

// Turns pixels of the 48-point canvas into scene units: 78 pixels with taille = 20 and ech1 = 2
// give 2 * 20 / 2 / 2 = 10.
float TailleMesuree(int pixels, const TPoliceGL& police, float ech1) {
  return static_cast<float>(pixels) / 39.0f * static_cast<float>(police.taille) / ech1 / 2.0f;
}

std::vector<MorceauGL> MorceauxGL(const QString& code, float ech1, const TPoliceGL& p1,
                                  const TPoliceGL& p2) {
  std::vector<MorceauGL> morceaux;
  const CanevasMesure m1(p1.nomFont), m2(p2.nomFont);
  for (const SegmentScientifique& seg : SegmentsScientifiques(code)) {
    const TPoliceGL& p = seg.police == 2 ? p2 : p1;
    const CanevasMesure& m = seg.police == 2 ? m2 : m1;
    const float h = TailleMesuree(m.Hauteur(seg.texte), p, ech1);
    // A superscript of height 19 rises by 6, a subscript of height 12 drops by 2.
    const float decalage = seg.etat == EtatScript::Exposant ? h * 6.0f / 19.0f
                           : seg.etat == EtatScript::Indice ? -h / 6.0f
                                                            : 0.0f;
    morceaux.push_back({seg.texte, &p, TailleMesuree(m.Largeur(seg.texte), p, ech1), h, decalage});
  }
  return morceaux;
}

}  // namespace

void TTexteScientifiqueGL::dimensions(float ech1, const TPoliceGL& police10,
                                      const TPoliceGL& police20) {
  // An empty text leaves the former lTexte and hTexte in place.
  if (texte.isEmpty()) return;
  float l = 0, h = 0;
  for (const MorceauGL& m : MorceauxGL(texte, ech1, police10, police20)) {
    l += m.largeur;
    // The tallest run decides: for h = 21 a base run reaches 17, a superscript about 23.6 and a
    // subscript 13.5.
    h = std::max(h, m.hauteur * 17.0f / 21.0f + m.decalage);
  }
  lTexte = l;
  hTexte = std::max(h, 0.0f);
}

void TTexteScientifiqueGL::ecritTexte(float X1, float Y1, float Z1, const QString& s,
                                      const TPoliceGL& policeA) const {
  policeA.Ecrit(X1, Y1, Z1, s);
}

void TTexteScientifiqueGL::ecritFormuleG(float X2, float Y2, float Z2, float ech1,
                                         const TPoliceGL& police10,
                                         const TPoliceGL& police20) const {
  if (texte.isEmpty()) return;
  const CanevasMesure m1(police10.nomFont);
  // A fixed sample in police10 gives the reference height, so the base line does not depend on the
  // text itself.
  const float h0 = TailleMesuree(m1.Hauteur(QStringLiteral("P = mg")), police10, ech1);
  const float z0 = Z2 - h0 * 17.0f / 21.0f;
  float y = Y2;
  for (const MorceauGL& m : MorceauxGL(texte, ech1, police10, police20)) {
    // A run as tall as the sample cancels z0 and sits at Z2 plus its shift; with a sample of 21, a
    // run of 42 sits 17 higher.
    const float z = z0 + m.hauteur * 17.0f / 21.0f + m.decalage;
    ecritTexte(X2, y, z, m.texte, *m.police);
    ecritTexte(X2, y, z, m.texte, *m.police);
    // Moves right by the estimated width and a gap of two pixels.
    y -= m.largeur + 2.0f / ech1;
  }
}

void TTexteScientifiqueGL::ecritFormuleG(float X2, float Y2, float Z2, float ech1,
                                         const TPoliceGL& police10, const TPoliceGL& police20,
                                         const QString& s1) {
  setTexte(s1);
  dimensions(ech1, police10, police20);
  ecritFormuleG(X2, Y2, Z2, ech1, police10, police20);
}

void TTexteScientifiqueGL::ecritLigneG(float X2, float Y2, float Z2, float ech1, const TPoliceGL& police10,
                                       const TPoliceGL& police20, const QString& s1) {
  setTexte(s1);
  // Written as a negation so that a NaN scale is refused along with zero and negative ones. The
  // text has been replaced by then, but lTexte and hTexte are not updated here.
  if (texte.isEmpty() || !(ech1 > 0)) return;
  const CanevasMesure m1(police10.nomFont);
  const float h0 = TailleMesuree(m1.Hauteur(QStringLiteral("P = mg")), police10, ech1);
  const float base = Z2 - h0 * 17.0f / 21.0f;
  float y = Y2;
  for (const MorceauGL& m : MorceauxGL(texte, ech1, police10, police20)) {
    // Unlike ecritFormuleG, the run's own height plays no part, which keeps both fonts on one base
    // line.
    const float z = base + m.decalage;
    ecritTexte(X2, y, z, m.texte, *m.police);
    ecritTexte(X2, y, z, m.texte, *m.police);
    // Uses the real glyph advances rather than the estimate, so the next run starts where this one
    // stops.
    y -= static_cast<float>(m.police->LargeurPixels(m.texte)) / ech1;
  }
}

void TTexteScientifiqueGL::ecritFormuleG(float X2, float Y2, float Z2, float ech1, int optionPos1,
                                         int optionG1, const TPoliceGL& police10,
                                         const TPoliceGL& police20, const QString& s1) {
  setTexte(s1);
  setParametres(optionPos1, optionG1);
  // Must precede the switch, which reads the fresh lTexte and hTexte.
  dimensions(ech1, police10, police20);
  // Selects which corner of the text sits at (Y2, Z2): 0 top left, 1 top right, 2 bottom right, 3
  // bottom left. With lTexte = 10 and hTexte = 4, option 1 starts writing at Y2 + 10, Z2 - 4.
  // Other values keep the offsets of the previous call.
  switch (optionPos) {
    case 0:
      decaPosH = 0;
      decaPosV = -hTexte;
      break;
    case 1:
      decaPosH = lTexte;
      decaPosV = -hTexte;
      break;
    case 2:
      decaPosH = lTexte;
      decaPosV = 0;
      break;
    case 3:
      decaPosH = 0;
      decaPosV = 0;
      break;
    default:
      break;
  }
  ecritFormuleG(X2, Y2 + decaPosH, Z2 + decaPosV, ech1, police10, police20);
}
