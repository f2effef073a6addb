#include "scope/display/screen_refresh.h"

#include <QDebug>
#include <exception>
#include <utility>

#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/canvas/image_copy.h"
#include "platform/numerics.h"
#include "scope/screen/gl_manager.h"
#include "scope/screen/label_texts.h"

TEcranGDI::TEcranGDI(TAffichageOscillo& affichage) : aff_(affichage) {}

void TEcranGDI::dimensionneCalques() {
  const int lar = std::max(aff_.EcranO.larTO, 1);
  const int hau = std::max(aff_.EcranO.hauTO, 1);
  // One black picture, shared by the other layers until each is drawn on (the image copies
  // the pixels then): most are replaced by a frame's copies before that.
  bmEcran0X = QImage(lar, hau, QImage::Format_RGB32);
  bmEcran0X.fill(Qt::black);
  bmEcranX = bmEcran1 = iEcran = bmEcran0X;
  calquePrepare_ = false;
}

void TEcranGDI::dessinNormalEcran(bool avecBase) {
  if (modeGL) {
    if (gl.dessineGL) gl.dessineGL();
    return;
  }
  dessine(avecBase, true);
}

void TEcranGDI::dessinEffacementEcran() {
  if (modeGL) {
    if (gl.EffaceEcranGL) gl.EffaceEcranGL(aff_.DM1.modeGeneral);
    return;
  }
  dessine(true, false);
}

void TEcranGDI::prepareCalqueCourbes(const std::function<void(platform::TCanvas&)>& parametresTechniques) {
  calquePrepare_ = false;
  const int m = aff_.DM1.modeGeneral;
  if (modeGL || (m != mgBalayage && m != mgXY) || bmEcran0X.isNull() || bmEcran0X.width() != aff_.EcranO.larTO ||
      bmEcran0X.height() != aff_.EcranO.hauTO)
    return;
  platform::CopyImageInto(bmEcran0X, reserve_);
  {
    platform::TCanvas calque(&reserve_);
    aff_.DessineCentragesO(calque);
    if (parametresTechniques) parametresTechniques(calque);
    if (aff_.etat.modePE) aff_.dessineEchelles(calque);
  }
  calquePrepare_ = true;
}

void TEcranGDI::dessine(bool avecBase, bool avecCourbes) {
  if (bmEcran0X.isNull() || bmEcran0X.width() != aff_.EcranO.larTO || bmEcran0X.height() != aff_.EcranO.hauTO)
    dimensionneCalques();
  TDonnees& dm = aff_.DM1;
  const int m = dm.modeGeneral;
  if (m != mgBalayage && m != mgXY && m != mgSpectre) return;  // drawn by the Bode and impedance displays
  frontLent = QRect();
  // The curves of a fast frame go on the layer prepared before it triggered.
  const bool calquePrepare = calquePrepare_ && !avecBase && avecCourbes && (m == mgBalayage || m == mgXY);
  calquePrepare_ = false;
  try {
    if (avecBase) {
      fondEnPropre();
      textesFond.clear();
      platform::TCanvas fond(&bmEcran0X);
      fond.BoitesTextes = &textesFond;
      if (m == mgSpectre)
        aff_.EcranO.dessineBaseSpecX(fond, aff_.pdOX, dm.ModeSpectre, false);
      else
        aff_.EcranO.dessineBaseBal(fond, aff_.pdOX, false);
    }
    if (calquePrepare)
      std::swap(bmEcranX, reserve_);
    else
      copieFond();
    textesCourbes.clear();
    {
      platform::TCanvas calque(&bmEcranX);
      calque.BoitesTextes = &textesCourbes;
      if (!calquePrepare) aff_.DessineCentragesO(calque);
      calque.SelectClipRgn(aff_.EcranO.rgnEcran);
      // The curves of every mode are left out of an erase redraw; the spectrum's also while they
      // wait for the spectrum of channels just switched on or off.
      if (avecCourbes && (m != mgSpectre || DessinerCourbesModeSpectre)) aff_.DessineCourbesO(dm.trameADess, calque);
      if (aff_.etat.modePE && m != mgSpectre && !calquePrepare) aff_.dessineEchelles(calque);
      if (aff_.etat.TypeDecl != 0 && m != mgXY) aff_.dessinePretrigX(calque);
      calque.SelectClipRgn(std::nullopt);
    }
    if (aff_.curseurs.curseursVisibles) {
      // The marks layer starts as a copy of the curve layer, in the picture of the frame before
      // last when nothing holds it any more (the screen shown holds the last frame's).
      std::swap(bmEcran1, reserveMarques_);
      platform::CopyImageInto(bmEcranX, bmEcran1);
      {
        platform::TCanvas calque(&bmEcran1);
        aff_.DessineCurseurMesure(calque, 21);
      }
      if (m == mgBalayage)
        aff_.EcritMesureTO();
      else if (m == mgXY)
        aff_.EcritMesureUOX();
      else
        aff_.EcritMesureFreqO();
      aff_.EcritMesureUOY();
      // The screen shown shares the finished layer's pixels (a later drawing on either copies
      // them first).
      iEcran = bmEcran1;
      panneauxVisibles = true;
    } else {
      iEcran = bmEcranX;
    }
  } catch (const std::exception& e) {
    qWarning() << "screen refresh failed:" << e.what();
  }
}

void TEcranGDI::fondEnPropre() {
  if (bmEcran0X.isNull() || bmEcran0X.isDetached()) return;
  std::swap(bmEcran0X, reserveFond_);
  platform::CopyImageInto(reserveFond_, bmEcran0X);
}

void TEcranGDI::copieFond() {
  // The curve layer starts as a copy of the background, in a picture of its own: the one of the
  // frame before last when nothing else holds it any more (the screen shown holds the last
  // frame's), so that a frame allocates no new picture.
  std::swap(bmEcranX, reserve_);
  platform::CopyImageInto(bmEcran0X, bmEcranX);
}

void TEcranGDI::captureEcran() {
  if (translationEnCours) return;
  if (modeGL) {
    // An unreadable view keeps the previous copy: the capture never takes an empty screen.
    if (gl.XqOpenGL1 == nullptr) return;
    QImage vue;
    gl.XqOpenGL1->activeVue(gl.idxVueEcran);
    gl.XqOpenGL1->VueDansBMP(vue);
    if (vue.isNull()) return;
    copieCapture(vue);
  } else {
    copieCapture(iEcran);
  }
  captureDispo = true;
}

void TEcranGDI::copieCapture(const QImage& ecran) {
  if (ecran.format() == QImage::Format_RGB888) {
    platform::CopyImageInto(ecran, bmCapEcran);
    return;
  }
  if (ecran.format() != QImage::Format_RGB32 || !bmCapEcran.isDetached() || bmCapEcran.size() != ecran.size() ||
      bmCapEcran.format() != QImage::Format_RGB888) {
    bmCapEcran = ecran.convertToFormat(QImage::Format_RGB888);
    return;
  }
  // The capture's own picture takes the new screen: each opaque pixel's red, green and blue.
  for (int y = 0; y < ecran.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
    uchar* cible = bmCapEcran.scanLine(y);
    for (int x = 0; x < ecran.width(); ++x, cible += 3) {
      cible[0] = static_cast<uchar>(qRed(source[x]));
      cible[1] = static_cast<uchar>(qGreen(source[x]));
      cible[2] = static_cast<uchar>(qBlue(source[x]));
    }
  }
}

QString TexteInfoX(const TDonnees& dm, int modeBalayage) {
  // The duration is shown as a Single, without a unit; the points follow directly by "pts".
  auto dureePoints = [](double duree, std::int64_t nbPts) {
    return FormateTexte(TexteAnnexe(TAnnexe::DureeTotale), {reelVersTexte5(static_cast<float>(duree))}) +
           QStringLiteral(" - ") + QString::number(nbPts) + QStringLiteral("pts");
  };
  const std::size_t t = dm.trame == 1 ? 1 : 0;
  switch (dm.modeGeneral) {
    case mgBalayage:
      return TexteAnnexe(modeBalayage == 0 ? TAnnexe::BalayageLent : TAnnexe::BalayageRapide) +
             QStringLiteral(" - ") + dureePoints(dm.dureeTotaleDo, dm.nbPtsDo[t]);
    case mgXY: return QStringLiteral("XY ") + dureePoints(dm.dureeTotaleDo, dm.nbPtsDo[t]);
    case mgSpectre:
      return TexteAnnexe(TAnnexe::InfoSpectre) + QLatin1Char(' ') + dureePoints(dm.dureeTotaleDoSX, dm.nbPtsDoS);
    default: return {};
  }
}

QString TEcranGDI::afficheInfoX() const {
  const QString texte = TexteInfoX(aff_.DM1, aff_.etat.modeBalayage);
  if (!texte.isEmpty()) qInfo().noquote() << texte;
  return texte;
}
