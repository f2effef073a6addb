// Bitmap fonts and scientific text in a real context: glyph lists, raster positions of the runs
// (read through the bitmap tokens of feedback mode) and the anchors of scientific text.
#include <QPainter>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/font_mapping.h"
#include "tests/scope/screen/gl_scene_test_support.h"
#include "tests/scope/screen/screen_test_support.h"

namespace {

using gl_test::Compte;
using gl_test::Feedback;
using gl_test::Primitive;

// Prepare(10, 6, 40) gives a window of 400 by 240 pixels. The same factor turns pixels into scene
// units below: 2 pixels are 2 / 40 = 0.05 unit.
constexpr float kEch = 40;  // pixels per unit

// Fixture that owns the fonts of a test along with the context they were made in. A font holds
// display lists of that context, so the fonts must go first.
class GLPolice : public gl_test::Scene {
 protected:
  void SetUp() override { Prepare(10, 6, kEch); }
  void TearDown() override {
    // Destroying a font deletes its lists, which needs the context that Scene::TearDown destroys;
    // the two lines cannot be swapped.
    polices_.clear();
    Scene::TearDown();
  }
  // The font lives behind a unique_ptr, so the returned reference stays valid when a later call
  // makes the vector grow. It ends when polices_ is cleared.
  TPoliceGL& Police(const QString& nom, int taille) {
    polices_.push_back(std::make_unique<TPoliceGL>(gl_.get(), nom, taille));
    return *polices_.back();
  }
  // Scene (y, z) of each bitmap drawn.
  std::vector<std::pair<float, float>> Positions(const std::function<void()>& f) {
    std::vector<std::pair<float, float>> p;
    // The feedback buffer gives one bitmap token per glyph drawn, at the raster position held
    // before the glyph advances it. The first entry is therefore the starting point of the text,
    // and the order is the order of drawing.
    for (const Primitive& prim : Feedback(f))
      if (prim.type == GL_BITMAP_TOKEN)
        p.emplace_back(SceneY(prim.sommets[0]), SceneZ(prim.sommets[0]));
    return p;
  }
  std::vector<std::unique_ptr<TPoliceGL>> polices_;
};

// Scaled size of the measuring canvas (48 points, no style) as the scientific text uses it.
float Mesure(const QString& face, const QString& s, int taille, bool hauteur) {
  QImage image(20, 20, QImage::Format_RGB32);
  platform::TCanvas c(&image);
  c.Font.Name = face;
  c.Font.SetSize(48);
  const int px = hauteur ? c.TextHeight(s) : c.TextWidth(s);
  // The measure is divided by 39, scaled to the font size, turned into scene units and halved. A
  // measure of 39 pixels at size 16 gives 1 * 16 / 40 / 2 = 0.2 unit.
  return static_cast<float>(px) / 39.0f * static_cast<float>(taille) / kEch / 2.0f;
}

TEST_F(GLPolice, GlyphListsCoverCodes32To255AndSkipCodesWithoutGlyph) {
  TPoliceGL& p = Police(QStringLiteral("Arial"), 16);
  ASSERT_NE(p.GLLPolice, 0);
  EXPECT_EQ(p.taille, 16);
  // The list of a code is GLLPolice + code - 32: "A" (65) is at offset 33 and 255 at offset 223,
  // the last of 224.
  for (int code : {32, 65, 212, 224, 233, 244, 255})
    EXPECT_TRUE(glIsList(static_cast<GLuint>(p.GLLPolice + code - 32))) << code;
  // French letters draw one bitmap each; a code without a glyph draws nothing.
  EXPECT_EQ(Positions([&] { p.Ecrit(2, 0, 0, QStringLiteral("àéèçô")); }).size(), 5u);
  EXPECT_EQ(Positions([&] { p.Ecrit(2, 0, 0, QString(QChar(0x81))); }).size(), 0u);
  // Each glyph advances the raster position to the right on the screen (toward -y).
  const auto pos = Positions([&] { p.Ecrit(2, 1, 0.5f, QStringLiteral("ab")); });
  // Stops here on a wrong count, since the lines below index the vector.
  ASSERT_EQ(pos.size(), 2u);
  EXPECT_NEAR(pos[0].first, 1, 1e-3);
  EXPECT_NEAR(pos[0].second, 0.5f, 1e-3);
  EXPECT_LT(pos[1].first, pos[0].first);
}

TEST_F(GLPolice, DestructionDeletesTheLists) {
  // The number is copied out because the font it comes from is gone after clear(). The context is
  // still alive at that point, so glIsList can be asked about the first list and the last one
  // (offset 223).
  const int premiere = Police(QStringLiteral("Arial"), 12).GLLPolice;
  ASSERT_NE(premiere, 0);
  polices_.clear();
  EXPECT_FALSE(glIsList(static_cast<GLuint>(premiere)));
  EXPECT_FALSE(glIsList(static_cast<GLuint>(premiere + 223)));
}

TEST_F(GLPolice, DoubledBracketsAreLiteralOnTheBaseLine) {
  TPoliceGL& p = Police(QStringLiteral("Arial"), 16);
  const auto pos = Positions([&] { p.EcritFormuleG(2, 1, 0, kEch, QStringLiteral("Gain((dB))")); });
  // One run of 8 characters, the first run being written twice.
  ASSERT_EQ(pos.size(), 16u);
  for (const auto& [y, z] : pos) EXPECT_NEAR(z, 0, 1e-3);
  // simplifie reduces a doubled bracket to one literal bracket and drops single ones, which are
  // only script marks: "((b))" becomes "(b)" and "[c]" becomes "c".
  EXPECT_EQ(TPoliceGL::simplifie(QStringLiteral("a((b))[c]")), QStringLiteral("a(b)c"));
}

struct CasNiveau {
  const char* nom;
  const char* texte;
  // Shift of the script run in half character sizes: 1 raises it, -1 lowers it.
  float niveau;
};
class GLPoliceNiveaux : public GLPolice, public ::testing::WithParamInterface<CasNiveau> {};

TEST_P(GLPoliceNiveaux, ScriptRunsAreRaisedOrLowered) {
  TPoliceGL& p = Police(QStringLiteral("Arial"), 16);
  // Character size in scene units: 16 / 40 = 0.4. The layout counts each character as half of
  // that, 0.2 unit wide.
  const float t = 16 / kEch;
  const auto pos =
      Positions([&] { p.EcritFormuleG(2, 1, 0, kEch, QString::fromUtf8(GetParam().texte)); });
  ASSERT_EQ(pos.size(), 3u);  // "U" twice, then the digit
  EXPECT_NEAR(pos[0].second, 0, 1e-3);
  // The digit starts one estimated character to the right of "U", at 1 - 0.2 = 0.8, whatever the
  // real width of the glyph. Its level is 0.2 above or below the base line.
  EXPECT_NEAR(pos[2].first, 1 - t / 2, 1e-3);
  EXPECT_NEAR(pos[2].second, GetParam().niveau * t / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Niveaux, GLPoliceNiveaux,
                         ::testing::Values(CasNiveau{"superscript", "U(2)", 1},
                                           CasNiveau{"subscript", "U[2]", -1}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasAlignement {
  const char* nom;
  TAlignment a;
  // Share of the estimated text width by which the start moves to the left (toward +y). Right
  // alignment uses 0.9, not the full width.
  float facteur;
};
class GLPoliceAlignement : public GLPolice, public ::testing::WithParamInterface<CasAlignement> {};

TEST_P(GLPoliceAlignement, FirstRunStartsByTheAlignmentFactor) {
  TPoliceGL& p = Police(QStringLiteral("Arial"), 16);
  const float t = 16 / kEch;
  // "ab(2)": c = 3 characters without codes.
  const auto pos =
      Positions([&] { p.EcritFormuleG(2, 1, 0, kEch, GetParam().a, QStringLiteral("ab(2)")); });
  // "ab" is written twice (0 to 3), then the digit once (4).
  ASSERT_EQ(pos.size(), 5u);
  // The estimated width is 3 * 0.2 = 0.6 unit, so the run starts at 1 for left, 1 + 0.3 = 1.3 for
  // centre and 1 + 0.54 = 1.54 for right. The digit follows two characters further right, at 0.6,
  // 0.9 and 1.14.
  EXPECT_NEAR(pos[0].first, 1 + 3 * GetParam().facteur * t / 2, 1e-3);
  EXPECT_NEAR(pos[4].first, 1 - 2 * t / 2 + 3 * GetParam().facteur * t / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Alignements, GLPoliceAlignement,
                         ::testing::Values(CasAlignement{"left", TAlignment::taLeftJustify, 0},
                                           CasAlignement{"centre", TAlignment::taCenter, 0.5f},
                                           CasAlignement{"right", TAlignment::taRightJustify,
                                                         0.9f}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(GLPolice, EstimatedWidthIgnoresTheMarkup) {
  TPoliceGL& p = Police(QStringLiteral("Arial"), 16);
  EXPECT_FLOAT_EQ(p.LongueurTexteGL(kEch, QStringLiteral("x(2)")),
                  p.LongueurTexteGL(kEch, QStringLiteral("x2")));
  QImage image(20, 20, QImage::Format_RGB32);
  platform::TCanvas c(&image);
  c.Font.Name = QStringLiteral("Arial");
  c.Font.SetSize(48);
  // This estimate divides the 48-point measure by 36, where the scientific text divides by 39 (see
  // Mesure), so the helper cannot be used here.
  EXPECT_FLOAT_EQ(p.LongueurTexteGL(kEch, QStringLiteral("100 Hz")),
                  static_cast<float>(c.TextWidth(QStringLiteral("100 Hz"))) / 36 * 16 / kEch / 2);
}

TEST_F(GLPolice, SymbolFaceInAnyCaseDrawsGreek) {
  // The face name is matched without regard to case: all three spellings must map "W" to capital
  // omega and "f" to small phi.
  for (const char* nom : {"symbol", "SYMBOL", "Symbol"}) {
    EXPECT_EQ(TPoliceGL::CaractereDuCode('W', platform::IsSymbolFace(QString::fromUtf8(nom))),
              QChar(0x03A9));
    EXPECT_EQ(TPoliceGL::CaractereDuCode('f', platform::IsSymbolFace(QString::fromUtf8(nom))),
              QChar(0x03C6));
  }
  EXPECT_EQ(TPoliceGL::CaractereDuCode('W', false), QChar('W'));
  // The glyph drawn for "W" differs between the symbol face and a Latin face.
  TPoliceGL& symbole = Police(QStringLiteral("symbol"), 32);
  TPoliceGL& latin = Police(QStringLiteral("Arial"), 32);
  // Without lighting the glyphs take the plain colour of glColor3f, so the white pixels counted
  // below are exactly 0xFFFFFF.
  glDisable(GL_LIGHTING);
  // Clears to black before each drawing, so that the two images differ by their glyphs alone.
  auto dessin = [&](const TPoliceGL& p) {
    Efface(0, 0, 0);
    glColor3f(1, 1, 1);
    p.Ecrit(2, 0, 0, QStringLiteral("Wf"));
    return Image();
  };
  const QImage a = dessin(symbole), b = dessin(latin);
  int blancs = 0;
  // The mask drops the alpha byte, which an RGB32 pixel returns as 0xFF.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) blancs += (a.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
  // Rules out an empty symbol image, which would also differ from the Latin one and let the
  // comparison below pass.
  EXPECT_GT(blancs, 50);
  EXPECT_NE(a, b);
  QImage cote(2 * a.width(), a.height(), QImage::Format_RGB32);
  {
    // The block ends the painter before the image is saved.
    QPainter p(&cote);
    p.drawImage(0, 0, a);
    p.drawImage(a.width(), 0, b);
  }
  ASSERT_TRUE(
      cote.save(ecran_test::DossierCaptures() + QStringLiteral("/gl_font_symbol_latin.png")));
}

class GLTexteScientifique : public GLPolice {};

// "//2" switches to the second font and "//1" back to the first, giving the segments "a", "f" and
// "b" at indices 0, 2 and 4. The switch marks themselves draw nothing, or the count of 6 would be
// higher.
TEST_F(GLTexteScientifique, FontSwitchesSegmentsAndGaps) {
  TPoliceGL& p1 = Police(QStringLiteral("Arial"), 16);
  TPoliceGL& p2 = Police(QStringLiteral("Symbol"), 32);
  TTexteScientifiqueGL t;
  EXPECT_EQ(t.texte, QStringLiteral("Texte"));
  const auto pos =
      Positions([&] { t.ecritFormuleG(2, 2, 0, kEch, p1, p2, QStringLiteral("a//2f//1b")); });
  ASSERT_EQ(pos.size(), 6u);  // each segment written twice
  const QString f1 = QStringLiteral("Arial"), f2 = QStringLiteral("Symbol");
  const float h0 = Mesure(f1, QStringLiteral("P = mg"), 16, true);
  // The starting level is taken from the height of the fixed string "P = mg" in the first font,
  // not from the text written. Each segment is then raised from it by 17/21 of its own height.
  const float z0 = -h0 * 17 / 21;
  // Each segment starts after the estimated width of the one before plus a gap of 2 pixels, 0.05
  // unit, subtracted because the right of the screen is toward -y.
  const float ya = 2, yf = ya - Mesure(f1, QStringLiteral("a"), 16, false) - 2 / kEch;
  const float yb = yf - Mesure(f2, QStringLiteral("f"), 32, false) - 2 / kEch;
  EXPECT_NEAR(pos[0].first, ya, 1e-3);
  EXPECT_NEAR(pos[1].first, ya, 1e-3);
  EXPECT_NEAR(pos[2].first, yf, 1e-3);
  EXPECT_NEAR(pos[4].first, yb, 1e-3);
  // The symbol segment sits by its own font's height.
  EXPECT_NEAR(pos[2].second, z0 + Mesure(f2, QStringLiteral("f"), 32, true) * 17 / 21, 1e-3);
  EXPECT_NEAR(pos[4].second, z0 + Mesure(f1, QStringLiteral("b"), 16, true) * 17 / 21, 1e-3);
  // The stored length adds up the segment widths without the 2-pixel gaps.
  EXPECT_NEAR(t.lTexte,
              Mesure(f1, QStringLiteral("a"), 16, false) +
                  Mesure(f2, QStringLiteral("f"), 32, false) +
                  Mesure(f1, QStringLiteral("b"), 16, false),
              1e-4);
}

// A read-out line with a Greek capital delta in the larger symbol font: the delta and the rest
// on one base line, the same as a line without a Greek letter has, each run where the glyphs of
// the one before end (not a gap of the measuring canvas's estimate), the subscript lowered.
TEST_F(GLTexteScientifique, AReadOutLineKeepsOneBaseLineAndRunsEndToEnd) {
  TPoliceGL& p1 = Police(QStringLiteral("Arial"), 16);
  TPoliceGL& p2 = Police(QStringLiteral("Symbol"), 32);
  TTexteScientifiqueGL t;
  const auto avecDelta = Positions([&] { t.ecritLigneG(2, 2, 1, kEch, p1, p2, QStringLiteral("//2D//1Re[[H]][1] = 5")); });
  const auto sansDelta = Positions([&] { t.ecritLigneG(2, 2, 1, kEch, p1, p2, QStringLiteral("Re[[H]][1] = 5")); });
  // A bitmap a glyph, each run written twice: "D" (0, 1), "Re[H]" (2 to 11), "1" (12, 13),
  // " = 5" (14 to 21).
  ASSERT_EQ(avecDelta.size(), 22u);
  // The same line less the two bitmaps of the delta; its first glyph, the "R", gives the reference
  // base line.
  ASSERT_EQ(sansDelta.size(), 20u);
  const float base = sansDelta[0].second;
  EXPECT_NEAR(avecDelta[0].second, base, 1e-3) << "the delta stands off the base line";
  EXPECT_NEAR(avecDelta[2].second, base, 1e-3) << "Re[H] lowered by the delta beside it";
  EXPECT_NEAR(avecDelta[14].second, base, 1e-3);
  EXPECT_LT(avecDelta[12].second, base - 1e-3) << "the subscript is not lowered";
  EXPECT_NEAR(avecDelta[0].first, 2, 1e-3);
  // LargeurPixels gives a width in pixels, so dividing by 40 gives units: a 20-pixel glyph would
  // move the next run by 0.5. No extra gap is added here, unlike in ecritFormuleG.
  EXPECT_NEAR(avecDelta[2].first, 2 - p2.LargeurPixels(QStringLiteral("D")) / kEch, 1e-3) << "Re[H] apart from the delta";
  EXPECT_NEAR(avecDelta[12].first, avecDelta[2].first - p1.LargeurPixels(QStringLiteral("Re[H]")) / kEch, 1e-3);
  EXPECT_NEAR(sansDelta[0].first, 2, 1e-3);
}

TEST_F(GLTexteScientifique, ScriptOffsetsOfTheLayout) {
  TPoliceGL& p1 = Police(QStringLiteral("Arial"), 16);
  TPoliceGL& p2 = Police(QStringLiteral("Symbol"), 16);
  TTexteScientifiqueGL t;
  const auto pos =
      Positions([&] { t.ecritFormuleG(2, 2, 0, kEch, p1, p2, QStringLiteral("U(2)V[k]")); });
  // Four runs of one glyph, each written twice: "U" (0, 1), "2" (2, 3), "V" (4, 5), "k" (6, 7).
  ASSERT_EQ(pos.size(), 8u);
  const QString f = QStringLiteral("Arial");
  const float h = Mesure(f, QStringLiteral("2"), 16, true);
  const float z0 = -Mesure(f, QStringLiteral("P = mg"), 16, true) * 17 / 21;
  // A superscript rises by 6/19 of the text height and a subscript drops by 1/6 of it, both from
  // the same 17/21 level.
  EXPECT_NEAR(pos[2].second, z0 + h * 17 / 21 + h * 6 / 19, 1e-3);
  EXPECT_NEAR(pos[6].second, z0 + h * 17 / 21 - h / 6, 1e-3);
  // The stored height includes the superscript's rise but nothing for the subscript's drop: with h
  // = 0.2 it is 0.162 + 0.063 = 0.225.
  EXPECT_NEAR(t.hTexte, h * 17 / 21 + h * 6 / 19, 1e-4);
}

struct CasAncre {
  int option;
  bool h, v;  // decaPosH = lTexte, decaPosV = -hTexte
};
// Adding lTexte to y moves the start to the left, so that the text ends near the anchor instead of
// starting there. Options 1 and 2 do this; options 0 and 1 lower the text by its height.
class GLTexteAncres : public GLPolice, public ::testing::WithParamInterface<CasAncre> {};

TEST_P(GLTexteAncres, AnchorOffsets) {
  TPoliceGL& p1 = Police(QStringLiteral("Arial"), 16);
  TPoliceGL& p2 = Police(QStringLiteral("Symbol"), 16);
  TTexteScientifiqueGL t;
  const auto pos = Positions([&] {
    t.ecritFormuleG(2, 1, 0, kEch, GetParam().option, 0, p1, p2, QStringLiteral("Re[[H]]"));
  });
  ASSERT_FALSE(pos.empty());
  // Non-zero sizes are required first: with a zero length or height, a shifted option would look
  // the same as an unshifted one.
  EXPECT_GT(t.lTexte, 0);
  EXPECT_GT(t.hTexte, 0);
  EXPECT_FLOAT_EQ(t.decaPosH, GetParam().h ? t.lTexte : 0);
  EXPECT_FLOAT_EQ(t.decaPosV, GetParam().v ? -t.hTexte : 0);
  EXPECT_NEAR(pos[0].first, 1 + t.decaPosH, 1e-3);
  EXPECT_EQ(t.optionPos, GetParam().option);
}

INSTANTIATE_TEST_SUITE_P(Ancres, GLTexteAncres,
                         ::testing::Values(CasAncre{0, false, true}, CasAncre{1, true, true},
                                           CasAncre{2, true, false}, CasAncre{3, false, false}),
                         [](const auto& info) {
                           return "option" + std::to_string(info.param.option);
                         });

TEST_F(GLTexteScientifique, EmptyTextKeepsItsSizesAndDrawsNothing) {
  TPoliceGL& p1 = Police(QStringLiteral("Arial"), 16);
  TTexteScientifiqueGL t;
  t.ecritFormuleG(2, 1, 0, kEch, p1, p1, QStringLiteral("abc"));
  // An empty text leaves the sizes of the text before it, so lTexte is still the length of "abc"
  // and not 0.
  const float l = t.lTexte;
  const auto pos = Positions([&] { t.ecritFormuleG(2, 1, 0, kEch, p1, p1, QString()); });
  EXPECT_TRUE(pos.empty());
  EXPECT_EQ(t.lTexte, l);
}

}  // namespace
