#pragma once
// Puts every module of the library back in its state at load: status 0, link and board handles
// null, first table entry, no description, no calibre or trigger remembered, no sensor known,
// an empty parameter block, no acquisition type decided or prepared, no parametrisation under
// way, and no type text, stop reply or sensor references kept by the exported functions. Nothing
// is closed. The library's tests start each case from here, as if the library had just been
// loaded.
namespace telmar {

void RetablitEtatDeChargement();

}  // namespace telmar
