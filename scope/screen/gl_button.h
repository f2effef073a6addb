#pragma once
// The 3-D surface of a button face as one display list: a flat face inside a rounded border,
// lit quadrilaterals with their normals. In the button's own coordinates y spans the width, z
// the height and x is the relief; normals point toward +x.
//   option 1: quarter-round border (13 profile steps);
//   option 2: raised-cosine border (26 profile steps), the face sunk to x = -a.
// Each build compiles a new list in the current context and deletes the one built before.
#include "scope/screen/gl_records.h"

class TBouton1 {
 public:
  TBouton1(double lar1, double hau1, double a2, double b2, double ep11, double ep21, int nb1,
           int option1);
  ~TBouton1();
  TBouton1(const TBouton1&) = delete;
  TBouton1& operator=(const TBouton1&) = delete;

  // Stores the option and builds the list.
  void setOption(int option1);
  // Builds the list for options 1 and 2; any other option builds nothing and keeps the list.
  void prepareGLL();
  void dessine() const;

  double lar = 0, hau = 0, a = 0, b = 0, ep1 = 0, ep2 = 0;
  int nb = 0;
  TCouleur cl;
  int GLLBouton001 = 0;
  int option = 0;

 private:
  void profilArrondi() const;
  void profilCosinus() const;
};
