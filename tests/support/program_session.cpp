/*
 * Runs the program under test in a folder of its own on its own X server, clicks on it as a user
 * would and checks what it shows. Demarre prepares folders, settings, X server and environment
 * before it launches the process; AttendsLOscilloscope then tells when the start-up is over. State
 * is read through files: a request is dropped into the inventory folder, the program removes it
 * once served, and its answer is parsed into a TInventaire whose rectangles guide the clicks and
 * screen comparisons. Waits repeat that exchange until a condition holds, the program ends or time
 * runs out. Durations gather in temps_ and are written by the destructor.
 */
#include "tests/support/program_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/settings_store.h"
#include "tests/support/build_folders.h"

namespace testing_support {
namespace {

QString DossierDuProgramme() { return CheminConstruction("/bin"); }

// Undoes the escapes of the inventory's fields: backslash plus t, n or r becomes the control
// character, and another escaped character stands for itself, so two backslashes give one.
QString Desechappe(QStringView texte) {
  if (!texte.contains(QLatin1Char('\\'))) return texte.toString();
  QString sortie;
  for (int i = 0; i < texte.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept; the test also keeps the ++i
    // below within the text.
    if (texte[i] != QLatin1Char('\\') || i + 1 == texte.size()) {
      sortie += texte[i];
      continue;
    }
    // Both characters are consumed together, so the second backslash of a pair does not open a new
    // escape: two backslashes followed by t give a backslash and a t, not a tab.
    const QChar c = texte[++i];
    sortie += c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
              : c == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
              : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                      : c;
  }
  return sortie;
}

// Read as views into the file's text: a session reads the inventory many times a second.
TInventaire LitInventaire(const QString& chemin) {
  QFile f(chemin);
  std::vector<TWidgetProgramme> widgets;
  // A file that cannot be opened gives an empty inventory, the same result as a file without a
  // usable row.
  if (!f.open(QIODevice::ReadOnly)) return TInventaire{};
  // The rows and fields below are views into this string, so it has to outlive the loop; what goes
  // into a widget is copied out of it.
  const QString texte = QString::fromUtf8(f.readAll());
  widgets.reserve(static_cast<std::size_t>(texte.count(QLatin1Char('\n'))));
  for (const QStringView ligne : QStringView(texte).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // The fields up to their tabs: texts hold none (they are escaped); the window's name
    // follows the text.
    std::array<QStringView, 12> c;
    std::size_t n = 0;
    qsizetype debut = 0;
    // Stops at the last field or at the twelfth, whichever comes first. For "a", tab, "b": the tab
    // is at 1, c[0] is "a" and debut becomes 2; no tab follows, so c[1] is "b" and n ends at 2.
    while (n < c.size()) {
      const qsizetype tab = ligne.indexOf(QLatin1Char('\t'), debut);
      c[n++] = tab < 0 ? ligne.mid(debut) : ligne.mid(debut, tab - debut);
      if (tab < 0) break;
      debut = tab + 1;
    }
    // Ten fields are the least a row needs: name, class, parent, two flags, four numbers for the
    // rectangle and the text. A shorter row is skipped; the window and the focus flags after them
    // are optional.
    if (n < 10) continue;
    TWidgetProgramme w;
    w.nom = Desechappe(c[0]);
    w.classe = c[1].toString();
    w.parent = Desechappe(c[2]);
    w.visible = c[3] == QLatin1Char('1');
    w.actif = c[4] == QLatin1Char('1');
    w.rect = QRect(c[5].toInt(), c[6].toInt(), c[7].toInt(), c[8].toInt());
    w.texte = Desechappe(c[9]);
    if (n > 10) w.fenetre = Desechappe(c[10]);
    // This field is a set of letters, so order does not matter: "fa" marks the widget that has the
    // focus in the active window, "f" the focus alone.
    if (n > 11) {
      w.focus = c[11].contains(QLatin1Char('f'));
      w.fenetreActive = c[11].contains(QLatin1Char('a'));
    }
    widgets.push_back(std::move(w));
  }
  return TInventaire(std::move(widgets));
}

// Tests the condition before the first sleep and once more after the deadline, so a change during
// the last sleep still counts and maxMs 0 still gives one test. The wait can overrun maxMs by one
// step and the time the condition takes.
bool Attends(const std::function<bool()>& condition, int maxMs, int pasMs = 50) {
  QElapsedTimer chrono;
  chrono.start();
  while (chrono.elapsed() < maxMs) {
    if (condition()) return true;
    QThread::msleep(static_cast<unsigned long>(pasMs));
  }
  return condition();
}

// Notes the files that leave a folder (removed or renamed away), so that a wait for a file to go
// sleeps until something left rather than asking again and again (each check wakes the test).
class TDepartsDuDossier {
 public:
  // Non-blocking, so that the loop emptying the queue in Attends stops when nothing is left;
  // closed on exec, so that the programs the test starts do not inherit the descriptor.
  explicit TDepartsDuDossier(const QString& dossier) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(dossier).constData(), IN_DELETE | IN_MOVED_FROM) < 0) {
      ::close(fd_);
      // A negative descriptor means no notifications: Attends then falls back to plain polling and
      // the destructor has nothing to close.
      fd_ = -1;
    }
  }
  ~TDepartsDuDossier() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The object owns its descriptor; a copy would close the same number twice.
  TDepartsDuDossier(const TDepartsDuDossier&) = delete;
  TDepartsDuDossier& operator=(const TDepartsDuDossier&) = delete;

  // Polls the condition until it holds, for at most maxMs: again after each departure, and at
  // least every pasMs (a process that ends leaves no file).
  bool Attends(const std::function<bool()>& condition, int maxMs, int pasMs) const {
    // Without notifications: every 5 ms.
    if (fd_ < 0) return testing_support::Attends(condition, maxMs, 5);
    QElapsedTimer chrono;
    chrono.start();
    // The condition comes before the sleep: a file gone before this call is seen at once, and one
    // that leaves between the test and poll has its event queued, so poll returns immediately.
    while (!condition()) {
      // The sleep is cut to what remains: with pasMs 100 and 30 ms left, poll waits 30 ms at most.
      const qint64 reste = maxMs - chrono.elapsed();
      if (reste <= 0) return condition();
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(std::min<qint64>(reste, pasMs))) > 0) {
        alignas(inotify_event) char tampon[4096];
        // The events' content does not matter, but they must be read out: left in the queue they
        // would keep the descriptor readable, and the loop would spin without sleeping.
        while (::read(fd_, tampon, sizeof tampon) > 0) {
        }
      }
    }
    return true;
  }

 private:
  int fd_;
};

// The share of pixels of two pictures of the same size that are alike.
double PartEgale(const QImage& a, const QImage& b) {
  // Pictures of different sizes, or null ones, count as wholly different. That keeps a reference
  // picture that could not be loaded from matching, and keeps the division below away from zero.
  if (a.size() != b.size() || a.isNull()) return 0.0;
  int egaux = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    // The mask drops the alpha byte, so 0xFF102030 and 0x00102030 are alike. Rows are read as
    // 32-bit pixels: both pictures must be in such a format.
    for (int x = 0; x < a.width(); ++x) egaux += (la[x] & 0xFFFFFF) == (lb[x] & 0xFFFFFF);
  }
  return static_cast<double>(egaux) / (a.width() * a.height());
}

}  // namespace

// The loop does not stop at a match, so among visible widgets of the same name the last one listed
// wins. The pointer leads into this inventory and dies with it, which is why callers keep the
// inventory in a variable of their own.
const TWidgetProgramme* TInventaire::Visible(const QString& nom) const {
  const TWidgetProgramme* trouve = nullptr;
  for (const TWidgetProgramme& w : widgets_) {
    if (w.visible && w.nom == nom) trouve = &w;
  }
  return trouve;
}

// Prefers a visible widget and falls back to the first hidden one of that name. A non-null result
// therefore says nothing about visibility; callers test it themselves.
const TWidgetProgramme* TInventaire::Trouve(const QString& nom) const {
  if (const TWidgetProgramme* v = Visible(nom)) return v;
  for (const TWidgetProgramme& w : widgets_) {
    if (w.nom == nom) return &w;
  }
  return nullptr;
}

std::vector<const TWidgetProgramme*> TInventaire::VisiblesCommencantPar(const QString& prefixe) const {
  std::vector<const TWidgetProgramme*> liste;
  for (const TWidgetProgramme& w : widgets_) {
    if (w.visible && w.nom.startsWith(prefixe)) liste.push_back(&w);
  }
  return liste;
}

// The widget's text has its white space trimmed and collapsed before the comparison, so a legend
// broken over two lines matches "first second". The text asked for is compared as given and must
// already be in that form. The first match wins, unlike in Visible.
const TWidgetProgramme* TInventaire::VisibleDeTexte(const QString& texte) const {
  for (const TWidgetProgramme& w : widgets_) {
    if (w.visible && w.texte.simplified() == texte) return &w;
  }
  return nullptr;
}

// The name's prefix narrows the search when the same legend stands on several widgets.
const TWidgetProgramme* TInventaire::VisibleDeTexte(const QString& prefixe, const QString& legende) const {
  for (const TWidgetProgramme& w : widgets_) {
    if (w.visible && w.nom.startsWith(prefixe) && w.texte.simplified() == legende) return &w;
  }
  return nullptr;
}

// Null when no row carries the focus flag, which waits have to allow for while windows change.
const TWidgetProgramme* TInventaire::Focus() const {
  for (const TWidgetProgramme& w : widgets_)
    if (w.focus) return &w;
  return nullptr;
}

const TWidgetProgramme* TInventaire::FenetreActive() const {
  for (const TWidgetProgramme& w : widgets_)
    if (w.fenetreActive) return &w;
  return nullptr;
}

const char* NomFace(TFace f) {
  switch (f) {
    case TFace::Haut: return "up";
    case TFace::Desactive: return "disabled";
    case TFace::Clique: return "clicked";
    case TFace::Bas: return "down";
    default: return "unknown";
  }
}

void ChoixDEcran(platform::SettingsStore& s, bool openGL, bool effets) {
  ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax"), true));
  s.writeBool(QStringLiteral("Affichage OPENGL"), openGL);
  s.writeBool(QStringLiteral("Effets Passages OPENGL"), effets);
  s.writeBool(QStringLiteral("StyleOGLTeste"), true);
  s.closeKey();
}

// The unit's name is one part of the key's path: "ABC" leads to the Oscilloscope key under ABC, so
// units have separate values.
void ValeursAffichees(platform::SettingsStore& s, const QString& unite) {
  ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax\\") + unite + QStringLiteral("\\Oscilloscope"), true));
  for (const char* nom : {"AffichageValeurEfficaces", "AffichageValeursMoyennes", "AffichageValeursPhases",
                          "AffichageValeursFrequences"})
    s.writeBool(QString::fromLatin1(nom), true);
  s.closeKey();
}

void EcranClassiqueEtValeursTapees(platform::SettingsStore& s) {
  ChoixDEcran(s, false);
  // ChoixDEcran has closed the key on its way out, so it is opened again for the one value that
  // function does not write.
  ASSERT_TRUE(s.openKey(QStringLiteral("Software\\Pelmorax"), true));
  s.writeBool(QStringLiteral("SaisieManuelle"), true);
  s.closeKey();
}

// A hard link takes no time and no space but cannot cross file systems; the copy takes over there.
// A linked file is the build's own file under a second name, so writing into it would change the
// build. Neither way replaces a target that exists.
bool LieOuCopie(const QString& source, const QString& cible) {
  return ::link(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0 ||
         QFile::copy(source, cible);
}

QString DossierSortiesTests() {
  const QString dossier = CheminConstruction("/test-output");
  QDir().mkpath(dossier);
  return dossier;
}

TSessionProgramme::TSessionProgramme(TOptionsSession options) : options_(std::move(options)) {}

// The program is stopped before the X server it draws on. The times come last, so that the
// children's CPU time is read after both have been stopped.
TSessionProgramme::~TSessionProgramme() {
  if (programme_.state() != QProcess::NotRunning) {
    programme_.kill();
    programme_.waitForFinished(10000);
  }
  x_.Arrete();
  NoteLesTemps();
}

void TSessionProgramme::NoteLesTemps() {
  // Demarre sets debut; while it is negative there is no start to measure from, and no row is
  // written.
  if (temps_.debut < 0) return;
  const TTempsCPU test = CPUDuProcessus(), enfants = CPUDesEnfants();
  // Google Test gives null outside a running test; the dash keeps the column filled.
  const testing::TestInfo* cas = testing::UnitTest::GetInstance()->current_test_info();
  const std::string nom = cas != nullptr ? std::string(cas->test_suite_name()) + "." + cas->name() : "-";
  // entry, case, the unit's clock, wall time, starts, inventories, screen captures, pictures
  // saved, ends; CPU: the test's process (user, system), the program and the X server with the
  // session's other children (user, system).
  char champs[256];
  std::snprintf(champs, sizeof champs, "\t%s\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f",
                options_.tempsSimule ? "ondemand" : "realtime", Secondes() - temps_.debut, temps_.demarrages,
                temps_.inventaires, SecondesDeCapture() - temps_.capturesAuDebut, temps_.images, temps_.fins,
                test.utilisateur - temps_.test.utilisateur, test.systeme - temps_.test.systeme,
                enfants.utilisateur - temps_.enfants.utilisateur, enfants.systeme - temps_.enfants.systeme);
  // The qualified name reaches the free function; unqualified, it would find this method instead.
  testing_support::NoteLesTemps("sessions.tsv", EntreeCTest() + "\t" + nom + champs);
}

// The order matters: folders, settings and X server must be ready when the process starts, since
// its environment points to them. A failed assertion leaves this method alone, so a test has to
// check for a fatal failure before it goes on.
void TSessionProgramme::Demarre() {
  temps_.debut = temps_.debutDemarrage = Secondes();
  temps_.capturesAuDebut = SecondesDeCapture();
  temps_.test = CPUDuProcessus();
  temps_.enfants = CPUDesEnfants();
  ASSERT_TRUE(dossier_.isValid());
  // A program named in the options runs from where it is, with nothing copied; its working
  // directory is still the session's folder.
  if (options_.programme.isEmpty()) CopieLeProgramme();
  // A failed assertion in CopieLeProgramme returns from that method and no further; without this
  // test the start would go on with an incomplete folder.
  if (::testing::Test::HasFatalFailure()) return;
  // mkdir leaves an existing folder as it is, so files a test put into config beforehand stay.
  for (const char* d : {"config", "run", "inventory"}) QDir(dossier_.path()).mkdir(QString::fromLatin1(d));
  // The user's Documents folder, where the program's file dialogs and transfers go, is the
  // session's own (not made: the program makes it when it needs it), unless the test set up its
  // desktop's folders itself.
  if (QFile dossiers(Chemin(QStringLiteral("config/user-dirs.dirs"))); !dossiers.exists() && dossiers.open(QIODevice::WriteOnly))
    dossiers.write("XDG_DOCUMENTS_DIR=\"" + Chemin(QStringLiteral("Documents")).toUtf8() + "\"\n");
  if (options_.reglages) {
    // Where the program's store lives under its XDG config folder.
    platform::SettingsStore store(Chemin(QStringLiteral("config/Pelmorax/settings.ini")));
    options_.reglages(store);
  }
  // The XDG rules want the runtime folder open to its owner alone, and Qt complains about other
  // permissions.
  QFile::setPermissions(Chemin(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  QString erreur;
  ASSERT_TRUE(x_.Demarre(options_.ecran, &erreur,
                         options_.sansOpenGL ? QStringList{QStringLiteral("-extension"), QStringLiteral("GLX")}
                                             : QStringList{}))
      << erreur.toStdString();
  // Started before the program, so that its first windows are already managed.
  if (options_.gestionnaireFenetres) ASSERT_TRUE(x_.DemarreGestionnaire(&erreur)) << erreur.toStdString();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), x_.Affichage());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), Chemin(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Chemin(QStringLiteral("run")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), Chemin(QStringLiteral("config")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("PELMORAX_INVENTORY_DIR"), Chemin(QStringLiteral("inventory")));
  env.insert(QStringLiteral("PELMORAX_AUDIO_OUTPUT"), QStringLiteral("none"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  if (options_.unitesSimulees) {
    env.insert(QStringLiteral("PELMORAX_SIMULATED_UNITS"), QStringLiteral("1"));
  } else {
    // The environment begins as a copy of the test's own, so a variable set in the calling shell
    // would otherwise switch the simulated units on.
    env.remove(QStringLiteral("PELMORAX_SIMULATED_UNITS"));
  }
  env.insert(QStringLiteral("PELMORAX_SIMULATED_MICROPHONES"), options_.microphones);
  // Any other value than "realtime" is time on demand.
  env.insert(QStringLiteral("PELMORAX_QL7SIM_TIME"),
             options_.tempsSimule ? QStringLiteral("ondemand") : QStringLiteral("realtime"));
  // Without GLX on the X server the window system would still reach OpenGL through EGL: no EGL
  // driver either.
  if (options_.sansOpenGL) env.insert(QStringLiteral("__EGL_VENDOR_LIBRARY_FILENAMES"), Chemin(QStringLiteral("aucun.json")));
  // Applied after the session's own values, so a test can replace those set above.
  for (const auto& [nom, valeur] : options_.environnement) env.insert(nom, valeur);
  // These describe the test's own share of a split run. A started program that is itself a Google
  // Test binary would take them as its own and skip cases.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  programme_.setProcessEnvironment(env);
  programme_.setWorkingDirectory(dossier_.path());
  // The program ends with the test even when the test dies without its destructor (a crash, a
  // sanitizer's report): left running, it would take the machine's time from the tests after.
  programme_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  programme_.start(options_.programme.isEmpty() ? Chemin(QStringLiteral("pelmorax")) : options_.programme, {});
  // Tells that the process runs, not that its windows are there: AttendsLOscilloscope waits for
  // those.
  ASSERT_TRUE(programme_.waitForStarted(10000));
}

void TSessionProgramme::CopieLeProgramme() {
  // The program and its libraries linked where they can be (LieOuCopie); the language files,
  // small, copied.
  for (const char* nom : {"pelmorax", "libql7sim.so", "libftd2xx-k4.so"}) {
    const QString source = QDir(DossierDuProgramme()).filePath(QString::fromLatin1(nom));
    ASSERT_TRUE(LieOuCopie(source, Chemin(QString::fromLatin1(nom)))) << nom;
  }
  for (const char* nom : {"pelmorax.ENG", "pelmorax.FRA"}) {
    const QString source = QDir(DossierDuProgramme()).filePath(QString::fromLatin1(nom));
    ASSERT_TRUE(QFile::copy(source, Chemin(QString::fromLatin1(nom)))) << nom;
  }
  // The Telmar library with its versioned names.
  for (const QFileInfo& f : QDir(DossierDuProgramme()).entryInfoList({QStringLiteral("libtelmar.so*")})) {
    if (f.isSymLink()) {
      // The target is cut to its last part, which makes the link relative to the session's folder:
      // a target /x/bin/libtelmar.so.2 becomes libtelmar.so.2, the file or link placed beside it
      // rather than the build's.
      ASSERT_TRUE(QFile::link(f.symLinkTarget().section(QLatin1Char('/'), -1), Chemin(f.fileName())));
    } else {
      ASSERT_TRUE(LieOuCopie(f.filePath(), Chemin(f.fileName()))) << f.fileName().toStdString();
    }
  }
  QFile::setPermissions(Chemin(QStringLiteral("pelmorax")),
                        QFile::permissions(QDir(DossierDuProgramme()).filePath(QStringLiteral("pelmorax"))));
}

// False as well when one of the two is not visible or not found in the X server's stack. Windows
// are recognised by their rectangles, so two that cover exactly the same area share a rank and
// neither is in front.
bool TSessionProgramme::DevantDe(const QString& fenetre, const QString& autre) {
  const TInventaire inventaire = Inventaire();
  const TWidgetProgramme* a = inventaire.Visible(fenetre);
  const TWidgetProgramme* b = inventaire.Visible(autre);
  if (a == nullptr || b == nullptr) return false;
  const std::vector<QRect> pile = x_.FenetresEmpilees();
  // Counts from the end of the stack, taken as the front: in A, B, C, window C has rank 0 and A
  // has 2. A rectangle not found gets the stack's size, here 3, which is what absent tests for.
  const auto rang = [&](const QRect& r) { return std::find(pile.rbegin(), pile.rend(), r) - pile.rbegin(); };
  const auto ra = rang(a->rect), rb = rang(b->rect);
  const auto absent = static_cast<std::ptrdiff_t>(pile.size());
  return ra != absent && rb != absent && ra < rb;
}

// Reading empties the process's buffer, so the text is gathered in erreurs_ and later calls still
// return all of it since the last start.
QString TSessionProgramme::Erreurs() {
  erreurs_ += QString::fromUtf8(programme_.readAllStandardError());
  return erreurs_;
}

TInventaire TSessionProgramme::Inventaire(const QStringList& faces) {
  const double debut = Secondes();
  TInventaire inventaire = DemandeLInventaire(faces);
  // (those of a start count with the start)
  if (temps_.debutDemarrage < 0) temps_.inventaires += Secondes() - debut;
  return inventaire;
}

// One exchange with the program. The request holds the names of the widgets whose face pictures
// are wanted, one per line; an empty list asks for the inventory alone. An empty inventory comes
// back when the request cannot be written, is not served within 90 s, or the program ends.
TInventaire TSessionProgramme::DemandeLInventaire(const QStringList& faces) {
  const QDir dossier(Chemin(QStringLiteral("inventory")));
  // The previous answer goes first, so that it cannot be mistaken for the new one.
  QFile::remove(dossier.filePath(QStringLiteral("inventory.tsv")));
  {
    // Written under another name and closed at the end of this block before the rename, so the
    // program does not find a half-written request.
    QFile demande(dossier.filePath(QStringLiteral("request.tmp")));
    if (!demande.open(QIODevice::WriteOnly)) return TInventaire{};
    demande.write(faces.join(QLatin1Char('\n')).toUtf8());
  }
  // Watched before the request is put in place: the program may take it at once.
  const TDepartsDuDossier departs(dossier.path());
  QFile::rename(dossier.filePath(QStringLiteral("request.tmp")), dossier.filePath(QStringLiteral("request")));
  // A program that has ended will not remove the request, so its end stops the wait too; the test
  // below then tells the two outcomes apart.
  const bool servie = departs.Attends(
      [&] { return Fini() || !QFile::exists(dossier.filePath(QStringLiteral("request"))); }, 90000, 100);
  if (!servie || Fini()) {
    // QFile::rename does not replace an existing file: a request left here would block the next
    // one.
    QFile::remove(dossier.filePath(QStringLiteral("request")));
    return TInventaire{};
  }
  // The faces the program wrote anew are read again.
  for (const QString& nom : faces) {
    const auto lues = faces_.find(nom);
    // The dates were noted when the pictures were loaded. A difference in one of the four drops
    // the entry, and FaceDansImage loads the pictures anew at its next use.
    if (lues != faces_.end() && lues->second.dates != DatesDesFaces(nom)) faces_.erase(lues);
  }
  return LitInventaire(dossier.filePath(QStringLiteral("inventory.tsv")));
}

// Takes at least one inventory, even with maxMs 0. The one returned is the very one that met the
// condition, so callers can take rectangles from it without asking again. One exchange can itself
// be long, so the wait may overrun maxMs.
std::optional<TInventaire> TSessionProgramme::AttendsInventaire(
    const std::function<bool(const TInventaire&)>& condition, int maxMs) {
  QElapsedTimer chrono;
  chrono.start();
  TInventaire dernier;
  do {
    dernier = Inventaire();
    if (condition(dernier)) return dernier;
    // Tested after the condition; a program that has ended will not change its windows any more,
    // so the wait gives up early.
    if (Fini()) break;
    // Each inventory takes the program's interface thread for a while (longer under the
    // sanitizers): asked again soon, the requests would starve its sweep and its clicks.
    QThread::msleep(100);
  } while (chrono.elapsed() < maxMs);
  return std::nullopt;
}

// Gives a null picture when the widget is not visible. The rectangle comes from a fresh inventory,
// so a widget that has moved is still found.
QImage TSessionProgramme::Zone(const QString& nom) {
  const TInventaire inventaire = Inventaire();
  const TWidgetProgramme* w = inventaire.Visible(nom);
  return w != nullptr ? Zone(*w) : QImage();
}

TFace TSessionProgramme::FaceAffichee(const QString& nom) {
  // Naming the widget in the request has the program supply its face pictures, which FaceDansImage
  // then compares with the screen.
  const TInventaire inventaire = Inventaire({nom});
  const TWidgetProgramme* w = inventaire.Visible(nom);
  if (w == nullptr) return TFace::Inconnue;
  return FaceDansImage(nom, Zone(*w));
}

// Finds which of the button's four reference pictures the view resembles most. They are loaded at
// first use and kept in faces_ until an exchange finds their files changed.
TFace TSessionProgramme::FaceDansImage(const QString& nom, const QImage& vue) const {
  auto it = faces_.find(nom);
  if (it == faces_.end()) {
    TFacesLues lues;
    // Dates are read before the pictures: if a file is rewritten in between, the older date is on
    // record and the next comparison drops the entry.
    lues.dates = DatesDesFaces(nom);
    // The number in the file's name is also the value cast to TFace below, so both must keep the
    // same order: for BOK and k = 2 the file is BOK-2.png.
    for (int k = 0; k < 4; ++k)
      lues.images[static_cast<std::size_t>(k)] =
          QImage(Chemin(QStringLiteral("inventory/faces/%1-%2.png").arg(nom).arg(k)))
              .convertToFormat(QImage::Format_RGB32);
    it = faces_.emplace(nom, std::move(lues)).first;
  }
  TFace meilleure = TFace::Inconnue;
  double meilleurePart = 0.9;  // at least 90 % of the pixels alike
  for (int k = 0; k < 4; ++k) {
    const double part = PartEgale(vue, it->second.images[static_cast<std::size_t>(k)]);
    // Strictly greater, so the first of two equal shares stays: 0.93, 0.97, 0.97 and 0.40 give
    // face 1. With no share above 0.9 the face stays unknown.
    if (part > meilleurePart) {
      meilleurePart = part;
      meilleure = static_cast<TFace>(k);
    }
  }
  return meilleure;
}

// A file that does not exist gives an invalid date, so a picture written later for the first time
// changes the array too.
std::array<QDateTime, 4> TSessionProgramme::DatesDesFaces(const QString& nom) const {
  std::array<QDateTime, 4> dates;
  for (int k = 0; k < 4; ++k)
    dates[static_cast<std::size_t>(k)] =
        QFileInfo(Chemin(QStringLiteral("inventory/faces/%1-%2.png").arg(nom).arg(k))).lastModified();
  return dates;
}

bool TSessionProgramme::AttendsFace(const QString& nom, TFace face, int maxMs) {
  // The program's end stops the wait but is no success: the last test turns it into false. Each
  // check costs an inventory and a look at the screen.
  return Attends([&] { return Fini() || FaceAffichee(nom) == face; }, maxMs, 50) && !Fini();
}

// Clicks the middle of the rectangle the program reports at this moment. It does not check the
// effect; the methods that click and wait do.
void TSessionProgramme::Clique(const QString& nom) {
  const TInventaire inventaire = Inventaire();
  const TWidgetProgramme* w = inventaire.Visible(nom);
  ASSERT_NE(w, nullptr) << "no visible widget " << nom.toStdString();
  x_.Clique(w->rect.center());
}

void TSessionProgramme::CliqueSurTexte(const QString& texte) {
  const TInventaire inventaire = Inventaire();
  const TWidgetProgramme* w = inventaire.VisibleDeTexte(texte);
  ASSERT_NE(w, nullptr) << "no visible widget shows " << texte.toStdString();
  x_.Clique(w->rect.center());
}

// On failure the face is read again for the message, so the one named there may be later than the
// last one tested.
void TSessionProgramme::CliqueEtAttendsFace(const QString& nom, TFace face, int maxMs) {
  Clique(nom);
  ASSERT_TRUE(AttendsFace(nom, face, maxMs))
      << nom.toStdString() << ": the button did not turn " << NomFace(face) << " (it shows "
      << NomFace(FaceAffichee(nom)) << ")";
}

// Asks for three things at once: the widget has the focus, its window is the program's active one,
// and the X server's focus is on a window with that rectangle. Typed keys go where the X server's
// focus is, so the program's own view is not enough.
bool TSessionProgramme::AttendsClavier(const QString& focus, int maxMs) {
  return AttendsInventaire(
             [&](const TInventaire& i) {
               const TWidgetProgramme* f = i.Focus();
               const TWidgetProgramme* a = i.FenetreActive();
               return f != nullptr && f->nom == focus && a != nullptr && f->fenetre == a->nom &&
                      x_.FenetreDuFocus() == a->rect;
             },
             maxMs)
      .has_value();
}

// Like AttendsClavier, but the focus may be on another widget of the same window; the named one
// just has to be visible there.
bool TSessionProgramme::AttendsClavierDansLaFenetreDe(const QString& nom, int maxMs) {
  return AttendsInventaire(
             [&](const TInventaire& i) {
               const TWidgetProgramme* w = i.Visible(nom);
               const TWidgetProgramme* a = i.FenetreActive();
               return w != nullptr && a != nullptr && w->fenetre == a->nom && x_.FenetreDuFocus() == a->rect;
             },
             maxMs)
      .has_value();
}

bool TSessionProgramme::CliqueEtAttendsClavier(QPoint p, const QString& focus, int maxMs) {
  x_.Clique(p);
  return AttendsClavier(focus, maxMs);
}

// Recognises the open list by the class Qt uses for a combo box's popup. It does not tell which
// combo box the list belongs to.
bool TSessionProgramme::CliqueEtAttendsLaListe(QPoint p, int maxMs) {
  x_.Clique(p);
  return AttendsInventaire(
             [](const TInventaire& i) {
               return std::any_of(i.Widgets().begin(), i.Widgets().end(), [](const TWidgetProgramme& w) {
                 return w.visible && w.classe == QStringLiteral("QComboBoxPrivateContainer");
               });
             },
             maxMs)
      .has_value();
}

void TSessionProgramme::Capture(const QString& fichier) const {
  const QImage ecran = Ecran();
  // Taken after the screen capture, so images counts the saving alone; captures have a column of
  // their own in NoteLesTemps.
  const double debut = Secondes();
  ecran.save(QDir(DossierSortiesTests()).filePath(fichier));
  temps_.images += Secondes() - debut;
}

void TSessionProgramme::ChoisitLUniteAuDemarrage(const QString& legende, int maxMs) {
  // The inventory kept here holds both the choice and OK, which is what lets the steps below use
  // their pointers without a test. The parent's name rules out the same legend elsewhere.
  const auto choix = AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* b = i.VisibleDeTexte(legende);
        return b != nullptr && b->parent == QStringLiteral("pChoixCentrale") && i.Visible(QStringLiteral("BOK"));
      },
      maxMs);
  ASSERT_TRUE(choix.has_value()) << "the choice of the unit did not appear; " << Erreurs().toStdString();
  // OK answers once a unit is chosen: greyed before the first choice, it turns on when the
  // program has taken the click. Already on (a unit chosen before), a moment is left instead.
  if (choix->Visible(QStringLiteral("BOK"))->actif) {
    x_.Clique(choix->VisibleDeTexte(legende)->rect.center());
    QThread::msleep(200);
    x_.Clique(choix->Visible(QStringLiteral("BOK"))->rect.center());
    AttendsLOscilloscope(maxMs);
    return;
  }
  // A window manager may still be placing the dialog when it is first seen: a click lost there
  // is given again at the place the choice has now, until OK turns on.
  QElapsedTimer chrono;
  chrono.start();
  TInventaire vue = *choix;
  std::optional<TInventaire> choisi;
  do {
    const TWidgetProgramme* unite = vue.VisibleDeTexte(legende);
    if (unite != nullptr) x_.Clique(unite->rect.center());
    // A round waits 10 s at most before the click is given again: with maxMs 30000, three rounds
    // at most.
    choisi = AttendsInventaire(
        [&](const TInventaire& i) {
          // Kept even when OK is still off: a wait that runs out returns nothing, and the next
          // round needs the latest place of the choice.
          vue = i;
          const TWidgetProgramme* ok = i.Visible(QStringLiteral("BOK"));
          return ok != nullptr && ok->actif;
        },
        std::min(10000, maxMs));
  } while (!choisi.has_value() && !Fini() && chrono.elapsed() < maxMs);
  ASSERT_TRUE(choisi.has_value()) << "OK did not turn on after the choice of " << legende.toStdString();
  x_.Clique(choisi->Visible(QStringLiteral("BOK"))->rect.center());
  AttendsLOscilloscope(maxMs);
}

// Ends a start: waits for the scope window and its bar, closes the advice page and hides the
// generators unless the options keep them, and returns the last inventory seen. It returns a
// value, so it uses EXPECT and an empty inventory on failure; ASSERT needs a void function.
TInventaire TSessionProgramme::AttendsLOscilloscope(int maxMs) {
  const auto pret = AttendsInventaire(
      [](const TInventaire& i) {
        // Trouve rather than Visible, as the title may be hidden or missing altogether: both count
        // as gone.
        const TWidgetProgramme* titre = i.Trouve(QStringLiteral("FicheOscillo_QL7_Titre"));
        // The bar offers its tools at the very end of the start-up: a click on one before goes nowhere.
        const TWidgetProgramme* outil = i.Visible(QStringLiteral("SBTOptions"));
        return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr &&
               i.Visible(QStringLiteral("Pelmorax")) != nullptr &&
               i.Visible(QStringLiteral("SBModePermanent")) != nullptr && (titre == nullptr || !titre->visible) &&
               outil != nullptr && outil->actif;
      },
      maxMs);
  EXPECT_TRUE(pret.has_value()) << "the scope window did not appear; " << Erreurs().toStdString();
  if (!pret.has_value()) return TInventaire{};
  TInventaire dernier = *pret;
  // The advice page of a first start closed as a user would, unless the test wants it.
  if (!options_.garderConseils && dernier.Visible(QStringLiteral("BFermerConseils")) != nullptr) {
    Clique(QStringLiteral("BFermerConseils"));
    const auto ferme = AttendsInventaire(
        [](const TInventaire& i) { return i.Visible(QStringLiteral("BFermerConseils")) == nullptr; }, maxMs);
    EXPECT_TRUE(ferme.has_value()) << "the advice page did not close";
    if (!ferme.has_value()) return TInventaire{};
    dernier = *ferme;
  }
  TInventaire oscilloscope = options_.garderGenerateurs ? dernier : CacheLesGenerateurs(maxMs);
  if (temps_.debutDemarrage >= 0) {
    temps_.demarrages += Secondes() - temps_.debutDemarrage;
    // Closes the start's account: later inventories count for themselves, and a second call does
    // not add the same start again.
    temps_.debutDemarrage = -1.0;
  }
  return oscilloscope;
}

// Clicks the hide button of the generator windows that are showing, then waits until both are
// gone. Button numbers start at 1 and the array at 0, so SBCacherGBF2 goes with fenetres[1].
TInventaire TSessionProgramme::CacheLesGenerateurs(int maxMs) {
  const QString fenetres[] = {QStringLiteral("FicheGBF_QL7"), QStringLiteral("FicheGBF_QL7_2")};
  const TInventaire avant = Inventaire();
  for (int n = 1; n <= 2; ++n)
    if (avant.Visible(fenetres[n - 1]) != nullptr) Clique(QStringLiteral("SBCacherGBF%1").arg(n));
  const auto caches = AttendsInventaire(
      [&](const TInventaire& i) { return i.Visible(fenetres[0]) == nullptr && i.Visible(fenetres[1]) == nullptr; },
      maxMs);
  EXPECT_TRUE(caches.has_value()) << "the generator windows did not hide";
  return caches.value_or(TInventaire{});
}

// Asks the program to end with SIGTERM and returns its exit code. After the signal, -1 stands both
// for a program still running after maxMs, which the destructor will kill, and for one that ended
// abnormally.
int TSessionProgramme::Termine(int maxMs) {
  if (Fini()) return programme_.exitCode();
  const double debut = Secondes();
  ::kill(static_cast<pid_t>(programme_.processId()), SIGTERM);
  const bool fini = programme_.waitForFinished(maxMs);
  temps_.fins += Secondes() - debut;
  if (!fini) return -1;
  // Collects what the program wrote while ending, so that it joins the text a test reads later.
  Erreurs();
  return programme_.exitStatus() == QProcess::NormalExit ? programme_.exitCode() : -1;
}

// Goes through three stages, each with its own failure message: the unit's button on the bar, the
// confirmation, then the new scope window. nouvelleFenetre adds the caller's own condition to the
// common ones.
TInventaire TSessionProgramme::ChangeDUniteSurLaBarre(
    const QString& legende, const std::function<bool(const TInventaire&)>& nouvelleFenetre, int maxMs) {
  // The parent's name keeps out the same legend elsewhere. The pointer leads into the inventory
  // passed in, so it is used while that inventory lives.
  const auto boutonDeLaBarre = [&](const TInventaire& i) -> const TWidgetProgramme* {
    for (const TWidgetProgramme& w : i.Widgets())
      if (w.visible && w.actif && w.parent == QStringLiteral("POutils") && w.texte.simplified() == legende)
        return &w;
    return nullptr;
  };
  const auto barre = AttendsInventaire([&](const TInventaire& i) { return boutonDeLaBarre(i) != nullptr; }, maxMs);
  EXPECT_TRUE(barre.has_value()) << "no enabled button " << legende.toStdString() << " on the bar";
  if (!barre) return TInventaire{};
  x_.Clique(boutonDeLaBarre(*barre)->rect.center());
  const auto confirmation = AttendsInventaire(
      [](const TInventaire& i) {
        return i.Visible(QStringLiteral("FicheMessageNonConnexion")) != nullptr &&
               i.Visible(QStringLiteral("BOK")) != nullptr;
      },
      maxMs);
  EXPECT_TRUE(confirmation.has_value()) << "the confirmation of the unit change did not come";
  if (!confirmation) return TInventaire{};
  x_.Clique(confirmation->Visible(QStringLiteral("BOK"))->rect.center());
  // The new window answers the mouse once the bar has applied its start-up settings: it stays
  // greyed until then.
  const auto pret = AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* titre = i.Trouve(QStringLiteral("FicheOscillo_QL7_Titre"));
        const TWidgetProgramme* permanent = i.Visible(QStringLiteral("SBModePermanent"));
        // The confirmation must have gone as well: the new window counts as ready once nothing of
        // the change is left in front of it.
        return i.Visible(QStringLiteral("FicheMessageNonConnexion")) == nullptr &&
               (titre == nullptr || !titre->visible) &&
               i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && permanent != nullptr &&
               permanent->actif && boutonDeLaBarre(i) != nullptr && nouvelleFenetre(i);
      },
      maxMs);
  EXPECT_TRUE(pret.has_value()) << "the scope window of " << legende.toStdString()
                                << " did not appear; " << Erreurs().toStdString();
  if (!pret.has_value()) return TInventaire{};
  return options_.garderGenerateurs ? *pret : CacheLesGenerateurs(maxMs);
}

}  // namespace testing_support

namespace testing_support {

// Starts the program again in the same folder and on the same X server, so settings saved by the
// earlier run are found again. Error text and face pictures of that run are dropped. The session's
// own start time stays, so its row of times covers both runs and demarrages adds up the starts.
void TSessionProgramme::Redemarre() {
  ASSERT_TRUE(Fini()) << "the program still runs";
  temps_.debutDemarrage = Secondes();
  erreurs_.clear();
  faces_.clear();
  // The process object keeps the environment and working directory that Demarre gave it.
  programme_.start(options_.programme.isEmpty() ? Chemin(QStringLiteral("pelmorax")) : options_.programme, {});
  ASSERT_TRUE(programme_.waitForStarted(10000));
}

}  // namespace testing_support
