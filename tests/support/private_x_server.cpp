/*
 * Drives a private Xvfb screen, or one that already runs, for tests: it opens one Xlib connection,
 * reads pixels and windows through it and sends input events over it. Demarre or Rejoint comes
 * first, and both go through Connecte, which sets the screen size, the input object and the
 * optional shared memory that the captures and the window queries then rely on. Without a
 * connection, the queries return an empty or zero result instead of failing. Window searches walk
 * the root's children, while the queries about managed windows read the properties a window
 * manager publishes. Arrete undoes everything in reverse order and can be called again at no cost.
 */
#include "tests/support/private_x_server.h"

#include "tests/support/picture_buffers.h"
#include "tests/support/test_times.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <unistd.h>

namespace testing_support {
namespace {

// An X error while the shared memory is offered (a server that cannot attach it) is noted, not
// fatal: the captures then go through the connection.
bool erreurX = false;
// Xlib's default handler prints the error and ends the process. This one replaces it only while
// PartageLaMemoire tries to attach the segment, and Xlib ignores the value it returns.
int NoteErreurX(Display*, XErrorEvent*) {
  erreurX = true;
  return 0;
}

// One sum for the whole process, shared by all the server objects. It only grows, so the cost of
// one phase is the difference between two readings.
double secondesDeCapture = 0.0;

}  // namespace

double SecondesDeCapture() { return secondesDeCapture; }

TServeurXPrive::~TServeurXPrive() { Arrete(); }

// Any earlier server or connection is dropped first, so one object can be started several times.
// On success the size comes from the server itself, through Connecte.
bool TServeurXPrive::Demarre(QSize taille, QString* erreur, const QStringList& arguments) {
  Arrete();
  taille_ = taille;
  // A display number that no other server holds: the lock file of X tells.
  const int base = 200 + static_cast<int>(::getpid() % 500) * 2;
  // The base depends on the process id, so that tests running side by side begin at different
  // numbers: pid 1234 gives 200 + 234 * 2 = 668, pid 1235 gives 670. Each further try adds 7: 668,
  // 675, 682.
  for (int essai = 0; essai < 40; ++essai) {
    const int n = base + essai * 7 % 600;
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
    const QString nom = QStringLiteral(":%1").arg(n);
    xvfb_.setProcessChannelMode(QProcess::MergedChannels);
    // The server ends with the test even when the test dies without its destructor.
    xvfb_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // A 1280 by 800 size becomes the screen argument "1280x800x24". With -noreset the server keeps
    // its state when its last client leaves, so programs may come and go during a test. The
    // caller's arguments come last.
    xvfb_.start(QStringLiteral("Xvfb"),
                QStringList{nom, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(taille.width()).arg(taille.height()),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")} +
                    arguments);
    // A program that cannot be launched would fail the same way under every number, so the search
    // ends here instead of trying the next one.
    if (!xvfb_.waitForStarted(10000)) {
      if (erreur != nullptr) *erreur = QStringLiteral("Xvfb does not start: ") + xvfb_.errorString();
      return false;
    }
    QElapsedTimer chrono;
    chrono.start();
    // A started process does not listen at once, so the connection is tried again every 50 ms, for
    // up to 30 seconds on this number.
    while (chrono.elapsed() < 30000 && xvfb_.state() == QProcess::Running) {
      if (Connecte(nom)) return true;
      // Connecte failed but left a connection open: the server answers and lacks XTest. Waiting
      // would not change that, so everything is closed and the caller gets the reason.
      if (display_ != nullptr) {
        if (erreur != nullptr) *erreur = QStringLiteral("Xvfb has no XTest extension");
        Arrete();
        return false;
      }
      QThread::msleep(50);
    }
    // The same QProcess serves the next number, and it refuses a new start while its process still
    // runs; hence the wait after the kill.
    xvfb_.kill();
    xvfb_.waitForFinished(5000);
  }
  if (erreur != nullptr) *erreur = QStringLiteral("no free display number for Xvfb");
  return false;
}

// xvfb_ is never started on this path, which is why Arrete later closes the connection and leaves
// the joined server running.
bool TServeurXPrive::Rejoint(const QString& affichage, QString* erreur) {
  Arrete();
  if (Connecte(affichage)) return true;
  // The reason is chosen before Arrete is called, because Arrete sets display_ to null and the two
  // failures could no longer be told apart.
  if (erreur != nullptr)
    *erreur = display_ == nullptr ? QStringLiteral("no X server at ") + affichage
                                  : QStringLiteral("the X server has no XTest extension");
  Arrete();
  return false;
}

// The test's connection, with the input extension the tests act through; false when there is
// no server yet, or no such extension (then the connection stays open for Arrete).
bool TServeurXPrive::Connecte(const QString& nom) {
  display_ = XOpenDisplay(nom.toLatin1().constData());
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return false;
  int evenement = 0, erreur = 0, majeure = 0, mineure = 0;
  if (XTestQueryExtension(d, &evenement, &erreur, &majeure, &mineure) == False) return false;
  affichage_ = nom;
  // The size is read from the server, the only source for a joined one. It must be known before
  // PartageLaMemoire, which sizes the segment by it, and it later bounds each capture.
  taille_ = QSize(DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
  entrees_ = TEntreesX(display_);
  PartageLaMemoire();
  return true;
}

// Sets up one segment large enough for the whole screen, used again by each capture. A false
// result is harmless to Connecte, which ignores it: partage_ stays null and LitLEcran asks for the
// pixels over the connection.
bool TServeurXPrive::PartageLaMemoire() {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr || XShmQueryExtension(d) == False) return false;
  auto* info = new XShmSegmentInfo{};
  // Four bytes a pixel: a 1280 by 800 screen takes 4,096,000 bytes. The factors are widened before
  // the product, so that it is not computed in int.
  const auto octets = static_cast<std::size_t>(taille_.width()) * static_cast<std::size_t>(taille_.height()) * 4;
  info->shmid = shmget(IPC_PRIVATE, octets, IPC_CREAT | 0600);
  if (info->shmid < 0) {
    delete info;
    return false;
  }
  info->shmaddr = static_cast<char*>(shmat(info->shmid, nullptr, 0));
  info->readOnly = False;
  bool ok = info->shmaddr != reinterpret_cast<char*>(-1);
  if (ok) {
    // X errors arrive late. This first sync lets errors of earlier requests reach the previous
    // handler, and the one after XShmAttach brings in the attach error before that handler is put
    // back.
    XSync(d, False);
    erreurX = false;
    XErrorHandler avant = XSetErrorHandler(&NoteErreurX);
    ok = XShmAttach(d, info) != False;
    XSync(d, False);
    XSetErrorHandler(avant);
    ok = ok && !erreurX;
  }
  // Removed once both sides have let it go.
  shmctl(info->shmid, IPC_RMID, nullptr);
  // shmat reports failure with the address -1, not null, so the detach is skipped in that case.
  // The segment itself is already marked for removal above.
  if (!ok) {
    if (info->shmaddr != reinterpret_cast<char*>(-1)) shmdt(info->shmaddr);
    delete info;
    return false;
  }
  // The object now owns the descriptor. It has to live as long as the attachment, since both the
  // captures and the final detach pass it to the extension.
  partage_ = info;
  return true;
}

// The server detaches first, and the sync makes sure it has done so before this side lets go. The
// segment was marked for removal at its creation, so the last detach frees it.
void TServeurXPrive::LibereLaMemoirePartagee() {
  auto* info = static_cast<XShmSegmentInfo*>(partage_);
  if (info == nullptr) return;
  if (display_ != nullptr) {
    XShmDetach(static_cast<Display*>(display_), info);
    XSync(static_cast<Display*>(display_), False);
  }
  shmdt(info->shmaddr);
  delete info;
  partage_ = nullptr;
}

// The order matters: the window manager goes while its server still runs, the shared memory is
// released while the connection is open, and the server ends last. Each step checks its own state,
// so a partly started object can be stopped too.
void TServeurXPrive::Arrete() {
  if (gestionnaire_.state() != QProcess::NotRunning) {
    gestionnaire_.kill();
    gestionnaire_.waitForFinished(5000);
  }
  LibereLaMemoirePartagee();
  // The input object was built on this connection, so it is replaced by an empty one before the
  // connection closes.
  entrees_ = TEntreesX();
  if (display_ != nullptr) {
    XCloseDisplay(static_cast<Display*>(display_));
    display_ = nullptr;
  }
  if (xvfb_.state() != QProcess::NotRunning) {
    // A polite end first, which lets Xvfb remove its lock file and socket; the kill comes only
    // after five seconds without an exit.
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) {
      xvfb_.kill();
      xvfb_.waitForFinished(5000);
    }
  }
  affichage_.clear();
}

QImage TServeurXPrive::Capture() const { return Capture(QRect(QPoint(0, 0), taille_)); }

// The time is added here and not in LitLEcran, and the whole-screen overload passes through here
// too, so each capture counts once.
QImage TServeurXPrive::Capture(const QRect& zone) const {
  const double debut = Secondes();
  QImage image = LitLEcran(zone);
  secondesDeCapture += Secondes() - debut;
  return image;
}

QImage TServeurXPrive::LitLEcran(const QRect& zone) const {
  auto* d = static_cast<Display*>(display_);
  // A request that leaves the screen would be an X error, so the zone is cut to it. On a 1280 by
  // 800 screen, a 200 by 200 zone at (1200, 700) gives an 80 by 100 picture.
  const QRect r = zone.intersected(QRect(QPoint(0, 0), taille_));
  if (d == nullptr || r.isEmpty()) return {};
  const Window racine = DefaultRootWindow(d);
  const auto w = static_cast<unsigned>(r.width()), h = static_cast<unsigned>(r.height());
  XImage* x = nullptr;
  auto* info = static_cast<XShmSegmentInfo*>(partage_);
  if (info != nullptr) {
    // The image header describes only the zone, with its rows packed from the start of the
    // segment. Any cut zone fits, since the segment holds the full screen. The next capture
    // overwrites these pixels, which is why they are copied out below.
    x = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))),
                        ZPixmap, info->shmaddr, info, w, h);
    if (x != nullptr && XShmGetImage(d, racine, x, r.x(), r.y(), AllPlanes) == False) {
      XDestroyImage(x);  // the image's header only: its pixels are the shared memory's
      x = nullptr;
    }
  }
  // Reached without shared memory, and also when the shared read fails, so one failed read does
  // not lose the capture.
  if (x == nullptr) x = XGetImage(d, racine, r.x(), r.y(), w, h, AllPlanes, ZPixmap);
  if (x == nullptr) return {};
  QImage image = ImageReutilisable(r.size());
  // The server's usual 24-bit screen holds its pixels as the picture does (0xRRGGBB in 32 bits,
  // least significant byte first): the rows are copied; any other layout goes pixel by pixel.
  const bool commeLImage = x->bits_per_pixel == 32 && x->byte_order == LSBFirst && x->red_mask == 0xFF0000 &&
                           x->green_mask == 0xFF00 && x->blue_mask == 0xFF;
  for (int y = 0; y < r.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (commeLImage) {
      // Rows are stepped by the server's own stride in bytes, which may include padding, and not
      // by width times four.
      const auto* source = reinterpret_cast<const quint32*>(x->data + static_cast<std::ptrdiff_t>(y) * x->bytes_per_line);
      // The top byte of a 24-bit pixel carries no colour and its value is not to be relied on, so
      // it is forced to opaque: 0x00123456 becomes 0xFF123456.
      for (int px = 0; px < r.width(); ++px) ligne[px] = 0xFF000000u | (source[px] & 0xFFFFFFu);
      continue;
    }
    for (int px = 0; px < r.width(); ++px) {
      const unsigned long p = XGetPixel(x, px, y);
      ligne[px] = qRgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                       static_cast<int>(p & 0xFF));
    }
  }
  XDestroyImage(x);  // a shared image's destructor leaves the shared memory
  return image;
}

// Blocks for up to ten seconds and returns standard output only. An empty text may mean no match
// as well as a program that could not start.
QString TServeurXPrive::Xdotool(const QStringList& arguments) const {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), affichage_);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), arguments);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The pauses give the program time to see the press, the separate moves and the release as a drag;
// eight steps take at least 600 ms.
void TServeurXPrive::Glisse(QPoint depart, QPoint arrivee, int etapes) const {
  entrees_.Deplace(depart);
  QThread::msleep(100);
  entrees_.Bouton(1, true);
  for (int i = 1; i <= etapes; ++i) {
    QThread::msleep(50);
    // Multiplying before dividing keeps the steps even and makes the last one land exactly on the
    // end point. From (100, 100) to (180, 100) in 8 steps, x goes 110, 120 and so on to 180.
    entrees_.Deplace(depart + (arrivee - depart) * i / etapes);
  }
  QThread::msleep(100);
  entrees_.Bouton(1, false);
}

void TServeurXPrive::Molette(QPoint p, int crans) const {
  // A notch is a click of the wheel's button up (4) or down (5).
  entrees_.Deplace(p);
  // 3 gives three clicks of button 4, -2 two clicks of button 5, and 0 only moves the pointer.
  for (int i = 0; i < std::abs(crans); ++i) {
    entrees_.Bouton(crans > 0 ? 4 : 5, true);
    QThread::msleep(12);
    entrees_.Bouton(crans > 0 ? 4 : 5, false);
  }
}

bool TServeurXPrive::DemandeFermeture(QPoint p) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return false;
  Window racine = DefaultRootWindow(d), parent = 0;
  Window* enfants = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, racine, &racine, &parent, &enfants, &n) == 0) return false;
  Window cible = 0;
  for (unsigned i = n; i-- > 0 && cible == 0;) {  // the topmost window comes last
    XWindowAttributes a;
    // The far edges are excluded: a window at x 100 with a width of 50 takes points from 100 to
    // 149. Hidden windows are passed over, so the search goes on below them.
    if (XGetWindowAttributes(d, enfants[i], &a) != 0 && a.map_state == IsViewable &&
        p.x() >= a.x && p.x() < a.x + a.width && p.y() >= a.y && p.y() < a.y + a.height)
      cible = enfants[i];
  }
  if (enfants != nullptr) XFree(enfants);
  if (cible == 0) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = cible;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. The flush sends
  // it without waiting, so a true result means the request was sent, not that the window has
  // closed.
  XSendEvent(d, cible, False, NoEventMask, &e);
  XFlush(d);
  return true;
}

namespace {

// The top-level windows shown on the screen, bottom first.
std::vector<std::pair<Window, QRect>> FenetresMontrees(Display* d) {
  // XQueryTree lists children from the bottom of the stack up, and this order is kept; callers
  // depend on it. The child list belongs to Xlib's allocator and is released with XFree.
  std::vector<std::pair<Window, QRect>> pile;
  Window racine = DefaultRootWindow(d), parent = 0;
  Window* enfants = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, racine, &racine, &parent, &enfants, &n) == 0) return pile;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, enfants[i], &a) != 0 && a.map_state == IsViewable)
      pile.emplace_back(enfants[i], QRect(a.x, a.y, a.width, a.height));
  }
  if (enfants != nullptr) XFree(enfants);
  return pile;
}

}  // namespace

std::vector<QRect> TServeurXPrive::FenetresEmpilees() const {
  std::vector<QRect> pile;
  if (display_ == nullptr) return pile;
  for (const auto& [fenetre, place] : FenetresMontrees(static_cast<Display*>(display_))) pile.push_back(place);
  return pile;
}

namespace {

// A window's title: the toolkit's UTF-8 one, else the older Latin-1 one.
QString TitreX(Display* d, Window w) {
  const Atom nomUtf8 = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  QString nom;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, reste = 0;
  unsigned char* donnees = nullptr;
  // The length is counted in 32-bit units, so up to 4096 bytes of title are read. A property that
  // is absent or of another type leads to the older name.
  if (XGetWindowProperty(d, w, nomUtf8, 0, 1024, False, utf8, &type, &format, &n, &reste, &donnees) == Success &&
      donnees != nullptr && type == utf8 && format == 8) {
    nom = QString::fromUtf8(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(n));
  } else {
    char* ancien = nullptr;
    if (XFetchName(d, w, &ancien) != 0 && ancien != nullptr) {
      nom = QString::fromLatin1(ancien);
      XFree(ancien);
    }
  }
  if (donnees != nullptr) XFree(donnees);
  return nom;
}

// The list of 32-bit values (windows, atoms) of a window's property; empty when it has none.
std::vector<unsigned long> ListeX(Display* d, Window w, const char* propriete, Atom typeAttendu) {
  std::vector<unsigned long> liste;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, reste = 0;
  unsigned char* donnees = nullptr;
  // At most 4096 values are read. When the property has another type than the expected one, Xlib
  // reports zero items, so the list stays empty.
  if (XGetWindowProperty(d, w, XInternAtom(d, propriete, False), 0, 4096, False, typeAttendu, &type, &format, &n,
                         &reste, &donnees) == Success &&
      donnees != nullptr && format == 32) {
    // Xlib hands 32-bit properties as longs.
    const auto* valeurs = reinterpret_cast<const unsigned long*>(donnees);
    liste.assign(valeurs, valeurs + n);
  }
  if (donnees != nullptr) XFree(donnees);
  return liste;
}

}  // namespace

unsigned long TServeurXPrive::FenetreDeTitre(const QString& titre) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return 0;
  // The title must match exactly. The search runs from the bottom, so of two windows with the same
  // title the lower one is returned.
  for (const auto& [w, place] : FenetresMontrees(d))
    if (TitreX(d, w) == titre) return w;
  return 0;
}

bool TServeurXPrive::DemarreGestionnaire(QString* erreur) {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) {
    if (erreur != nullptr) *erreur = QStringLiteral("no X server");
    return false;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), affichage_);
  gestionnaire_.setProcessEnvironment(env);
  gestionnaire_.setStandardOutputFile(QProcess::nullDevice());
  gestionnaire_.setStandardErrorFile(QProcess::nullDevice());
  gestionnaire_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  gestionnaire_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  if (!gestionnaire_.waitForStarted(10000)) {
    if (erreur != nullptr) *erreur = QStringLiteral("openbox did not start (scripts/deps.sh installs it)");
    return false;
  }
  // Up once it names itself on the root window, as every EWMH manager does.
  QElapsedTimer attente;
  attente.start();
  // A started process does not manage the screen yet, so the root property is polled every 50 ms
  // for at most 20 seconds.
  while (attente.elapsed() < 20000) {
    if (!ListeX(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) return true;
    if (gestionnaire_.state() == QProcess::NotRunning) break;
    QThread::msleep(50);
  }
  if (erreur != nullptr) *erreur = QStringLiteral("openbox did not take the screen");
  return false;
}

// The window belongs to the test's own connection, so closing that connection in Arrete destroys
// it too.
unsigned long TServeurXPrive::OuvreFenetreEtrangere(const QRect& place, const QString& titre) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return 0;
  const int ecran = DefaultScreen(d);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), place.x(), place.y(),
                                       static_cast<unsigned>(place.width()), static_cast<unsigned>(place.height()), 0,
                                       BlackPixel(d, ecran), WhitePixel(d, ecran));
  const QByteArray nom = titre.toUtf8();
  XStoreName(d, w, nom.constData());
  // Format 8 counts bytes, not characters, so the size is that of the UTF-8 text: an "é" counts
  // for two. TitreX reads this property first.
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(nom.constData()), static_cast<int>(nom.size()));
  // Where the user asked it to be, as a program started with a geometry asks.
  XSizeHints indications = {};
  // The hints are set before the window is mapped, because a manager reads them when it decides
  // where to put a new window.
  indications.flags = USPosition | USSize;
  indications.x = place.x();
  indications.y = place.y();
  indications.width = place.width();
  indications.height = place.height();
  XSetWMNormalHints(d, w, &indications);
  XMapWindow(d, w);
  XSync(d, False);
  return w;
}

std::vector<TServeurXPrive::TFenetreGeree> TServeurXPrive::PileDuGestionnaire() const {
  std::vector<TFenetreGeree> pile;
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return pile;
  const Atom dessus = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
  for (const unsigned long w : ListeX(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
    TFenetreGeree f;
    f.id = w;
    f.titre = TitreX(d, w);
    XWindowAttributes a;
    Window enfant = 0;
    int x = 0, y = 0;
    // Under a manager the window's own x and y are relative to its frame, so its corner (0, 0) is
    // translated to the root to get its place on the screen.
    if (XGetWindowAttributes(d, w, &a) != 0 &&
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant) != 0)
      f.place = QRect(x, y, a.width, a.height);
    for (const unsigned long etat : ListeX(d, w, "_NET_WM_STATE", XA_ATOM)) f.dessus = f.dessus || etat == dessus;
    // Left, right, top and bottom.
    const std::vector<unsigned long> bords = ListeX(d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // The property's order is left, right, top, bottom, while adjusted takes left, top, right,
    // bottom; hence the indices 0, 2, 1, 3. With extents 1, 1, 20, 5, a 300 by 200 window at (100,
    // 100) has a 302 by 225 frame at (99, 80).
    f.cadre = bords.size() == 4 ? f.place.adjusted(-static_cast<int>(bords[0]), -static_cast<int>(bords[2]),
                                                    static_cast<int>(bords[1]), static_cast<int>(bords[3]))
                                : f.place;
    pile.push_back(f);
  }
  return pile;
}

QRect TServeurXPrive::ZoneDeTravail() const {
  auto* d = static_cast<Display*>(display_);
  const QRect ecran(QPoint(0, 0), taille_);
  if (d == nullptr) return ecran;
  // x, y, width and height of each desktop: the first one's.
  const std::vector<unsigned long> zone = ListeX(d, DefaultRootWindow(d), "_NET_WORKAREA", XA_CARDINAL);
  if (zone.size() < 4) return ecran;
  return QRect(static_cast<int>(zone[0]), static_cast<int>(zone[1]), static_cast<int>(zone[2]), static_cast<int>(zone[3]));
}

void TServeurXPrive::Redimensionne(unsigned long fenetre, QSize taille) const {
  auto* d = static_cast<Display*>(display_);
  // Zero is what FenetreDeTitre returns when it finds nothing, so its result can be passed on
  // directly.
  if (d == nullptr || fenetre == 0) return;
  XResizeWindow(d, fenetre, static_cast<unsigned>(taille.width()), static_cast<unsigned>(taille.height()));
  XSync(d, False);
}

std::vector<std::pair<unsigned long, QRect>> TServeurXPrive::FenetresDuProcessus(qint64 pid) const {
  std::vector<std::pair<unsigned long, QRect>> fenetres;
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return fenetres;
  const Atom pidX = XInternAtom(d, "_NET_WM_PID", False);
  for (const auto& [w, place] : FenetresMontrees(d)) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    // One value is asked for, and a window without a process id of the right type and format is
    // left out. A process may own several windows, and they are returned bottom first.
    const bool lu = XGetWindowProperty(d, w, pidX, 0, 1, False, XA_CARDINAL, &type, &format, &n, &reste, &donnees) ==
                        Success &&
                    donnees != nullptr && format == 32 && n == 1;
    // Xlib hands 32-bit properties as longs.
    if (lu && static_cast<qint64>(*reinterpret_cast<const unsigned long*>(donnees)) == pid)
      fenetres.emplace_back(w, place);
    if (donnees != nullptr) XFree(donnees);
  }
  return fenetres;
}

bool TServeurXPrive::MetDevant(const QRect& fenetre, bool focus) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return false;
  for (const auto& [w, place] : FenetresMontrees(d)) {
    // The place must be equal to the pixel, as FenetresEmpilees gives it. If several windows share
    // it, the lowest one is raised.
    if (place != fenetre) continue;
    XRaiseWindow(d, w);
    // X refuses the focus to a window that is not viewable; FenetresMontrees lists only viewable
    // ones. If the window later disappears, the focus goes to its parent.
    if (focus) XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    return true;
  }
  return false;
}

namespace {

// The window that holds the X input focus, or None (no display, no focus, or the pointer's).
Window FenetreFocaleX(Display* d) {
  if (d == nullptr) return None;
  Window focus = None;
  int retour = 0;
  XGetInputFocus(d, &focus, &retour);
  // PointerRoot is a special value, not a window id, and passing it to a window request would be
  // an X error.
  return focus == PointerRoot ? None : focus;
}

}  // namespace

QRect TServeurXPrive::FenetreDuFocus() const {
  auto* d = static_cast<Display*>(display_);
  const Window focus = FenetreFocaleX(d);
  if (focus == None) return {};
  // Up to the root's child that holds it, or, under a window manager, to the program's window
  // inside the frame (the one the manager marked with WM_STATE).
  const Window racine = DefaultRootWindow(d);
  const Atom etatWM = XInternAtom(d, "WM_STATE", False);
  // Climbs from the focused window, often a child deep inside the program, one parent at a time.
  // If the focus is on the root itself, the loop does not run and the result is empty.
  for (Window w = focus; w != 0 && w != racine;) {
    Window r = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, w, &r, &parent, &enfants, &n) == 0) return {};
    if (enfants != nullptr) XFree(enfants);
    int nProprietes = 0;
    Atom* proprietes = XListProperties(d, w, &nProprietes);
    const bool client = proprietes != nullptr && std::find(proprietes, proprietes + nProprietes, etatWM) != proprietes + nProprietes;
    if (proprietes != nullptr) XFree(proprietes);
    // The program's window sits inside a frame here, so its place has to be translated to the
    // root. Stopping at it keeps the title bar and borders out of the result.
    if (client && parent != racine) {
      XWindowAttributes a;
      Window enfant = 0;
      int x = 0, y = 0;
      if (XGetWindowAttributes(d, w, &a) == 0 || XTranslateCoordinates(d, w, racine, 0, 0, &x, &y, &enfant) == 0) return {};
      return {x, y, a.width, a.height};
    }
    // The last window below the root: its x and y are already screen coordinates, so no
    // translation is needed.
    if (parent == racine) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, w, &a) == 0) return {};
      return {a.x, a.y, a.width, a.height};
    }
    w = parent;
  }
  return {};
}

// Takes the focused window as it is, without climbing. For a view inside a larger window this
// gives the view's rectangle, where FenetreDuFocus gives the surrounding window's.
QRect TServeurXPrive::ZoneDuFocus() const {
  auto* d = static_cast<Display*>(display_);
  const Window focus = FenetreFocaleX(d);
  if (focus == None) return {};
  XWindowAttributes a;
  if (XGetWindowAttributes(d, focus, &a) == 0) return {};
  int x = 0, y = 0;
  Window enfant = 0;
  if (XTranslateCoordinates(d, focus, DefaultRootWindow(d), 0, 0, &x, &y, &enfant) == 0) return {};
  return {x, y, a.width, a.height};
}

}  // namespace testing_support
