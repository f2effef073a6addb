/*
 * Two checks stop a start without a display. VerifieAffichage reads the environment before any
 * window is attempted and prints what MessageSansAffichage returns. A display that is named but
 * cannot be opened shows only when Qt loads its platform plugin, so TGardeOuvertureAffichage
 * installs a message handler that turns that fatal message into the program's own line. Handler
 * and guard share the file-level variables, so only one guard may live at a time.
 */
#include "shell/display_check.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kCommentLancer =
    "Set DISPLAY to an X display, or run the program under xvfb-run (xvfb-run -a pelmorax).";

// A message of the window system held back while the application object is created.
struct TMessageRetenu {
  QtMsgType type;
  // Own copies of the context's texts, since its raw pointers need not outlive the handler's call.
  QByteArray fichier, fonction, categorie;
  int ligne;
  QString texte;
};

QtMessageHandler gestionnairePrecedent = nullptr;
std::vector<TMessageRetenu> messagesRetenus;
QString displayOuvert;

void Imprime(const QString& ligne) {
  std::fprintf(stderr, "%s\n", qPrintable(ligne));
  std::fflush(stderr);
}

void GestionnaireOuverture(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  const QByteArray categorie(contexte.category != nullptr ? contexte.category : "");
  // Tested before the holding branch: Qt aborts once a handler returns from a fatal message, so a
  // held one would never be printed.
  if (type == QtFatalMsg && texte.contains(QStringLiteral("platform plugin"))) {
    Imprime(MessageAffichageInaccessible(displayOuvert));
    // Ends at once, without destructors or exit handlers, because the application object is still
    // half built here.
    std::_Exit(1);
  }
  if (categorie.startsWith("qt.qpa")) {
    messagesRetenus.push_back({type, QByteArray(contexte.file), QByteArray(contexte.function), categorie,
                               contexte.line, texte});
    return;
  }
  gestionnairePrecedent(type, contexte, texte);
}

}  // namespace

TEnvironnementAffichage EnvironnementAffichage(int argc, char* argv[]) {
  TEnvironnementAffichage e;
  e.plateforme = qEnvironmentVariable("QT_QPA_PLATFORM");
  e.display = qEnvironmentVariable("DISPLAY");
  e.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  // Stops one short of the end so that argv[i + 1] is an argument; "-platform offscreen" replaces
  // QT_QPA_PLATFORM, and the last such pair wins.
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray option(argv[i]);
    if (option == "-platform" || option == "--platform") e.plateforme = QString::fromLocal8Bit(argv[i + 1]);
  }
  return e;
}

QString MessageSansAffichage(const TEnvironnementAffichage& e) {
  // Only the X platform, named or taken by default, is known to need DISPLAY; by default a
  // Wayland display may serve as well.
  const QString plateforme = e.plateforme.trimmed();
  const bool parDefaut = plateforme.isEmpty();
  if (!parDefaut && plateforme != QStringLiteral("xcb")) return QString();
  if (!e.display.trimmed().isEmpty()) return QString();
  if (parDefaut && !e.waylandDisplay.trimmed().isEmpty()) return QString();
  return QStringLiteral("Pelmorax: no display found (DISPLAY is not set). ") +
         QString::fromLatin1(kCommentLancer);
}

QString MessageAffichageInaccessible(const QString& display) {
  const QString raison = display.isEmpty()
                             ? QStringLiteral("none could be opened")
                             : QStringLiteral("the display \"%1\" cannot be opened").arg(display);
  return QStringLiteral("Pelmorax: no display found (") + raison + QStringLiteral("). ") +
         QString::fromLatin1(kCommentLancer);
}

std::optional<int> VerifieAffichage(int argc, char* argv[]) {
  const QString message = MessageSansAffichage(EnvironnementAffichage(argc, argv));
  if (message.isEmpty()) return std::nullopt;
  Imprime(message);
  return 1;
}

TGardeOuvertureAffichage::TGardeOuvertureAffichage(const QString& display) {
  displayOuvert = display;
  messagesRetenus.clear();
  gestionnairePrecedent = qInstallMessageHandler(GestionnaireOuverture);
}

TGardeOuvertureAffichage::~TGardeOuvertureAffichage() {
  // Restored before the replay: a qt.qpa message raised during it would otherwise be appended to
  // the vector being walked.
  qInstallMessageHandler(gestionnairePrecedent);
  for (const TMessageRetenu& m : messagesRetenus) {
    // Empty file and function names become null again, as the context gives them when unknown.
    const QMessageLogContext contexte(m.fichier.isEmpty() ? nullptr : m.fichier.constData(), m.ligne,
                                      m.fonction.isEmpty() ? nullptr : m.fonction.constData(),
                                      m.categorie.constData());
    gestionnairePrecedent(m.type, contexte, m.texte);
  }
  messagesRetenus.clear();
}
