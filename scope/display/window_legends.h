#pragma once
// The channel legends of the scope window: the legend images beside the channel controls, drawn
// by the screen display from the window's channels, colours and value rows, and shown in the
// window's legend images.
class TFicheOscillo_QL7_001;

void dessineLegendesO(TFicheOscillo_QL7_001& f);
