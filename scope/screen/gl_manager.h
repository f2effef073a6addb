#pragma once
// The OpenGL views and the eight lights of a window. View 0 is on the window given at creation;
// display lists, fonts and lights go to the context of the view made current last.
#include <QImage>
#include <QWindow>
#include <array>
#include <memory>
#include <vector>

#include "scope/screen/gl_light.h"
#include "scope/screen/gl_records.h"
#include "scope/screen/gl_view.h"

class TTXqOpenGL1 {
 public:
  // One view on H1, eight lights (OpenGL lights 0 to 7), light 0 switched on.
  TTXqOpenGL1(QWindow* H1, bool messages);
  // Frees the lights and destroys every view (display lists made by others are left alone).
  ~TTXqOpenGL1();
  TTXqOpenGL1(const TTXqOpenGL1&) = delete;
  TTXqOpenGL1& operator=(const TTXqOpenGL1&) = delete;

  // Appends a view on another window.
  void ajouteVue(QWindow* H1, bool messages);
  // Replaces view idxVue by a new one on H1 (an index outside the views does nothing).
  void MAJVue(int idxVue, QWindow* H1, bool messages);

  // Forward to the view; an index above the last view means the last view, below 0 view 0.
  void prepareVue(int idxVue, int xV1, int yV1, int larVue1, int hauVue1, float champVert,
                  float clipping01, float clipping02);
  void prepareVue(int idxVue, int xV1, int yV1, int larVue1, float AngleVueVert1,
                  float AngleVueHor1, float clipping01, float clipping02);
  void prepareVue(int idxVue, float angleMin, int xV1, int yV1, int larVue1, int hauVue1,
                  float clipping01, float clipping02);
  void prepareVueOrtho(int idxVue, int xV1, int yV1, int larVue1, float larVueR1,
                       float AngleVueVert1, float AngleVueHor1, float clipping01, float clipping02);

  // idxVue below 0 counts as 0; beyond the last view nothing happens; otherwise the view becomes
  // the active one and is activated.
  void activeVue(int idxVue);

  // The current viewport of the back buffer as a 24-bit image (blue, green, red bytes), top row
  // first.
  void VueDansBMP(QImage& bmDest);
  // The whole back buffer of the active view's window (the viewport and what lies around it),
  // likewise.
  void SurfaceDansBMP(QImage& bmDest);

  int VuePleinEcran = -1;
  int nbSources = 0;
  std::array<std::unique_ptr<TSourceLumiere>, 8> SLumieres;
  int vueActiveX = -1;
  int nbVues = 0;
  std::vector<std::unique_ptr<TVue>> vues;
  bool disponible = false;
  TCouleur LumiereDeFond;
  int ACSIZE = 8;

 private:
  TVue* Vue(int idxVue);
};
