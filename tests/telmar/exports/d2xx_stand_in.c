/* A stand-in for a D2XX library of another maker: it exports the FTDI functions and nothing else
 * (no entry of our own D2XX library), under the file name that libtelmar.so is linked against.
 * Its machine holds two devices: a Telmar board that never answers, and a blank USB chip whose
 * EEPROM cannot be written. The statuses are those of the published D2XX interface. */
#include <stdint.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

typedef uint32_t Statut;
typedef void* Handle;

enum {
  kOk = 0,
  kHandleInvalide = 1,
  kPeripheriqueAbsent = 2,
  kParametreInvalide = 6,
  kEcritureEepromImpossible = 12
};
enum { kParDescription = 2, kParEmplacement = 4 };

/* One entry of the device list, as the published interface lays it out. */
typedef struct Noeud {
  uint32_t Flags;
  uint32_t Type;
  uint32_t ID;
  uint32_t LocId;
  char SerialNumber[16];
  char Description[64];
  Handle ftHandle;
} Noeud;

static const struct {
  uint32_t id;
  uint32_t emplacement;
  const char* numero;
  const char* description;
} kPeripheriques[2] = {
    {0x0403DB40u, 0x21, "TM000009", "Torva Telmar"},
    {0x04036001u, 0x22, "A1B2C3D4", "FT232R USB UART"},
};

/* A handle is the address of a device's entry. */
static Handle HandleDe(int i) { return (Handle)&kPeripheriques[i]; }

static int Valide(Handle h) { return h == HandleDe(0) || h == HandleDe(1); }

EXPORT Statut FT_Open(int numero, Handle* h) {
  if (h == NULL) return kParametreInvalide;
  if (numero < 0 || numero > 1) return kPeripheriqueAbsent;
  *h = HandleDe(numero);
  return kOk;
}

EXPORT Statut FT_OpenEx(void* argument, uint32_t maniere, Handle* h) {
  if (h == NULL) return kParametreInvalide;
  *h = NULL;
  for (int i = 0; i < 2; ++i) {
    const int trouve =
        maniere == kParEmplacement
            ? (uint32_t)(uintptr_t)argument == kPeripheriques[i].emplacement
            : maniere == kParDescription && argument != NULL &&
                  strcmp((const char*)argument, kPeripheriques[i].description) == 0;
    if (trouve) {
      *h = HandleDe(i);
      return kOk;
    }
  }
  return kPeripheriqueAbsent;
}

EXPORT Statut FT_Close(Handle h) { return Valide(h) ? kOk : kHandleInvalide; }

EXPORT Statut FT_Read(Handle h, void* tampon, uint32_t nombre, uint32_t* lus) {
  (void)tampon;
  (void)nombre;
  if (lus != NULL) *lus = 0;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_Write(Handle h, const void* tampon, uint32_t nombre, uint32_t* ecrits) {
  (void)tampon;
  if (ecrits != NULL) *ecrits = Valide(h) ? nombre : 0;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_GetQueueStatus(Handle h, uint32_t* enAttente) {
  if (enAttente != NULL) *enAttente = 0;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_Purge(Handle h, uint32_t masque) {
  (void)masque;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_SetBaudRate(Handle h, uint32_t bauds) {
  (void)bauds;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_SetDataCharacteristics(Handle h, uint8_t bits, uint8_t arret, uint8_t parite) {
  (void)bits;
  (void)arret;
  (void)parite;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_SetFlowControl(Handle h, uint16_t mode, uint8_t xon, uint8_t xoff) {
  (void)mode;
  (void)xon;
  (void)xoff;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_SetTimeouts(Handle h, uint32_t lecture, uint32_t ecriture) {
  (void)lecture;
  (void)ecriture;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_SetLatencyTimer(Handle h, uint8_t ms) {
  (void)ms;
  return Valide(h) ? kOk : kHandleInvalide;
}

EXPORT Statut FT_CreateDeviceInfoList(uint32_t* nombre) {
  if (nombre == NULL) return kParametreInvalide;
  *nombre = 2;
  return kOk;
}

EXPORT Statut FT_GetDeviceInfoList(Noeud* liste, uint32_t* nombre) {
  if (liste == NULL || nombre == NULL) return kParametreInvalide;
  for (int i = 0; i < 2; ++i) {
    memset(&liste[i], 0, sizeof liste[i]);
    liste[i].ID = kPeripheriques[i].id;
    liste[i].LocId = kPeripheriques[i].emplacement;
    strncpy(liste[i].SerialNumber, kPeripheriques[i].numero, sizeof liste[i].SerialNumber - 1);
    strncpy(liste[i].Description, kPeripheriques[i].description,
            sizeof liste[i].Description - 1);
  }
  *nombre = 2;
  return kOk;
}

EXPORT Statut FT_GetLibraryVersion(uint32_t* version) {
  if (version == NULL) return kParametreInvalide;
  *version = 0x00030216u;
  return kOk;
}

EXPORT Statut FT_EE_Program(Handle h, void* donnees) {
  (void)donnees;
  return Valide(h) ? kEcritureEepromImpossible : kHandleInvalide;
}

EXPORT Statut FT_CyclePort(Handle h) { return Valide(h) ? kOk : kHandleInvalide; }
