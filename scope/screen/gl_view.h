#pragma once
// One OpenGL rendering context on one window, with its viewport and projection.
//
// The window is a QWindow (a widget shows it through QWidget::createWindowContainer). Creating
// the view gives the window an OpenGL surface (double-buffered, 8 bits per colour, depth and
// stencil buffers) unless the window already has one, then creates a compatibility context on it
// and makes it current. Display lists, fonts and lights live in that context.
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QString>
#include <QWindow>
#include <functional>
#include <memory>

// Shows an information message of the OpenGL layer (an information dialog with an OK button
// unless replaced).
using AfficheurMessageGL = std::function<void(const QString&)>;
// Replaces the way the messages are shown; returns the previous one.
AfficheurMessageGL DefinitAfficheurMessageGL(AfficheurMessageGL afficheur);

// Creates the rendering context of a view (QOpenGLContext::create unless replaced, as a test
// replaces it to see the program on a machine whose OpenGL cannot give one); true when made.
using CreateurContexteGL = std::function<bool(QOpenGLContext&)>;
// Replaces the way the contexts are created; returns the previous one.
CreateurContexteGL DefinitCreateurContexteGL(CreateurContexteGL createur);

inline const QString kMessageFormatNonSupporte = QStringLiteral(
    "Le format de pixel souhaité n'est pas supporté par le matériel. L'initialisation d'OPENGL "
    "est abandonnée !");
inline const QString kMessageEchecFormat = QStringLiteral(
    "Echec de la mise en place du format de pixel. L'initialisation d'OPENGL est abandonnée !");
inline const QString kMessageEchecCreationRC = QStringLiteral(
    "Echec lors de la création d'un \"rendering context\"  L'initialisation d'OPENGL est "
    "abandonnée !");
inline const QString kMessageEchecActivationRC = QStringLiteral(
    "Echec lors de l'activation d'un \"rendering context\"  L'initialisation d'OPENGL est "
    "abandonnée !");
inline const QString kMessageEchecActivationVue =
    QStringLiteral("Echec lors de l'activation d'un \"rendering context\"  ");

// The pixel format of every OpenGL view: double-buffered RGB, 8 bits per colour and no alpha,
// depth and stencil buffers, with the fixed pipeline and display lists.
QSurfaceFormat FormatPixel();

class TVue {
 public:
  // Prepares the window's surface, creates and activates the context. On failure, shows one of
  // the messages above when `messages` is true and leaves the view without a context.
  TVue(QWindow* H1, bool messages);
  // Deletes the context (releasing it first when it is current).
  ~TVue();
  TVue(const TVue&) = delete;
  TVue& operator=(const TVue&) = delete;

  // Perspective view from the vertical field angle (degrees).
  void prepareVue(int xV1, int yV1, int larVue1, int hauVue1, float champVert, float clipping01,
                  float clipping02);
  // Perspective view from both angles; the height follows from them.
  void prepareVue(int xV1, int yV1, int larVue1, float AngleVueVert1, float AngleVueHor1,
                  float clipping01, float clipping02);
  // Perspective view whose smaller field angle is angleMin.
  void prepareVue(float angleMin, int xV1, int yV1, int larVue1, int hauVue1, float clipping01,
                  float clipping02);
  // Orthographic view larVueR1 scene units wide; the height follows from the angles.
  void prepareVueOrtho(int xV1, int yV1, int larVue1, float larVueR1, float AngleVueVert1,
                       float AngleVueHor1, float clipping01, float clipping02);

  // Makes the context current and sets the viewport and the projection (the matrix mode stays
  // the projection mode). Nothing without a context.
  void activeVue();
  // Makes the context current only.
  void activeVue1();

  int xV = 0, yV = 0;
  int larVue = 0, hauVue = 0;
  float angleVueVert = 0, angleVueHor = 0;
  int typeVue = 0;
  float clipping1 = 0, clipping2 = 0;
  float larVueR = 0;
  QPointer<QWindow> HEcran;
  // The window's surface once it is ready for OpenGL (null otherwise).
  QPointer<QWindow> DCEcran;
  std::unique_ptr<QOpenGLContext> RCE;
};
