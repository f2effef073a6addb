/*
 * Puts an OpenGL context on a window and holds the viewport and projection used with it. The TVue
 * constructor makes the context, and the prepareVue functions then only store numbers. activeVue
 * turns those numbers into OpenGL state, so it has to be called after them for a change to take
 * effect. The message and context-creation functions are shared by all views, and replacing one
 * affects every later call.
 */
#include "scope/screen/gl_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QMessageBox>
#include <QSurfaceFormat>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/gl_driver.h"
#include "platform/numerics.h"

namespace {

// Returned by reference so that DefinitAfficheurMessageGL can replace it in place; it is built on
// first use.
AfficheurMessageGL& Afficheur() {
  static AfficheurMessageGL afficheur = [](const QString& texte) {
    QMessageBox::information(nullptr, QStringLiteral("Information"), texte);
  };
  return afficheur;
}

CreateurContexteGL& Createur() {
  static CreateurContexteGL createur = [](QOpenGLContext& contexte) { return contexte.create(); };
  return createur;
}

void Message(bool messages, const QString& texte) {
  // Calling an empty std::function throws, so an empty one simply silences the messages.
  if (messages && Afficheur()) Afficheur()(texte);
}

double Radians(double degres) { return degres * std::numbers::pi / 180.0; }
double Degres(double radians) { return radians * 180.0 / std::numbers::pi; }

// The field angle (degrees) whose half-tangent is that of `angle` times `rapport`.
float AngleProportionnel(double angle, double rapport) {
  // The ratio applies to the tangent, not to the angle: 90 degrees with a ratio of 0.5 gives 2 *
  // atan(0.5), about 53.13 degrees, not 45.
  return static_cast<float>(2.0 * Degres(std::atan(std::tan(Radians(angle) / 2.0) * rapport)));
}

// Height of a view larVue pixels wide with those vertical and horizontal angles.
int HauteurDepuisAngles(int larVue, double vertical, double horizontal) {
  // A width of 800 with 53.13 degrees vertical and 90 horizontal gives 400. The horizontal angle
  // must not be 0, as its tangent is the divisor.
  return platform::Round32(static_cast<long double>(larVue) * std::tan(Radians(vertical) / 2.0) /
                           std::tan(Radians(horizontal) / 2.0));
}

}  // namespace

QSurfaceFormat FormatPixel() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(1, 1);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  return format;
}

AfficheurMessageGL DefinitAfficheurMessageGL(AfficheurMessageGL afficheur) {
  // The previous function is handed back so that the caller can restore it later.
  return std::exchange(Afficheur(), std::move(afficheur));
}

CreateurContexteGL DefinitCreateurContexteGL(CreateurContexteGL createur) {
  return std::exchange(Createur(), std::move(createur));
}

TVue::TVue(QWindow* H1, bool messages) : HEcran(H1) {
  if (H1 == nullptr) {
    Message(messages, kMessageFormatNonSupporte);
    return;
  }
  // The surface type and format of a window are fixed when its native window is made.
  if (H1->handle() == nullptr) {
    H1->setSurfaceType(QSurface::OpenGLSurface);
    H1->setFormat(FormatPixel());
    H1->create();
  }
  if (H1->handle() == nullptr || H1->surfaceType() != QSurface::OpenGLSurface ||
      !H1->supportsOpenGL()) {
    Message(messages, kMessageEchecFormat);
    return;
  }
  // Set before the context exists, so a failed creation leaves DCEcran set and RCE null; this is
  // why activeVue tests both.
  DCEcran = H1;
  auto contexte = std::make_unique<QOpenGLContext>();
  // The window's own format rather than FormatPixel(), because a window that already had a native
  // surface may have been given another one.
  contexte->setFormat(H1->requestedFormat());
  if (!Createur() || !Createur()(*contexte)) {
    Message(messages, kMessageEchecCreationRC);
    return;
  }
  RCE = std::move(contexte);
  // RCE already owns the context here, so after a failed activation a later activeVue can try
  // again.
  if (!RCE->makeCurrent(H1)) Message(messages, kMessageEchecActivationRC);
  platform::GardePiloteGLCharge();
}

TVue::~TVue() {
  // Tests for its own context, so that destroying one view does not release the context of
  // another.
  if (RCE && QOpenGLContext::currentContext() == RCE.get()) RCE->doneCurrent();
  RCE.reset();
}

void TVue::prepareVue(int xV1, int yV1, int larVue1, int hauVue1, float champVert, float clipping01,
                      float clipping02) {
  xV = xV1;
  yV = yV1;
  larVue = larVue1;
  hauVue = hauVue1;
  typeVue = 0;
  angleVueVert = champVert;
  angleVueHor = AngleProportionnel(champVert, static_cast<double>(larVue) / hauVue);
  clipping1 = clipping01;
  clipping2 = clipping02;
}

void TVue::prepareVue(int xV1, int yV1, int larVue1, float AngleVueVert1, float AngleVueHor1,
                      float clipping01, float clipping02) {
  xV = xV1;
  yV = yV1;
  larVue = larVue1;
  typeVue = 0;
  angleVueVert = AngleVueVert1;
  angleVueHor = AngleVueHor1;
  hauVue = HauteurDepuisAngles(larVue, angleVueVert, angleVueHor);
  clipping1 = clipping01;
  clipping2 = clipping02;
}

void TVue::prepareVue(float angleMin, int xV1, int yV1, int larVue1, int hauVue1, float clipping01,
                      float clipping02) {
  xV = xV1;
  yV = yV1;
  larVue = larVue1;
  hauVue = hauVue1;
  typeVue = 0;
  angleVueHor = angleMin;
  angleVueVert = AngleProportionnel(angleMin, static_cast<double>(hauVue) / larVue);
  // Takes the horizontal angle as the smaller one, then swaps if the vertical one comes out below
  // it. For 800 by 400 and 90 degrees, the vertical would be 53.13, so it becomes 90 and the
  // horizontal about 126.87. NaN, as from a 0 by 0 size, is tested apart because the comparison
  // would be false.
  if (std::isnan(angleVueVert) || angleVueVert < angleMin) {
    angleVueVert = angleMin;
    angleVueHor = AngleProportionnel(angleMin, static_cast<double>(larVue) / hauVue);
  }
  clipping1 = clipping01;
  clipping2 = clipping02;
}

void TVue::prepareVueOrtho(int xV1, int yV1, int larVue1, float larVueR1, float AngleVueVert1,
                           float AngleVueHor1, float clipping01, float clipping02) {
  xV = xV1;
  yV = yV1;
  larVue = larVue1;
  typeVue = 1;
  larVueR = larVueR1;
  angleVueVert = AngleVueVert1;
  angleVueHor = AngleVueHor1;
  hauVue = HauteurDepuisAngles(larVue, angleVueVert, angleVueHor);
  clipping1 = clipping01;
  clipping2 = clipping02;
}

void TVue::activeVue() {
  // DCEcran is a QPointer and turns null when the window is destroyed, so a view that outlives its
  // window does nothing here.
  if (DCEcran.isNull() || !RCE) return;
  if (!RCE->makeCurrent(DCEcran)) {
    Message(true, kMessageEchecActivationVue);
    return;
  }
  glViewport(xV, yV, larVue, hauVue);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (typeVue == 1) {
    // Height over width, taken from the angles and so free of the rounding in hauVue. With larVueR
    // = 20 and k = 0.5 the view covers -10 to 10 across and -5 to 5 upwards.
    const double k = std::tan(Radians(angleVueVert) / 2.0) / std::tan(Radians(angleVueHor) / 2.0);
    const double demi = larVueR / 2.0;
    glOrtho(-demi, demi, -demi * k, demi * k, clipping1, clipping2);
  } else {
    // The horizontal extent follows from the pixel ratio; angleVueHor is not read here. hauVue
    // must not be 0.
    gluPerspective(angleVueVert, static_cast<double>(larVue) / hauVue, clipping1, clipping2);
  }
}

void TVue::activeVue1() {
  if (DCEcran.isNull() || !RCE) return;
  RCE->makeCurrent(DCEcran);
}
