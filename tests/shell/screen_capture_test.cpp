// The screen capture: which picture each window and drawing gives (the scope window with its
// screen drawn over it, the screen alone with its cursor read-outs, the generator windows),
// where it goes (the clipboard, a BMP file, the image editor's file in the documents folder,
// removed when the program ends), and the control bar's capture page that chooses both.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/message_window.h"
#include "shell/screen_capture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_time.h"

namespace {

QImage Uni(QSize taille, QRgb couleur) {
  QImage image(taille, QImage::Format_RGB32);
  image.fill(couleur);
  return image;
}

// Windows whose pictures are each of one colour, so that every part of a capture tells where
// it came from.
class FenetresPeintes : public TFenetresCapture {
 public:
  static constexpr QRgb kFenetre = 0xFF808080, kFicheEcran = 0xFF2040A0, kEcran = 0xFF00A000,
                        kCapEcran = 0xFFC00000, kVue = 0xFFC0C000, kPanneauX = 0xFF00C0C0,
                        kPanneauY = 0xFFC000C0, kGBF1 = 0xFF603010, kGBF2 = 0xFF106030,
                        kHoteGL = 0xFF000010;

  bool oscillo = true, pe = false, gl = false, dispo = false, curseurs = false;
  bool gbf[3] = {false, true, true};
  QPoint origine{0, 25}, positionVue{10, 5};
  QImage fenetre = Uni({300, 200}, kFenetre), ficheEcran = Uni({280, 170}, kFicheEcran),
         ecran = Uni({200, 150}, kEcran), capEcran = Uni({180, 140}, kCapEcran), vue = Uni({180, 140}, kVue),
         hoteGL = Uni({200, 150}, kHoteGL);
  std::vector<TPanneauCapture> panneaux{{{10, 20}, Uni({40, 30}, kPanneauX)}, {{120, 90}, Uni({40, 30}, kPanneauY)}};
  int lecturesVue = 0;

  bool OscilloscopeExiste() const override { return oscillo; }
  bool ModePE() const override { return pe; }
  bool EcranOpenGL() const override { return gl; }
  bool CaptureDispo() const override { return dispo; }
  QImage bmCapEcran() const override { return capEcran; }
  QImage VueDansBMP() override {
    ++lecturesVue;
    return vue;
  }
  QImage HoteVueDansBMP() override {
    ++lecturesVue;
    return hoteGL;
  }
  QImage ImageFenetreOscillo() override { return fenetre; }
  QImage ImageFicheEcran() override { return ficheEcran; }
  QImage ImageEcran() override { return ecran; }
  QPoint OrigineEcran() const override { return origine; }
  QPoint PositionVueEcran() const override { return positionVue; }
  bool CurseursVisibles() const override { return curseurs; }
  std::vector<TPanneauCapture> PanneauxCurseurs() override { return panneaux; }
  QImage ImageGBF(int n) override {
    if (n < 1 || n > 2 || !gbf[n]) return {};
    return Uni({120 + n, 80}, n == 1 ? kGBF1 : kGBF2);
  }
};

// The pixels of the zone that are not of the colour (0 when all are).
int Autres(const QImage& image, const QRect& zone, QRgb couleur) {
  int n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      if (!image.valid(x, y) || (image.pixel(x, y) & 0xFFFFFF) != (couleur & 0xFFFFFF)) ++n;
  return n;
}

struct Zone {
  QRect rect;
  QRgb couleur;
};

struct CasImage {
  const char* nom;
  int appareil;
  bool pe, gl, dispo, curseurs;
  // The picture's size and its zones, from the rule and the windows' pictures.
  std::function<QSize(const FenetresPeintes&)> taille;
  std::function<std::vector<Zone>(const FenetresPeintes&)> zones;
  int lecturesVue;
};

void PrintTo(const CasImage& c, std::ostream* os) { *os << c.nom; }

QRect Place(QPoint coin, const QImage& image) { return {coin, image.size()}; }
// The cursor read-outs over a screen whose corner is at origine.
std::vector<Zone> Panneaux(const FenetresPeintes& f, QPoint origine) {
  return {{Place(origine + f.panneaux[0].position, f.panneaux[0].image), FenetresPeintes::kPanneauX},
          {Place(origine + f.panneaux[1].position, f.panneaux[1].image), FenetresPeintes::kPanneauY}};
}
// Just beside the read-outs, on the right of each.
std::vector<Zone> AcoteDesPanneaux(const FenetresPeintes& f, QPoint origine, QRgb fond) {
  std::vector<Zone> z;
  for (const TPanneauCapture& p : f.panneaux) {
    const QRect r = Place(origine + p.position, p.image);
    z.push_back({QRect(r.right() + 1, r.top(), 3, r.height()), fond});
  }
  return z;
}
template <class... V>
std::vector<Zone> Joint(V... v) {
  std::vector<Zone> tout;
  (tout.insert(tout.end(), v.begin(), v.end()), ...);
  return tout;
}

class ImageDeChaqueFenetre : public ::testing::TestWithParam<CasImage> {
 protected:
  void SetUp() override { testing_support::qtApp(); }
};

TEST_P(ImageDeChaqueFenetre, TakesTheWindowsPictureWithItsScreenWhereItIs) {
  const CasImage& c = GetParam();
  FenetresPeintes f;
  f.pe = c.pe;
  f.gl = c.gl;
  f.dispo = c.dispo;
  f.curseurs = c.curseurs;
  const QImage image = ImageCapture(f, c.appareil);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.format(), QImage::Format_RGB888);  // 24 bits a pixel
  EXPECT_EQ(image.size(), c.taille(f));
  for (const Zone& z : c.zones(f))
    EXPECT_EQ(Autres(image, z.rect, z.couleur), 0)
        << "zone " << z.rect.x() << "," << z.rect.y() << " " << z.rect.width() << "x" << z.rect.height() << " not "
        << std::hex << z.couleur;
  EXPECT_EQ(f.lecturesVue, c.lecturesVue);
}

using F = FenetresPeintes;
INSTANTIATE_TEST_SUITE_P(
    Capture, ImageDeChaqueFenetre,
    ::testing::Values(
        // The scope window in OpenGL: the whole OpenGL host read back, view and clear colour
        // around it, drawn over the window's picture where the screen is (the window's own
        // picture has no OpenGL drawing in it, and the host's background where the display
        // shows the clear colour beside the view).
        CasImage{"window_gl_host_read", capture::kFenetreOscillo, false, true, false, false,
                 [](const F& f) { return f.fenetre.size(); },
                 [](const F& f) {
                   const QRect h = Place(f.origine, f.hoteGL);
                   return std::vector<Zone>{{h, F::kHoteGL},
                                            {QRect(0, 0, 300, h.top()), F::kFenetre},
                                            {QRect(h.right() + 1, h.top(), 300 - h.right() - 1, 1), F::kFenetre}};
                 },
                 1},
        // With the copy of the finished screen: the copy where the view is, the host's read-back
        // in the strips beside it.
        CasImage{"window_gl_copy_of_the_finished_screen", capture::kFenetreOscillo, false, true, true, false,
                 [](const F& f) { return f.fenetre.size(); },
                 [](const F& f) {
                   const QRect v = Place(f.origine + f.positionVue, f.capEcran);
                   const QRect h = Place(f.origine, f.hoteGL);
                   return std::vector<Zone>{{v, F::kCapEcran},
                                            {QRect(h.left(), h.top(), v.left() - h.left(), h.height()), F::kHoteGL},
                                            {QRect(v.right() + 1, h.top(), h.right() - v.right(), h.height()), F::kHoteGL},
                                            {QRect(v.left(), h.top(), v.width(), v.top() - h.top()), F::kHoteGL},
                                            {QRect(0, 0, 300, h.top()), F::kFenetre}};
                 },
                 1},
        // In GDI the window's picture holds the screen; the copy of the finished screen goes over
        // it when there is one, with the read-outs over it where they are.
        CasImage{"window_gdi_copy_with_cursors", capture::kFenetreOscillo, false, false, true, true,
                 [](const F& f) { return f.fenetre.size(); },
                 [](const F& f) {
                   return Joint(Panneaux(f, f.origine), AcoteDesPanneaux(f, f.origine, F::kCapEcran),
                                std::vector<Zone>{{QRect(f.origine, QSize(5, 5)), F::kCapEcran},
                                                  {QRect(0, 0, 300, f.origine.y()), F::kFenetre}});
                 },
                 0},
        // Without the copy, the window's picture as it is: it shows the read-outs itself.
        CasImage{"window_gdi_screen_as_shown_with_cursors", capture::kFenetreOscillo, false, false, false, true,
                 [](const F& f) { return f.fenetre.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.fenetre.rect(), F::kFenetre}}; }, 0},
        CasImage{"window_gdi_without_cursors", capture::kFenetreOscillo, false, false, true, false,
                 [](const F& f) { return f.fenetre.size(); },
                 [](const F& f) {
                   return std::vector<Zone>{{Place(f.origine, f.capEcran), F::kCapEcran}};
                 },
                 0},
        // Full screen: the screen alone.
        CasImage{"full_screen_gl_copy", capture::kFenetreOscillo, true, true, true, false,
                 [](const F& f) { return f.capEcran.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.capEcran.rect(), F::kCapEcran}}; }, 0},
        CasImage{"full_screen_gl_view", capture::kFenetreOscillo, true, true, false, false,
                 [](const F& f) { return f.vue.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.vue.rect(), F::kVue}}; }, 1},
        CasImage{"full_screen_gdi_window", capture::kFenetreOscillo, true, false, false, false,
                 [](const F& f) { return f.ficheEcran.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.ficheEcran.rect(), F::kFicheEcran}}; }, 0},
        CasImage{"full_screen_gdi_copy", capture::kFenetreOscillo, true, false, true, false,
                 [](const F& f) { return f.capEcran.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.capEcran.rect(), F::kCapEcran}}; }, 0},
        // The screen alone.
        CasImage{"screen_gl_view", capture::kEcranOscillo, false, true, false, true,
                 [](const F& f) { return f.vue.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.vue.rect(), F::kVue}}; }, 1},
        CasImage{"screen_gl_copy", capture::kEcranOscillo, false, true, true, false,
                 [](const F& f) { return f.capEcran.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.capEcran.rect(), F::kCapEcran}}; }, 0},
        CasImage{"screen_gdi_with_cursors_holds_both_read_outs", capture::kEcranOscillo, false, false, false, true,
                 [](const F& f) { return f.ecran.size(); },
                 [](const F& f) {
                   return Joint(Panneaux(f, QPoint(0, 0)), AcoteDesPanneaux(f, QPoint(0, 0), F::kEcran));
                 },
                 0},
        CasImage{"screen_gdi_copy_with_cursors", capture::kEcranOscillo, false, false, true, true,
                 [](const F& f) { return f.capEcran.size(); },
                 [](const F& f) {
                   return Joint(Panneaux(f, QPoint(0, 0)), AcoteDesPanneaux(f, QPoint(0, 0), F::kCapEcran));
                 },
                 0},
        CasImage{"screen_gdi_without_cursors", capture::kEcranOscillo, false, false, false, false,
                 [](const F& f) { return f.ecran.size(); },
                 [](const F& f) { return std::vector<Zone>{{f.ecran.rect(), F::kEcran}}; }, 0},
        // The generator windows.
        CasImage{"generator_1", capture::kGBF1, false, false, false, false, [](const F&) { return QSize(121, 80); },
                 [](const F&) { return std::vector<Zone>{{QRect(0, 0, 121, 80), F::kGBF1}}; }, 0},
        CasImage{"generator_2", capture::kGBF2, false, true, true, true, [](const F&) { return QSize(122, 80); },
                 [](const F&) { return std::vector<Zone>{{QRect(0, 0, 122, 80), F::kGBF2}}; }, 0}),
    [](const ::testing::TestParamInfo<CasImage>& i) { return std::string(i.param.nom); });

// ---- Destinations ----------------------------------------------------------------------------

class CaptureDestinations : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossier;
  FenetresPeintes fenetres;
  int pressePapiers = 0;
  QImage surPressePapiers;
  struct Ouverture {
    QString fichier, dossierTravail;
    bool fichierPresent;
    QImage contenu;
  };
  std::vector<Ouverture> ouvertures;
  bool ouvertureReussie = true;
  bool editeurEnregistre = true;
  QStringList messages;
  int traitements = 0;

  std::unique_ptr<TCaptureEcran> Capture() {
    TCaptureEcran::TServices s;
    s.pressePapiers = [this](const QImage& i) {
      ++pressePapiers;
      surPressePapiers = i;
    };
    s.ouvre = [this](const QString& fichier, const QString& travail) {
      ouvertures.push_back({fichier, travail, QFile::exists(fichier), QImage(fichier)});
      return ouvertureReussie;
    };
    s.traiteEvenements = [this] { ++traitements; };
    s.editeurEnregistre = [this] { return editeurEnregistre; };
    s.information = [this](const QString& texte) { messages << texte; };
    return std::make_unique<TCaptureEcran>(s);
  }
  QString Documents() const { return dossier.filePath(QStringLiteral("Documents")); }
};

// The same pixels, whatever the formats.
bool MemesPixels(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(CaptureDestinations, TheClipboardReadsBackTheSamePicture) {
  TCaptureEcran c;  // the desktop's own clipboard
  fenetres.curseurs = true;
  c.captureEcran1(&fenetres, capture::kEcranOscillo, capture::kPressePapiers, QString(), QString());
  ASSERT_FALSE(c.bmCapFiche.isNull());
  const QImage lu = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(lu.isNull());
  EXPECT_TRUE(MemesPixels(lu, c.bmCapFiche));
  EXPECT_TRUE(MemesPixels(c.bmCapFiche, ImageCapture(fenetres, capture::kEcranOscillo)));
}

TEST_F(CaptureDestinations, TheBMPFileLoadsBackEqualAt24BitsAPixel) {
  auto c = Capture();
  const QString fichier = dossier.filePath(QStringLiteral("ecran.bmp"));
  c->captureEcran1(&fenetres, capture::kFenetreOscillo, capture::kFichierBMP, fichier, Documents());
  const QImage lu(fichier);
  ASSERT_FALSE(lu.isNull());
  EXPECT_TRUE(MemesPixels(lu, c->bmCapFiche));
  EXPECT_TRUE(MemesPixels(lu, ImageCapture(fenetres, capture::kFenetreOscillo)));
  QFile f(fichier);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray entete = f.read(30);
  ASSERT_EQ(entete.size(), 30);
  EXPECT_EQ(entete.left(2), QByteArray("BM"));
  EXPECT_EQ(static_cast<unsigned char>(entete[28]) | (static_cast<unsigned char>(entete[29]) << 8), 24);
  EXPECT_EQ(pressePapiers, 0);
  EXPECT_TRUE(ouvertures.empty());
}

TEST_F(CaptureDestinations, AFileWithoutANameOrAMissingWindowCapturesNothing) {
  struct Cas {
    const char* nom;
    bool oscillo, gbf1, gbf2;
    int appareil, destination;
    const char* fichier;
    bool image;  // a picture is taken (and kept) all the same
  };
  const Cas cas[] = {
      {"file_without_name", true, true, true, capture::kFenetreOscillo, capture::kFichierBMP, "", true},
      {"no_scope_window", false, true, true, capture::kFenetreOscillo, capture::kPressePapiers, "", false},
      {"no_scope_screen", false, true, true, capture::kEcranOscillo, capture::kFichierBMP, "x.bmp", false},
      {"no_generator_1", true, false, true, capture::kGBF1, capture::kEditeur, "", false},
      {"no_generator_2", true, true, false, capture::kGBF2, capture::kFichierBMP, "x.bmp", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    QTemporaryDir ici;
    auto c = Capture();
    fenetres.oscillo = k.oscillo;
    fenetres.gbf[1] = k.gbf1;
    fenetres.gbf[2] = k.gbf2;
    const QString nom = *k.fichier != 0 ? ici.filePath(QString::fromLatin1(k.fichier)) : QString();
    c->captureEcran1(&fenetres, k.appareil, k.destination, nom, ici.filePath(QStringLiteral("Documents")));
    EXPECT_EQ(!c->bmCapFiche.isNull(), k.image);
    EXPECT_EQ(pressePapiers, 0);
    EXPECT_TRUE(ouvertures.empty());
    EXPECT_TRUE(QDir(ici.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(c->nfpaint.isEmpty());
  }
  // Without windows at all, nothing either.
  auto c = Capture();
  c->captureEcran1(nullptr, capture::kFenetreOscillo, capture::kPressePapiers, QString(), Documents());
  EXPECT_EQ(pressePapiers, 0);
  EXPECT_TRUE(c->bmCapFiche.isNull());
}

TEST_F(CaptureDestinations, TheImageEditorOpensTheDocumentsFileWhichGoesWhenTheProgramEnds) {
  for (const bool reussie : {true, false}) {
    SCOPED_TRACE(reussie ? "editor started" : "editor not started");
    ouvertures.clear();
    ouvertureReussie = reussie;
    auto c = Capture();
    fenetres.gl = true;
    c->captureEcran1(&fenetres, capture::kEcranOscillo, capture::kEditeur, QString(), Documents());
    const QString attendu = QDir(Documents()).filePath(TextesUI[36] + QStringLiteral(".bmp"));
    ASSERT_EQ(ouvertures.size(), 1u);
    EXPECT_EQ(ouvertures[0].fichier, attendu);
    EXPECT_EQ(ouvertures[0].dossierTravail, Documents());
    EXPECT_TRUE(ouvertures[0].fichierPresent);
    EXPECT_TRUE(MemesPixels(ouvertures[0].contenu, fenetres.vue));
    // Still there while the program runs, however long the editor takes to read it; once the
    // program ends, gone when the editor has it, kept when the user was told to find it there.
    EXPECT_TRUE(QFile::exists(attendu));
    EXPECT_EQ(c->nfpaint, reussie ? attendu : QString());
    if (reussie) EXPECT_GE(traitements, 1);
    c.reset();
    EXPECT_EQ(QFile::exists(attendu), !reussie);
    QFile::remove(attendu);
  }
  // Without a documents folder nothing is written or opened: the picture is on the clipboard.
  ouvertures.clear();
  messages.clear();
  auto c = Capture();
  c->captureEcran1(&fenetres, capture::kEcranOscillo, capture::kEditeur, QString(), QString());
  EXPECT_TRUE(ouvertures.empty());
  EXPECT_TRUE(c->nfpaint.isEmpty());
  EXPECT_EQ(messages, QStringList{TexteAnnexe(TAnnexe::CaptureDansPressePapiers)});
}

// The program of a desktop entry: found among the applications of the data folders, the first
// word of its Exec line as a path or on the PATH; none when the entry or its program is missing.
TEST(ProgrammeDeLEntree, TheEntrysProgramMustBeInstalled) {
  QTemporaryDir donnees;
  const QByteArray avant = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", donnees.path().toUtf8());
  QDir().mkpath(QDir(donnees.path()).filePath(QStringLiteral("applications")));
  const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
  ASSERT_FALSE(sh.isEmpty());
  struct Cas {
    const char* nom;
    QString exec;     // the Exec line's value; none: no entry written
    QString attendu;  // the program found
  };
  const Cas cas[] = {{"on the PATH", QStringLiteral("sh %f"), sh},
                     {"a path", sh + QStringLiteral(" %f"), sh},
                     {"a quoted path", QStringLiteral("\"") + sh + QStringLiteral("\" %f"), sh},
                     {"a program that is not installed", QStringLiteral("editeur-absent-de-pelmorax %f"), QString()},
                     {"a path that is not there", QStringLiteral("/nulle/part/editeur %f"), QString()},
                     {"no entry", QString(), QString()}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString entree = QDir(donnees.path()).filePath(QStringLiteral("applications/editeur.desktop"));
    QFile::remove(entree);
    if (!c.exec.isEmpty()) {
      QFile f(entree);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(("[Desktop Entry]\nType=Application\nName=Editeur\nExec=" + c.exec + "\nMimeType=image/bmp;\n").toUtf8());
    }
    EXPECT_EQ(ProgrammeDeLEntree(QStringLiteral("editeur.desktop")), c.attendu);
  }
  if (avant.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", avant);
}

// The editor's destination never ends in silence: without an editor registered or started, the
// picture is on the clipboard and in its file, and the user is told both.
TEST_F(CaptureDestinations, WithoutAnEditorToShowItTheCaptureIsOnTheClipboardAndTheUserIsTold) {
  struct CasEditeur {
    const char* nom;
    bool enregistre, demarre;
    bool ouvert;  // the editor is started on the file
  };
  const CasEditeur cas[] = {{"registered and started", true, true, true},
                            {"registered, not started", true, false, false},
                            {"none registered", false, true, false}};
  for (const CasEditeur& c : cas) {
    SCOPED_TRACE(c.nom);
    ouvertures.clear();
    messages.clear();
    pressePapiers = 0;
    surPressePapiers = QImage();
    editeurEnregistre = c.enregistre;
    ouvertureReussie = c.demarre;
    auto capture = Capture();
    fenetres.gl = true;
    capture->captureEcran1(&fenetres, capture::kEcranOscillo, capture::kEditeur, QString(), Documents());
    EXPECT_EQ(ouvertures.size(), c.enregistre ? 1u : 0u);
    if (c.ouvert) {
      EXPECT_EQ(pressePapiers, 0);
      EXPECT_TRUE(messages.isEmpty());
    } else {
      ASSERT_EQ(pressePapiers, 1);
      EXPECT_TRUE(MemesPixels(surPressePapiers, fenetres.vue));
      // Where it is: on the clipboard and in the file written for the editor.
      const QString fichier = QDir(Documents()).filePath(TextesUI[36] + QStringLiteral(".bmp"));
      ASSERT_EQ(messages.size(), 1);
      EXPECT_EQ(messages[0], FormateTexte(TexteAnnexe(TAnnexe::CaptureDansFichierEtPressePapiers),
                                          {QDir::toNativeSeparators(fichier)}));
      EXPECT_TRUE(messages[0].contains(fichier));
      EXPECT_TRUE(MemesPixels(QImage(fichier), fenetres.vue));
    }
  }
  editeurEnregistre = true;
  ouvertureReussie = true;
}

// ---- The control bar's capture page ----------------------------------------------------------

class FenetresBarre : public shell_testing::FenetresEnregistrees {
 public:
  FenetresPeintes peintes;
  QString documents;
  TFenetresCapture* FenetresCapture() override { return &peintes; }
  QString DossierDocuments() const override { return documents; }
};

class CaptureParLaBarre : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("s.ini"))};
  shell_testing::FabriqueFactice fabrique;
  FenetresBarre fenetres;
  TFicheMessageNonConnexion message;
  std::unique_ptr<TPelmorax> barre;
  std::unique_ptr<TFicheDialoguesX> dialogues;
  QString fichierChoisi;
  std::vector<QString> ouverts;
  std::vector<QString> messages;

  void SetUp() override {
    Programme().DossierProgramme = dossier.path();
    Programme().FicheMessageNonConnexion = &message;
    fabrique.Declare(4, true);
    fenetres.documents = dossier.filePath(QStringLiteral("Documents"));
    barre = std::make_unique<TPelmorax>(TContexteBarre{
        reglages, fabrique, {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))}, fenetres,
        dossier.filePath(QStringLiteral("bus"))});
    TCaptureEcran::TServices s;
    s.ouvre = [this](const QString& f, const QString&) {
      ouverts.push_back(f);
      return true;
    };
    s.editeurEnregistre = [] { return true; };
    s.information = [this](const QString& texte) { messages.push_back(texte); };
    barre->captureEcran = std::make_unique<TCaptureEcran>(s);
    TFicheDialoguesX::TServices d;
    d.choisitFichier = [this](const QString&, const QString&, const QString&) { return fichierChoisi; };
    d.confirme = [](const QString&) { return true; };
    dialogues = std::make_unique<TFicheDialoguesX>(d);
    dialogues->dossierEnregistrements = dossier.path();
    FicheDialoguesX() = dialogues.get();
  }
  void TearDown() override {
    FicheDialoguesX() = nullptr;
    dialogues.reset();
    barre.reset();
  }
  // The capture page answered as a user answers it: the window and destination ticked, then OK
  // (or its cancel button).
  void Page(int appareil, int destination, bool ok) {
    shell_testing::DesQuePossible([=, this] {
      ASSERT_TRUE(dialogues->isVisible());
      ASSERT_EQ(dialogues->modeDLG, 1);
      dialogues->RGCaptureEcranAppareilX->button(appareil)->click();
      dialogues->RGCaptureEcranDestination->button(destination)->click();
      if (ok) dialogues->BOKCapture->click();
      else dialogues->findChild<QPushButton*>(QStringLiteral("BAnnulerCapture"))->click();
    });
    barre->gestionCaptureEcran();
  }
};

TEST_F(CaptureParLaBarre, ThePageChoosesTheWindowAndTheDestination) {
  // To a file: the name chosen in the file dialog (with ".bmp").
  fichierChoisi = dossier.filePath(QStringLiteral("capture1.png"));
  fenetres.peintes.curseurs = true;
  Page(capture::kEcranOscillo, capture::kFichierBMP, true);
  const QImage fichier(dossier.filePath(QStringLiteral("capture1.bmp")));
  ASSERT_FALSE(fichier.isNull());
  EXPECT_TRUE(MemesPixels(fichier, ImageCapture(fenetres.peintes, capture::kEcranOscillo)));

  // Cancelled: nothing taken.
  const QImage avant = barre->captureEcran->bmCapFiche;
  Page(capture::kGBF1, capture::kPressePapiers, false);
  EXPECT_EQ(barre->captureEcran->bmCapFiche, avant);

  // Generator window 2 into the image editor; its file goes with the bar at the program's end.
  Page(capture::kGBF2, capture::kEditeur, true);
  ASSERT_EQ(ouverts.size(), 1u);
  EXPECT_TRUE(MemesPixels(QImage(ouverts[0]), fenetres.peintes.ImageGBF(2)));
  barre.reset();
  EXPECT_FALSE(QFile::exists(ouverts[0]));
}

// A capture to a file that cannot be written (its folder is not there, or the file is read-only)
// tells the user which file was not written; the picture is still taken.
TEST_F(CaptureParLaBarre, AFileThatCannotBeWrittenIsReported) {
  const QString lectureSeule = dossier.filePath(QStringLiteral("lecture_seule.bmp"));
  {
    QFile f(lectureSeule);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("avant");
  }
  ASSERT_TRUE(QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner));
  const bool root = QFileInfo(lectureSeule).isWritable();
  for (const QString& fichier : {dossier.filePath(QStringLiteral("absent/capture.bmp")), lectureSeule}) {
    if (fichier == lectureSeule && root) continue;  // root writes over a read-only file
    SCOPED_TRACE(fichier.toStdString());
    messages.clear();
    fichierChoisi = fichier;
    Page(capture::kFenetreOscillo, capture::kFichierBMP, true);
    EXPECT_FALSE(barre->captureEcran->bmCapFiche.isNull());
    ASSERT_EQ(messages.size(), 1u) << "the failure was not told";
    EXPECT_TRUE(messages[0].startsWith(
        FormateTexte(TexteAnnexe(TAnnexe::FichierNonEcrit), {QDir::toNativeSeparators(fichier)})))
        << messages[0].toStdString();
  }
  // A file written says nothing.
  messages.clear();
  fichierChoisi = dossier.filePath(QStringLiteral("ecrit.bmp"));
  Page(capture::kFenetreOscillo, capture::kFichierBMP, true);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(QFile::exists(fichierChoisi));
}

}  // namespace
