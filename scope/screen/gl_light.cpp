/*
 * Each setter copies its value into the object, then sends that stored copy to the OpenGL light
 * NumSource, so a field set this way shows what was last sent. The calls act on the context
 * current at that moment, so one must be current first. The constructor sends nothing: the field
 * defaults reach OpenGL only through a setter.
 */
#include "scope/screen/gl_light.h"

TSourceLumiere::TSourceLumiere(GLenum numSource1) : NumSource(numSource1) {}

void TSourceLumiere::Active() {
  glEnable(GL_LIGHTING);
  glEnable(NumSource);
}

void TSourceLumiere::DesActive() { glDisable(NumSource); }

void TSourceLumiere::SetAmbient(const TCouleur& c) {
  clAmbiante = c;
  glLightfv(NumSource, GL_AMBIENT, &clAmbiante.r);
}

void TSourceLumiere::SetDiffuse(const TCouleur& c) {
  clDiffuse = c;
  glLightfv(NumSource, GL_DIFFUSE, &clDiffuse.r);
}

void TSourceLumiere::SetSpecular(const TCouleur& c) {
  clSpeculaire = c;
  glLightfv(NumSource, GL_SPECULAR, &clSpeculaire.r);
}

void TSourceLumiere::SetPosition(const TPointBase& v, bool ALInfini1) {
  Position = v;
  // OpenGL treats a fourth coordinate of 0 as a direction and 1 as a place. It transforms the
  // position by the modelview matrix current at this call.
  Position.a = ALInfini1 ? 0.0f : 1.0f;
  ALInfini = ALInfini1;
  glLightfv(NumSource, GL_POSITION, &Position.x);
}

void TSourceLumiere::SetSpotDirection(const TVecteur4D& d) {
  SpotDirection = d;
  SpotDirection.vw = 0.0f;
  glLightfv(NumSource, GL_SPOT_DIRECTION, &SpotDirection.vx);
}

void TSourceLumiere::SetSpotExponent(float e) {
  SpotExponent = e;
  glLightf(NumSource, GL_SPOT_EXPONENT, SpotExponent);
}

void TSourceLumiere::SetSpotCutoff(float c) {
  SpotCutoff = c;
  glLightf(NumSource, GL_SPOT_CUTOFF, SpotCutoff);
}

void TSourceLumiere::SetConstAtt(float a) {
  ConstAtt = a;
  glLightf(NumSource, GL_CONSTANT_ATTENUATION, ConstAtt);
}

void TSourceLumiere::SetLinearAtt(float a) {
  LinearAtt = a;
  glLightf(NumSource, GL_LINEAR_ATTENUATION, LinearAtt);
}

void TSourceLumiere::SetQuadraticAtt(float a) {
  QuadraticAtt = a;
  glLightf(NumSource, GL_QUADRATIC_ATTENUATION, QuadraticAtt);
}
