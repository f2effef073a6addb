/*
 * Owns the views and the lights of a window and passes calls on to them. A view is made first,
 * because switching a light on needs the context that comes with it; activeVue then chooses the
 * view whose whole surface can be copied. Image capture reads the back buffer of the current
 * context, so the wanted view must be active and drawn before the copy.
 */
#include "scope/screen/gl_manager.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

TTXqOpenGL1::TTXqOpenGL1(QWindow* H1, bool messages) {
  ACSIZE = 8;
  disponible = false;
  VuePleinEcran = -1;
  ajouteVue(H1, messages);
  vueActiveX = -1;
  // Building the light objects makes no OpenGL call, so this loop also works when the view has no
  // context.
  for (int i = 0; i < static_cast<int>(SLumieres.size()); ++i)
    SLumieres[i] = std::make_unique<TSourceLumiere>(GL_LIGHT0 + i);
  nbSources = static_cast<int>(SLumieres.size());
  // Without a context there is nothing to switch on.
  if (vues[0]->RCE) SLumieres[0]->Active();
  disponible = true;
}

TTXqOpenGL1::~TTXqOpenGL1() {
  // The lights go before the views, whose destruction ends this object's hold on the contexts.
  for (auto& lumiere : SLumieres) lumiere.reset();
  vues.clear();
  nbVues = 0;
}

void TTXqOpenGL1::ajouteVue(QWindow* H1, bool messages) {
  vues.push_back(std::make_unique<TVue>(H1, messages));
  nbVues = static_cast<int>(vues.size());
}

void TTXqOpenGL1::MAJVue(int idxVue, QWindow* H1, bool messages) {
  if (idxVue < 0 || idxVue >= nbVues) return;
  // The old view is destroyed before its successor is built, so the two never exist together, even
  // on the same window. Pointers to the old view are invalid from here on, and vueActiveX is left
  // unchanged.
  vues[idxVue].reset();
  vues[idxVue] = std::make_unique<TVue>(H1, messages);
}

TVue* TTXqOpenGL1::Vue(int idxVue) {
  if (vues.empty()) return nullptr;
  // With two views, index 5 gives view 1 and index -3 gives view 0. The empty case is handled
  // first because clamp needs a valid range.
  return vues[std::clamp(idxVue, 0, nbVues - 1)].get();
}

void TTXqOpenGL1::prepareVue(int idxVue, int xV1, int yV1, int larVue1, int hauVue1,
                             float champVert, float clipping01, float clipping02) {
  if (TVue* vue = Vue(idxVue))
    vue->prepareVue(xV1, yV1, larVue1, hauVue1, champVert, clipping01, clipping02);
}

void TTXqOpenGL1::prepareVue(int idxVue, int xV1, int yV1, int larVue1, float AngleVueVert1,
                             float AngleVueHor1, float clipping01, float clipping02) {
  if (TVue* vue = Vue(idxVue))
    vue->prepareVue(xV1, yV1, larVue1, AngleVueVert1, AngleVueHor1, clipping01, clipping02);
}

void TTXqOpenGL1::prepareVue(int idxVue, float angleMin, int xV1, int yV1, int larVue1, int hauVue1,
                             float clipping01, float clipping02) {
  if (TVue* vue = Vue(idxVue))
    vue->prepareVue(angleMin, xV1, yV1, larVue1, hauVue1, clipping01, clipping02);
}

void TTXqOpenGL1::prepareVueOrtho(int idxVue, int xV1, int yV1, int larVue1, float larVueR1,
                                  float AngleVueVert1, float AngleVueHor1, float clipping01,
                                  float clipping02) {
  if (TVue* vue = Vue(idxVue))
    vue->prepareVueOrtho(xV1, yV1, larVue1, larVueR1, AngleVueVert1, AngleVueHor1, clipping01,
                         clipping02);
}

void TTXqOpenGL1::activeVue(int idxVue) {
  idxVue = std::max(idxVue, 0);
  if (idxVue >= nbVues) return;
  vueActiveX = idxVue;
  vues[idxVue]->activeVue();
}

namespace {

// The zone (x, y from the bottom left, w x h) of the back buffer, top row first.
void ZoneDansBMP(int x, int y, int w, int h, QImage& bmDest) {
  if (w <= 0 || h <= 0) {
    bmDest = QImage();
    return;
  }
  bmDest = QImage(w, h, QImage::Format_BGR888);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows come 4-byte aligned, bottom row first. The alignment is set for the read, so that a
  // caller's other setting cannot make the rows overrun the buffer.
  GLint alignement = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignement);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Each row is padded to a multiple of 4 bytes, matching the pack alignment just set: 5 pixels
  // take 15 bytes, stored as 16.
  const qsizetype ligne = (static_cast<qsizetype>(3) * w + 3) / 4 * 4;
  std::vector<unsigned char> pixels(static_cast<size_t>(ligne * h));
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignement);
  for (int r = 0; r < h; ++r) {
    const unsigned char* source = pixels.data() + r * ligne;
    // OpenGL's row 0 is the bottom one, so it goes to the last image row. scanLine is asked for
    // each row because QImage pads its rows too.
    unsigned char* dest = bmDest.scanLine(h - 1 - r);
    for (int i = 0; i < w; ++i) {
      // Red and blue change places: the buffer was read as RGB and the image stores BGR.
      dest[3 * i] = source[3 * i + 2];
      dest[3 * i + 1] = source[3 * i + 1];
      dest[3 * i + 2] = source[3 * i];
    }
  }
}

}  // namespace

void TTXqOpenGL1::VueDansBMP(QImage& bmDest) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  ZoneDansBMP(viewport[0], viewport[1], viewport[2], viewport[3], bmDest);
}

void TTXqOpenGL1::SurfaceDansBMP(QImage& bmDest) {
  // vueActiveX stays -1 until activeVue is called, and the result is then a null image.
  const TVue* vue = vueActiveX >= 0 && vueActiveX < nbVues ? vues[static_cast<std::size_t>(vueActiveX)].get() : nullptr;
  if (vue == nullptr || vue->DCEcran.isNull()) {
    bmDest = QImage();
    return;
  }
  // The view's places are counted in the window's pixels, as the buffer's are.
  ZoneDansBMP(0, 0, vue->DCEcran->width(), vue->DCEcran->height(), bmDest);
}
