#pragma once
// The program's version, as the build gives it.
#ifndef PELMORAX_VERSION_TEXTE
#define PELMORAX_VERSION_TEXTE "0.0.0"
#endif
