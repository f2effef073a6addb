#pragma once
// The null renderer block (`TNullRenderer`): ends a chain and discards what reaches it.
#include "platform/media/filter_block.h"

class TNullRenderer : public TBlocFiltre {
 public:
  TNullRenderer(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);
  // The constructor's body again on the same block (identifier kept with idBF1 = -1).
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;

 private:
  GstElement* pIBFNullrenderer = nullptr;
};
