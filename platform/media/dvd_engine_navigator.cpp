#include "platform/media/dvd_engine_navigator.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/navigation.h>
#include <gst/video/video.h>

#include <QImage>
#include <QWidget>

#include "platform/media/audio_renderer_block.h"
#include "platform/media/media_engine.h"
#include "platform/media/video_format.h"
#include "platform/media/video_window.h"

namespace media {

namespace {

// How long the engine may take to open the disc and decode its first picture.
constexpr GstClockTime kDelaiPreparation = 10 * GST_SECOND;

// The menu identifiers of the commands and the engine's navigation commands.
GstNavigationCommand CommandeMenu(int menu) {
  switch (menu) {
    case 2:
      return GST_NAVIGATION_COMMAND_DVD_TITLE_MENU;
    case 3:
      return GST_NAVIGATION_COMMAND_DVD_ROOT_MENU;
    case 4:
      return GST_NAVIGATION_COMMAND_DVD_SUBPICTURE_MENU;
    case 5:
      return GST_NAVIGATION_COMMAND_DVD_AUDIO_MENU;
    case 6:
      return GST_NAVIGATION_COMMAND_DVD_ANGLE_MENU;
    case 7:
      return GST_NAVIGATION_COMMAND_DVD_CHAPTER_MENU;
    default:
      return GST_NAVIGATION_COMMAND_INVALID;
  }
}

// The DVD bin's source (the disc's navigator), which takes the title and chapter jumps, the
// menu commands and the position queries; a new reference, or nullptr.
GstElement* SourceDuLecteur(GstElement* lecteur) {
  if (lecteur == nullptr) return nullptr;
  GstElement* source = gst_bin_get_by_name(GST_BIN(lecteur), "dvdsrc");
  if (source != nullptr) return source;
  GstIterator* it = gst_bin_iterate_sources(GST_BIN(lecteur));
  GValue v = G_VALUE_INIT;
  if (gst_iterator_next(it, &v) == GST_ITERATOR_OK) {
    source = GST_ELEMENT(g_value_dup_object(&v));
    g_value_unset(&v);
  }
  gst_iterator_free(it);
  return source;
}

// A branch of the chain: its first element (where the DVD bin's pad is linked), or nullptr.
GstElement* Branche(GstElement* pipeline, std::initializer_list<GstElement*> elements) {
  for (GstElement* e : elements) {
    if (e == nullptr) {
      for (GstElement* x : elements)
        if (x != nullptr) gst_object_unref(gst_object_ref_sink(x));
      return nullptr;
    }
  }
  GstElement* precedent = nullptr;
  for (GstElement* e : elements) {
    gst_bin_add(GST_BIN(pipeline), e);
    if (precedent != nullptr) gst_element_link(precedent, e);
    precedent = e;
  }
  return *elements.begin();
}

}  // namespace

bool NavigateurDVDMoteur::Disponible() {
  if (!InitialiseMoteurMedia()) return false;
  GstElementFactory* f = gst_element_factory_find("rsndvdbin");
  if (f == nullptr) return false;
  gst_object_unref(f);
  return true;
}

NavigateurDVDMoteur::NavigateurDVDMoteur()
    : remise_([this](GstSample* s) { Sert(s); }, occupe_, rejets_) {}

NavigateurDVDMoteur::~NavigateurDVDMoteur() {
  Demonte();
  delete surface_.data();
}

void NavigateurDVDMoteur::Demonte() {
  remise_.Lache();
  if (pipeline_ != nullptr) {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
  }
  pipeline_ = nullptr;
  lecteur_ = nullptr;
  puitsVideo_ = nullptr;
  entreeVideo_ = nullptr;
  entreeAudio_ = nullptr;
}

int NavigateurDVDMoteur::RenderDvdVideoVolume(const QString& volume) {
  Demonte();
  arrete_ = false;
  volume_ = volume;
  {
    std::lock_guard<std::mutex> g(verrouErreur_);
    erreur_.clear();
  }
  return Construit();
}

int NavigateurDVDMoteur::Construit() {
  const QString& volume = volume_;
  GstElement* lecteur = CreeElement("rsndvdbin");
  if (lecteur == nullptr) return kDvdAucunNavigateur;
  pipeline_ = gst_pipeline_new("DVD");
  gst_object_ref_sink(pipeline_);
  lecteur_ = lecteur;
  g_object_set(lecteur_, "device", volume.toLocal8Bit().constData(), nullptr);
  gst_bin_add(GST_BIN(pipeline_), lecteur_);

  // Pictures: converted to 32-bit and handed over at their time.
  GstElement* puits = CreeElement("appsink");
  if (puits != nullptr) {
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(puits, "caps", caps, "sync", TRUE, "enable-last-sample", FALSE, "max-buffers", 2,
                 "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    remise_.Branche(puits);
  }
  puitsVideo_ = puits;
  entreeVideo_ = Branche(pipeline_, {CreeElement("queue"), CreeElement("videoconvert"), puits});
  // Sound: a disc without sound must not hold the first picture back (the sink takes no part
  // in the preparation).
  GstElement* sortie =
      CreeElement(TAudioRenderer::SortieAudioMuette() ? "fakesink" : "autoaudiosink");
  if (sortie != nullptr && AProprietee(sortie, "async")) g_object_set(sortie, "async", FALSE, nullptr);
  entreeAudio_ = Branche(pipeline_, {CreeElement("queue"), CreeElement("audioconvert"),
                                     CreeElement("audioresample"), sortie});
  g_signal_connect(lecteur_, "pad-added", G_CALLBACK(&NavigateurDVDMoteur::PadAjoute), this);

  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(
      bus, reinterpret_cast<GstBusSyncHandler>(&NavigateurDVDMoteur::MessageDuBus), this, nullptr);
  gst_object_unref(bus);

  const HRESULT r = MetEnPause();
  return r == S_OK ? S_OK : VFW_E_DVD_RENDERFAIL;
}

HRESULT NavigateurDVDMoteur::MetEnPause() {
  if (pipeline_ == nullptr) {
    // Stopped: the disc is opened again from its start.
    if (!arrete_) return VFW_E_DVD_GRAPHNOTREADY;
    arrete_ = false;
    return Construit() == S_OK ? S_OK : VFW_E_DVD_GRAPHNOTREADY;
  }
  GstState actuel = GST_STATE_NULL;
  gst_element_get_state(pipeline_, &actuel, nullptr, 0);
  if (actuel >= GST_STATE_PAUSED) return S_OK;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
      gst_element_get_state(pipeline_, nullptr, nullptr, kDelaiPreparation) !=
          GST_STATE_CHANGE_SUCCESS) {
    {
      std::lock_guard<std::mutex> g(verrouErreur_);
      if (erreur_.isEmpty())
        erreur_ = QStringLiteral("The DVD volume %1 could not be opened").arg(volume_);
    }
    Demonte();
    return VFW_E_DVD_RENDERFAIL;
  }
  MontreImageDePause();
  return S_OK;
}

void NavigateurDVDMoteur::MontreImageDePause() {
  // While paused, the picture waiting at the sink is the one on screen.
  if (puitsVideo_ == nullptr) return;
  GstSample* image = gst_app_sink_try_pull_preroll(GST_APP_SINK(puitsVideo_), 0);
  if (image == nullptr) return;
  Sert(image);
  gst_sample_unref(image);
}

void NavigateurDVDMoteur::PadAjoute(GstElement* /*element*/, GstPad* pad, void* donnees) {
  auto* n = static_cast<NavigateurDVDMoteur*>(donnees);
  const gchar* nom = GST_PAD_NAME(pad);
  GstElement* branche = nullptr;
  if (g_str_has_prefix(nom, "video")) branche = n->entreeVideo_;
  if (g_str_has_prefix(nom, "audio")) branche = n->entreeAudio_;
  GstPad* entree = branche != nullptr ? gst_element_get_static_pad(branche, "sink") : nullptr;
  if (entree != nullptr && !gst_pad_is_linked(entree)) {
    gst_pad_link(pad, entree);
    gst_object_unref(entree);
    return;
  }
  if (entree != nullptr) gst_object_unref(entree);
  // Any other stream (a separate sub-picture stream) ends in a sink of its own.
  GstElement* puits = CreeElement("fakesink");
  if (puits == nullptr) return;
  g_object_set(puits, "async", FALSE, "sync", FALSE, nullptr);
  gst_bin_add(GST_BIN(n->pipeline_), puits);
  gst_element_sync_state_with_parent(puits);
  GstPad* p = gst_element_get_static_pad(puits, "sink");
  gst_pad_link(pad, p);
  gst_object_unref(p);
}

int NavigateurDVDMoteur::MessageDuBus(GstBus* /*bus*/, GstMessage* message, void* donnees) {
  auto* n = static_cast<NavigateurDVDMoteur*>(donnees);
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    GError* e = nullptr;
    gchar* detail = nullptr;
    gst_message_parse_error(message, &e, &detail);
    std::lock_guard<std::mutex> g(n->verrouErreur_);
    if (n->erreur_.isEmpty() && e != nullptr) n->erreur_ = QString::fromUtf8(e->message);
    if (e != nullptr) g_error_free(e);
    g_free(detail);
  }
  // Nothing else is read from the bus: every message is dropped here.
  gst_message_unref(message);
  return GST_BUS_DROP;
}

void NavigateurDVDMoteur::SetVideoClippingWindow(QWidget* fenetre) {
  delete surface_.data();
  surface_ = nullptr;
  if (fenetre == nullptr) return;
  surface_ = new TSurfaceVideo(fenetre);
  surface_->setGeometry(fenetre->rect());
  surface_->SetRectRendu(destination_.isValid() ? destination_ : fenetre->rect());
  surface_->show();
}

HRESULT NavigateurDVDMoteur::SetVideoPosition(const QRect& destination) {
  destination_ = destination;
  if (!surface_) return VFW_E_DVD_GRAPHNOTREADY;
  surface_->SetRectRendu(destination);
  return S_OK;
}

void NavigateurDVDMoteur::Sert(GstSample* echantillon) {
  QImage image;
  if (!ImageDeLEchantillon(echantillon, image)) return;
  imagesMontrees_ += 1;
  if (surface_) surface_->MontreImage(image);
}

HRESULT NavigateurDVDMoteur::Run() {
  if (MetEnPause() != S_OK) return VFW_E_DVD_GRAPHNOTREADY;
  return gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                         : S_OK;
}

HRESULT NavigateurDVDMoteur::Pause() {
  if (MetEnPause() != S_OK) return VFW_E_DVD_GRAPHNOTREADY;
  return gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ? E_FAIL
                                                                                        : S_OK;
}

HRESULT NavigateurDVDMoteur::PlayForwards(double vitesse) {
  if (pipeline_ == nullptr && !arrete_) return VFW_E_DVD_GRAPHNOTREADY;
  if (vitesse != 1.0) return E_NOTIMPL;
  return Run();
}

HRESULT NavigateurDVDMoteur::Seek(const char* format, int valeur) {
  const HRESULT prete = MetEnPause();
  if (prete != S_OK) return prete == VFW_E_DVD_RENDERFAIL ? VFW_E_DVD_GRAPHNOTREADY : prete;
  // Formats that elements register at run time (the disc's titles and chapters) are numbered
  // beyond the enumeration's own values: the number is kept as an integer.
  const int f = gst_format_get_by_nick(format);
  GstElement* source = SourceDuLecteur(lecteur_);
  if (f == GST_FORMAT_UNDEFINED || source == nullptr) {
    if (source != nullptr) gst_object_unref(source);
    return E_FAIL;
  }
  // The navigator jumps before the seek returns (it flushes what was queued).
  const gboolean ok =
      gst_element_seek(source, 1.0, static_cast<GstFormat>(f), GST_SEEK_FLAG_FLUSH,
                       GST_SEEK_TYPE_SET, valeur, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
  gst_object_unref(source);
  if (!ok) return E_INVALIDARG;
  GstState actuel = GST_STATE_NULL;
  if (gst_element_get_state(pipeline_, &actuel, nullptr, kDelaiPreparation) ==
          GST_STATE_CHANGE_SUCCESS &&
      actuel == GST_STATE_PAUSED)
    MontreImageDePause();
  return S_OK;
}

HRESULT NavigateurDVDMoteur::PlayTitle(int numTitre) {
  if (pipeline_ == nullptr && !arrete_) return VFW_E_DVD_GRAPHNOTREADY;
  if (numTitre < 1) return E_INVALIDARG;
  return Seek("title", numTitre);
}

HRESULT NavigateurDVDMoteur::PlayChapterInTitle(int numTitre, int numChapitre) {
  if (pipeline_ == nullptr && !arrete_) return VFW_E_DVD_GRAPHNOTREADY;
  if (numChapitre < 1) return E_INVALIDARG;
  const HRESULT r = PlayTitle(numTitre);
  if (r != S_OK) return r;
  return numChapitre == 1 ? S_OK : Seek("chapter", numChapitre);
}

HRESULT NavigateurDVDMoteur::Stop() {
  if (pipeline_ == nullptr) return arrete_ ? S_OK : VFW_E_DVD_GRAPHNOTREADY;
  // The disc is closed; the next command opens it again from its start.
  Demonte();
  arrete_ = true;
  return S_OK;
}

HRESULT NavigateurDVDMoteur::ShowMenu(int menu, bool /*flush*/) {
  if (pipeline_ == nullptr && !arrete_) return VFW_E_DVD_GRAPHNOTREADY;
  const GstNavigationCommand commande = CommandeMenu(menu);
  if (commande == GST_NAVIGATION_COMMAND_INVALID) return E_INVALIDARG;
  const HRESULT prete = MetEnPause();
  if (prete != S_OK) return VFW_E_DVD_GRAPHNOTREADY;
  GstElement* source = SourceDuLecteur(lecteur_);
  if (source == nullptr) return E_FAIL;
  // Navigation events reach the navigator through its output pad, as they would from a sink.
  GstPad* sortie = gst_element_get_static_pad(source, "src");
  gst_object_unref(source);
  if (sortie == nullptr) return E_FAIL;
  const gboolean recu = gst_pad_send_event(sortie, gst_navigation_event_new_command(commande));
  gst_object_unref(sortie);
  if (!recu) return E_FAIL;
  // The navigator goes to the menu before the command returns; a disc without that menu stays
  // in its title.
  return TitreCourant() == 0 ? S_OK : VFW_E_DVD_INVALIDDOMAIN;
}

int NavigateurDVDMoteur::Interroge(const char* format, bool duree) {
  if (pipeline_ == nullptr) return -1;
  // Formats that elements register at run time (the disc's titles and chapters) are numbered
  // beyond the enumeration's own values: the number is kept as an integer.
  const int f = gst_format_get_by_nick(format);
  GstElement* source = SourceDuLecteur(lecteur_);
  if (f == GST_FORMAT_UNDEFINED || source == nullptr) {
    if (source != nullptr) gst_object_unref(source);
    return -1;
  }
  gint64 v = -1;
  const gboolean ok = duree ? gst_element_query_duration(source, static_cast<GstFormat>(f), &v)
                            : gst_element_query_position(source, static_cast<GstFormat>(f), &v);
  gst_object_unref(source);
  return ok ? static_cast<int>(v) : -1;
}

int NavigateurDVDMoteur::TitreCourant() {
  if (pipeline_ == nullptr) return -1;
  const int t = Interroge("title", false);
  // Outside the titles (a menu of the disc) the navigator gives no title.
  return t > 0 ? t : (EtatLecture() > 0 ? 0 : -1);
}

int NavigateurDVDMoteur::ChapitreCourant() {
  return TitreCourant() > 0 ? Interroge("chapter", false) : -1;
}

int NavigateurDVDMoteur::NombreTitres() { return Interroge("title", true); }

int NavigateurDVDMoteur::EtatLecture() {
  if (pipeline_ == nullptr) return 0;
  GstState actuel = GST_STATE_NULL;
  GstState vise = GST_STATE_VOID_PENDING;
  gst_element_get_state(pipeline_, &actuel, &vise, 0);
  const GstState etat = vise != GST_STATE_VOID_PENDING ? vise : actuel;
  return etat == GST_STATE_PLAYING ? 2 : etat == GST_STATE_PAUSED ? 1 : 0;
}

QString NavigateurDVDMoteur::MessageErreur() const {
  std::lock_guard<std::mutex> g(verrouErreur_);
  return erreur_;
}

TSurfaceVideo* NavigateurDVDMoteur::Surface() const { return surface_.data(); }

}  // namespace media
