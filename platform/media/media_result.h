#pragma once
// Result codes of the media-graph framework: 0 done, 1 not done (missing device entry, block not
// created, no graph, bound reached); negative values are failures of the engine.
#include <cstdint>

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
// The DVD navigator's failures: the command is not allowed where the disc is (no such menu), the
// chain is not built (no disc), the volume could not be rendered.
inline constexpr HRESULT VFW_E_DVD_INVALIDDOMAIN = static_cast<HRESULT>(0x80040277u);
inline constexpr HRESULT VFW_E_DVD_GRAPHNOTREADY = static_cast<HRESULT>(0x80040279u);
inline constexpr HRESULT VFW_E_DVD_RENDERFAIL = static_cast<HRESULT>(0x8004027Au);
