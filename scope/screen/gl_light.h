#pragma once
// One OpenGL light. The constructor only stores the defaults; each setter stores its value and
// sends it to the light in the current context.
#include <GL/gl.h>

#include "scope/screen/gl_records.h"

class TSourceLumiere {
 public:
  // numSource1: the OpenGL light (GL_LIGHT0 + i).
  explicit TSourceLumiere(GLenum numSource1);

  // Lighting on, and this light on.
  void Active();
  // This light off (lighting stays as it is).
  void DesActive();

  void SetAmbient(const TCouleur& c);
  void SetDiffuse(const TCouleur& c);
  void SetSpecular(const TCouleur& c);
  // The point with its `a` forced to 0 for a light at infinity, to 1 otherwise.
  void SetPosition(const TPointBase& v, bool ALInfini1);
  // The direction with its `vw` forced to 0.
  void SetSpotDirection(const TVecteur4D& d);
  void SetSpotExponent(float e);
  void SetSpotCutoff(float c);
  // No light of the program is attenuated with distance: each keeps OpenGL's constant 1, linear 0
  // and quadratic 0, and nothing calls the three setters.
  void SetConstAtt(float a);
  void SetLinearAtt(float a);     // not called (see above)
  void SetQuadraticAtt(float a);  // not called (see above)

  GLenum NumSource;
  TCouleur clAmbiante{0, 0, 0, 1};
  TCouleur clDiffuse{1, 0.4f, 0.4f, 1};
  TCouleur clSpeculaire{0, 1, 1, 1};
  TPointBase Position;
  TVecteur4D SpotDirection{1, 0, 0, 1};
  float SpotExponent = 128;
  float SpotCutoff = 4;
  float ConstAtt = 1;
  float LinearAtt = 0;
  float QuadraticAtt = 0;
  bool ALInfini = true;
};
