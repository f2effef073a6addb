#pragma once
// The tee block (`TInfiniteTee`): feeds the same stream to any number of blocks. A block is
// listed only when its connection succeeded, so a failed one is not reconnected later.
//
// No part of the program uses this block; only the tests build it.
#include <optional>
#include <vector>

#include "platform/media/filter_block.h"
#include "platform/media/video_format.h"

class TInfiniteTee : public TBlocFiltre {
 public:
  TInfiniteTee(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);
  ~TInfiniteTee() override;
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);

  std::optional<media::TVideoInfoHeader> pVih;  // the input's video format, once read
  std::vector<TBlocFiltre*> pBlocsEnAval;
  int nbBlocsEnAval = 0;

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  HRESULT ConnexionSortieInfiniteTee(TBlocFiltre* pBloc1);
  HRESULT ReConnexionSortie(TBlocFiltre* pBloc1);

 private:
  GstElement* pBFInfiniteTee = nullptr;  // inside the bin
};
