// The measurement window as a new user tries it, on the real program and the simulated QL7:
// frames memorised, the last added to the one before, the window opened from the scope, its
// table and graph on the screen; in the table she unticks a series, renames one, deletes one
// and switches to XY (and back), then deletes series until two are left; a wheel notch over the graph zooms it, a screenshot of each
// step and of the measures sub-mode chosen on its tool bar with the floating measurements
// window beside the table, the two vertical cursors dragged with the mouse and the time
// difference read off that window, the record kept in a measurement file and exported as a
// table and handed to the desktop's spreadsheet program as a workbook and as a sheet, a Bode
// measurement file opened, and the window closed back to the scope. In the image sub-mode she
// drags a legend box on the preview and saves the oscillogram; in the print sub-mode she prints
// two copies to a CUPS-PDF queue of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImage>
#include <algorithm>
#include <csignal>
#include <map>
#include <numbers>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "measurements/files/measurement_file.h"
#include "measurements/graph/graph_drawing.h"
#include "measurements/window/measures_window.h"

#include "platform/settings_store.h"
#include "tests/app/image_preview_on_screen.h"
#include "tests/app/memorised_frame_on_screen.h"
#include "tests/app/texts_on_screen.h"
#include "tests/support/build_folders.h"
#include "tests/support/private_cups.h"
#include "tests/support/screen_ink.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace session_fenetre_mesures {

using testing_support::AttendsFichier;
using testing_support::BoiteLegende;
using testing_support::BoitesLegendes;
using testing_support::ChoisitFichier;
using testing_support::Couleurs;
using testing_support::PartBlanche;
using testing_support::PartIdentique;
using testing_support::RepondBoite;
using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
const QString kFenetre = QStringLiteral("FicheOscillo_QL7_GestionMesures");

QString TexteWidget(const TInventaire& inventaire, const QString& nom) {
  const TWidgetProgramme* w = inventaire.Trouve(nom);
  return w != nullptr ? w->texte : QString();
}

// The delete marks of the series as the table shows them: the red crosses of its header rows,
// left to right.
std::vector<QRect> MarquesSuppression(const QImage& entetes) {
  auto rouge = [&](int x, int y) {
    const QRgb p = entetes.pixel(x, y);
    return qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
  };
  std::vector<QRect> marques;
  for (int x = 0; x < entetes.width(); ++x)
    for (int y = 0; y < entetes.height(); ++y) {
      if (!rouge(x, y)) continue;
      if (marques.empty() || x > marques.back().right() + 4) marques.emplace_back(x, y, 1, 1);
      else marques.back() |= QRect(x, y, 1, 1);
    }
  return marques;
}

// The tick box right of a delete mark, in the mark's band: its first dark (grey border)
// column, and the number of black pixels inside the box (its tick).
struct TCaseVue {
  QPoint centre;
  int noirs = 0;
};
std::optional<TCaseVue> CaseApres(const QImage& entetes, const QRect& marque) {
  for (int x = marque.right() + 2; x < std::min(marque.right() + 30, entetes.width()); ++x)
    for (int y = std::max(marque.top() - 3, 0); y <= std::min(marque.bottom() + 3, entetes.height() - 1); ++y) {
      const QRgb p = entetes.pixel(x, y);
      if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90) {
        TCaseVue c;
        c.centre = QPoint(x + 6, y + 6);
        for (int yy = y + 2; yy < y + 11 && yy < entetes.height(); ++yy)
          for (int xx = x + 2; xx < x + 11 && xx < entetes.width(); ++xx)
            if (qGray(entetes.pixel(xx, yy)) < 60) ++c.noirs;
        return c;
      }
    }
  return std::nullopt;
}

// The series count of the status line ("3 séries acquises").
int NombreSeries(const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditMessageA")).section(QLatin1Char(' '), 0, 0).toInt(); }

// The scope's measurement-window button clicked; the inventory once the window shows its graph
// drawn (several colours), nothing after the wait.
std::optional<TInventaire> OuvreFenetreAvecSonGraphe(TSessionProgramme& session) {
  session.Clique(QStringLiteral("SBGererMesures"));
  return session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return i.Visible(kFenetre) != nullptr && g != nullptr && Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
}

// The columns of the graph where a measurement cursor's dotted line stands, left to right.
std::vector<int> ColonnesCurseurs(const QImage& graphe) {
  std::vector<int> colonnes;
  const QRgb vert = platform::ToQColor(kVertPaleMesures).rgb() & 0xFFFFFF;
  for (int x = 0; x < graphe.width(); ++x) {
    int n = 0;
    for (int y = 0; y < graphe.height(); ++y) n += (graphe.pixel(x, y) & 0xFFFFFF) == vert;
    if (n > graphe.height() / 5 && (colonnes.empty() || colonnes.back() < x - 1)) colonnes.push_back(x);
  }
  return colonnes;
}

// The columns of the graph's vertical grid lines: columns where one colour other than the
// background and the cursors' fills many rows; their mean spacing is one division.
double LargeurDivision(const QImage& graphe, const std::vector<int>& curseurs) {
  std::vector<int> lignes;
  const int y0 = graphe.height() / 4, y1 = graphe.height() * 3 / 4;
  // The background is the colour most of the scanned rows show: a single pixel may lie on a curve
  // (a frame that crosses the middle of the graph there), and every column then read as a line.
  const QRgb fond = testing_support::CouleurFond(graphe.copy(0, y0, graphe.width(), y1 - y0));
  for (int x = 1; x < graphe.width() - 1; ++x) {
    bool curseur = false;
    for (int c : curseurs) curseur |= std::abs(x - c) <= 2;
    if (curseur) continue;
    const QRgb couleur = graphe.pixel(x, y0) & 0xFFFFFF;
    int n = 0;
    for (int y = y0; y < y1; ++y) n += (graphe.pixel(x, y) & 0xFFFFFF) == couleur;
    if (couleur != fond && n > (y1 - y0) / 3 && (lignes.empty() || lignes.back() < x - 3)) lignes.push_back(x);
  }
  if (lignes.size() < 3) return 0;
  // The frame's and the axis's columns lie closer: the longest run of gaps within two pixels of
  // the median gap is the grid.
  std::vector<int> ecarts;
  for (std::size_t k = 1; k < lignes.size(); ++k) ecarts.push_back(lignes[k] - lignes[k - 1]);
  std::vector<int> tries = ecarts;
  std::sort(tries.begin(), tries.end());
  const int median = tries[tries.size() / 2];
  std::size_t debut = 0, meilleurDebut = 0, meilleurN = 0;
  for (std::size_t k = 0; k <= ecarts.size(); ++k) {
    if (k == ecarts.size() || std::abs(ecarts[k] - median) > 2) {
      if (k - debut > meilleurN) meilleurN = k - debut, meilleurDebut = debut;
      debut = k + 1;
    }
  }
  if (meilleurN < 3) return 0;
  return static_cast<double>(lignes[meilleurDebut + meilleurN] - lignes[meilleurDebut]) / static_cast<double>(meilleurN);
}

// The share of pixels two row pictures of one size agree on, dark against light.
double Accord(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 0;
  int egaux = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) egaux += (qGray(a.pixel(x, y)) < 128) == (qGray(b.pixel(x, y)) < 128);
  return static_cast<double>(egaux) / (a.width() * a.height());
}

// Reads the time difference of d pixels off its row: the texts of d pixels' worth at every
// time base of the 1-2-5 series over the division's width measured on the screen, drawn by the
// program's own row drawing, the best match kept (none under 99 % of alike pixels).
std::optional<QString> LitDeltaT(const QImage& rangee, int d, double division, double& meilleur) {
  // The program runs in the C locale.
  struct TSeparateur {
    QChar ancien = SeparateurDecimal;
    TSeparateur() { SeparateurDecimal = QLatin1Char('.'); }
    ~TSeparateur() { SeparateurDecimal = ancien; }
  } point;
  std::vector<QString> candidats;
  for (int e = -7; e <= 0; ++e)
    for (double m : {1.0, 2.0, 5.0}) {
      const double s = m * std::pow(10.0, e) / division;  // seconds per pixel
      float u = static_cast<float>(s);
      ArrondiIncertitude(u);
      for (float uu : {u, 2 * u, 4 * u}) {
        const double pas = std::pow(10.0, std::floor(std::log10(uu / 2)));
        for (int k = -10; k <= 10; ++k) candidats.push_back(FormateValeurIncertitude(QStringLiteral("s"), std::round(d * s / pas + k) * pas, uu));
      }
    }
  meilleur = 0;
  std::optional<QString> lu;
  for (const QString& t : candidats) {
    const double a = Accord(rangee, DessineRangeeMesure(rangee.size(), t, rangee.height()));
    if (a > meilleur) meilleur = a, lu = t;
  }
  if (meilleur < 0.99) return std::nullopt;
  return lu;
}

// A red pixel: the colour of the Bode series of the file below.
bool ContientDuRouge(const QImage& image) {
  for (QRgb c : Couleurs(image))
    if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) return true;
  return false;
}

// The Bode measurement file of the reader's tests with five valid points of a first-order
// low-pass filter of 1 kHz in place of its two points, its phase diagram shown under the gain.
bool EcritFichierBode(const QString& chemin) {
  QFile modele(testing_support::CheminSources("/tests/measurements/files/goldens/bode.PMR"));
  if (!modele.open(QIODevice::ReadOnly)) return false;
  QList<QByteArray> lignes = modele.readAll().split('\n');
  QByteArray points;
  for (double f : {100.0, 300.0, 1000.0, 3000.0, 10000.0}) {
    const double x = f / 1000;
    points += QByteArray::number(f, 'g', 9) + ' ' + QByteArray::number(1 / std::sqrt(1 + x * x), 'g', 9) + ' ' +
              QByteArray::number(-std::atan(x), 'g', 9) + " 0\r";
  }
  QByteArray texte;
  for (const QByteArray& l : lignes) {
    if (l.startsWith("NBVBODE ")) texte += "NBVBODE 5\r\n";
    else if (l.startsWith("DIAGRAMMES ")) texte += "DIAGRAMMES TRUE TRUE TRUE FALSE\r\n";
    else if (l.startsWith("NBVBODECORR ")) texte += "NBVBODECORR 5\r\n";
    else if (l.startsWith("1000 ")) texte += points.replace('\r', "\r\n");
    else if (l.startsWith("2000 ")) continue;
    else if (!l.isEmpty()) texte += l + '\n';
  }
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// The desktop of the session: its Documents folder, and a stand-in spreadsheet program that the
// desktop opens .xlsx and .ods files with; it writes the path of each file it is given into
// "ouverts.txt".
void PrepareBureau(TSessionProgramme& session) {
  QDir().mkpath(session.Chemin(QStringLiteral("config/applications")));
  QDir().mkpath(session.Chemin(QStringLiteral("Documents")));
  const QString script = session.Chemin(QStringLiteral("tableur.sh"));
  QFile s(script);
  ASSERT_TRUE(s.open(QIODevice::WriteOnly));
  s.write("#!/bin/sh\necho \"$1\" >> '" + session.Chemin(QStringLiteral("ouverts.txt")).toUtf8() + "'\n");
  s.close();
  s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray types = "application/vnd.oasis.opendocument.spreadsheet;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  QFile bureau(session.Chemin(QStringLiteral("config/applications/tableur-essai.desktop")));
  ASSERT_TRUE(bureau.open(QIODevice::WriteOnly));
  bureau.write("[Desktop Entry]\nType=Application\nName=Tableur\nExec=" + script.toUtf8() + " %f\nMimeType=" + types + ";\n");
  QFile defauts(session.Chemin(QStringLiteral("config/mimeapps.list")));
  ASSERT_TRUE(defauts.open(QIODevice::WriteOnly));
  defauts.write("[Default Applications]\n");
  for (const QByteArray& t : types.split(';')) defauts.write(t + "=tableur-essai.desktop\n");
  QFile dossiers(session.Chemin(QStringLiteral("config/user-dirs.dirs")));
  ASSERT_TRUE(dossiers.open(QIODevice::WriteOnly));
  dossiers.write("XDG_DOCUMENTS_DIR=\"" + session.Chemin(QStringLiteral("Documents")).toUtf8() + "\"\n");
}

// The files the stand-in spreadsheet program was given, once there are `n`.
QStringList AttendsOuverts(TSessionProgramme& session, int n) {
  QStringList ouverts;
  session.AttendsInventaire(
      [&](const TInventaire&) {
        QFile f(session.Chemin(QStringLiteral("ouverts.txt")));
        ouverts.clear();
        if (f.open(QIODevice::ReadOnly))
          for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) ouverts << QString::fromUtf8(l);
        return ouverts.size() >= n;
      },
      kAttenteMs);
  return ouverts;
}

// A spreadsheet re-opened with the readers of the desktop's tools: its first data sheet's name
// and cells ("A1" → value), and the names of all its sheets.
struct TTableurRelu {
  QStringList feuilles;
  QJsonObject cellules;
};
TTableurRelu RelitTableur(const QString& chemin) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {testing_support::CheminSources("/tests/measurements/files/office_reader.py"), chemin});
  p.waitForFinished(180000);
  TTableurRelu t;
  for (const QJsonValue& f : QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(QStringLiteral("sheets")).toArray()) {
    t.feuilles << f.toObject().value(QStringLiteral("name")).toString();
    if (t.cellules.isEmpty()) t.cellules = f.toObject().value(QStringLiteral("cells")).toObject();
  }
  return t;
}

double Nombre(const TTableurRelu& t, const QString& ref) {
  return t.cellules.value(ref).toObject().value(QStringLiteral("v")).toDouble(NAN);
}

TEST(ProgramMeasurementWindow, TwoFramesMemorisedShownInTheTableAndGraphAndZoomedWithTheWheel) {
  testing_support::qtApp();
  // The data-processing program's stand-in on her PATH, which writes down the file it is
  // started with.
  QTemporaryDir travail;
  const QString recuParRegressi = QDir(travail.path()).filePath(QStringLiteral("regressi.txt"));
  testing_support::TOptionsSession options;
  options.environnement = {
      {QStringLiteral("PATH"), testing_support::CheminConstruction("/bin/regressi_stand_in:") + qEnvironmentVariable("PATH")},
      {QStringLiteral("PELMORAX_REGRESSI_ENREGISTREMENT"), recuParRegressi}};
  TSessionProgramme session(options);
  PrepareBureau(session);
  const QString documents = session.Chemin(QStringLiteral("Documents"));
  session.Demarre();
  // The scope sweeps continuously; she stops it and memorises the frame on the screen (the
  // button is then disabled until a new frame comes), takes a single shot and memorises it too.
  ASSERT_NO_FATAL_FAILURE(testing_support::ArreteSurUneTrame(session, kAttenteMs));
  // After the first frame she asks for the curves to be added: the third frame's curves join
  // the second's.
  for (int trame = 0; trame < 3; ++trame) {
    if (trame > 0) session.Clique(QStringLiteral("SBMonocoup"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "frame " << trame;
    session.Clique(QStringLiteral("SBMemoriser"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs))
        << "frame " << trame << " was not memorised";
    if (trame == 0) session.CliqueEtAttendsFace(QStringLiteral("SBAjouterCourbes_"), TFace::Bas, kAttenteMs);
  }
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));

  // The window opens over the scope with the graph and the table.
  session.Clique(QStringLiteral("SBGererMesures"));
  const auto ouverte = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(kFenetre) != nullptr && i.Visible(QStringLiteral("iGrapheE")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open";
  const TWidgetProgramme* fenetre = ouverte->Visible(kFenetre);
  const TWidgetProgramme* graphe = ouverte->Visible(QStringLiteral("iGrapheE"));
  const TWidgetProgramme* tableau = ouverte->Visible(QStringLiteral("SGExp"));
  ASSERT_NE(tableau, nullptr);
  EXPECT_TRUE(fenetre->rect.contains(graphe->rect));
  EXPECT_TRUE(fenetre->rect.contains(tableau->rect));
  EXPECT_LT(graphe->rect.right(), tableau->rect.left()) << "the graph is left of the table";
  EXPECT_EQ(ouverte->Visible(QStringLiteral("FicheOscillo_QL7_001")), nullptr) << "the scope window hides meanwhile";
  EXPECT_EQ(TexteWidget(*ouverte, QStringLiteral("LZOOM")), QStringLiteral("100 %"));
  // No help file beside the program: the window's help button is off.
  const TWidgetProgramme* aide = ouverte->Visible(QStringLiteral("SBAideExploitation"));
  ASSERT_NE(aide, nullptr);
  EXPECT_FALSE(aide->actif) << "the help button is on without a help file";

  // The graph on the screen: the grid and the memorised curves, in several colours.
  const auto dessine = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(dessine.has_value()) << "the graph image shows no graph";
  graphe = dessine->Visible(QStringLiteral("iGrapheE"));
  session.Capture(QStringLiteral("measurement_window_table.png"));

  const TInventaire enTableau = session.Inventaire();

  // The table: a delete mark and a tick box over each series, the count in the status line.
  const int nbSeries = NombreSeries(enTableau);
  ASSERT_GE(nbSeries, 3) << TexteWidget(enTableau, QStringLiteral("EditMessageA")).toStdString();
  const TWidgetProgramme* entetes = enTableau.Visible(QStringLiteral("SGExpEntetes"));
  ASSERT_NE(entetes, nullptr) << "the header rows of the table";
  const QRect zoneEntetes = entetes->rect;
  auto marques = [&] { return MarquesSuppression(session.Zone(zoneEntetes)); };
  auto imageGraphe = [&] { return session.Zone(*session.Inventaire().Visible(QStringLiteral("iGrapheE"))); };
  const auto visibles = marques();
  ASSERT_GE(visibles.size(), 3u) << "the delete marks of three series";
  const std::optional<TCaseVue> case1 = CaseApres(session.Zone(zoneEntetes), visibles[1]);
  ASSERT_TRUE(case1.has_value());
  EXPECT_GT(case1->noirs, 0) << "a drawn series is ticked";

  // She unticks the second series: its box is empty and its curve leaves the graph.
  const QImage avantDecoche = imageGraphe();
  session.X().Clique(zoneEntetes.topLeft() + case1->centre);
  const auto decochee = session.AttendsInventaire(
      [&](const TInventaire&) {
        const std::optional<TCaseVue> c = CaseApres(session.Zone(zoneEntetes), visibles[1]);
        return c.has_value() && c->noirs == 0 && imageGraphe() != avantDecoche;
      },
      kAttenteMs);
  EXPECT_TRUE(decochee.has_value()) << "the series was not unticked";
  session.Capture(QStringLiteral("measurement_window_unticked.png"));

  // She renames the first series in the header dialog opened from its name cell.
  const QImage avantNom = session.Zone(zoneEntetes);
  session.X().Clique(zoneEntetes.topLeft() + QPoint(visibles[0].center().x(), 8));
  const auto dialogue = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(dialogue.has_value()) << "the header dialog did not open";
  // Its title in English, as the rest of the program.
  const auto dialogueAccentue = testing_support::TextesAccentues(
      testing_support::WidgetsDeLaFenetre(*dialogue, QStringLiteral("FicheDialoguesX")));
  EXPECT_TRUE(dialogueAccentue.empty()) << testing_support::Liste(dialogueAccentue);
  const TWidgetProgramme* boiteNom = dialogue->Visible(QStringLiteral("FicheDialoguesX"));
  ASSERT_NE(boiteNom, nullptr);
  EXPECT_EQ(boiteNom->texte, QStringLiteral("Changing a series heading"));
  ASSERT_TRUE(session.AttendsClavier(QStringLiteral("EditNE"), kAttenteMs)) << "the name field has not the keyboard";
  session.X().Touche(QStringLiteral("ctrl+a"));
  session.X().Tape(QStringLiteral("Sortie"));
  const auto tape = session.AttendsInventaire(
      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditNE")) == QStringLiteral("Sortie"); }, kAttenteMs);
  ASSERT_TRUE(tape.has_value());
  session.Clique(QStringLiteral("BAppliquerEntete"));
  const auto renommee = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) == nullptr && session.Zone(zoneEntetes) != avantNom; },
      kAttenteMs);
  EXPECT_TRUE(renommee.has_value()) << "the new name is not shown";
  session.Capture(QStringLiteral("measurement_window_renamed.png"));

  // She gives the second series the same name: the program says the heading is in use, the
  // dialog stays open with the series' own name back, and Cancel leaves the table as it was.
  const QImage avantDoublon = session.Zone(zoneEntetes);
  session.X().Clique(zoneEntetes.topLeft() + QPoint(visibles[1].center().x(), 8));
  const auto dialogue2 = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(dialogue2.has_value()) << "the header dialog did not open on the second series";
  const QString nomDeLaSeconde = TexteWidget(*dialogue2, QStringLiteral("EditNE"));
  ASSERT_FALSE(nomDeLaSeconde.isEmpty());
  ASSERT_TRUE(session.AttendsClavier(QStringLiteral("EditNE"), kAttenteMs)) << "the name field has not the keyboard";
  session.X().Touche(QStringLiteral("ctrl+a"));
  session.X().Tape(QStringLiteral("Sortie"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditNE")) == QStringLiteral("Sortie"); },
                      kAttenteMs)
                  .has_value());
  session.X().Touche(QStringLiteral("Return"));
  const auto refus = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("qt_msgbox_label")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(refus.has_value()) << "no message on a heading in use";
  EXPECT_EQ(refus->Visible(QStringLiteral("qt_msgbox_label"))->texte, QStringLiteral("This heading is used by another series."));
  session.Capture(QStringLiteral("measurement_window_heading_in_use.png"));
  session.X().Touche(QStringLiteral("Return"));
  const auto rendu = session.AttendsInventaire(
      [&](const TInventaire& i) {
        return i.Visible(QStringLiteral("qt_msgbox_label")) == nullptr &&
               TexteWidget(i, QStringLiteral("EditNE")) == nomDeLaSeconde;
      },
      kAttenteMs);
  ASSERT_TRUE(rendu.has_value()) << "the dialog did not stay open with the series' own name";
  session.Clique(QStringLiteral("BAnnulerEntete"));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) == nullptr; },
                                     kAttenteMs)
                  .has_value());
  EXPECT_EQ(session.Zone(zoneEntetes), avantDoublon) << "the table's names changed";

  // She deletes the third series and confirms: one mark less, the count follows.
  session.X().Clique(zoneEntetes.topLeft() + visibles[2].center());
  const auto confirmation = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(confirmation.has_value()) << "no confirmation was asked";
  session.Clique(QStringLiteral("BOui"));
  const auto supprimee = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) == nullptr && NombreSeries(i) == nbSeries - 1; },
      kAttenteMs);
  ASSERT_TRUE(supprimee.has_value()) << TexteWidget(session.Inventaire(), QStringLiteral("EditMessageA")).toStdString();
  EXPECT_EQ(marques().size(), std::min<std::size_t>(visibles.size(), static_cast<std::size_t>(nbSeries - 1)));
  session.Capture(QStringLiteral("measurement_window_deleted.png"));

  // XY: the graph is drawn again with an abscissa channel; then back to the sweep.
  const QImage balayage = imageGraphe();
  session.Clique(QStringLiteral("SBModeXY"));
  const auto xy = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(QStringLiteral("CBVoieAbscisse")) != nullptr && imageGraphe() != balayage; },
      kAttenteMs);
  EXPECT_TRUE(xy.has_value()) << "the XY graph did not come";
  session.Capture(QStringLiteral("measurement_window_xy.png"));
  // She takes the first series ("Sortie") as abscissa and measures: the floating window names the
  // abscissa in its upper label column. Back in the table she renames it: measuring again, the
  // column names it by its new name.
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* liste = i.Visible(QStringLiteral("CBVoieAbscisse"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(session.CliqueEtAttendsLaListe(liste->rect.center(), kAttenteMs)) << "the abscissa list did not open";
  }
  session.X().Touche(QStringLiteral("Home"));
  session.X().Touche(QStringLiteral("Return"));
  auto colonneAbscisse = [&] {
    session.Clique(QStringLiteral("SBMesuresEcran"));
    const auto ouverte = session.AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("I1X")) != nullptr; }, kAttenteMs);
    const QImage colonne = ouverte.has_value() ? session.Zone(*ouverte->Visible(QStringLiteral("I1X"))) : QImage();
    session.Capture(QStringLiteral("measurement_window_xy_measures.png"));
    session.Clique(QStringLiteral("SBMesuresEcran"));
    session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("I1X")) == nullptr; },
                              kAttenteMs);
    return colonne;
  };
  const QImage nomAvant = colonneAbscisse();
  ASSERT_FALSE(nomAvant.isNull()) << "no floating window in XY";
  const auto marquesXY = marques();
  ASSERT_FALSE(marquesXY.empty());
  session.X().Clique(zoneEntetes.topLeft() + QPoint(marquesXY[0].center().x(), 8));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) != nullptr; },
                                     kAttenteMs)
                  .has_value())
      << "the header dialog did not open in XY";
  ASSERT_TRUE(session.AttendsClavier(QStringLiteral("EditNE"), kAttenteMs)) << "the name field has not the keyboard";
  session.X().Touche(QStringLiteral("ctrl+a"));
  session.X().Tape(QStringLiteral("Vx"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditNE")) == QStringLiteral("Vx"); },
                      kAttenteMs)
                  .has_value());
  session.Clique(QStringLiteral("BAppliquerEntete"));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("EditNE")) == nullptr; },
                                     kAttenteMs)
                  .has_value());
  const QImage nomApres = colonneAbscisse();
  EXPECT_NE(nomApres, nomAvant) << "the floating window still names the abscissa by its old name";
  session.Clique(QStringLiteral("SBModeBalayage"));
  ASSERT_TRUE(session.AttendsInventaire(
                         [&](const TInventaire& i) { return i.Visible(QStringLiteral("CBVoieAbscisse")) == nullptr; }, kAttenteMs)
                  .has_value());
  const auto retour = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(retour.has_value());
  graphe = retour->Visible(QStringLiteral("iGrapheE"));


  // She deletes series from the last until two are left, as the rest of her session uses them.
  for (int n = NombreSeries(session.Inventaire()); n > 2; --n) {
    const auto restantes = marques();
    ASSERT_FALSE(restantes.empty());
    session.X().Clique(zoneEntetes.topLeft() + restantes.back().center());
    ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs)
                    .has_value());
    session.Clique(QStringLiteral("BOui"));
    ASSERT_TRUE(session.AttendsInventaire([&](const TInventaire& i) { return NombreSeries(i) == n - 1; }, kAttenteMs).has_value());
  }
  const auto deux = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(deux.has_value());
  graphe = deux->Visible(QStringLiteral("iGrapheE"));
  const QImage vue = session.Zone(*graphe);

  // One wheel notch over the middle of the curves zooms in by 6 %.
  session.X().Molette(graphe->rect.center(), 1);
  const auto zoome = session.AttendsInventaire(
      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("LZOOM")) == QStringLiteral("106 %"); }, kAttenteMs);
  ASSERT_TRUE(zoome.has_value()) << "the wheel did not zoom; the label reads "
                                 << TexteWidget(session.Inventaire(), QStringLiteral("LZOOM")).toStdString();
  const TWidgetProgramme* barre = zoome->Visible(QStringLiteral("SBHor"));
  ASSERT_NE(barre, nullptr);
  EXPECT_TRUE(barre->actif) << "the horizontal bar scrolls the zoomed graph";
  EXPECT_NE(session.Zone(*zoome->Visible(QStringLiteral("iGrapheE"))), vue) << "the graph was not drawn again";

  // The measures button of the tool bar: the graph is laid out again without the band of the
  // time labels.
  const QImage zoomee = session.Zone(*zoome->Visible(QStringLiteral("iGrapheE")));
  ASSERT_NE(zoome->Visible(QStringLiteral("SBMesuresEcran")), nullptr);
  session.Clique(QStringLiteral("SBMesuresEcran"));
  const auto mesures = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && session.Zone(*g) != zoomee;
      },
      kAttenteMs);
  EXPECT_TRUE(mesures.has_value()) << "the graph did not change for the measures";

  // The floating measurements window stands beside the table with its read-outs, and the two
  // vertical cursors' lines on the graph drawn over its grid (both read from one picture of the
  // graph: while the program still paints it, a picture may hold the cursors but not all the grid).
  std::vector<int> avant;
  double division = 0;
  const auto flottante = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        if (i.Visible(QStringLiteral("FicheOscillo_QL7_MesuresEcran")) == nullptr ||
            i.Visible(QStringLiteral("editX[2]")) == nullptr || g == nullptr)
          return false;
        const QImage vueGraphe = session.Zone(*g);
        avant = ColonnesCurseurs(vueGraphe);
        division = avant.size() == 2 ? LargeurDivision(vueGraphe, avant) : 0;
        return avant.size() == 2 && division > 10;
      },
      kAttenteMs);
  ASSERT_TRUE(flottante.has_value()) << "no floating measurements window with two cursor lines over a grid ("
                                     << avant.size() << " cursor lines, division " << division << ")";
  const TWidgetProgramme* mesuresEcran = flottante->Visible(QStringLiteral("FicheOscillo_QL7_MesuresEcran"));
  EXPECT_EQ(mesuresEcran->rect.size(), QSize(kLargeurFenetreMesuresEcran, kHauteurFenetreMesuresEcran));
  session.Capture(QStringLiteral("measurement_window_measures.png"));
  graphe = flottante->Visible(QStringLiteral("iGrapheE"));
  // The list of the measured channel names the renamed first series, its text whole in the field
  // (no ink on the field's edges).
  {
    const TWidgetProgramme* liste = flottante->Visible(QStringLiteral("CBAxes"));
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->texte.startsWith(QStringLiteral("Vx - "))) << liste->texte.toStdString();
    const QImage face = session.Zone(*liste);
    const QRect champ = face.rect().adjusted(3, 3, -22, -3);
    std::vector<int> lignesEncre;
    for (int y = champ.top(); y <= champ.bottom(); ++y)
      for (int x = champ.left(); x <= champ.right(); ++x)
        if (qGray(face.pixel(x, y)) < 100) {
          lignesEncre.push_back(y);
          break;
        }
    ASSERT_FALSE(lignesEncre.empty()) << "no text in the list";
    EXPECT_GT(lignesEncre.front(), champ.top()) << "the name is cut at the top";
    EXPECT_LT(lignesEncre.back(), champ.bottom()) << "the name is cut at the bottom";
  }

  const TWidgetProgramme* rangeeAvant = flottante->Visible(QStringLiteral("editX[2]"));
  const QImage deltaTAvant = session.Zone(*rangeeAvant);
  // She drags cursor 1 to the right and cursor 2 to the left, halfway up the graph.
  const int yMilieu = graphe->rect.top() + graphe->rect.height() / 2 + 7;
  const QPoint coin = graphe->rect.topLeft();
  session.X().Glisse(coin + QPoint(avant[0], yMilieu - coin.y()), coin + QPoint(avant[0] + 97, yMilieu - coin.y()));
  session.X().Glisse(coin + QPoint(avant[1], yMilieu - coin.y()), coin + QPoint(avant[1] - 151, yMilieu - coin.y()));
  const auto glisses = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        const std::vector<int> c = g != nullptr ? ColonnesCurseurs(session.Zone(*g)) : std::vector<int>{};
        return c.size() == 2 && c[0] == avant[0] + 97 && c[1] == avant[1] - 151;
      },
      kAttenteMs);
  ASSERT_TRUE(glisses.has_value()) << "the cursors did not follow the mouse";
  const int d = avant[1] - 151 - (avant[0] + 97);
  const TWidgetProgramme* rangee = glisses->Visible(QStringLiteral("editX[2]"));
  ASSERT_NE(rangee, nullptr);
  double accord = 0;
  const std::optional<QString> deltaT = LitDeltaT(session.Zone(*rangee), d, division, accord);
  session.Capture(QStringLiteral("measurement_window_cursors_dragged.png"));
  ASSERT_TRUE(deltaT.has_value()) << "the time difference row does not read " << d << " pixels' worth (best "
                                  << accord << ", division " << division << ")";
  EXPECT_TRUE(deltaT->contains(QStringLiteral("s ± "))) << deltaT->toStdString();
  EXPECT_NE(session.Zone(*rangee), deltaTAvant) << "the time difference did not follow the drags";

  // She makes the window narrower: once it is laid out again, the cursors' lines span the smaller
  // graph, shortened as much as the gap between the cursors.
  {
    const TWidgetProgramme* fenetre = glisses->Visible(kFenetre);
    ASSERT_NE(fenetre, nullptr);
    const unsigned long id = session.X().FenetreDeTitre(fenetre->texte);
    ASSERT_NE(id, 0UL) << "no X window for the measurement window";
    // The height of a cursor's line (its marker included) in a picture of the graph.
    auto longueurLigne = [](const QImage& vue, int x) {
      const QRgb vert = platform::ToQColor(kVertPaleMesures).rgb() & 0xFFFFFF;
      int haut = -1, bas = -1;
      for (int y = 0; y < vue.height(); ++y)
        if ((vue.pixel(x, y) & 0xFFFFFF) == vert) {
          if (haut < 0) haut = y;
          bas = y;
        }
      return bas - haut;
    };
    const QImage vueAvant = session.Zone(*glisses->Visible(QStringLiteral("iGrapheE")));
    const std::vector<int> cAvant = ColonnesCurseurs(vueAvant);
    ASSERT_EQ(cAvant.size(), 2u);
    const double ecartAvant = cAvant[1] - cAvant[0], ligneAvant = longueurLigne(vueAvant, cAvant[0]);
    const int largeurGraphe = glisses->Visible(QStringLiteral("iGrapheE"))->rect.width();
    session.X().Redimensionne(id, fenetre->rect.size() - QSize(260, 0));
    double rapportEcarts = 0, rapportLignes = 0;
    const auto etroite = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
          if (g == nullptr || g->rect.width() > largeurGraphe - 150) return false;
          const QImage vue = session.Zone(*g);
          const std::vector<int> c = ColonnesCurseurs(vue);
          if (c.size() != 2) return false;
          rapportEcarts = (c[1] - c[0]) / ecartAvant;
          rapportLignes = longueurLigne(vue, c[0]) / ligneAvant;
          return rapportEcarts < 0.9 && std::abs(rapportLignes - rapportEcarts) < 0.03;
        },
        kAttenteMs);
    session.Capture(QStringLiteral("measurement_window_measures_narrower.png"));
    EXPECT_TRUE(etroite.has_value()) << "the gap between the cursors went " << rapportEcarts
                                     << " times as wide, their lines " << rapportLignes << " times as long";
  }

  // Her first save dialog opens in her Documents folder.
  session.Clique(QStringLiteral("SBEnregistrerPm"));
  const auto premierDialogue = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("lookInCombo")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(premierDialogue.has_value()) << "no save dialog";
  EXPECT_EQ(premierDialogue->Visible(QStringLiteral("lookInCombo"))->texte, session.Chemin(QStringLiteral("Documents")));
  session.Capture(QStringLiteral("measurement_window_first_save_dialog.png"));
  ASSERT_TRUE(session.AttendsClavierDansLaFenetreDe(QStringLiteral("lookInCombo"), kAttenteMs)) << "the dialog has not the keyboard";
  session.X().Touche(QStringLiteral("Escape"));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SD")) == nullptr; },
                                     kAttenteMs)
                  .has_value());
  // She keeps the record in a measurement file: the command gives it its extension.
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBEnregistrerPm"), QStringLiteral("SD"), session.Chemin(QStringLiteral("essai"))));
  const QByteArray pm = AttendsFichier(session, kAttenteMs, session.Chemin(QStringLiteral("essai.PMR")));
  EXPECT_TRUE(pm.startsWith("{4713A22B-95C6-4BFE-A8F0-AAA0EC6779FF}\r\n")) << pm.left(80).toStdString();
  EXPECT_TRUE(pm.contains("\r\nMODE_GENERAL 0\r\n"));
  EXPECT_TRUE(pm.contains("\r\nNBVM 2\r\n")) << "the two series left";
  EXPECT_TRUE(pm.endsWith("\r\n"));
  // And exports the series as a table.
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBEnregistrerTXT"), QStringLiteral("SD"), session.Chemin(QStringLiteral("table"))));
  const QByteArray table = AttendsFichier(session, kAttenteMs, session.Chemin(QStringLiteral("table.txt")));
  EXPECT_TRUE(table.contains("\r\nt(s)\t")) << table.left(300).toStdString();
  EXPECT_GT(table.count("\r\n"), 100) << "one line per sample";

  // She hands the two series to the desktop's spreadsheet program, as a workbook and as a sheet:
  // each file lands in her Documents folder and the program is given it. Re-opened, both hold
  // the table's samples.
  const TInventaire avantTransferts = session.Inventaire();
  for (const char* bouton : {"SBTransfertExcel", "SBTransfertOOLOCalc"}) {
    const TWidgetProgramme* b = avantTransferts.Visible(QLatin1String(bouton));
    ASSERT_NE(b, nullptr) << bouton;
    EXPECT_TRUE(b->actif) << bouton << " is offered: the desktop has a program for the files";
  }
  session.Clique(QStringLiteral("SBTransfertExcel"));
  const QStringList xlsx = AttendsOuverts(session, 1);
  ASSERT_EQ(xlsx.size(), 1) << "the workbook was not handed over";
  session.Clique(QStringLiteral("SBTransfertOOLOCalc"));
  const QStringList ouverts = AttendsOuverts(session, 2);
  ASSERT_EQ(ouverts.size(), 2) << "the sheet was not handed over";
  const auto fini = session.AttendsInventaire(
      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditMessageA")).contains(QStringLiteral("Libre Office Calc")); },
      kAttenteMs);
  EXPECT_TRUE(fini.has_value()) << TexteWidget(session.Inventaire(), QStringLiteral("EditMessageA")).toStdString();
  session.Capture(QStringLiteral("measurement_window_transfers.png"));
  // The table's first sample line: its time and the values of the series drawn (the one she
  // unticked is not exported).
  QList<QByteArray> lignesTable = table.split('\n');
  const qsizetype entete = std::find_if(lignesTable.begin(), lignesTable.end(),
                                        [](const QByteArray& l) { return l.startsWith("t(s)\t"); }) - lignesTable.begin();
  ASSERT_LT(entete + 2, lignesTable.size());
  const QList<QByteArray> premiere = lignesTable[entete + 2].trimmed().split('\t');
  ASSERT_GE(premiere.size(), 2) << lignesTable[entete + 2].toStdString();
  // The sheets bear the names of the program's language.
  InitialiseTextesUI();
  ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax"));
  const QString donneesXlsx = TextesUI[427] + QStringLiteral("1"), courbesXlsx = TextesUI[430] + QStringLiteral("1");
  const QString donneesOds = TextesUI[431];
  InitialiseTextesUI();
  struct TAttendu {
    QString fichier;
    QString feuille;
  };
  std::vector<TTableurRelu> relus;
  for (const TAttendu& a : {TAttendu{ouverts[0], donneesXlsx}, TAttendu{ouverts[1], donneesOds}}) {
    SCOPED_TRACE(a.fichier.toStdString());
    EXPECT_EQ(QFileInfo(a.fichier).absolutePath(), session.Chemin(QStringLiteral("Documents")));
    const TTableurRelu& relu = relus.emplace_back(RelitTableur(a.fichier));
    ASSERT_FALSE(relu.feuilles.isEmpty()) << "the file does not re-open";
    EXPECT_EQ(relu.feuilles.first(), a.feuille);
    for (int c = 0; c < static_cast<int>(premiere.size()); ++c)
      EXPECT_NEAR(Nombre(relu, QString(QChar(u'A' + c)) + QStringLiteral("5")), premiere[c].toDouble(), 1e-6 * std::max(1.0, std::fabs(premiere[c].toDouble())));
  }
  EXPECT_EQ(relus.front().feuilles, (QStringList{donneesXlsx, courbesXlsx}));

  // She hands the series to the data-processing program: the file lands in her Documents folder
  // and the program (its stand-in, found on her PATH) is started with it.
  session.Clique(QStringLiteral("SBTransfertDirectREG"));
  QStringList recu;
  session.AttendsInventaire(
      [&](const TInventaire&) {
        QFile f(recuParRegressi);
        recu = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
        return recu.size() >= 3;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_regressi.png"));
  ASSERT_EQ(recu.size(), 3) << "the program was not started: " << session.Erreurs().toStdString();
  // One file, numbered 1, under the base name of her language.
  const QStringList ecrits = QDir(documents).entryList({QStringLiteral("*.rw3")}, QDir::Files);
  ASSERT_EQ(ecrits.size(), 1) << ecrits.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(ecrits[0].endsWith(QStringLiteral("-1.rw3"))) << ecrits[0].toStdString();
  const QString rw3 = QDir(documents).filePath(ecrits[0]);
  EXPECT_EQ(recu[0], QStringLiteral("fichier ") + rw3);
  QFile transfere(rw3);
  ASSERT_TRUE(transfere.open(QIODevice::ReadOnly));
  EXPECT_TRUE(transfere.readAll().startsWith("EVARISTE REGRESSI WINDOWS 1.0\r\n"));
  ::kill(static_cast<pid_t>(recu[2].mid(4).toLongLong()), SIGTERM);

  // A Bode measurement kept earlier (a low-pass filter of 1 kHz, drawn in red): opened, the
  // window takes its mode, shows its panel and draws the curves, the phase too (in the lower
  // half of the left column, under the gain, whose curve stays in its upper part).
  const QString bode = session.Chemin(QStringLiteral("bode.PMR"));
  ASSERT_TRUE(EcritFichierBode(bode));
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"), bode));
  // Her two sweep series stay beside the file's Bode series: the window tells her they are not the
  // file's.
  EXPECT_TRUE(RepondBoite(session, kAttenteMs, QStringLiteral("BoiteInformation")).contains(QStringLiteral("- sweep and XY: ")));
  const auto enBode = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        if (i.Visible(QStringLiteral("PBBode")) == nullptr || g == nullptr) return false;
        const QRect phase(g->rect.left(), g->rect.center().y() + 10, g->rect.width() / 2, g->rect.height() / 2 - 10);
        return ContientDuRouge(session.Zone(*g)) && ContientDuRouge(session.Zone(phase));
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_bode_file.png"));
  EXPECT_TRUE(enBode.has_value()) << "the Bode panel or its red gain and phase curves did not come";
  // Measuring on it: the floating window comes back and two cursor lines stand on the live
  // diagram, the gain's, in the upper half of the graph.
  session.Clique(QStringLiteral("SBMesuresEcran"));
  const auto bodeMesures = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        if (i.Visible(QStringLiteral("FicheOscillo_QL7_MesuresEcran")) == nullptr || g == nullptr) return false;
        const QRect gain(g->rect.left(), g->rect.top(), g->rect.width(), g->rect.height() / 2);
        return ColonnesCurseurs(session.Zone(gain)).size() == 2;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_bode_measures.png"));
  EXPECT_TRUE(bodeMesures.has_value()) << "no Bode cursors with the floating window";

  // Closed, the window gives the screen back to the scope.
  ASSERT_TRUE(session.X().DemandeFermeture(fenetre->rect.center()));
  const auto fermee = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(kFenetre) == nullptr && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr;
      },
      kAttenteMs);
  EXPECT_TRUE(fermee.has_value()) << "the scope did not come back";
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// A point of the tool bar's strip where no control is: between the command buttons' panel and
// the mode buttons'.
std::optional<QPoint> EspaceLibreDeLaBarre(const TInventaire& i) {
  const TWidgetProgramme* commandes = i.Visible(QStringLiteral("PBGeneraux"));
  const TWidgetProgramme* modes = i.Visible(QStringLiteral("PBMode"));
  if (commandes == nullptr || modes == nullptr || modes->rect.left() - commandes->rect.right() < 3) return std::nullopt;
  return QPoint((commandes->rect.right() + modes->rect.left()) / 2, commandes->rect.center().y());
}

// The share of pixels two pictures of one size have alike.
double PartEgale(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0;
  int egaux = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) egaux += a.pixel(x, y) == b.pixel(x, y);
  return static_cast<double>(egaux) / (a.width() * a.height());
}

// A side window of the measurement window, and what the screen shows of it while it stands in
// front.
class TFenetreLateraleVue {
 public:
  TFenetreLateraleVue(TSessionProgramme& session, QString nom) : session_(session), nom_(std::move(nom)) {}

  // Waits for the window in front of the measurement window.
  bool AttendsDevant() {
    return session_.AttendsInventaire([&](const TInventaire& i) {
                     return i.Visible(nom_) != nullptr && session_.DevantDe(nom_, kFenetre);
                   }, kAttenteMs).has_value();
  }
  // The user brings the measurement window over it (as a window manager does for a click on
  // the window, the focus left where it is); true once the screen shows it covered. Its
  // pixels are kept first, the window brought in front and drawn.
  bool Recouverte() {
    const TInventaire i = session_.Inventaire();
    const TWidgetProgramme* fenetre = i.Visible(nom_);
    const TWidgetProgramme* mesures = i.Visible(kFenetre);
    if (fenetre == nullptr || mesures == nullptr || !session_.X().MetDevant(fenetre->rect, false)) return false;
    QImage avant;
    const bool dessinee = session_.AttendsInventaire([&](const TInventaire&) {
                                    const QImage v = Vue();
                                    const bool stable = session_.DevantDe(nom_, kFenetre) && v == avant;
                                    avant = v;
                                    return stable;
                                  }, kAttenteMs).has_value();
    vue_ = avant;
    if (!dessinee || !session_.X().MetDevant(mesures->rect, false)) return false;
    return session_.AttendsInventaire([&](const TInventaire&) {
                     return !session_.DevantDe(nom_, kFenetre) && PartEgale(Vue(), vue_) < 0.5;
                   }, kAttenteMs).has_value();
  }
  // Waits for the window in front again, the screen showing it as it showed it before.
  bool RevenueDevant() {
    return session_.AttendsInventaire([&](const TInventaire&) {
                     return session_.DevantDe(nom_, kFenetre) && PartEgale(Vue(), vue_) > 0.97;
                   }, kAttenteMs).has_value();
  }

 private:
  QImage Vue() {
    const TInventaire i = session_.Inventaire();
    const TWidgetProgramme* w = i.Visible(nom_);
    return w != nullptr ? session_.Zone(*w) : QImage();
  }
  TSessionProgramme& session_;
  QString nom_;
  QImage vue_;
};

// The side windows of the measures and image sub-modes stand over the measurement window (its
// table and graph). When the measurement window comes over one of them, a press on its tool
// bar's free area, the focus on the abscissa list, the choice of an abscissa or of a general
// mode, and the window's activation bring the side window back to the front. Closed by its close
// box, the window takes its side window with it and opens again on its table.
TEST(ProgramMeasurementWindow, SideWindowsComeBackToTheFrontOverTheWindow) {
  testing_support::qtApp();
  TSessionProgramme session;
  session.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(session, kAttenteMs));
  const auto ouverte = OuvreFenetreAvecSonGraphe(session);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open with its graph";
  const std::optional<QPoint> libre = EspaceLibreDeLaBarre(*ouverte);
  ASSERT_TRUE(libre.has_value()) << "no free place on the tool bar";

  // The measures sub-mode: the floating window over the table.
  const QString flottante = QStringLiteral("FicheOscillo_QL7_MesuresEcran");
  session.Clique(QStringLiteral("SBMesuresEcran"));
  TFenetreLateraleVue mesures(session, flottante);
  ASSERT_TRUE(mesures.AttendsDevant()) << "the floating window did not come in front";
  const QRect placeFlottante = session.Inventaire().Visible(flottante)->rect;
  EXPECT_TRUE(ouverte->Visible(kFenetre)->rect.contains(placeFlottante)) << "it stands over the window";
  ASSERT_TRUE(mesures.Recouverte());
  session.Capture(QStringLiteral("measurement_window_side_covered.png"));
  session.X().Clique(*libre);
  EXPECT_TRUE(mesures.RevenueDevant()) << "a press on the tool bar left the floating window behind";
  session.Capture(QStringLiteral("measurement_window_side_toolbar_press.png"));

  // XY: the mode button brings it to the front; so do the abscissa list when it takes the focus
  // and an abscissa chosen in it with the keyboard.
  ASSERT_TRUE(mesures.Recouverte());
  session.Clique(QStringLiteral("SBModeXY"));
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("CBVoieAbscisse")) != nullptr; },
                                        kAttenteMs).has_value());
  EXPECT_TRUE(session.AttendsInventaire([&](const TInventaire&) { return session.DevantDe(flottante, kFenetre); }, kAttenteMs)
                  .has_value())
      << "the change of mode left the floating window behind";
  ASSERT_TRUE(mesures.Recouverte());
  {
    const TInventaire i = session.Inventaire();
    const TWidgetProgramme* liste = i.Visible(QStringLiteral("CBVoieAbscisse"));
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(session.CliqueEtAttendsLaListe(liste->rect.center(), kAttenteMs)) << "the abscissa list did not open";
  }
  EXPECT_TRUE(mesures.RevenueDevant()) << "the abscissa list took the focus and left the floating window behind";
  session.Capture(QStringLiteral("measurement_window_side_abscissa_list.png"));
  session.X().Touche(QStringLiteral("Escape"));
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("CBVoieAbscisse")) != nullptr; },
                                        kAttenteMs).has_value());
  const QString abscisse = session.Inventaire().Visible(QStringLiteral("CBVoieAbscisse"))->texte;
  ASSERT_TRUE(mesures.Recouverte());
  session.X().Touche(QStringLiteral("Down"));
  EXPECT_TRUE(session.AttendsInventaire(
                         [&](const TInventaire& i) {
                           return TexteWidget(i, QStringLiteral("CBVoieAbscisse")) != abscisse &&
                                  session.DevantDe(flottante, kFenetre);
                         },
                         kAttenteMs)
                  .has_value())
      << "the abscissa chosen left the floating window behind";
  session.Capture(QStringLiteral("measurement_window_side_abscissa_chosen.png"));

  // The image sub-mode: the image-saving window over the graph; covered, a press on the tool
  // bar brings it back; the window activated (she clicks the image window, then the measurement
  // window, and a window manager raises and focuses each in turn) keeps it in front too.
  const QString image = QStringLiteral("FicheOscillo_QL7_enregistrerI");
  session.Clique(QStringLiteral("SBenregistrerImage"));
  TFenetreLateraleVue enregistrement(session, image);
  ASSERT_TRUE(session.AttendsInventaire([&](const TInventaire& i) { return i.Visible(image) != nullptr && i.Visible(flottante) == nullptr; },
                                        kAttenteMs).has_value());
  // The preview is drawn beside it meanwhile.
  session.AttendsInventaire([&](const TInventaire& i) { return !TexteWidget(i, QStringLiteral("EditMessageA")).isEmpty(); }, kAttenteMs);
  ASSERT_TRUE(enregistrement.AttendsDevant()) << "the image window did not come in front";
  ASSERT_TRUE(enregistrement.Recouverte());
  session.X().Clique(*libre);
  EXPECT_TRUE(enregistrement.RevenueDevant()) << "a press on the tool bar left the image window behind";
  const TInventaire enImage = session.Inventaire();
  const QRect placeImage = enImage.Visible(image)->rect, placeFenetre = enImage.Visible(kFenetre)->rect;
  ASSERT_TRUE(session.X().MetDevant(placeImage, true));
  ASSERT_TRUE(session.AttendsInventaire([&](const TInventaire&) { return session.X().FenetreDuFocus() == placeImage; }, kAttenteMs)
                  .has_value());
  ASSERT_TRUE(session.X().MetDevant(placeFenetre, true));
  EXPECT_TRUE(session.AttendsInventaire([&](const TInventaire&) { return session.X().FenetreDuFocus() == placeFenetre; }, kAttenteMs)
                  .has_value());
  EXPECT_TRUE(enregistrement.RevenueDevant()) << "the window activated left the image window behind";
  session.Capture(QStringLiteral("measurement_window_side_activated.png"));

  // Closed by its close box in the image sub-mode: the image window goes with it, the scope comes
  // back alone; opened again, the window shows its table and no side window.
  ASSERT_TRUE(session.X().DemandeFermeture(placeFenetre.topLeft() + QPoint(8, 8)));
  const auto fermee = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(kFenetre) == nullptr && i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(fermee.has_value()) << "the scope did not come back";
  session.AttendsInventaire([&](const TInventaire& i) { return i.Visible(image) == nullptr; }, 3000);
  session.Capture(QStringLiteral("measurement_window_side_closed.png"));
  EXPECT_EQ(session.Inventaire().Visible(image), nullptr) << "the image window stays over the scope";
  const auto rouverte = OuvreFenetreAvecSonGraphe(session);
  ASSERT_TRUE(rouverte.has_value());
  EXPECT_EQ(rouverte->Visible(image), nullptr);
  EXPECT_EQ(rouverte->Visible(flottante), nullptr);
  EXPECT_NE(rouverte->Visible(QStringLiteral("SGExp")), nullptr) << "the table";
  session.Capture(QStringLiteral("measurement_window_side_reopened.png"));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The image sub-mode on a memorised sweep: the image-saving window beside the table and the
// preview of the page in the graph; the oscillogram saved in monochrome as a BMP and in colour
// as a JPEG through the window, each file read back.
TEST(ProgramMeasurementWindow, ImageSubModeSavesTheOscillogramAsBmpAndJpeg) {
  testing_support::qtApp();
  TSessionProgramme session;
  PrepareBureau(session);
  const QString documents = session.Chemin(QStringLiteral("Documents"));
  session.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(session, kAttenteMs));
  const auto ouverte = OuvreFenetreAvecSonGraphe(session);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open with its graph";
  const QImage graphe = session.Zone(*ouverte->Visible(QStringLiteral("iGrapheE")));

  // The image button: the image-saving window and the page's preview, with its status line.
  const QString fenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
  // The status line then tells the preview's reduction (in the program's language).
  auto entreEnImage = [&](const QImage& avant) {
    session.Clique(QStringLiteral("SBenregistrerImage"));
    return session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
          return i.Visible(fenetreImage) != nullptr && g != nullptr && session.Zone(*g) != avant &&
                 !TexteWidget(i, QStringLiteral("EditMessageA")).isEmpty();
        },
        kAttenteMs);
  };
  const auto enImage = entreEnImage(graphe);
  ASSERT_TRUE(enImage.has_value()) << "no image-saving window or no preview";
  session.Capture(QStringLiteral("measurement_window_image_preview.png"));
  const TWidgetProgramme* fenetre = enImage->Visible(fenetreImage);
  EXPECT_EQ(fenetre->rect.size(), QSize(1145, 421));
  // Too wide to stand beside the table on this screen, the window leaves the preview's middle and
  // its legend boxes in sight (in a corner of the screen, off the tool bar).
  {
    const TWidgetProgramme* g = enImage->Visible(QStringLiteral("iGrapheE"));
    EXPECT_FALSE(fenetre->rect.contains(g->rect.center())) << "the image-saving window covers the preview";
    const std::vector<QRect> boites = BoitesLegendes(session.Zone(*g));
    EXPECT_EQ(boites.size(), 2u) << "a legend box of the two curves is covered";
    for (const QRect& b : boites) EXPECT_FALSE(fenetre->rect.intersects(b.translated(g->rect.topLeft())));
    EXPECT_FALSE(fenetre->rect.intersects(enImage->Visible(QStringLiteral("PBoutons"))->rect)) << "over the tool bar";
  }
  EXPECT_EQ(TexteWidget(*enImage, QStringLiteral("EditEchelle")), QStringLiteral("50"));
  const int largeur = TexteWidget(*enImage, QStringLiteral("EditEnrLar")).trimmed().toInt();
  const int hauteur = TexteWidget(*enImage, QStringLiteral("EditEnrHau")).trimmed().toInt();
  EXPECT_GT(largeur, 200);
  EXPECT_GT(hauteur, 200);
  // The preview shows the page: white paper with the curves' colours on it.
  const QImage apercu = session.Zone(*enImage->Visible(QStringLiteral("iGrapheE")));
  EXPECT_GE(Couleurs(apercu).size(), 4u);

  // A radio button is clicked on its round box (the rest of its width does not toggle it); the
  // preview is drawn again, and the size fields then hold the size the file gets.
  auto choisit = [&](const QString& nom) {
    const TInventaire inventaire = session.Inventaire();
    const TWidgetProgramme* b = inventaire.Visible(nom);
    ASSERT_NE(b, nullptr) << nom.toStdString();
    const QRect rond(b->rect.left(), b->rect.top(), 16, b->rect.height());
    const QImage avant = session.Zone(rond);
    session.X().Clique(QPoint(b->rect.left() + 7, b->rect.center().y()));
    ASSERT_TRUE(session.AttendsInventaire([&](const TInventaire&) { return session.Zone(rond) != avant; }, kAttenteMs).has_value())
        << nom.toStdString() << " was not ticked";
  };
  auto taille = [&] {
    const TInventaire i = session.Inventaire();
    return QSize(TexteWidget(i, QStringLiteral("EditEnrLar")).trimmed().toInt(),
                 TexteWidget(i, QStringLiteral("EditEnrHau")).trimmed().toInt());
  };

  // Monochrome, as a BMP: one bit per pixel, read back at the size the window showed.
  choisit(QStringLiteral("RBEnrMonochrome"));
  const QSize tailleBmp = taille();
  const QString bmp = QDir(documents).filePath(QStringLiteral("oscillogramme.bmp"));
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), bmp));
  const QByteArray octetsBmp = AttendsFichier(session, kAttenteMs, bmp);
  ASSERT_GT(octetsBmp.size(), 62);
  EXPECT_EQ(octetsBmp.left(2), QByteArray("BM"));
  EXPECT_EQ(static_cast<int>(static_cast<uchar>(octetsBmp[28])), 1) << "bits per pixel";
  const QImage relue(bmp);
  ASSERT_FALSE(relue.isNull());
  EXPECT_EQ(relue.size(), tailleBmp);
  EXPECT_LE(Couleurs(relue).size(), 2u);
  // Enregistrer closes the window and returns to the table.
  const auto retour = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(fenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(retour.has_value()) << "Enregistrer did not return to the table";
  EXPECT_NE(TexteWidget(*retour, QStringLiteral("EditMessageA")), TexteWidget(*enImage, QStringLiteral("EditMessageA")))
      << "the table's status line still tells the preview's size";

  // In colour, as a JPEG: three components, read back at the same size.
  const auto encore = entreEnImage(session.Zone(*retour->Visible(QStringLiteral("iGrapheE"))));
  ASSERT_TRUE(encore.has_value());
  choisit(QStringLiteral("RBEnrCouleur"));
  choisit(QStringLiteral("RBEnrTypeJPG"));
  const auto couleurs = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && Couleurs(session.Zone(*g)).size() >= 4 && !TexteWidget(i, QStringLiteral("EditMessageA")).isEmpty();
      },
      kAttenteMs);
  ASSERT_TRUE(couleurs.has_value());
  session.Capture(QStringLiteral("measurement_window_image_colour_preview.png"));
  const QSize tailleJpg = taille();
  const QString jpg = QDir(documents).filePath(QStringLiteral("couleurs.jpg"));
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), jpg));
  const QByteArray octetsJpg = AttendsFichier(session, kAttenteMs, jpg);
  const qsizetype sof = octetsJpg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GE(sof, 0) << "no JPEG frame header";
  EXPECT_EQ(static_cast<int>(octetsJpg[sof + 9]), 3);
  const QImage jpeg(jpg);
  EXPECT_EQ(jpeg.size(), tailleJpg);
  EXPECT_GE(Couleurs(jpeg).size(), 4u);

  const auto tableau = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(fenetreImage) == nullptr && i.Visible(kFenetre) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(tableau.has_value());
  ASSERT_TRUE(session.X().DemandeFermeture(tableau->Visible(kFenetre)->rect.center()));
  EXPECT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr; },
                                     kAttenteMs)
                  .has_value());
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The image and print sub-modes as a new user tries them: on a memorised sweep she enters the
// image sub-mode, drags a legend box on the preview with the mouse, saves the oscillogram as a
// JPEG, then enters the print sub-mode (the image window's composition panels beside the print
// options, the page laid out on the preview) and prints two copies to a CUPS-PDF queue.
TEST(ProgramMeasurementWindow, LegendDraggedOnTheImagePreviewThenSavedAndPrintedTwice) {
  testing_support::qtApp();
  testing_support::TCupsPrive cups(QStringLiteral("pelmorax-apercus"));
  if (!cups.Pret()) GTEST_SKIP() << "no print server of the test's own: " << cups.Raison().toStdString();
  testing_support::TOptionsSession options;
  options.environnement = {{QStringLiteral("CUPS_SERVER"), cups.Socket()}};
  TSessionProgramme session(options);
  PrepareBureau(session);
  const QString documents = session.Chemin(QStringLiteral("Documents"));
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "no frame swept";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBGererMesures"), TFace::Haut, kAttenteMs));
  const auto ouverte = OuvreFenetreAvecSonGraphe(session);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open with its graph";

  // The image sub-mode: the preview with its legend boxes.
  const QString fenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
  const QImage graphe = session.Zone(*ouverte->Visible(QStringLiteral("iGrapheE")));
  session.Clique(QStringLiteral("SBenregistrerImage"));
  std::optional<QRect> boite;
  const auto enImage = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        if (i.Visible(fenetreImage) == nullptr || g == nullptr) return false;
        const QImage apercu = session.Zone(*g);
        const QRect cache = i.Visible(fenetreImage)->rect.translated(-g->rect.topLeft());
        boite = apercu != graphe ? BoiteLegende(apercu, cache) : std::nullopt;
        return boite.has_value();
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_image_legend_before.png"));
  ASSERT_TRUE(enImage.has_value()) << "no legend box on the image preview";
  const QRect zone = enImage->Visible(QStringLiteral("iGrapheE"))->rect;

  // She drags the box up and to the right; it is drawn at its new place and leaves the old one.
  const QPoint decalage(40, -120);
  const QRect ancienne = *boite, nouvelle = boite->translated(decalage);
  ASSERT_GT(PartBlanche(session.Zone(zone), ancienne.adjusted(2, 2, -2, -2)), 0.5);
  session.X().Glisse(zone.topLeft() + ancienne.center(), zone.topLeft() + ancienne.center() + decalage);
  const auto deplacee = session.AttendsInventaire(
      [&](const TInventaire&) {
        const QImage apercu = session.Zone(zone);
        return PartBlanche(apercu, nouvelle.adjusted(3, 3, -3, -3)) > 0.5 &&
               PartBlanche(apercu, ancienne.adjusted(3, 3, -3, -3)) < 0.3;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_image_legend_dragged.png"));
  ASSERT_TRUE(deplacee.has_value()) << "the legend box did not move on the preview";

  // Saved as a JPEG, with the size the window shows.
  ASSERT_TRUE(testing_support::CocheRadio(session, kAttenteMs, QStringLiteral("RBEnrTypeJPG")));
  const TInventaire tailles = session.Inventaire();
  const QSize tailleJpg(TexteWidget(tailles, QStringLiteral("EditEnrLar")).trimmed().toInt(),
                        TexteWidget(tailles, QStringLiteral("EditEnrHau")).trimmed().toInt());
  const QString jpg = QDir(documents).filePath(QStringLiteral("legende.jpg"));
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), jpg));
  const QImage jpeg = QImage::fromData(AttendsFichier(session, kAttenteMs, jpg));
  ASSERT_FALSE(jpeg.isNull()) << "no JPEG written";
  EXPECT_EQ(jpeg.size(), tailleJpg);
  const auto tableau = session.AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(fenetreImage) == nullptr && i.Visible(QStringLiteral("SGExp")) != nullptr; },
      kAttenteMs);
  ASSERT_TRUE(tableau.has_value()) << "Enregistrer did not return to the table";

  // The print sub-mode: the sheet laid out on the preview (white beside the print window), its
  // block's size shown, the image window's panels beside the print options.
  session.Clique(QStringLiteral("SBImprimer"));
  const auto enImpression = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* largeur = i.Visible(QStringLiteral("EditImpLargeur"));
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        const TWidgetProgramme* f = i.Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX"));
        return f != nullptr && largeur != nullptr && !largeur->texte.isEmpty() &&
               i.Visible(QStringLiteral("PanelEnrComposition")) != nullptr && g != nullptr &&
               PartBlanche(session.Zone(*g), QRect(0, 0, f->rect.left() - g->rect.left(), g->rect.height())) > 0.3;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_print_preview.png"));
  ASSERT_TRUE(enImpression.has_value()) << "no sheet on the print preview, or no lent panels";
  const QRect fenetreImprimer = enImpression->Visible(QStringLiteral("FicheOscillo_QL7_ImprimerX"))->rect;
  EXPECT_TRUE(fenetreImprimer.contains(enImpression->Visible(QStringLiteral("PanelEnrComposition"))->rect));
  EXPECT_EQ(enImpression->Visible(QStringLiteral("CBImpImprimantes"))->texte, cups.File());
  // Covered by the measurement window, the print window comes back to the front with a press on
  // the tool bar's free area.
  {
    TFenetreLateraleVue impression(session, QStringLiteral("FicheOscillo_QL7_ImprimerX"));
    ASSERT_TRUE(impression.Recouverte());
    const std::optional<QPoint> libre = EspaceLibreDeLaBarre(*enImpression);
    ASSERT_TRUE(libre.has_value());
    session.X().Clique(*libre);
    EXPECT_TRUE(impression.RevenueDevant()) << "a press on the tool bar left the print window behind";
  }

  // She adds to the title in the lent panel: the sheet shows it, and nothing beside the sheet
  // changes (the waiting background under the sheet and its shadow stays as it was).
  const QRect grapheImp = enImpression->Visible(QStringLiteral("iGrapheE"))->rect;
  const TWidgetProgramme* titre = enImpression->Visible(QStringLiteral("EditEnrTitreX"));
  ASSERT_NE(titre, nullptr);
  const QImage avantTitre = session.Zone(grapheImp);
  ASSERT_TRUE(session.CliqueEtAttendsClavier(titre->rect.center(), QStringLiteral("EditEnrTitreX"), kAttenteMs))
      << "the title did not take the click";
  session.X().Touche(QStringLiteral("End"));
  session.X().Tape(QStringLiteral(" B"), 60);
  const auto titreTape = session.AttendsInventaire(
      [&](const TInventaire& i) {
        return TexteWidget(i, QStringLiteral("EditEnrTitreX")).endsWith(QStringLiteral(" B")) &&
               session.Zone(grapheImp) != avantTitre;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_print_preview_title.png"));
  ASSERT_TRUE(titreTape.has_value()) << "the typed title did not reach the sheet";
  const QRect sousLaFeuille(0, grapheImp.height() - 4, grapheImp.width(), 4);
  EXPECT_EQ(session.Zone(grapheImp).copy(sousLaFeuille), avantTitre.copy(sousLaFeuille))
      << "the title refresh drew beside the sheet";

  // Two copies, then Imprimer: the queue's PDF has two pages.
  const TWidgetProgramme* copies = enImpression->Visible(QStringLiteral("qt_spinbox_lineedit"));
  ASSERT_NE(copies, nullptr);
  ASSERT_TRUE(session.CliqueEtAttendsClavier(copies->rect.center(), QStringLiteral("EditImpNbCopies"), kAttenteMs))
      << "the copies field did not take the click";
  session.X().Touche(QStringLiteral("Up"));
  ASSERT_TRUE(session
                  .AttendsInventaire([](const TInventaire& i) { return TexteWidget(i, QStringLiteral("qt_spinbox_lineedit")) == QStringLiteral("2"); },
                                     kAttenteMs)
                  .has_value())
      << "the copies did not go to 2";
  session.Clique(QStringLiteral("BImpImprimer"));
  const QStringList pdf = cups.AttendPdf(180);
  ASSERT_EQ(pdf.size(), 1) << "no PDF from the queue";
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf.front()});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(QString::fromLocal8Bit(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}


// The image button pressed over the graph shown as `graphe`: the image-saving window, and the
// page's preview in the graph's place.
std::optional<TInventaire> EntreEnImage(TSessionProgramme& session, const QImage& graphe) {
  session.Clique(QStringLiteral("SBenregistrerImage"));
  return session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return i.Visible(QStringLiteral("FicheOscillo_QL7_enregistrerI")) != nullptr && g != nullptr &&
               session.Zone(*g) != graphe;
      },
      kAttenteMs);
}

// The image-saving window's "save" with the file chosen as `bmp`: the image read back from it.
QImage EnregistreEnBMP(TSessionProgramme& session, const QString& bmp) {
  if (!ChoisitFichier(session, kAttenteMs, QStringLiteral("BEnrEnregistrer"), QStringLiteral("SD"), bmp)) return {};
  return QImage::fromData(AttendsFichier(session, kAttenteMs, bmp), "BMP");
}

// The sweep file of the reader's tests with 200 samples over 10 ms (a sine on its first channel,
// a triangle on its second), both series drawn, in the given colours.
bool EcritFichierBalayage(const QString& chemin, platform::TColor c0, platform::TColor c1) {
  TLecturePm lu = LitFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"), TDonnees());
  if (!lu.reussie || lu.dm.VM.size() != 2) return false;
  TDonnees& d = lu.dm;
  const int n = 200;
  d.nbPtsDo[0] = n;
  d.dtDo = 5e-5;
  d.dureeTotaleDo = n * d.dtDo;
  d.idxBalayageDo = 9;
  for (std::size_t k = 0; k < 2; ++k) {
    TVoieMesuree& v = d.VM[k];
    v.clVMO = v.clVMG = k == 0 ? c0 : c1;
    v.dessinee = true;
    v.tvA[0].resize(n);
    for (int i = 0; i < n; ++i) {
      const double phase = std::fmod(i / 100.0, 1.0);
      v.tvA[0][static_cast<std::size_t>(i)] =
          static_cast<float>(k == 0 ? std::sin(2 * std::numbers::pi * phase) : 1.5 * (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase));
    }
  }
  QFile f(chemin);
  const QByteArray texte = TexteFichierPm(d, lu.ecran);
  return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// The pixels of a picture in exactly the given colour.
int PixelsDeCouleur(const QImage& image, platform::TColor couleur) {
  const QRgb c = platform::ToQColor(couleur).rgb() & 0xFFFFFF;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == c;
  return n;
}

// In a fresh session (one frame of the scope memorised, in the scope's colours), a measurement
// file kept earlier is opened and its oscillogram saved as a BMP in colour: each series of the
// file is drawn in its own colour in the saved file, in the sweep and in the Bode modes.
TEST(ProgramMeasurementWindow, AFileOpenedInAFreshSessionSavesItsImageInItsSeriesColours) {
  testing_support::qtApp();
  // Colours the scope does not give its channels: magenta, orange, and a teal for the Bode series.
  const platform::TColor magenta = 0xFF00FF, orange = 0x00A5FF, sarcelle = 0x808000;
  struct Cas {
    const char* nom;
    std::vector<platform::TColor> couleurs;
    QString panneau;  // the panel of the file's general mode
  };
  const Cas cas[] = {
      {"sweep", {magenta, orange}, QStringLiteral("SGExp")},
      {"bode", {sarcelle}, QStringLiteral("PBBode")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TSessionProgramme session;
    PrepareBureau(session);
    const QString documents = session.Chemin(QStringLiteral("Documents"));
    const QString fichier = session.Chemin(QString::fromUtf8(c.nom) + QStringLiteral(".PMR"));
    if (c.couleurs.size() == 2) {
      ASSERT_TRUE(EcritFichierBalayage(fichier, c.couleurs[0], c.couleurs[1]));
    } else {
      ASSERT_TRUE(EcritFichierBode(fichier));
      QFile f(fichier);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      QByteArray texte = f.readAll();
      ASSERT_TRUE(texte.contains("CLCMBO 255\r\n"));
      texte.replace("CLCMBO 255\r\n", "CLCMBO " + QByteArray::number(c.couleurs[0]) + "\r\n");
      f.resize(0);
      f.write(texte);
    }
    session.Demarre();
    ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(session, kAttenteMs));
    ASSERT_TRUE(OuvreFenetreAvecSonGraphe(session).has_value()) << "the measurement window did not open";
    ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"), fichier));
    // A Bode file beside the memorised frame: the window says that the frame is not the file's.
    if (c.couleurs.size() == 1) EXPECT_FALSE(RepondBoite(session, kAttenteMs, QStringLiteral("BoiteInformation")).isEmpty());
    const auto ouvert = session.AttendsInventaire(
        [&](const TInventaire& i) {
          const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
          return g != nullptr && i.Visible(c.panneau) != nullptr && PixelsDeCouleur(session.Zone(*g), c.couleurs[0]) > 0;
        },
        kAttenteMs);
    ASSERT_TRUE(ouvert.has_value()) << "the file's graph did not come";
    const QImage graphe = session.Zone(*ouvert->Visible(QStringLiteral("iGrapheE")));
    ASSERT_TRUE(EntreEnImage(session, graphe).has_value()) << "no image preview";
    session.Capture(QStringLiteral("measurement_window_file_") + QString::fromUtf8(c.nom) + QStringLiteral("_preview.png"));
    // The window's default: colour, BMP.
    const QString bmp = QDir(documents).filePath(QString::fromUtf8(c.nom) + QStringLiteral(".bmp"));
    const QImage relue = EnregistreEnBMP(session, bmp);
    ASSERT_FALSE(relue.isNull()) << "no BMP written";
    relue.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("measurement_file_") + QString::fromUtf8(c.nom) + QStringLiteral(".png")));
    for (std::size_t k = 0; k < c.couleurs.size(); ++k)
      EXPECT_GT(PixelsDeCouleur(relue, c.couleurs[k]), 100) << "series " << k << " is not drawn in its colour";
    EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
  }
}

// The sweep file of the reader's tests with three series of one signal (three frames of it, as
// memorised one after the other), each in its own colour.
bool EcritFichierTroisSeries(const QString& chemin) {
  TLecturePm lu = LitFichierPm(testing_support::CheminSources("/tests/measurements/files/goldens/sweep.PMR"), TDonnees());
  if (!lu.reussie || lu.dm.VM.size() != 2) return false;
  TDonnees& d = lu.dm;
  const int n = 200;
  d.nbPtsDo[0] = n;
  d.dtDo = 5e-5;
  d.dureeTotaleDo = n * d.dtDo;
  d.idxBalayageDo = 9;
  d.VM.push_back(d.VM[0]);
  d.nbVM = 3;
  d.VD = {0, 1, 2};
  d.nbVD = 3;
  const platform::TColor couleurs[3] = {0x0000FF, 0x00A5FF, 0xFF00FF};
  for (std::size_t k = 0; k < 3; ++k) {
    TVoieMesuree& v = d.VM[k];
    v.sEnteteVMX = v.sEnteteBase = QStringLiteral("NM//u[EA0_M] %1").arg(k + 1);
    v.clVMO = v.clVMG = couleurs[k];
    v.dessinee = true;
    v.posVD = static_cast<int>(k);
    v.sensVM = d.VM[0].sensVM;
    v.decalVM = d.VM[0].decalVM;
    v.tvA[0].resize(n);
    for (int i = 0; i < n; ++i) v.tvA[0][static_cast<std::size_t>(i)] = static_cast<float>(2 * v.sensVM * std::sin(2 * std::numbers::pi * i / 100.0));
  }
  QFile f(chemin);
  const QByteArray texte = TexteFichierPm(d, lu.ecran);
  return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// A sweep file of three series of one signal opened in the measurement window and its
// oscillogram saved: the three legend boxes stand apart on the saved image, each name readable.
TEST(ProgramMeasurementWindow, TheLegendsOfThreeSeriesOfOneSignalStandApartOnTheSavedImage) {
  testing_support::qtApp();
  TSessionProgramme session;
  PrepareBureau(session);
  const QString documents = session.Chemin(QStringLiteral("Documents"));
  const QString fichier = session.Chemin(QStringLiteral("trois.PMR"));
  ASSERT_TRUE(EcritFichierTroisSeries(fichier));
  session.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(session, kAttenteMs));
  ASSERT_TRUE(OuvreFenetreAvecSonGraphe(session).has_value()) << "the measurement window did not open";
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"), fichier));
  const auto ouvert = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && TexteWidget(i, QStringLiteral("EditMessageA")).startsWith(QStringLiteral("3 ")) &&
               PixelsDeCouleur(session.Zone(*g), 0xFF00FF) > 0;
      },
      kAttenteMs);
  ASSERT_TRUE(ouvert.has_value()) << "the file's three series are not shown";
  const QImage graphe = session.Zone(*ouvert->Visible(QStringLiteral("iGrapheE")));
  ASSERT_TRUE(EntreEnImage(session, graphe).has_value()) << "no image preview";
  const QString bmp = QDir(documents).filePath(QStringLiteral("trois.bmp"));
  const QImage image = EnregistreEnBMP(session, bmp);
  ASSERT_FALSE(image.isNull()) << "no BMP written";
  image.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("measurement_file_three_series.png")));
  const std::vector<QRect> boites = BoitesLegendes(image);
  ASSERT_EQ(boites.size(), 3u) << "three legend boxes, each whole";
  for (std::size_t i = 0; i < boites.size(); ++i)
    for (std::size_t j = i + 1; j < boites.size(); ++j)
      EXPECT_FALSE(boites[i].adjusted(-1, -1, 1, 1).intersects(boites[j].adjusted(-1, -1, 1, 1))) << i << " and " << j;
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// A window of the program moved on the screen as a user drags it aside (the session has no window
// manager: the X window is moved); true once the inventory shows it at its new place.
bool DeplaceFenetre(TSessionProgramme& session, const QString& nom, QPoint place) {
  const TInventaire avant = session.Inventaire();
  const TWidgetProgramme* f = avant.Visible(nom);
  if (f == nullptr) return false;
  for (const auto& [id, rect] : session.X().FenetresDuProcessus(session.Processus().processId()))
    if (rect == f->rect)
      session.X().Xdotool({QStringLiteral("windowmove"), QString::number(id), QString::number(place.x()), QString::number(place.y())});
  return session
      .AttendsInventaire(
          [&](const TInventaire& i) {
            const TWidgetProgramme* w = i.Visible(nom);
            return w != nullptr && w->rect.topLeft() == place;
          },
          kAttenteMs)
      .has_value();
}

// The inside of a legend box (its outline and rounded corners left out).
QRect Dedans(const QRect& boite) { return boite.adjusted(3, 2, -3, -2); }

// Whether a box drawn as `modele` stands whole at `boite` of the preview, on top of whatever it
// overlaps.
bool Entiere(const QImage& apercu, const QRect& boite, const QImage& modele) {
  return PartIdentique(apercu, Dedans(boite), modele) > 0.99;
}

// A Bode measurement file opened in the measurement window; in the image sub-mode she moves the
// image-saving window aside (it stands over the preview), then drags the legend box of one diagram
// over another diagram's box: the box she dragged is drawn whole over the other. Then she grabs the
// other box and moves it a little: now that one is drawn whole, over the first.
TEST(ProgramMeasurementWindow, TheBodeLegendGrabbedLastOnTheImagePreviewIsDrawnOnTop) {
  testing_support::qtApp();
  TSessionProgramme session;
  PrepareBureau(session);
  const QString fichier = session.Chemin(QStringLiteral("bode.PMR"));
  ASSERT_TRUE(EcritFichierBode(fichier));
  session.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::MemoriseUneTrame(session, kAttenteMs));
  ASSERT_TRUE(OuvreFenetreAvecSonGraphe(session).has_value()) << "the measurement window did not open";
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"), fichier));
  EXPECT_FALSE(RepondBoite(session, kAttenteMs, QStringLiteral("BoiteInformation")).isEmpty())
      << "no word of the memorised frame that stays beside the file";
  const auto ouvert = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return g != nullptr && i.Visible(QStringLiteral("PBBode")) != nullptr && ContientDuRouge(session.Zone(*g));
      },
      kAttenteMs);
  ASSERT_TRUE(ouvert.has_value()) << "the Bode file's graph did not come";
  const QImage graphe = session.Zone(*ouvert->Visible(QStringLiteral("iGrapheE")));
  // Beside the Bode views, the message box holds its message ("1 series acquired").
  {
    const TWidgetProgramme* message = ouvert->Visible(QStringLiteral("EditMessageA"));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->texte.isEmpty());
    EXPECT_GE(message->rect.width(), QFontMetrics(QApplication::font()).horizontalAdvance(message->texte) + 8)
        << message->texte.toStdString() << " in a box " << message->rect.width() << " pixels wide";
    EXPECT_GT(message->rect.left(), ouvert->Visible(QStringLiteral("SBFreqLog"))->rect.right());
  }

  const QString fenetreImage = QStringLiteral("FicheOscillo_QL7_enregistrerI");
  const auto enImage = EntreEnImage(session, graphe);
  ASSERT_TRUE(enImage.has_value()) << "no image preview";
  session.Capture(QStringLiteral("measurement_window_bode_legends_covered.png"));
  // The image-saving window dragged down, its top part left on the screen.
  const QRect avantDeplacement = enImage->Visible(fenetreImage)->rect;
  const QPoint ailleurs(avantDeplacement.left(), session.X().Taille().height() - 90);
  ASSERT_TRUE(DeplaceFenetre(session, fenetreImage, ailleurs)) << "the image-saving window did not move";
  const QRect zone = enImage->Visible(QStringLiteral("iGrapheE"))->rect;

  // The three diagrams' boxes (gain, phase, Nyquist) on the uncovered preview.
  std::vector<QRect> boites;
  session.AttendsInventaire(
      [&](const TInventaire&) {
        boites = BoitesLegendes(session.Zone(zone));
        return boites.size() >= 3;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_bode_legends_before.png"));
  ASSERT_GE(boites.size(), 3u) << "the legend boxes of the diagrams are not on the preview";
  // A: the box of the upper left diagram (gain), B: the box below it (phase).
  std::sort(boites.begin(), boites.end(), [](const QRect& a, const QRect& b) { return a.left() + a.top() < b.left() + b.top(); });
  const QRect A = boites[0];
  const auto pB = std::find_if(boites.begin() + 1, boites.end(), [&](const QRect& r) { return r.top() > A.bottom(); });
  ASSERT_NE(pB, boites.end());
  const QRect B = *pB;
  const QImage apercu0 = session.Zone(zone);
  const QImage modeleA = apercu0.copy(Dedans(A)), modeleB = apercu0.copy(Dedans(B));

  // A dragged by its middle so that its top-left corner comes a third of the way into B.
  const QPoint versB = B.topLeft() + QPoint(B.width() / 3, B.height() / 3) - A.topLeft();
  const QRect A1 = A.translated(versB);
  session.X().Glisse(zone.topLeft() + A.center(), zone.topLeft() + A.center() + versB);
  const auto dessus = session.AttendsInventaire(
      [&](const TInventaire&) {
        const QImage apercu = session.Zone(zone);
        return Entiere(apercu, A1, modeleA) && !Entiere(apercu, A, modeleA);
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_bode_legend_dragged_on_top.png"));
  ASSERT_TRUE(dessus.has_value()) << "the dragged box is not drawn whole at its new place";
  EXPECT_FALSE(Entiere(session.Zone(zone), B, modeleB)) << "the box under the dragged one is drawn whole";

  // B grabbed where A leaves it free and moved a little: B is drawn whole, over A.
  const QPoint prise = zone.topLeft() + B.topLeft() + QPoint(B.width() / 6, B.height() / 4);
  const QPoint petit(-6, -4);
  const QRect B1 = B.translated(petit);
  session.X().Glisse(prise, prise + petit, 4);
  const auto dessusB = session.AttendsInventaire(
      [&](const TInventaire&) {
        const QImage apercu = session.Zone(zone);
        return Entiere(apercu, B1, modeleB) && !Entiere(apercu, A1, modeleA);
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_bode_legend_grabbed_last_on_top.png"));
  ASSERT_TRUE(dessusB.has_value()) << "the box grabbed last is not drawn over the other";
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

// The curve colours of EA0 and EA1 in the scope's default colour set, which their memorised
// series keep.
constexpr QRgb kCouleurEA0 = qRgb(0xFF, 0xFF, 0xAA), kCouleurEA1 = qRgb(0x80, 0xFF, 0x80);

// The rows of a picture, or the columns of its part `zone`, that hold a pixel of a colour.
int RangeesDeCouleur(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) {
        ++n;
        break;
      }
  return n;
}
int ColonnesDeCouleur(const QImage& image, const QRect& zone, QRgb couleur) {
  int n = 0;
  for (int x = zone.left(); x <= zone.right(); ++x)
    for (int y = zone.top(); y <= zone.bottom(); ++y)
      if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) {
        ++n;
        break;
      }
  return n;
}

// A teacher keeps two sweep frames (EA0 and EA1, then EA0a and EA1a added) and a spectrum of
// them, and opens the measurement window, which shows the spectrum: its "show the signal" box
// draws EA0's signal in a strip over the spectrum; the status line stands inside its panel.
// Saving the spectrum, she is told that the sweep series will not be in the file: No saves
// nothing, Yes saves a file of the spectrum only. On the sweep page she renames the first series
// and saves it (told of the spectrum left out), opens the file again (told that the spectrum
// stays, not the file's): the table's headers, "Sortie" and "EA0a", "EA1a" among them, are those
// she saved. She deletes the second series; the saved colour image draws each series left in its
// own colour as the graph does (EA1's flat line the only thing of its colour).
TEST(ProgramMeasurementWindow, EachModesSeriesKeptInTheirOwnFileWithTheirHeadersAndColours) {
  testing_support::qtApp();
  TSessionProgramme session;
  PrepareBureau(session);
  const QString documents = session.Chemin(QStringLiteral("Documents"));
  session.Demarre();
  ASSERT_NO_FATAL_FAILURE(testing_support::ArreteSurUneTrame(session, kAttenteMs));
  for (int trame = 0; trame < 2; ++trame) {
    if (trame > 0) session.Clique(QStringLiteral("SBMonocoup"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "frame " << trame;
    session.Clique(QStringLiteral("SBMemoriser"));
    ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs)) << "frame " << trame;
    if (trame == 0) session.CliqueEtAttendsFace(QStringLiteral("SBAjouterCourbes_"), TFace::Bas, kAttenteMs);
  }
  // The spectrum of one series at a time, chosen in the preferences (their second page).
  session.Clique(QStringLiteral("SBTOptions"));
  const auto preferences = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(preferences.has_value()) << "no preferences";
  const QRect onglets = preferences->Visible(QStringLiteral("qt_tabwidget_tabbar"))->rect;
  ASSERT_TRUE(session.CliqueEtAttendsClavier(QPoint(onglets.left() + 12, onglets.center().y()),
                                             QStringLiteral("qt_tabwidget_tabbar"), kAttenteMs));
  session.X().Touche(QStringLiteral("Right"));
  const auto pageSpectre = session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("RBModeSpectre[0]")) != nullptr; }, kAttenteMs);
  ASSERT_TRUE(pageSpectre.has_value()) << "the spectrum page did not come";
  const QRect uneSerie = pageSpectre->Visible(QStringLiteral("RBModeSpectre[0]"))->rect;
  const QImage avantChoix = session.Zone(uneSerie);
  session.X().Clique(QPoint(uneSerie.left() + 8, uneSerie.center().y()));
  ASSERT_TRUE(session.AttendsInventaire([&](const TInventaire&) { return session.Zone(uneSerie) != avantChoix; }, kAttenteMs)
                  .has_value());
  session.Clique(QStringLiteral("BAppliquerOptions"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) { return i.Visible(QStringLiteral("PCPreferences")) == nullptr; }, kAttenteMs)
                  .has_value());
  // The spectrum, acquired continuously, stopped and memorised.
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
  if (session.FaceAffichee(QStringLiteral("SBModePermanent")) != TFace::Bas)
    session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs)) << "no spectrum acquired";
  session.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Haut, kAttenteMs));
  session.Clique(QStringLiteral("SBMemoriser"));
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBMemoriser"), TFace::Desactive, kAttenteMs)) << "the spectrum was not memorised";

  const auto ouverte = OuvreFenetreAvecSonGraphe(session);
  ASSERT_TRUE(ouverte.has_value()) << "the measurement window did not open with its graph";
  const TWidgetProgramme* boite = ouverte->Visible(QStringLiteral("CBCourbeX"));
  ASSERT_NE(boite, nullptr) << "the window is not on the spectrum";
  // The status line inside its panel, centred in its height.
  {
    const TWidgetProgramme* panneau = ouverte->Visible(QStringLiteral("PBInfo"));
    const TWidgetProgramme* ligne = ouverte->Visible(QStringLiteral("EditMessageA"));
    ASSERT_TRUE(panneau != nullptr && ligne != nullptr);
    EXPECT_GT(ligne->rect.left(), panneau->rect.left());
    EXPECT_LT(ligne->rect.right(), panneau->rect.right());
    EXPECT_LE(ligne->rect.height(), panneau->rect.height() - 4);
    EXPECT_LE(std::abs((ligne->rect.top() - panneau->rect.top()) - (panneau->rect.bottom() - ligne->rect.bottom())), 1);
  }
  // The box, ticked as the scope drew the spectrum (with its signal), takes EA0's signal away
  // from the strip over the spectrum and, ticked again, brings it back: the sine runs across the
  // graph's upper third, where without it only the spectrum's lines stand.
  session.Capture(QStringLiteral("measurement_window_spectrum_opened.png"));
  const QRect zoneGraphe = ouverte->Visible(QStringLiteral("iGrapheE"))->rect;
  const QRect hautGraphe(0, 0, zoneGraphe.width(), zoneGraphe.height() / 3);
  const QImage spectreOuvert = session.Zone(zoneGraphe);
  const int colonnesOuvert = ColonnesDeCouleur(spectreOuvert, hautGraphe, kCouleurEA0);
  EXPECT_GT(colonnesOuvert, hautGraphe.width() / 2) << "the spectrum was not memorised with its signal";
  session.Clique(QStringLiteral("CBCourbeX"));
  int colonnes = colonnesOuvert;
  const auto sansSignal = session.AttendsInventaire(
      [&](const TInventaire&) {
        colonnes = ColonnesDeCouleur(session.Zone(zoneGraphe), hautGraphe, kCouleurEA0);
        return colonnes < hautGraphe.width() / 10;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_spectrum_without_signal.png"));
  EXPECT_TRUE(sansSignal.has_value()) << "the signal stays over the spectrum: " << colonnes << " columns of EA0's colour";
  session.Clique(QStringLiteral("CBCourbeX"));
  const auto avecSignal = session.AttendsInventaire(
      [&](const TInventaire&) {
        colonnes = ColonnesDeCouleur(session.Zone(zoneGraphe), hautGraphe, kCouleurEA0);
        return colonnes > hautGraphe.width() / 2;
      },
      kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_spectrum_with_signal.png"));
  EXPECT_TRUE(avecSignal.has_value()) << "the signal did not come back over the spectrum: " << colonnes << " columns";

  // The spectrum saved: the question names the sweep series the file leaves out.
  session.Clique(QStringLiteral("SBEnregistrerPm"));
  const QString question = RepondBoite(session, kAttenteMs, QStringLiteral("BoiteQuestion"), QStringLiteral("BNon"));
  EXPECT_TRUE(question.contains(QStringLiteral("this one will keep the spectrum series"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("- sweep and XY: uEA0_M, uEA1_M, uEA0_Ma, uEA1_Ma"))) << question.toStdString();
  EXPECT_FALSE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("SD")) != nullptr; }, 1500)
                   .has_value())
      << "No still opens the save dialog";
  session.Clique(QStringLiteral("SBEnregistrerPm"));
  EXPECT_EQ(RepondBoite(session, kAttenteMs, QStringLiteral("BoiteQuestion"), QStringLiteral("BOui")), question);
  const QString fichierSpectre = QDir(documents).filePath(QStringLiteral("spectre"));
  ASSERT_TRUE(testing_support::TapeDansLeDialogue(session, kAttenteMs, QStringLiteral("SD"), fichierSpectre));
  const QByteArray spectre = AttendsFichier(session, kAttenteMs, fichierSpectre + QStringLiteral(".PMR"));
  EXPECT_TRUE(spectre.contains("\r\nMODE_GENERAL 2\r\n"));
  EXPECT_FALSE(spectre.contains("\r\nNBVM ")) << "a file of one mode";

  // The sweep page: she renames the first series.
  session.Clique(QStringLiteral("SBModeBalayage"));
  const auto balayage = session.AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("CBCourbeX")) == nullptr && NombreSeries(i) == 4 &&
               i.Visible(QStringLiteral("SGExpEntetes")) != nullptr;
      },
      kAttenteMs);
  ASSERT_TRUE(balayage.has_value()) << "the sweep page with its four series did not come";
  const QRect zoneEntetes = balayage->Visible(QStringLiteral("SGExpEntetes"))->rect;
  const std::vector<QRect> marques = MarquesSuppression(session.Zone(zoneEntetes));
  ASSERT_EQ(marques.size(), 4u) << "the delete marks of the four series";
  session.X().Clique(zoneEntetes.topLeft() + QPoint(marques[0].center().x(), 8));
  ASSERT_TRUE(session.AttendsClavier(QStringLiteral("EditNE"), kAttenteMs)) << "the header dialog did not open";
  session.X().Touche(QStringLiteral("ctrl+a"));
  session.X().Tape(QStringLiteral("Sortie"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [](const TInventaire& i) { return TexteWidget(i, QStringLiteral("EditNE")) == QStringLiteral("Sortie"); },
                      kAttenteMs)
                  .has_value());
  const QImage avantNom = session.Zone(zoneEntetes);
  session.Clique(QStringLiteral("BAppliquerEntete"));
  ASSERT_TRUE(session
                  .AttendsInventaire(
                      [&](const TInventaire& i) {
                        return i.Visible(QStringLiteral("EditNE")) == nullptr && session.Zone(zoneEntetes) != avantNom;
                      },
                      kAttenteMs)
                  .has_value())
      << "the new name is not shown";
  const QImage entetes = session.Zone(zoneEntetes);

  // Saved (the spectrum left out), then opened again (the spectrum stays, not the file's): the
  // headers are those she saved.
  session.Clique(QStringLiteral("SBEnregistrerPm"));
  EXPECT_TRUE(RepondBoite(session, kAttenteMs, QStringLiteral("BoiteQuestion"), QStringLiteral("BOui"))
                  .contains(QStringLiteral("- spectrum: ")));
  const QString fichierBalayage = QDir(documents).filePath(QStringLiteral("balayage"));
  ASSERT_TRUE(testing_support::TapeDansLeDialogue(session, kAttenteMs, QStringLiteral("SD"), fichierBalayage));
  ASSERT_FALSE(AttendsFichier(session, kAttenteMs, fichierBalayage + QStringLiteral(".PMR")).isEmpty());
  ASSERT_TRUE(ChoisitFichier(session, kAttenteMs, QStringLiteral("SBOuvrirPm"), QStringLiteral("OD"),
                             fichierBalayage + QStringLiteral(".PMR")));
  const QString avis = RepondBoite(session, kAttenteMs, QStringLiteral("BoiteInformation"));
  EXPECT_TRUE(avis.contains(QStringLiteral("The file holds sweep and XY series only"))) << avis.toStdString();
  EXPECT_TRUE(avis.contains(QStringLiteral("- spectrum: "))) << avis.toStdString();
  const auto relues = session.AttendsInventaire([&](const TInventaire&) { return session.Zone(zoneEntetes) == entetes; }, kAttenteMs);
  session.Capture(QStringLiteral("measurement_window_headers_read_back.png"));
  EXPECT_TRUE(relues.has_value()) << "the table's headers are not those saved";

  // She deletes the second series (EA1): EA0a and EA1a move down.
  session.X().Clique(zoneEntetes.topLeft() + MarquesSuppression(session.Zone(zoneEntetes))[1].center());
  ASSERT_TRUE(session.AttendsInventaire([](const TInventaire& i) { return i.Visible(QStringLiteral("BOui")) != nullptr; }, kAttenteMs)
                  .has_value())
      << "no confirmation was asked";
  session.Clique(QStringLiteral("BOui"));
  const auto trois = session.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* g = i.Visible(QStringLiteral("iGrapheE"));
        return NombreSeries(i) == 3 && i.Visible(QStringLiteral("BOui")) == nullptr && g != nullptr &&
               Couleurs(session.Zone(*g)).size() >= 4;
      },
      kAttenteMs);
  ASSERT_TRUE(trois.has_value()) << "the series was not deleted";
  const QImage graphe = session.Zone(*trois->Visible(QStringLiteral("iGrapheE")));
  ASSERT_TRUE(EntreEnImage(session, graphe).has_value()) << "no image preview";
  const QImage image = EnregistreEnBMP(session, QDir(documents).filePath(QStringLiteral("couleurs.bmp")));
  ASSERT_FALSE(image.isNull()) << "no BMP written";
  image.save(QDir(testing_support::DossierSortiesTests()).filePath(QStringLiteral("measurement_window_colours_after_deletion.png")));
  // EA0's two sines in its colour, EA1's flat line alone in its colour, on the graph as on the image.
  EXPECT_GT(RangeesDeCouleur(graphe, kCouleurEA0), 30);
  EXPECT_LE(RangeesDeCouleur(graphe, kCouleurEA1), 4);
  EXPECT_GT(RangeesDeCouleur(image, kCouleurEA0), 30) << "EA0a is not drawn in its colour";
  EXPECT_LE(RangeesDeCouleur(image, kCouleurEA1), 4) << "a sine is drawn in EA1's colour";
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

}  // namespace session_fenetre_mesures
