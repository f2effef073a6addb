#include "shell/screen_capture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "platform/time_seam.h"

namespace {

QImage Bitmap24(const QImage& image) {
  return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB888);
}

// The cursor read-outs drawn over a picture of the screen whose top-left corner is at origine.
void DessinePanneaux(TFenetresCapture& f, QImage& image, QPoint origine) {
  if (!f.CurseursVisibles()) return;
  QPainter p(&image);
  for (const TPanneauCapture& panneau : f.PanneauxCurseurs())
    if (!panneau.image.isNull()) p.drawImage(origine + panneau.position, panneau.image);
}

QImage FenetreOscillo(TFenetresCapture& f) {
  if (f.ModePE()) {
    if (f.CaptureDispo()) return Bitmap24(f.bmCapEcran());
    return Bitmap24(f.EcranOpenGL() ? f.VueDansBMP() : f.ImageFicheEcran());
  }
  QImage image = Bitmap24(f.ImageFenetreOscillo());
  if (image.isNull()) return image;
  const QPoint origine = f.OrigineEcran();
  if (f.EcranOpenGL()) {
    // The window's own picture holds no OpenGL drawing, and around the view it shows the host's
    // background where the display shows the OpenGL clear colour: the whole OpenGL host goes
    // over it, then the copy of the finished screen, when there is one, where the view is.
    QPainter p(&image);
    const QImage hote = f.HoteVueDansBMP();
    if (!hote.isNull()) p.drawImage(origine, hote);
    if (f.CaptureDispo()) p.drawImage(origine + f.PositionVueEcran(), f.bmCapEcran());
    return image;
  }
  // The window's own picture shows the screen with its read-outs; the copy of the finished
  // screen, when there is one, goes over it, and the read-outs over the copy.
  if (f.CaptureDispo()) {
    {
      QPainter p(&image);
      p.drawImage(origine, f.bmCapEcran());
    }
    DessinePanneaux(f, image, origine);
  }
  return image;
}

QImage EcranOscillo(TFenetresCapture& f) {
  if (f.EcranOpenGL()) return Bitmap24(f.CaptureDispo() ? f.bmCapEcran() : f.VueDansBMP());
  QImage image = Bitmap24(f.CaptureDispo() ? f.bmCapEcran() : f.ImageEcran());
  if (!image.isNull()) DessinePanneaux(f, image, QPoint(0, 0));
  return image;
}

}  // namespace

QString ProgrammeDeLEntree(const QString& entree) {
  const QString chemin = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entree);
  QFile fichier(chemin);
  if (chemin.isEmpty() || !fichier.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool section = false;
  while (!fichier.atEnd()) {
    const QString ligne = QString::fromUtf8(fichier.readLine()).trimmed();
    if (ligne.startsWith(QLatin1Char('['))) {
      section = ligne == QStringLiteral("[Desktop Entry]");
      continue;
    }
    if (!section || !ligne.startsWith(QStringLiteral("Exec="))) continue;
    // The first word, quoted or not.
    const QString commande = ligne.mid(5).trimmed();
    QString mot;
    if (commande.startsWith(QLatin1Char('"'))) {
      mot = commande.mid(1).section(QLatin1Char('"'), 0, 0);
    } else {
      mot = commande.section(QLatin1Char(' '), 0, 0);
    }
    if (mot.isEmpty()) return {};
    if (mot.contains(QLatin1Char('/'))) return QFileInfo(mot).isExecutable() ? mot : QString();
    return QStandardPaths::findExecutable(mot);
  }
  return {};
}

QImage ImageCapture(TFenetresCapture& fenetres, int appareil) {
  switch (appareil) {
    case capture::kFenetreOscillo:
      return fenetres.OscilloscopeExiste() ? FenetreOscillo(fenetres) : QImage();
    case capture::kEcranOscillo:
      return fenetres.OscilloscopeExiste() ? EcranOscillo(fenetres) : QImage();
    case capture::kGBF1:
    case capture::kGBF2:
      return Bitmap24(fenetres.ImageGBF(appareil - 1));
    default:
      return {};
  }
}

TCaptureEcran::TCaptureEcran(TServices services) : services_(std::move(services)) {
  if (!services_.pressePapiers)
    services_.pressePapiers = [](const QImage& image) {
      if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(image);
    };
  if (!services_.ouvre)
    services_.ouvre = [](const QString& fichier, const QString& dossierTravail) {
      return QProcess::startDetached(QStringLiteral("xdg-open"), {fichier}, dossierTravail);
    };
  if (!services_.traiteEvenements) services_.traiteEvenements = [] { platform::ProcessMessages(); };
  if (!services_.editeurEnregistre)
    services_.editeurEnregistre = [] {
      // The desktop's default application for the picture's type, as xdg-open would find it.
      QProcess requete;
      requete.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                 QStringLiteral("image/bmp")});
      if (!requete.waitForFinished(5000) || requete.exitCode() != 0) return false;
      // An entry whose program is not installed opens nothing.
      const QString entree = QString::fromUtf8(requete.readAllStandardOutput().trimmed());
      return !entree.isEmpty() && !ProgrammeDeLEntree(entree).isEmpty();
    };
  if (!services_.information)
    services_.information = [](const QString& texte) {
      QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), texte);
    };
}

// The file handed to the image editor goes when the program ends, not a few seconds after the
// editor was asked to open it: the desktop starts the editor on its own time, and an editor that
// reads the file late would find nothing.
TCaptureEcran::~TCaptureEcran() {
  if (!nfpaint.isEmpty()) QFile::remove(nfpaint);
}

void TCaptureEcran::captureEcran1(TFenetresCapture* fenetres, int appareil, int destination,
                                  const QString& nomFichier, const QString& dossierDocuments) {
  if (fenetres == nullptr) return;
  QImage image = ImageCapture(*fenetres, appareil);
  if (image.isNull()) return;
  bmCapFiche = std::move(image);
  switch (destination) {
    case capture::kPressePapiers:
      services_.pressePapiers(bmCapFiche);
      break;
    case capture::kFichierBMP: {
      if (nomFichier.isEmpty()) break;
      // A picture that did not reach its file is no silent success: the user is told which file
      // and, where the system gives one, why.
      QImageWriter ecrivain(nomFichier, QByteArrayLiteral("bmp"));
      if (ecrivain.write(bmCapFiche)) break;
      QString texte = FormateTexte(TexteAnnexe(TAnnexe::FichierNonEcrit), {QDir::toNativeSeparators(nomFichier)});
      if (!ecrivain.errorString().isEmpty()) texte += QStringLiteral("\n") + ecrivain.errorString();
      services_.information(texte);
      break;
    }
    case capture::kEditeur: {
      const QString fichier =
          dossierDocuments.isEmpty() ? QString() : QDir(dossierDocuments).filePath(TextesUI[36] + QStringLiteral(".bmp"));
      const bool ecrit = !fichier.isEmpty() && QDir().mkpath(dossierDocuments) && bmCapFiche.save(fichier, "BMP");
      if (ecrit) {
        nfpaint = fichier;
        if (services_.editeurEnregistre() && services_.ouvre(nfpaint, dossierDocuments)) {
          services_.traiteEvenements();
          break;
        }
      }
      // No editor to show it: the picture waits on the clipboard, and in its file, which the
      // user is told of and which then stays.
      services_.pressePapiers(bmCapFiche);
      if (ecrit) {
        nfpaint.clear();
        services_.information(
            FormateTexte(TexteAnnexe(TAnnexe::CaptureDansFichierEtPressePapiers), {QDir::toNativeSeparators(fichier)}));
      } else {
        services_.information(TexteAnnexe(TAnnexe::CaptureDansPressePapiers));
      }
      break;
    }
    default:
      break;
  }
}
