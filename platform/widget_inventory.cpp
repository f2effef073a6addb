#include "platform/widget_inventory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTabBar>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QTableView>
#include <QStringBuilder>
#include <QStringEncoder>
#include <QTimer>
#include <QWidget>
#include <charconv>
#include <cstdio>
#include <map>

namespace platform {
namespace {

QString Echappe(QString texte) {
  texte.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  texte.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  texte.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  texte.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return texte;
}

QString TexteDe(const QWidget* w) {
  const QVariant caption = w->property("Caption");
  if (caption.isValid()) return caption.toString();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (const auto* onglets = qobject_cast<const QTabBar*>(w)) {
    // The tabs, one per line.
    QStringList lignes;
    for (int i = 0; i < onglets->count(); ++i) lignes << onglets->tabText(i);
    return lignes.join(QLatin1Char('\n'));
  }
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (const auto* liste = qobject_cast<const QListWidget*>(w)) {
    // The rows, one per line.
    QStringList lignes;
    for (int i = 0; i < liste->count(); ++i) lignes << liste->item(i)->text();
    return lignes.join(QLatin1Char('\n'));
  }
  if (const auto* table = qobject_cast<const QTableView*>(w); table != nullptr && table->model() != nullptr) {
    // The cells shown in the viewport: one line per row, the cells separated by tabs.
    const QRect vue = table->viewport()->rect();
    const int premiere = table->rowAt(vue.top()), derniere = table->rowAt(vue.bottom());
    const int gauche = table->columnAt(vue.left()), droite = table->columnAt(vue.right());
    if (premiere < 0 || gauche < 0) return {};
    const int fin = derniere < 0 ? table->model()->rowCount() - 1 : derniere;
    const int bord = droite < 0 ? table->model()->columnCount() - 1 : droite;
    QStringList lignes;
    for (int r = premiere; r <= fin; ++r) {
      if (table->isRowHidden(r)) continue;
      QStringList cellules;
      for (int c = gauche; c <= bord; ++c)
        if (!table->isColumnHidden(c)) cellules << table->model()->index(r, c).data().toString();
      lignes << cellules.join(QLatin1Char('\t'));
    }
    return lignes.join(QLatin1Char('\n'));
  }
  if (w->isWindow()) return w->windowTitle();
  return {};
}

// An integer in decimal digits, held in the line being built (no string of its own).
class TEntier {
 public:
  explicit TEntier(int v) : fin_(std::to_chars(chiffres_, chiffres_ + sizeof chiffres_, v).ptr) {}
  QLatin1StringView vue() const { return QLatin1StringView(chiffres_, fin_); }

 private:
  char chiffres_[12];
  const char* fin_;
};

void Ligne(const QString& nom, const char* classe, const QString& parent, bool visible, bool actif,
           const QRect& place, const QString& texte, const QString& fenetre, QString& sortie,
           QLatin1StringView focus = {}) {
  // Appended in place: the sessions ask for the whole inventory many times a second.
  const QChar tab(QLatin1Char('\t'));
  sortie += Echappe(nom) % tab % QLatin1StringView(classe) % tab % Echappe(parent) % tab %
            QLatin1Char(visible ? '1' : '0') % tab % QLatin1Char(actif ? '1' : '0') % tab %
            TEntier(place.x()).vue() % tab % TEntier(place.y()).vue() % tab % TEntier(place.width()).vue() %
            tab % TEntier(place.height()).vue() % tab % Echappe(texte) % tab % Echappe(fenetre) % tab % focus %
            QLatin1Char('\n');
}

// "f" for the widget that has the keyboard focus, "a" for the active window.
QLatin1StringView Focus(const QWidget* w) {
  const bool f = w == QApplication::focusWidget(), a = w == QApplication::activeWindow();
  return f && a ? QLatin1StringView("fa") : f ? QLatin1StringView("f") : a ? QLatin1StringView("a") : QLatin1StringView();
}

void Decrit(const QWidget* w, QString& sortie) {
  const QWidget* parent = w->parentWidget();
  Ligne(w->objectName(), w->metaObject()->className(), parent != nullptr ? parent->objectName() : QString(),
        w->isVisible(), w->isEnabled(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()), TexteDe(w),
        w->window()->objectName(), sortie, Focus(w));
  // A menu's named items, where it shows them on the screen.
  if (const auto* menu = qobject_cast<const QMenu*>(w)) {
    for (const QAction* a : menu->actions()) {
      if (a->objectName().isEmpty()) continue;
      const QRect r = menu->actionGeometry(const_cast<QAction*>(a));
      Ligne(a->objectName(), a->metaObject()->className(), w->objectName(), w->isVisible() && a->isVisible(),
            a->isEnabled(), QRect(w->mapToGlobal(r.topLeft()), r.size()), a->text(), w->window()->objectName(),
            sortie);
    }
  }
  for (const QObject* enfant : w->children()) {
    // A window among the children is listed with the top-level windows.
    if (const auto* e = qobject_cast<const QWidget*>(enfant); e != nullptr && !e->isWindow()) Decrit(e, sortie);
  }
}

// The inventory appended to `sortie`.
void EcritInventaire(QString& sortie) {
  for (const QWidget* w : QApplication::topLevelWidgets()) Decrit(w, sortie);
}

void ServitDemande(const QString& dossier) {
  QFile demande(QDir(dossier).filePath(QStringLiteral("request")));
  if (!demande.exists() || !demande.open(QIODevice::ReadOnly)) return;
  const QStringList noms = QString::fromUtf8(demande.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  demande.close();
  if (!noms.isEmpty()) EcritFacesWidgets(noms, QDir(dossier).filePath(QStringLiteral("faces")));
  // The text and its UTF-8 are built in the buffers of the request before: the inventory of a
  // big window is larger than the allocator keeps at hand, and fresh buffers cost their pages
  // on every request.
  static QString texte;
  static QByteArray utf8;
  texte.truncate(0);
  EcritInventaire(texte);
  QStringEncoder versUtf8(QStringEncoder::Utf8);
  utf8.resize(versUtf8.requiredSpace(texte.size()));
  utf8.truncate(versUtf8.appendToBuffer(utf8.data(), texte) - utf8.constData());
  // Written beside and renamed into place: the reader never sees half a file. Not synced to the
  // disk (as QSaveFile would): the reader is on the same machine, and a sync costs more than the
  // whole inventory on a busy disk.
  const QString fichier = QDir(dossier).filePath(QStringLiteral("inventory.tsv"));
  QFile provisoire(fichier + QStringLiteral(".tmp"));
  if (provisoire.open(QIODevice::WriteOnly | QIODevice::Truncate) && provisoire.write(utf8) == utf8.size()) {
    provisoire.close();
    std::rename(QFile::encodeName(provisoire.fileName()).constData(), QFile::encodeName(fichier).constData());
  }
  demande.remove();
}

QString FichierFace(const QString& dossier, const QString& nom, int face) {
  return QDir(dossier).filePath(nom + QLatin1Char('-') + QString::number(face) + QStringLiteral(".png"));
}

}  // namespace

QString InventaireWidgets() {
  QString sortie;
  EcritInventaire(sortie);
  return sortie;
}

void EcritFacesWidgets(const QStringList& noms, const QString& dossier) {
  QDir().mkpath(dossier);
  // The pictures written so far, by file: an unchanged face is not encoded and written again.
  static std::map<QString, QImage> ecrites;
  QStringList servis;
  for (QWidget* fenetre : QApplication::topLevelWidgets()) {
    QList<QWidget*> candidats = fenetre->findChildren<QWidget*>();
    candidats.prepend(fenetre);
    for (QWidget* w : candidats) {
      const QString nom = w->objectName().trimmed();
      if (nom.isEmpty() || !noms.contains(nom)) continue;
      if (w->metaObject()->indexOfMethod("ImageDeFace(int)") < 0) continue;
      servis << nom;
      for (int face = 0; face < 4; ++face) {
        QImage image;
        QMetaObject::invokeMethod(w, "ImageDeFace", Qt::DirectConnection, Q_RETURN_ARG(QImage, image),
                                  Q_ARG(int, face));
        const QString fichier = FichierFace(dossier, nom, face);
        QImage& derniere = ecrites[fichier];
        if (image == derniere && !derniere.isNull() && QFile::exists(fichier)) continue;
        if (image.save(fichier)) derniere = image;
        else derniere = QImage();
      }
    }
  }
  for (const QString& nom : noms) {
    if (servis.contains(nom)) continue;
    for (int face = 0; face < 4; ++face) {
      const QString fichier = FichierFace(dossier, nom, face);
      QFile::remove(fichier);
      ecrites.erase(fichier);
    }
  }
}

void InstalleInventaireSurDemande(QApplication& app) {
  const QString dossier = qEnvironmentVariable("PELMORAX_INVENTORY_DIR");
  if (dossier.isEmpty()) return;
  QDir().mkpath(dossier);
  // Requests are served from the timer only: served on a folder-change notice, an inventory ran
  // inside whatever event loop was pumping then (a click's handler, the acquisition loop's
  // event pumping) and the program lost clicks and mode changes. The timer looks often (a look
  // is one file's status): each request waits for the next look, and a session asks hundreds.
  auto* minuterie = new QTimer(&app);
  minuterie->setInterval(20);
  QObject::connect(minuterie, &QTimer::timeout, &app, [dossier] { ServitDemande(dossier); });
  minuterie->start();
}

}  // namespace platform
