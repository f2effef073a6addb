/*
 * Wraps one capture source in a bin that ends in a caps filter, so the rest of the graph sees a
 * single output in the chosen format. The constructor builds the bin and the lists of permitted
 * values; the parameter setters then pick from those lists and write the caps.
 * ConnexionSortieMicrophone applies the buffer length, links the next block and claims this
 * microphone's channel numbers in the graph. Preparation, actions and channel numbers are passed
 * on to that next block, so they reach nothing until a connection has succeeded.
 */
#include "platform/media/microphone_block.h"

#include <gst/gst.h>

#include "platform/media/capture_devices.h"
#include "platform/media/graph.h"
#include "platform/media/media_engine.h"
#include "platform/numerics.h"

namespace {

// Widths outside the list fall back to 16 bits; 8-bit samples are unsigned, the wider ones signed
// little-endian.
const char* FormatDeLaLargeur(int bits) {
  switch (bits) {
    case 8:
      return "U8";
    case 24:
      return "S24LE";
    case 32:
      return "S32LE";
    default:
      return "S16LE";
  }
}

// Sets the buffer length on the first element of the source (a bin is searched) that takes one:
// the period of a sound-card source (µs), or the samples per buffer of a test source.
void RegleTampon(GstElement* e, double dureeS, int freq) {
  if (e == nullptr) return;
  if (GST_IS_BIN(e)) {
    // The walk covers all children, nested bins included; an element with neither property is left
    // as it is.
    for (GList* l = GST_BIN_CHILDREN(GST_BIN(e)); l != nullptr; l = l->next)
      RegleTampon(GST_ELEMENT(l->data), dureeS, freq);
    return;
  }
  if (media::AProprietee(e, "latency-time")) {
    // A length of 0.1 s gives a period of 100000 µs and a total buffer of four periods, 400000 µs.
    // g_object_set is variadic, so the argument must have the property's exact 64-bit type.
    const gint64 us = platform::Round(dureeS * 1e6);
    g_object_set(e, "latency-time", us, nullptr);
    if (media::AProprietee(e, "buffer-time")) g_object_set(e, "buffer-time", 4 * us, nullptr);
  } else if (media::AProprietee(e, "samplesperbuffer")) {
    // At 44100 Hz, 0.1 s gives 4410 samples; the cast matches the property's int type.
    g_object_set(e, "samplesperbuffer", static_cast<gint>(platform::Round(dureeS * freq)),
                 nullptr);
  }
}

}  // namespace

TMicrophone::TMicrophone(TFlux* pflux1, const QString& id1, const QString& nom1, int num2,
                         int idBF1)
    : TBlocFiltre(pflux1, num2, nom1, idBF1) {
  connecte = false;
  dureeTampon = 0.1;
  id_ = id1;
  QString nomTrouve;
  GstElement* source = media::CreeSourceMicrophone(id_, nomTrouve);
  // Leaving here skips Cree = true, and the graph keeps a new block only when it reports itself
  // created.
  if (source == nullptr) return;
  nom = nomTrouve.trimmed();
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* convertisseur = media::CreeElement("audioconvert");
  GstElement* reechantillonneur = media::CreeElement("audioresample");
  filtreFormat_ = media::CreeElement("capsfilter");
  if (convertisseur == nullptr || reechantillonneur == nullptr || filtreFormat_ == nullptr) {
    // No bin owns these elements yet and new ones carry a floating reference; sinking it first
    // turns it into a real one, which the unref then drops.
    gst_object_unref(gst_object_ref_sink(source));
    for (GstElement* e : {convertisseur, reechantillonneur, filtreFormat_})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(gst_object_ref_sink(bin));
    filtreFormat_ = nullptr;
    return;
  }
  pIBFAudioSource = source;
  // The bin takes ownership of the four elements. They are added before linking because elements
  // must share a parent to be linked.
  gst_bin_add_many(GST_BIN(bin), source, convertisseur, reechantillonneur, filtreFormat_, nullptr);
  gst_element_link_many(source, convertisseur, reechantillonneur, filtreFormat_, nullptr);
  // The ghost pad exposes the caps filter's output as the bin's own, which is the pin
  // ConnexionSortieMicrophone looks for. The reference obtained here is released once the ghost
  // pad has its target.
  GstPad* sortie = gst_element_get_static_pad(filtreFormat_, "src");
  gst_element_add_pad(bin, gst_ghost_pad_new("src", sortie));
  gst_object_unref(sortie);
  if (!PlaceBin(bin, QStringLiteral("Capture Audio ") + nom)) return;
  connecte = true;
  numero = num2;
  Cree = true;
  // Has to follow connecte = true, since LoadListOfCAPS refuses to fill the lists otherwise.
  LoadListOfCAPS();
}

TMicrophone::~TMicrophone() { RetireTousFiltres(); }

// These limits are fixed rather than read from the device; the converter and resampler ahead of
// the caps filter adapt the source to the format chosen within them.
TFormatInfoAUDIO TMicrophone::CapaciteChaine() {
  TFormatInfoAUDIO f;
  f.NbMinCanaux = 1;
  f.NbMaxCanaux = 2;
  f.InterCanaux = 1;
  f.MinBitsParEchant = 8;
  f.MaxBitsParEchant = 16;
  f.InterEchant = 8;
  f.FreqEchantMin = 11025;
  f.FreqEchantMax = 44100;
  f.InterFreqEchant = 11025;
  return f;
}

std::vector<int> TMicrophone::ListeDesValeurs(int min, int max, int pas) {
  std::vector<int> liste{min};
  // A step of zero or less would keep the loop below from ever reaching max. For the rates, 11025
  // to 44100 by 11025 gives 11025, 22050, 33075 and 44100.
  if (pas <= 0) return liste;
  while (liste.back() < max) liste.push_back(liste.back() + pas);
  return liste;
}

HRESULT TMicrophone::LoadListOfCAPS() {
  ListeCaps.clear();
  if (!connecte) return E_FAIL;
  TFormatInfoAUDIO f = CapaciteChaine();
  f.numero = 0;
  f.OIndex = 0;
  ListeCaps.push_back(f);
  nbCaps = static_cast<int>(ListeCaps.size());
  const TFormatInfoAUDIO& premiere = ListeCaps.front();
  ListeNbCanaux = ListeDesValeurs(premiere.NbMinCanaux, premiere.NbMaxCanaux, premiere.InterCanaux);
  ListeReso = ListeDesValeurs(premiere.MinBitsParEchant, premiere.MaxBitsParEchant,
                              premiere.InterEchant);
  ListeFreq = ListeDesValeurs(premiere.FreqEchantMin, premiere.FreqEchantMax,
                              premiere.InterFreqEchant);
  return S_OK;
}

void TMicrophone::setDureeTamponMicrophone(double dureeTampon1) {
  // Caps the length at half a second and only stores it; the source receives it when
  // ConnexionSortieMicrophone calls AppliqueDureeTampon.
  dureeTampon = std::min(dureeTampon1, 0.5);
}

HRESULT TMicrophone::SetParametresParVal(int nbCanaux1, int FreqEchant1, int Reso1) {
  // Looks a value up and rewrites it through the reference: a rate of 48000 is not in the list, so
  // it becomes 11025 with index 0.
  const auto indexDe = [](const std::vector<int>& liste, int& valeur, int& index) {
    index = 0;
    for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
      if (liste[static_cast<std::size_t>(i)] == valeur) {
        index = i;
        return;
      }
    }
    if (!liste.empty()) valeur = liste.front();
  };
  // Zero or a negative argument keeps the current index of that setting, so one parameter can be
  // changed without the others.
  if (nbCanaux1 > 0) {
    nbCanaux = nbCanaux1;
    indexDe(ListeNbCanaux, nbCanaux, idxNbCanaux);
  }
  if (FreqEchant1 > 0) {
    FreqEchant = FreqEchant1;
    indexDe(ListeFreq, FreqEchant, idxFreq);
  }
  if (Reso1 > 0) {
    Reso = Reso1;
    indexDe(ListeReso, Reso, idxReso);
  }
  return SetParametresParIdx(idxNbCanaux, idxFreq, idxReso);
}

HRESULT TMicrophone::SetParametresParIdx(int idxnbCanaux1, int IdxFreqEchant1, int IdxReso1) {
  if (filtreFormat_ == nullptr) return E_FAIL;
  // An index out of range selects the first entry, and an empty list gives 0.
  const auto entree = [](const std::vector<int>& liste, int index) {
    return index >= 0 && index < static_cast<int>(liste.size())
               ? liste[static_cast<std::size_t>(index)]
               : (liste.empty() ? 0 : liste.front());
  };
  nbCanaux = entree(ListeNbCanaux, idxnbCanaux1);
  FreqEchant = entree(ListeFreq, IdxFreqEchant1);
  Reso = entree(ListeReso, IdxReso1);
  GstCaps* caps = gst_caps_new_simple(
      "audio/x-raw", "format", G_TYPE_STRING, FormatDeLaLargeur(Reso), "layout", G_TYPE_STRING,
      "interleaved", "channels", G_TYPE_INT, nbCanaux, "rate", G_TYPE_INT, FreqEchant, nullptr);
  g_object_set(filtreFormat_, "caps", caps, nullptr);
  // The filter holds its own reference to the caps, so the local one is dropped.
  gst_caps_unref(caps);
  return S_OK;
}

void TMicrophone::AppliqueDureeTampon() {
  AllocatorProperties.cBuffers = -1;
  // Bytes per buffer: 2 channels × 0.1 s × 44100 Hz × 16 bits / 8 gives 17640.
  AllocatorProperties.cbBuffer = platform::Round32(static_cast<long double>(nbCanaux) * dureeTampon *
                                                   FreqEchant * Reso / 8);
  AllocatorProperties.cbAlign = -1;
  AllocatorProperties.cbPrefix = -1;
  RegleTampon(pIBFAudioSource, dureeTampon, FreqEchant);
}

HRESULT TMicrophone::ConnexionSortieMicrophone(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr || pBloc1->filtreDeConnexion == nullptr) return E_FAIL;
  GstPad* sortie = nullptr;
  if (getNextUnconnectedPin(Bin(), TSensPin::Sortie, sortie) != S_OK) return E_FAIL;
  // The format should be settled before connecting, because the buffer size is computed here from
  // the current channels, rate and width.
  AppliqueDureeTampon();
  GstPad* entree = nullptr;
  if (getNextUnconnectedPin(pBloc1->filtreDeConnexion, TSensPin::Entree, entree) != S_OK) {
    LiberePin(sortie);
    return E_FAIL;
  }
  const GstPadLinkReturn lien = gst_pad_link(sortie, entree);
  // Both pins are given back whether or not the link succeeded; the link does not depend on these
  // references.
  LiberePin(sortie);
  LiberePin(entree);
  if (lien != GST_PAD_LINK_OK) return E_FAIL;
  if (pflx != nullptr) {
    // The running total before the addition is this microphone's first channel number: a mono
    // microphone connected first gets 0, a stereo one after it gets 1, and the total becomes 3.
    numVoieAudio1 = pflx->nbVOIES_AUDIO_MICRO;
    pflx->nbVOIES_AUDIO_MICRO += nbCanaux;
  }
  // Recorded only after a successful link, so a failed first connection leaves the forwarding
  // methods with nothing to call.
  pBlocEnAval = pBloc1;
  return S_OK;
}

void TMicrophone::TransmetNumVoieAUDIO_1(int /*numVoieAUDIO111*/) {
  // The incoming number is ignored: a microphone starts the chain and sends its own first channel.
  if (pBlocEnAval != nullptr) pBlocEnAval->TransmetNumVoieAUDIO_1(numVoieAudio1);
}

HRESULT TMicrophone::PrepareFiltres() {
  return pBlocEnAval != nullptr ? pBlocEnAval->PrepareFiltres() : S_OK;
}

HRESULT TMicrophone::RePrepareFiltres() {
  const HRESULT r = pBlocEnAval != nullptr ? pBlocEnAval->RePrepareFiltres() : S_OK;
  FiltresPrets = true;
  return r;
}

HRESULT TMicrophone::DeconnecteTousFiltresEnAval() {
  if (pflx != nullptr) pflx->niveauPFLX = -1;
  DeconnecteFiltresEnAval(Bin());
  return S_OK;
}

HRESULT TMicrophone::ReConnecteAuxBlocsEnAval() {
  if (pBlocEnAval != nullptr) {
    TBlocFiltre* aval = pBlocEnAval;
    // The channels of this microphone are counted again by the new connection.
    if (pflx != nullptr) pflx->nbVOIES_AUDIO_MICRO -= nbCanaux;
    ConnexionSortieMicrophone(aval);
    // Goes down the chain only after this link has been attempted, so blocks are reconnected from
    // the source outwards.
    aval->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return S_OK;
}

HRESULT TMicrophone::Action(int typeAction) {
  // Cleared before the action travels on; ReConnecteAuxBlocsEnAval sets it again.
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  return pBlocEnAval != nullptr ? pBlocEnAval->Action(typeAction) : S_OK;
}

HRESULT TMicrophone::RetireTousFiltres() {
  // The downstream blocks stay in the graph (they belong to it); only the links go.
  DeconnecteFiltresEnAval1(Bin());
  // The links are undone while the bin is still there. The pointers are then cleared because they
  // refer to elements inside it; with filtreFormat_ null, SetParametresParIdx answers E_FAIL.
  RetireBin();
  pIBFAudioSource = nullptr;
  filtreFormat_ = nullptr;
  return S_OK;
}
